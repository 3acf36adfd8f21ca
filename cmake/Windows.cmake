# Windows builds (cross-built with cmake/toolchain-mingw64.cmake by scripts/windows).

# SDL's pkg-config file makes every program a windowed one with SDL's own entry point. Ours keep
# their plain main(); the game programs are windowed, the headless one and the tool are console
# programs so that their output reaches the terminal.
# (The other SDL libraries bring the same flags through their own pkg-config files.)
foreach(lib SDL2 SDL2_IMAGE SDL2_MIXER SDL2_TTF)
  foreach(prop INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS INTERFACE_LINK_OPTIONS INTERFACE_LINK_LIBRARIES)
    get_target_property(values PkgConfig::${lib} ${prop})
    if(values)
      list(FILTER values EXCLUDE REGEX "^(-Dmain=SDL_main|main=SDL_main|-mwindows|-lmingw32|-lSDL2main)$")
      list(FILTER values EXCLUDE REGEX "lib(SDL2main|mingw32)\\.a$")
      set_target_properties(PkgConfig::${lib} PROPERTIES ${prop} "${values}")
    endif()
  endforeach()
endforeach()
set_target_properties(tamzo-release tamzo PROPERTIES WIN32_EXECUTABLE ON)

# UTF-8 as the programs' ANSI code page (paths beside the program may hold any character), the
# screen's DPI, the icons made from the PNG pictures the windows use, and the file properties
# with the project's version.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TAMZO_WIN_RES_DIR ${CMAKE_BINARY_DIR}/generated/win)
set(TAMZO_RC_MANIFEST ${CMAKE_SOURCE_DIR}/cmake/windows/tamzo.manifest)
# FILEVERSION takes four numbers.
set(TAMZO_RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
if(PROJECT_VERSION_PATCH)
  set(TAMZO_RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
endif()
foreach(icon tamzo tamzo-editor)
  set(pngs "")
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND pngs ${CMAKE_SOURCE_DIR}/src/resources/icons/${icon}-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${TAMZO_WIN_RES_DIR}/${icon}.ico
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/windows/png2ico.py ${TAMZO_WIN_RES_DIR}/${icon}.ico ${pngs}
    DEPENDS ${pngs} ${CMAKE_SOURCE_DIR}/cmake/windows/png2ico.py)
endforeach()
function(tamzo_windows_resources target icon description)
  set(TAMZO_RC_ICON ${TAMZO_WIN_RES_DIR}/${icon}.ico)
  set(TAMZO_RC_NAME ${target})
  set(TAMZO_RC_DESCRIPTION ${description})
  set(rc ${TAMZO_WIN_RES_DIR}/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/tamzo.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TAMZO_RC_ICON};${TAMZO_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
tamzo_windows_resources(tamzo-release tamzo "Tamzo")
tamzo_windows_resources(tamzo tamzo-editor "Tamzo with the Mini Editor")
tamzo_windows_resources(tamzo-headless tamzo "Tamzo without display or sound (tests and replays)")
tamzo_windows_resources(tamzo-tool tamzo "Tamzo file tool")

# The players' README of the zip, with Windows line ends for Notepad.
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)

# The front-end replays run their recording variant of tamzo-headless; the Windows build makes it
# even without the unit tests (GoogleTest is not cross-built).
if(NOT TAMZO_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/frontend/tests.cmake)
  tamzo_windows_resources(tamzo_headless_ear tamzo "Tamzo without display or sound, recording its sounds (tests)")
  # tests/windows/run plays the same list under Wine.
  string(REPLACE ";" "\n" replays "${FRONTEND_REPLAYS}")
  file(WRITE ${CMAKE_BINARY_DIR}/frontend_replays.txt "${replays}\n")
endif()
