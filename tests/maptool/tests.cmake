# The map tool: dump and build round trip, the text level format, refusals.
add_test(NAME maptool_roundtrip
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/roundtrip.sh $<TARGET_FILE:tamzo-tool> ${CMAKE_SOURCE_DIR}/tests/fixtures/maps)
add_test(NAME maptool_text
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/text.sh $<TARGET_FILE:tamzo-tool> ${CMAKE_SOURCE_DIR}/data/levels/maps
          ${CMAKE_SOURCE_DIR}/tests/fixtures/maps)
