# The welcome dialog of the real game under Xvfb: the language switch, Ok into the game, Quit.
# Uses the X helpers of the smoke tests (tests/smoke).
foreach(mode french_ok quit)
  add_test(NAME welcome_xvfb_${mode} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/welcome_xvfb.sh
           ${mode} ${CMAKE_BINARY_DIR} $<TARGET_FILE:tamzo_xclose> tamzo-release)
  set_tests_properties(welcome_xvfb_${mode} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver)
endforeach()
