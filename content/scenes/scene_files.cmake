# The JSON files under content/scenes/ are compiled into the content library (see
# cmake/EmbedSceneFiles.cmake); adding, removing or editing one regenerates the table.
file(GLOB_RECURSE af_scene_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/*.json)
set(af_scene_files_cpp ${CMAKE_BINARY_DIR}/generated/content/shipped_scene_files.cpp)
add_custom_command(
  OUTPUT ${af_scene_files_cpp}
  COMMAND ${CMAKE_COMMAND} -DOUT=${af_scene_files_cpp} -DROOT=${CMAKE_SOURCE_DIR}/content/scenes
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedSceneFiles.cmake
  DEPENDS ${af_scene_files} ${CMAKE_SOURCE_DIR}/cmake/EmbedSceneFiles.cmake
  COMMENT "Embedding the scene files"
  VERBATIM)
target_sources(content PRIVATE ${af_scene_files_cpp})
