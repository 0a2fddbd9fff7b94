# With DARO_UNITY on, a library compiles the files of each of its folders as one unit:
# the headers they share are read once per folder instead of once per file, which takes
# the build to about a third of its time. So a name in a file's anonymous namespace must
# be unique among the files of its folder (the compiler says where it is not).
option(DARO_UNITY "Compile each library folder's files as one unit" OFF)

function(daro_unity_by_folder target sources)
  if(NOT DARO_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH group ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${group}" group)
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()

# daro_library(NAME DEPS lib...): one static library from every .cpp in the
# calling folder (subfolders included), linked to the libraries below it.
function(daro_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    daro_unity_by_folder(${name} "${sources}")
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
