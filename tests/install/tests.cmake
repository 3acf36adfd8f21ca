# The installed game: every file `cmake --install` lays out, the validators of the desktop files
# and the metainfo, and the installed programs run from elsewhere.
add_test(NAME install_prefix COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(install_prefix PROPERTIES TIMEOUT 300)
