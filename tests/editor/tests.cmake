# The editor build under Xvfb: editing a wall with the mouse, saving, dumping and loading it.
add_test(NAME editor_xvfb COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_xvfb.sh
         ${CMAKE_BINARY_DIR} $<TARGET_FILE:tamzo_xclose>)
set_tests_properties(editor_xvfb PROPERTIES TIMEOUT 180 RESOURCE_LOCK xserver)
# With a window manager: the editor leaves the focus to the game; Z and X by their labels.
add_test(NAME editor_wm_xvfb COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_wm_xvfb.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(editor_wm_xvfb PROPERTIES TIMEOUT 240 RESOURCE_LOCK xserver)
