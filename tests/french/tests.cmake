# A French player's run of the real game under Xvfb: the welcome dialog, menu, options, pause,
# game over, demo and high-score screens show no English words.
add_test(NAME french_xvfb_no_english COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/french_xvfb.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(french_xvfb_no_english PROPERTIES TIMEOUT 180 RESOURCE_LOCK xserver)
