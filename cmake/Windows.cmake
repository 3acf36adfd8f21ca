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

# UTF-8 as the programs' ANSI code page (paths beside the program may hold any character) and
# the icons, made from the PNG pictures the windows use.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TAMZO_WIN_RES_DIR ${CMAKE_BINARY_DIR}/generated/win)
set(TAMZO_RC_MANIFEST ${CMAKE_SOURCE_DIR}/cmake/windows/tamzo.manifest)
foreach(icon tamzo tamzo-editor)
  set(pngs "")
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND pngs ${CMAKE_SOURCE_DIR}/src/resources/icons/${icon}-${size}.png)
  endforeach()
  set(TAMZO_RC_ICON ${TAMZO_WIN_RES_DIR}/${icon}.ico)
  add_custom_command(OUTPUT ${TAMZO_RC_ICON}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/windows/png2ico.py ${TAMZO_RC_ICON} ${pngs}
    DEPENDS ${pngs} ${CMAKE_SOURCE_DIR}/cmake/windows/png2ico.py)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/tamzo.rc.in ${TAMZO_WIN_RES_DIR}/${icon}.rc @ONLY)
  set_source_files_properties(${TAMZO_WIN_RES_DIR}/${icon}.rc PROPERTIES
    OBJECT_DEPENDS "${TAMZO_RC_ICON};${TAMZO_RC_MANIFEST}")
endforeach()
foreach(t tamzo-release tamzo-headless tamzo-tool)
  target_sources(${t} PRIVATE ${TAMZO_WIN_RES_DIR}/tamzo.rc)
endforeach()
target_sources(tamzo PRIVATE ${TAMZO_WIN_RES_DIR}/tamzo-editor.rc)

# The front-end replays run their recording variant of tamzo-headless; the Windows build makes it
# even without the unit tests (GoogleTest is not cross-built).
if(NOT TAMZO_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/frontend/tests.cmake)
  target_sources(tamzo_headless_ear PRIVATE ${TAMZO_WIN_RES_DIR}/tamzo.rc)
endif()
