# GCC 12 reports -Wrestrict inside the standard library's own std::string code (memcpy in
# char_traits::copy, reached through operator+, insert, replace and assign) once it inlines
# them at -O2 and above: a known false report of that compiler (GCC bugs 104336 and 105651,
# mended in GCC 13). In the release build it arose in about 50 files of six folders and moved
# with every inlining decision, so a list of files would be out of date at the next change;
# none of the reports was in our own code. The sanitizer build (-Og) never gives them, and
# the option is off only for GCC before 13.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
