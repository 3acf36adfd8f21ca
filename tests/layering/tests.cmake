add_test(NAME layering_includes COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_includes.sh)
add_test(NAME layering_prototypes COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/check_prototypes.py ${CMAKE_SOURCE_DIR}/src)
add_test(NAME layering_planted_prototype COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/planted_prototype.sh)
