# The documents' links: every link and quoted path of the README, the help documents and docs/
# resolves (files, anchors, programs of the build folder).
add_test(NAME docs_links_resolve
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_links.py ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
