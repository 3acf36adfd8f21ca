# The editor build under Xvfb: editing a wall with the mouse, saving, dumping and loading it.
add_test(NAME editor_xvfb COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_xvfb.sh
         ${CMAKE_BINARY_DIR} $<TARGET_FILE:tamzo_xclose>)
set_tests_properties(editor_xvfb PROPERTIES TIMEOUT 180 RESOURCE_LOCK xserver)
