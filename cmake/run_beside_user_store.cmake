# Runs test programs as a person would, outside CTest's own test folders: HOME is a fake
# user's home whose settings store names other service addresses and other options, and
# XDG_CONFIG_HOME is unset. Each program must pass, and the store and every other file of
# that home must be left byte for byte.
#   cmake -DSCRATCH=folder -DPROGRAMS="a|b" -P run_beside_user_store.cmake
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
file(REMOVE_RECURSE ${SCRATCH})
set(store_folder ${SCRATCH}/home/.config/DaroridudAvirad)
file(MAKE_DIRECTORY ${store_folder})
set(store ${store_folder}/DaroridudAvirad.ini)
# A cataloguer's store pointing every service elsewhere (a local mirror of LC's linked
# data, say) and changing options the tests take at their defaults.
set(services LcLinkedData LcPermalink Mesh Viaf Cerl CerlSru Getty CanadianNames CanadianNamesSite
             FindAGrave Wikidata Wikipedia GeoNames Gnis Gns OpenVivo)
set(content "[WebServices]\n")
foreach(service IN LISTS services)
  string(APPEND content "${service}=https://mirror.example.org/${service}\n")
endforeach()
string(APPEND content "[General]\nNuc=ZZZ\nOutputFileHandling=3\nDefaultTab=2\nMakeNoChange=True\n"
                      "SuiteOfRdaChanges=False\nWebTimeout=1\n")
file(WRITE ${store} "${content}")
file(WRITE ${SCRATCH}/home/.config/other-program.conf "left alone\n")

function(listing out)
  file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE ${SCRATCH}/home ${SCRATCH}/home/*)
  list(SORT files)
  set(text "")
  foreach(f IN LISTS files)
    if(IS_DIRECTORY ${SCRATCH}/home/${f})
      string(APPEND text "${f}/\n")
    else()
      file(SHA256 ${SCRATCH}/home/${f} sum)
      string(APPEND text "${f} ${sum}\n")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
listing(before)

foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME HOME=${SCRATCH}/home ${program}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} failed beside the user's store (${result}):\n${out}\n${err}")
  endif()
  listing(after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "${program} changed the user's home.\nBefore:\n${before}\nAfter:\n${after}")
  endif()
  message("${program}: passed, the user's home unchanged")
endforeach()
