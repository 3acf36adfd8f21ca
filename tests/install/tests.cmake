# The installed game: every file `cmake --install` lays out, the validators of the desktop files
# and the metainfo, and the installed programs run from elsewhere.
add_test(NAME install_prefix COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(install_prefix PROPERTIES TIMEOUT 300)

# A portable copy keeps the player's files beside itself while it can write there, and uses the
# user's folder once its folder is read-only (a read-only bind mount in a private namespace).
add_test(NAME player_files_folder COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/player_files.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(player_files_folder PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
