# Runs the painter into a scratch folder and checks that it writes exactly the
# committed picture files, byte for byte, and no others.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${PAINTER} --out ${SCRATCH} RESULT_VARIABLE painted)
if(NOT painted EQUAL 0)
  message(FATAL_ERROR "the painter failed: ${painted}")
endif()

file(GLOB_RECURSE fresh RELATIVE ${SCRATCH} ${SCRATCH}/*.bmp)
list(LENGTH fresh count)
if(NOT count EQUAL 79)
  message(FATAL_ERROR "the painter wrote ${count} files, not 77 pictures and 2 icons")
endif()

set(differing "")
foreach(name IN LISTS fresh)
  if(NOT EXISTS ${COMMITTED}/${name})
    list(APPEND differing "${name} (not committed)")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${name})
  endif()
endforeach()

foreach(sheet logo dorotabo kyokotsu icons)
  file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/${sheet}/*.bmp)
  foreach(name IN LISTS committed)
    if(NOT EXISTS ${SCRATCH}/${name})
      list(APPEND differing "${name} (no longer painted)")
    endif()
  endforeach()
endforeach()

if(differing)
  string(REPLACE ";" "\n  " differing "${differing}")
  message(FATAL_ERROR "regenerated pictures differ from the committed ones:\n  ${differing}\n"
                      "run noctiva2-paint --out pictures and commit the result")
endif()
