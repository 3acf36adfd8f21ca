# The shipped levels and documents: the committed maps are what their text sources build, the
# help documents are complete in both languages and their pictures are what the generator cuts.
add_test(NAME levels_maps_match_sources
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build-levels --check --tool $<TARGET_FILE:tamzo-tool>)
add_test(NAME levels_help_documents COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_help.py)
