# Replays: scripted games of tamzo-headless on the fixture folder of the game loop, each checked
# against its expected end state, mid-run dumps and frame hashes (TAMZO_REGEN=1 rewrites them);
# cases that listen to the sound run on the recording program of the front-end replays.
file(GLOB REPLAY_CASES LIST_DIRECTORIES true ${CMAKE_CURRENT_LIST_DIR}/cases/*)
foreach(case ${REPLAY_CASES})
  if(IS_DIRECTORY ${case})
    get_filename_component(name ${case} NAME)
    add_test(NAME replay_${name}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/run_replay.py game $<TARGET_FILE:tamzo-headless>
                     ${CMAKE_SOURCE_DIR}/tests/fixtures/game2/root ${case} $<TARGET_FILE:tamzo_headless_ear>)
    set_tests_properties(replay_${name} PROPERTIES TIMEOUT 600)
  endif()
endforeach()
