# With DARO_UNITY on, a library compiles its files in a few units (below): the headers
# they share are read once per unit instead of once per file, which takes the build to
# about a third of its time. So a name in a file's anonymous namespace must be unique
# among the files of its unit (the compiler says where it is not).
option(DARO_UNITY "Compile each library's files in a few units" OFF)

# A library compiles its folders together as one unit, but for the folders named here,
# which compile in the unit their group names (their anonymous-namespace names would
# clash with another folder's). Each unit compiles again the inline functions and
# templates its files use: the fields library's eight folders took half as long again
# as eight units as they take as one. So a name in an anonymous namespace must be unique
# in its unit: the library, less the folders of this table.
set(DARO_UNITY_FOLDER_GROUPS
  record/display=record_b record/order=record_b
  web/resources=web_b web/json=web_b web/pacing=web_c
  validation/rules=validation_b validation/fixups=validation_b validation/checks=validation_c
  session/editing=session_b
  sources/viaf=sources_b sources/z3950=sources_b sources/webtab=sources_c
  ui/options=ui_b)

function(daro_unity_by_folder target sources)
  if(NOT DARO_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    set(group ${target})
    foreach(entry IN LISTS DARO_UNITY_FOLDER_GROUPS)
      if(entry MATCHES "^${folder}=(.+)$")
        set(group ${CMAKE_MATCH_1})
      endif()
    endforeach()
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
