# Sources shared by the libFuzzer programs (CMakeLists.txt) and the replay (tests.cmake).
set(TAMZO_FUZZ_TARGET_DIR ${CMAKE_CURRENT_LIST_DIR}/targets)
set(TAMZO_FUZZ_NAMES ini bootprefs volumes allowedlevel highscores mapfile textlevel pcx picture mapdecode audio)
set(TAMZO_FUZZ_SOURCES
  ${TAMZO_FUZZ_TARGET_DIR}/FuzzSupport.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/FuzzTargets.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_ini.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_bootprefs.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_volumes.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_allowedlevel.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_highscores.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_mapfile.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_textlevel.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_pcx.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_picture.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_mapdecode.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_audio.cpp
  # The text-level reader lives in tamzo-tool's own sources.
  ${CMAKE_SOURCE_DIR}/src/tools/tool_map.cpp)
set(TAMZO_FUZZ_DEFS TAMZO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
