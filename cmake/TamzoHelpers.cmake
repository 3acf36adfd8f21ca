# Embed every PNG under src/resources as a byte array, looked up by its relative path.
function(tamzo_embed_resources target files)
  set(gen_dir ${CMAKE_BINARY_DIR}/generated)
  set(out ${gen_dir}/tamzo_resources.cpp)
  string(REPLACE ";" "," files_arg "${files}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DROOT=${CMAKE_SOURCE_DIR}/src/resources
            "-DFILES=${files_arg}" -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding resources")
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

function(tamzo_link_data dir)
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${dir}/data SYMBOLIC)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/Tamzo.ini ${dir}/Tamzo.ini SYMBOLIC)
endfunction()
