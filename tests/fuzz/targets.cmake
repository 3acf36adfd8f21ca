# Sources and switches shared by the libFuzzer programs (CMakeLists.txt) and the replay
# (tests.cmake). Targets of modules that are not in the tree yet are left out.
set(TAMZO_FUZZ_TARGET_DIR ${CMAKE_CURRENT_LIST_DIR}/targets)
set(TAMZO_FUZZ_SOURCES
  ${TAMZO_FUZZ_TARGET_DIR}/FuzzSupport.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/FuzzTargets.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_ini.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_bootprefs.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_pcx.cpp
  ${TAMZO_FUZZ_TARGET_DIR}/fuzz_picture.cpp)
set(TAMZO_FUZZ_NAMES ini bootprefs pcx picture)
set(TAMZO_FUZZ_DEFS TAMZO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
if(EXISTS ${CMAKE_SOURCE_DIR}/src/frontend/CHighScores.cpp)
  list(APPEND TAMZO_FUZZ_SOURCES ${TAMZO_FUZZ_TARGET_DIR}/fuzz_volumes.cpp
       ${TAMZO_FUZZ_TARGET_DIR}/fuzz_allowedlevel.cpp ${TAMZO_FUZZ_TARGET_DIR}/fuzz_highscores.cpp)
  list(APPEND TAMZO_FUZZ_NAMES volumes allowedlevel highscores)
  list(APPEND TAMZO_FUZZ_DEFS TAMZO_FUZZ_HAVE_FRONTEND=1)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/src/game/levels.cpp AND EXISTS ${CMAKE_SOURCE_DIR}/src/tools/tool_map.cpp)
  # The text-level reader lives in tamzo-tool's own sources.
  list(APPEND TAMZO_FUZZ_SOURCES ${TAMZO_FUZZ_TARGET_DIR}/fuzz_mapfile.cpp
       ${TAMZO_FUZZ_TARGET_DIR}/fuzz_textlevel.cpp ${CMAKE_SOURCE_DIR}/src/tools/tool_map.cpp)
  list(APPEND TAMZO_FUZZ_NAMES mapfile textlevel)
  list(APPEND TAMZO_FUZZ_DEFS TAMZO_FUZZ_HAVE_LEVELS=1)
endif()
