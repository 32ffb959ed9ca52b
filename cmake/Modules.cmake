# af_module(NAME SOURCES_FROM dir [EXCLUDE_SUBDIRS a b] SEES entries... LINKS targets...
#           [PRIVATE_LINKS targets...])
#
# Every module gets a private "view" folder in the build tree holding symlinks to exactly the source
# folders it may include, and that view is its only include root ("platform/core/object.h" resolves
# through it). Including a folder the module does not see fails to compile, which is how the
# dependency table in docs/ARCHITECTURE.md is enforced. A SEES entry is a folder relative to the
# source root, or "platform:headless" for every platform sub-folder except the widget model and the
# window backend.
set(AF_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

function(af_apply_defaults target)
  target_compile_options(${target} PRIVATE ${AF_WARNINGS})
  if(AF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(AF_SANITIZE STREQUAL "address")
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(AF_SANITIZE STREQUAL "fuzz")
    # Coverage for libFuzzer plus ASan/UBSan; the fuzz targets themselves add the fuzzer's main.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(AF_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PUBLIC -fsanitize=thread)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

function(af_make_view name)
  set(view ${CMAKE_BINARY_DIR}/views/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(entry IN LISTS ARGN)
    if(entry STREQUAL "platform:headless")
      file(MAKE_DIRECTORY ${view}/platform)
      file(GLOB subs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*)
      foreach(sub IN LISTS subs)
        get_filename_component(leaf ${sub} NAME)
        if(IS_DIRECTORY ${sub} AND NOT leaf STREQUAL "ui" AND NOT leaf STREQUAL "sdl")
          file(CREATE_LINK ${sub} ${view}/platform/${leaf} SYMBOLIC)
        endif()
      endforeach()
    else()
      get_filename_component(parent ${entry} DIRECTORY)
      if(parent)
        file(MAKE_DIRECTORY ${view}/${parent})
      endif()
      if(NOT EXISTS ${view}/${entry})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${entry} ${view}/${entry} SYMBOLIC)
      endif()
    endif()
  endforeach()
  set(AF_VIEW_${name} ${view} PARENT_SCOPE)
endfunction()

function(af_module name)
  cmake_parse_arguments(M "" "SOURCES_FROM" "EXCLUDE_SUBDIRS;SEES;LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_SOURCES_FROM}/*.cpp)
  foreach(ex IN LISTS M_EXCLUDE_SUBDIRS)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${M_SOURCES_FROM}/${ex}/")
  endforeach()
  af_make_view(${name} ${M_SEES})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${AF_VIEW_${name}}>)
    target_link_libraries(${name} PUBLIC ${M_LINKS} Threads::Threads)
    # Private: dependants link them but cannot include their headers.
    target_link_libraries(${name} PRIVATE ${M_PRIVATE_LINKS})
    af_apply_defaults(${name})
  else()
    # A folder with no code yet: an interface target so dependants link already.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${AF_VIEW_${name}}>)
    target_link_libraries(${name} INTERFACE ${M_LINKS} Threads::Threads)
  endif()
  set_property(GLOBAL APPEND PROPERTY AF_MODULES ${name})
endfunction()

# af_test(FOLDER LINKS targets...): one GoogleTest executable per folder under tests/, named
# test_<folder with / replaced by _>, from every .cpp directly in that folder.
function(af_test folder)
  cmake_parse_arguments(T "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${folder}")
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ${T_LINKS} GTest::gtest GTest::gtest_main)
  target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${tname} PRIVATE AF_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                              AF_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  af_apply_defaults(${tname})
  gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                       LABELS "${folder}")
endfunction()
