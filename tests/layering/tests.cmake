add_test(NAME layering_includes COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_includes.sh)
