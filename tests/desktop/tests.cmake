# The real game under Xvfb with a window manager: window sizes at scale 1, 2 and auto, sharp
# doubled pixels, a click on Play at scale 2, and Alt+Enter / F11 switching without the game
# seeing the keys.
add_test(NAME desktop_scale_and_fullscreen COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_xvfb.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
# Each Xvfb test starts a server of its own; they take turns (RESOURCE_LOCK), since servers
# started side by side have been seen to meet on one display number.
set_tests_properties(desktop_scale_and_fullscreen PROPERTIES TIMEOUT 240 RESOURCE_LOCK xserver)
# The window resized to three sizes (sharp doubled pixels, smoothed, letterboxed), its size
# remembered, its icon, the automatic size on a 1920 x 1080 screen.
add_test(NAME desktop_window_sizes COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_xvfb.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(desktop_window_sizes PROPERTIES TIMEOUT 180 RESOURCE_LOCK xserver)
# Keys by their labels on four layouts; a paused game's window repainted after it was hidden.
add_test(NAME desktop_key_layouts COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/keys_xvfb.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(desktop_key_layouts PROPERTIES TIMEOUT 180 RESOURCE_LOCK xserver)

# Game controllers on the SDL back end, with SDL's virtual controller and no display.
find_package(GTest REQUIRED)
add_executable(tamzo_gamepad_tests ${CMAKE_CURRENT_LIST_DIR}/test_Input_sdl_gamepad.cpp)
tamzo_link_program(tamzo_gamepad_tests rel sdl)
target_link_libraries(tamzo_gamepad_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_options(tamzo_gamepad_tests PRIVATE ${TAMZO_WARN})
add_test(NAME gamepad_as_keys COMMAND tamzo_gamepad_tests)
set_tests_properties(gamepad_as_keys PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The present paths' configuration: no vertical-blank wait, one pacing (dummy video driver).
add_executable(tamzo_present_config_tests ${CMAKE_CURRENT_LIST_DIR}/test_Window_sdl_present.cpp)
tamzo_link_program(tamzo_present_config_tests rel sdl)
target_link_libraries(tamzo_present_config_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_options(tamzo_present_config_tests PRIVATE ${TAMZO_WARN})
add_test(NAME present_config COMMAND tamzo_present_config_tests)
