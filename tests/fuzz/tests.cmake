# Replay of the fuzz corpora and regression inputs in the normal build (no clang needed).
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
add_executable(tamzo_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/replay.cpp ${TAMZO_FUZZ_SOURCES})
tamzo_link_program(tamzo_fuzz_replay rel headless)
target_link_libraries(tamzo_fuzz_replay PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(tamzo_fuzz_replay PRIVATE ${TAMZO_FUZZ_DEFS})
target_include_directories(tamzo_fuzz_replay PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_options(tamzo_fuzz_replay PRIVATE ${TAMZO_WARN})
gtest_discover_tests(tamzo_fuzz_replay TEST_PREFIX fuzz_replay. WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                     DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
