# Runs one program-test script through session_script and compares its standard output
# with the expected file: cmake -DDRIVER=... -DSCRIPT=... -DEXPECTED=... -DACTUAL=...
# [-DMARCDUMP=...] -P run_session_script.cmake. The output is also written to ACTUAL, so
# that a new or changed case is checked by reading it and blessed by copying it over
# the expected file. A script with a line "# fails with: TEXT" must end in failure with
# TEXT in what it writes on standard error. The expected file may open with lines
# beginning "#": how its output was judged, not compared.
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
# Texts as they are (message() would wrap and space them).
macro(show file)
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${file})
endmacro()
file(STRINGS ${SCRIPT} failure REGEX "^# fails with: ")
if(failure)
  list(GET failure 0 failure)
  string(REGEX REPLACE "^# fails with: " "" failure "${failure}")
  string(FIND "${errors}" "${failure}" found)
  if(result EQUAL 0 OR found EQUAL -1)
    show(${ACTUAL}.stderr)
    message(FATAL_ERROR "session_script ended with ${result}; it should have failed with \"${failure}\"")
  endif()
elseif(NOT result EQUAL 0)
  show(${ACTUAL}.stderr)
  message(FATAL_ERROR "session_script ended with ${result}; its output so far is in ${ACTUAL}")
endif()
if(NOT EXISTS ${EXPECTED})
  show(${ACTUAL})
  message(FATAL_ERROR "No expected output ${EXPECTED}; the output (above) is in ${ACTUAL}")
endif()
file(READ ${EXPECTED} expected)
# The lines opening with "#" at the head of the expected file say how it was judged;
# they are the reviewer's and not compared.
string(REGEX REPLACE "^(#[^\n]*\n)+" "" expected "${expected}")
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL}.expected "${expected}")
  execute_process(COMMAND diff -u ${ACTUAL}.expected ${ACTUAL})
  show(${ACTUAL}.stderr)
  message(FATAL_ERROR "The output differs from ${EXPECTED} (- expected, + actual)")
endif()
