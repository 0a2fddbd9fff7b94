# cmake -DROOT=folder -DLIST=file -P make_fresh_settings_folders.cmake: removes ROOT and
# makes ROOT/<test>/.config for each test named in LIST, one a line.
file(REMOVE_RECURSE ${ROOT})
file(STRINGS ${LIST} tests)
foreach(test IN LISTS tests)
  file(MAKE_DIRECTORY ${ROOT}/${test}/.config)
endforeach()
