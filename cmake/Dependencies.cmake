# Every dependency comes from Debian's archive; ./run.sh and ./test.sh install them.
find_package(Threads REQUIRED)
find_package(TBB 2021 REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(CLI11 CONFIG QUIET)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)

# Debian's Bullet config names a library that is not shipped: use CMake's own module.
find_package(Bullet REQUIRED)
add_library(af_bullet INTERFACE)
target_include_directories(af_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(af_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(af_recast INTERFACE)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  target_link_libraries(af_recast INTERFACE ${RECAST_${lib}_LIBRARY})
endforeach()
target_include_directories(af_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})

if(NOT CLI11_FOUND)
  find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CLI11_INCLUDE_DIR})
endif()

if(AF_BUILD_SDL)
  find_package(SDL2 REQUIRED CONFIG)
  find_package(SDL2_ttf REQUIRED CONFIG)
  find_package(SDL2_mixer REQUIRED CONFIG)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  # The interface's vector pictures (content/ui/*.svg) are drawn into textures at start-up.
  pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
  find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
  add_library(af_sdl_libs INTERFACE)
  target_link_libraries(af_sdl_libs INTERFACE SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
                                              PkgConfig::EPOXY PkgConfig::RSVG)
  target_include_directories(af_sdl_libs SYSTEM INTERFACE ${STB_INCLUDE_DIR})
endif()

if(AF_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
