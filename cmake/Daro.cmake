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

# The seconds each long test took in the test command's CTest step on two cores (four at a
# time): CTest starts the tests of highest cost first, and a clean clone has no record of
# earlier runs, so without these the longest came last (open_save_unchanged alone for its
# last half minute). Only their order matters.
set(DARO_TEST_COSTS validation_tests_0=200 ui_tests_1=180 ui_tests_0=140 record_tests=125
    sources_tests=100 validation_tests_1=80 ui_tests_3=76 ui_tests_2=72 tests_beside_user_store=65
    web_tests=54 open_save_unchanged=46 driver_input_problems=34 session_tests=22 romanization_tests=22
    engine_tests=19)
function(daro_test_cost)
  foreach(test IN LISTS ARGN)
    foreach(entry IN LISTS DARO_TEST_COSTS)
      if(TEST ${test} AND entry MATCHES "^${test}=([0-9]+)$")
        set_tests_properties(${test} PROPERTIES COST ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
endfunction()
