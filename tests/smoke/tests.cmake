# Smoke tests of the real programs under Xvfb.
find_package(X11 REQUIRED)
add_executable(tamzo_xclose ${CMAKE_CURRENT_LIST_DIR}/xclose.c)
target_link_libraries(tamzo_xclose PRIVATE ${X11_LIBRARIES})
target_include_directories(tamzo_xclose PRIVATE ${X11_INCLUDE_DIR})
foreach(prog tamzo-release tamzo)
  add_test(NAME smoke_${prog} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke_release.sh
           ${CMAKE_BINARY_DIR} $<TARGET_FILE:tamzo_xclose> ${prog})
  set_tests_properties(smoke_${prog} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver)
endforeach()
# A broken install: each start-up picture missing in turn, or damaged, gives a box naming it and
# a non-zero exit (headless back end, no X server needed).
add_test(NAME startup_failures_speak COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/startup_failures.sh ${CMAKE_BINARY_DIR})
