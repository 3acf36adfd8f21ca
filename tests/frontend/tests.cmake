# Replays of the front end from start-up: menu, chooser, game start and end, name entry and its
# keys, the won game, idle demo and table, options and volumes, score reset and its question,
# window close in every screen, the arrows' steps, the pause label. The cases are in cases.py,
# run by the replays' runner (TAMZO_REGEN=1 rewrites the summaries in expected/).
add_executable(tamzo_headless_ear ${CMAKE_CURRENT_LIST_DIR}/ear_main.cpp ${CMAKE_SOURCE_DIR}/src/main/headless_program.cpp)
tamzo_link_program(tamzo_headless_ear rel headless)
target_include_directories(tamzo_headless_ear PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(tamzo_headless_ear PRIVATE TAMZO_EDITOR=0)
target_compile_options(tamzo_headless_ear PRIVATE ${TAMZO_WARN})

set(FRONTEND_REPLAYS menu_play name_entry name_keys win game_over idle options reset close steps pause)
foreach(case ${FRONTEND_REPLAYS})
  add_test(NAME frontend_replay_${case}
           COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/replay/run_replay.py frontend
                   $<TARGET_FILE:tamzo_headless_ear> ${CMAKE_SOURCE_DIR} ${case})
  set_tests_properties(frontend_replay_${case} PROPERTIES TIMEOUT 120)
endforeach()
