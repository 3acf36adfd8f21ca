# The version reaches every program and file that names it; every program answers --help.
add_test(NAME version_everywhere COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/version_test.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})

# The Debian package: built with dpkg-buildpackage from a copy of the tree, checked by lintian,
# unpacked with dpkg-deb -x into a temporary root (nothing is installed) and run from there.
add_test(NAME debian_package COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/deb_test.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
set_tests_properties(debian_package PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
