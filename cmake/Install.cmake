# Install rules: `cmake --install build --prefix PREFIX` lays out
#   PREFIX/bin/              tamzo-release, tamzo, tamzo-tool, tamzo-headless
#   PREFIX/share/tamzo/      Tamzo.ini and data/ (the game's folder of an installed game)
#   PREFIX/share/applications, metainfo, icons/hicolor/NxN/apps, man/man6
# The programs find share/tamzo through its path relative to bin/, so the whole tree can be
# moved to any prefix; a portable copy (data beside the programs) keeps working as before.
# Debian's package moves the programs and the data where Debian puts games:
#   -DTAMZO_INSTALL_BINDIR=games -DTAMZO_INSTALL_DATADIR=share/games/tamzo
include(GNUInstallDirs)

set(TAMZO_APP_ID org.tamzo.Tamzo)
set(TAMZO_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Folder of the programs, under the prefix")
set(TAMZO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tamzo CACHE STRING "The game's data folder, under the prefix")
set(TAMZO_HOMEPAGE "https://tamzo.example/" CACHE STRING "The game's web page (the metainfo's screenshots are under it)")
if(WIN32)
  # The Windows zip keeps the console tools in tools\, one level below the game's folder.
  set(TAMZO_DATA_FROM_BIN "..")
else()
  file(RELATIVE_PATH TAMZO_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${TAMZO_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${TAMZO_INSTALL_DATADIR})
endif()
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/Paths.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS TAMZO_DATA_FROM_BIN="${TAMZO_DATA_FROM_BIN}")

# The man pages and the metainfo carry the version and the data folder.
set(TAMZO_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
set(TAMZO_MAN_PAGES tamzo-release tamzo tamzo-tool tamzo-headless)
foreach(m ${TAMZO_MAN_PAGES})
  configure_file(${CMAKE_SOURCE_DIR}/dist/man/${m}.6.in ${TAMZO_DIST_OUT}/man/${m}.6 @ONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/dist/${TAMZO_APP_ID}.metainfo.xml.in ${TAMZO_DIST_OUT}/${TAMZO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tamzo-release tamzo tamzo-tool tamzo-headless RUNTIME DESTINATION ${TAMZO_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/Tamzo.ini DESTINATION ${TAMZO_INSTALL_DATADIR})
# Tamzo.ini is read from the game's folder, not from data/.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TAMZO_INSTALL_DATADIR}/data
        PATTERN Tamzo.ini EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/dist/${TAMZO_APP_ID}.desktop ${CMAKE_SOURCE_DIR}/dist/${TAMZO_APP_ID}.Editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAMZO_DIST_OUT}/${TAMZO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/src/resources/icons/tamzo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TAMZO_APP_ID}.png)
  install(FILES ${CMAKE_SOURCE_DIR}/src/resources/icons/tamzo-editor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TAMZO_APP_ID}.Editor.png)
endforeach()

foreach(m ${TAMZO_MAN_PAGES})
  install(FILES ${TAMZO_DIST_OUT}/man/${m}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
