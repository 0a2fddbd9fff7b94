# Every driver given a --config folder that does not exist names it and ends with status 1
# (not a crash, not a run on other tables): cmake -DDRIVERS="a|b" -DRECORDS=file -DSCRIPT=file
# -P check_missing_config.cmake.
string(REPLACE "|" ";" DRIVERS "${DRIVERS}")
set(missing ${CMAKE_CURRENT_BINARY_DIR}/no-such-configuration-folder)
foreach(driver IN LISTS DRIVERS)
  get_filename_component(name ${driver} NAME)
  if(name STREQUAL "session_script")
    set(rest ${SCRIPT})
  elseif(name STREQUAL "web_digest")
    set(rest --source GNIS --text ${RECORDS})
  else()
    set(rest ${RECORDS})
  endif()
  execute_process(COMMAND ${driver} --config ${missing} ${rest}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  string(FIND "${err}" "${name}: the configuration folder ${missing} does not exist" found)
  if(NOT result EQUAL 1 OR found EQUAL -1)
    message(FATAL_ERROR "${name} --config MISSING ended with ${result}:\n${err}")
  endif()
  message("${name}: named the missing folder, status 1")
endforeach()
