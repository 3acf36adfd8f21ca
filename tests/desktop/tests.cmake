# The real game under Xvfb with a window manager: window sizes at scale 1, 2 and auto, sharp
# doubled pixels, a click on Play at scale 2, and Alt+Enter / F11 switching without the game
# seeing the keys.
add_test(NAME desktop_scale_and_fullscreen COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_xvfb.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(desktop_scale_and_fullscreen PROPERTIES TIMEOUT 240)
