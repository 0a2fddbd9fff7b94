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

# With DARO_UNITY on, the libraries above platform and the drivers that compile with their
# flags share one precompiled header of the standard headers they use: a unit read them for
# about 2 s (g++ -Og under the sanitizers), and takes the precompiled header in a tenth of
# that. Its owner is a target of its own with one empty source, so that the first library
# waits for the header alone; platform does not take it and compiles meanwhile. The
# windows' library compiles position-independent, with Qt's definitions, and keeps none.
set(DARO_STANDARD_HEADERS
  <algorithm> <array> <cctype> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <ctime> <exception> <filesystem> <fstream> <functional> <iterator> <map>
  <memory> <optional> <set> <span> <sstream> <string> <string_view> <unordered_map>
  <unordered_set> <utility> <vector>)
# An optimized GCC 12 tree reads the standard headers in each unit instead: with this
# header taken, GCC 12 at -O2 and above reports -Wstringop-overflow inside the standard
# library's std::string (memcpy in char_traits::copy, reached through operator+, replace
# and assign) in units that give none when they read the headers themselves, with the same
# flags (29 reports in 12 units of a release tree, none of them in our code; the
# romanization, fields and sources units checked one by one). The sanitized tree (-Og),
# whose time the header is for, keeps it.
set(DARO_SHARED_STANDARD_HEADERS ${DARO_UNITY})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND
   CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(DARO_SHARED_STANDARD_HEADERS OFF)
endif()
if(DARO_SHARED_STANDARD_HEADERS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/daro_standard_headers.cpp
       CONTENT "// The owner of the standard headers' precompiled header (cmake/Daro.cmake).\n")
  add_library(daro_standard_headers OBJECT ${CMAKE_BINARY_DIR}/daro_standard_headers.cpp)
  target_precompile_headers(daro_standard_headers PRIVATE ${DARO_STANDARD_HEADERS})
endif()

# daro_standard_headers(TARGET): TARGET takes the shared precompiled standard headers
# (its compile options must be the libraries' own).
function(daro_standard_headers target)
  if(DARO_SHARED_STANDARD_HEADERS)
    target_precompile_headers(${target} REUSE_FROM daro_standard_headers)
  endif()
endfunction()

# daro_library(NAME DEPS lib...): one static library from every .cpp in the
# calling folder (subfolders included), linked to the libraries below it.
function(daro_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    daro_unity_by_folder(${name} "${sources}")
    if(ARG_DEPS AND NOT ARG_DEPS MATCHES "Qt6::")
      daro_standard_headers(${name})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
