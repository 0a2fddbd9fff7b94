# Runs one program-test script through session_script and compares its standard output
# with the expected file: cmake -DDRIVER=... -DSCRIPT=... -DEXPECTED=... -DACTUAL=...
# [-DMARCDUMP=...] -P run_session_script.cmake. The output is also written to ACTUAL, so
# that a new or changed case is checked by reading it and blessed by copying it over
# the expected file.
set(arguments)
if(MARCDUMP)
  list(APPEND arguments --marcdump ${MARCDUMP})
endif()
execute_process(COMMAND ${DRIVER} ${arguments} ${SCRIPT}
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
get_filename_component(actual_folder ${ACTUAL} DIRECTORY)
file(MAKE_DIRECTORY ${actual_folder})
file(WRITE ${ACTUAL} "${actual}")
file(WRITE ${ACTUAL}.stderr "${errors}")
if(errors MATCHES "session_script: skipped:")
  message("${errors}")
  return()
endif()
# Texts as they are (message() would wrap and space them).
macro(show file)
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${file})
endmacro()
if(NOT result EQUAL 0)
  show(${ACTUAL}.stderr)
  message(FATAL_ERROR "session_script ended with ${result}; its output so far is in ${ACTUAL}")
endif()
if(NOT EXISTS ${EXPECTED})
  show(${ACTUAL})
  message(FATAL_ERROR "No expected output ${EXPECTED}; the output (above) is in ${ACTUAL}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  show(${ACTUAL}.stderr)
  message(FATAL_ERROR "The output differs from ${EXPECTED} (- expected, + actual)")
endif()
