# cmake -DOUT=<file.cpp> -DROOT=<content/scenes> -P EmbedSceneFiles.cmake
#
# Writes a C++ source holding every JSON file under ROOT as text, keyed by its path below ROOT, so the
# game carries its scene and prefab files inside the executable (no working-folder lookups at run time).
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.json)
list(SORT files)
set(body "")
foreach(rel IN LISTS files)
  file(READ ${ROOT}/${rel} text)
  string(FIND "${text}" ")af_scene\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${rel} contains the text )af_scene\" and cannot be embedded")
  endif()
  string(APPEND body "        {\"${rel}\", R\"af_scene(${text})af_scene\"},\n")
endforeach()
set(out "// Generated from content/scenes by cmake/EmbedSceneFiles.cmake; do not edit.\n")
string(APPEND out "#include \"content/scene_files.h\"\n\nnamespace af {\n\n")
string(APPEND out "const std::vector<ShippedSceneFile>& ShippedSceneFiles() {\n")
string(APPEND out "    static const std::vector<ShippedSceneFile> files = {\n${body}    };\n    return files;\n}\n\n")
string(APPEND out "}  // namespace af\n")
# Only touch the output when it changed, so an unchanged set does not rebuild the content library.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL out)
    return()
  endif()
endif()
file(WRITE ${OUT} "${out}")
