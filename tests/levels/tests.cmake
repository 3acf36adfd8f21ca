# The shipped levels and documents: the committed maps are what their text sources build, the
# help documents are complete in both languages and their pictures are what the generator cuts.
add_test(NAME levels_maps_match_sources
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build-levels --check --tool $<TARGET_FILE:tamzo-tool>)
add_test(NAME levels_help_documents COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_help.py)

# The demo driver on every level for 20000 frames (and the shipped demo through tamzo-headless):
# a table of the share of crates broken; no level may stay below 30 %.
add_executable(tamzo-playcheck ${CMAKE_CURRENT_LIST_DIR}/playcheck.cpp)
tamzo_link_program(tamzo-playcheck rel headless)
target_compile_options(tamzo-playcheck PRIVATE ${TAMZO_WARN})
add_test(NAME levels_playability
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/playability.py $<TARGET_FILE:tamzo-playcheck>
          $<TARGET_FILE:tamzo-headless> ${CMAKE_SOURCE_DIR})
