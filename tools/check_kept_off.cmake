# Runs result_dump with kept results on and off, each in its own folder under WORK: both dumps must
# match the reference and both runs must print the same lines.
foreach(mode on off)
  file(REMOVE_RECURSE ${WORK}/${mode})
  file(MAKE_DIRECTORY ${WORK}/${mode})
endforeach()
execute_process(COMMAND ${DUMP} ${WORK}/on/result_dump.txt ${REFERENCE}
  WORKING_DIRECTORY ${WORK}/on OUTPUT_VARIABLE printed_on RESULT_VARIABLE rc_on)
execute_process(COMMAND ${DUMP} --no-kept ${WORK}/off/result_dump.txt ${REFERENCE}
  WORKING_DIRECTORY ${WORK}/off OUTPUT_VARIABLE printed_off RESULT_VARIABLE rc_off)
file(WRITE ${WORK}/on/printed.txt "${printed_on}")
file(WRITE ${WORK}/off/printed.txt "${printed_off}")
if(NOT rc_on EQUAL 0)
  message(FATAL_ERROR "kept results on: the dump differs from the reference\n${printed_on}")
endif()
if(NOT rc_off EQUAL 0)
  message(FATAL_ERROR "kept results off: the dump differs from the reference\n${printed_off}")
endif()
if(NOT printed_on STREQUAL printed_off)
  message(FATAL_ERROR "kept results on and off print different lines: compare ${WORK}/on/printed.txt and "
                      "${WORK}/off/printed.txt")
endif()
file(GLOB written RELATIVE ${WORK}/on ${WORK}/on/*)
foreach(f IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/on/${f} ${WORK}/off/${f} RESULT_VARIABLE differs)
  if(NOT f STREQUAL "result_dump.txt" AND NOT f STREQUAL "printed.txt" AND differs)
    message(FATAL_ERROR "kept results on and off write different ${f}")
  endif()
endforeach()
