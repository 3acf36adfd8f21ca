# The picture and sound generators reproduce the committed files, and the files pass their checks.
foreach(kind pictures audio levels)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/check_${kind}.sh)
    add_test(NAME gen_${kind}_reproducible COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_${kind}.sh)
  endif()
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/check_${kind}.py)
    add_test(NAME gen_${kind}_checks COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_${kind}.py)
  endif()
endforeach()
