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
