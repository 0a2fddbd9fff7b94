# No test may read or write the settings of whoever runs it: every test runs with a home
# and a settings folder of its own, test-settings/<test>/ in the build tree, emptied and
# made again before each CTest run by the setup test "fresh_settings_folders".
set(DARO_TEST_SETTINGS_ROOT ${CMAKE_BINARY_DIR}/test-settings)

# daro_fresh_settings(test [SCRATCH_SETTINGS]): HOME and XDG_CONFIG_HOME of the test point
# into its folder. With SCRATCH_SETTINGS, XDG_CONFIG_HOME is left empty instead, for a
# driver that then makes a settings folder of its own run (session_script).
function(daro_fresh_settings test)
  cmake_parse_arguments(ARG "SCRATCH_SETTINGS" "" "" ${ARGN})
  set(home ${DARO_TEST_SETTINGS_ROOT}/${test})
  set(settings ${home}/.config)
  if(ARG_SCRATCH_SETTINGS)
    set(settings "")
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "HOME=${home}" "XDG_CONFIG_HOME=${settings}")
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED daro_fresh_settings)
  set_property(GLOBAL APPEND PROPERTY DARO_FRESH_SETTINGS_TESTS ${test})
endfunction()

# Called once, after every test is added: the setup test that empties the folders.
function(daro_fresh_settings_setup)
  get_property(tests GLOBAL PROPERTY DARO_FRESH_SETTINGS_TESTS)
  if(NOT tests)
    return()
  endif()
  set(list_file ${CMAKE_BINARY_DIR}/test-settings.list)
  string(REPLACE ";" "\n" lines "${tests}")
  file(WRITE ${list_file} "${lines}\n")
  add_test(NAME fresh_settings_folders
    COMMAND ${CMAKE_COMMAND} -DROOT=${DARO_TEST_SETTINGS_ROOT} -DLIST=${list_file}
            -P ${CMAKE_SOURCE_DIR}/cmake/make_fresh_settings_folders.cmake)
  set_tests_properties(fresh_settings_folders PROPERTIES FIXTURES_SETUP daro_fresh_settings)
endfunction()
