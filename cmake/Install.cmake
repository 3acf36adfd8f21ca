# Install rules: `cmake --install build --prefix PREFIX` lays out
#   PREFIX/bin/              tamzo-release, tamzo, tamzo-tool, tamzo-headless
#   PREFIX/share/tamzo/      Tamzo.ini and data/ (the game's folder of an installed game)
#   PREFIX/share/applications, metainfo, icons/hicolor/NxN/apps, man/man6
# The programs find share/tamzo through its path relative to bin/, so the whole tree can be
# moved to any prefix; a portable copy (data beside the programs) keeps working as before.
include(GNUInstallDirs)

set(TAMZO_APP_ID org.tamzo.Tamzo)
set(TAMZO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tamzo)
file(RELATIVE_PATH TAMZO_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tamzo)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/Paths.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS TAMZO_DATA_FROM_BIN="${TAMZO_DATA_FROM_BIN}")

install(TARGETS tamzo-release tamzo tamzo-tool tamzo-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/Tamzo.ini DESTINATION ${TAMZO_INSTALL_DATADIR})
# Tamzo.ini is read from the game's folder, not from data/.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TAMZO_INSTALL_DATADIR}/data
        PATTERN Tamzo.ini EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/dist/${TAMZO_APP_ID}.desktop ${CMAKE_SOURCE_DIR}/dist/${TAMZO_APP_ID}.Editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${TAMZO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/src/resources/icons/tamzo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TAMZO_APP_ID}.png)
  install(FILES ${CMAKE_SOURCE_DIR}/src/resources/icons/tamzo-editor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TAMZO_APP_ID}.Editor.png)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/dist/man/tamzo-release.6 ${CMAKE_SOURCE_DIR}/dist/man/tamzo.6
              ${CMAKE_SOURCE_DIR}/dist/man/tamzo-tool.6 ${CMAKE_SOURCE_DIR}/dist/man/tamzo-headless.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
