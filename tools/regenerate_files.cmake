# Runs a generator that writes several files below an output folder (at their repository paths) and
# compares each of FILES (a ;-separated list of repository paths, passed with | for ;) with the
# committed one.
string(REPLACE "|" ";" FILES "${FILES}")
file(REMOVE_RECURSE ${OUTDIR})
file(MAKE_DIRECTORY ${OUTDIR})
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${OUTDIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${rc})")
endif()
foreach(name ${FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTDIR}/${name} ${SOURCE}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${name} differs from what ${GENERATOR} writes (${OUTDIR}/${name})")
  endif()
endforeach()
