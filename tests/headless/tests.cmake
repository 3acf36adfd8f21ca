add_test(NAME headless_basic_run COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_basic.sh ${CMAKE_BINARY_DIR})
