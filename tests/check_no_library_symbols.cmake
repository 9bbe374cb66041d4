cmake_minimum_required(VERSION 3.25)
# Fails when a test program's own objects define a routine or object that the library defines: at link
# time such a definition would silently replace the library's for every test of the program.
# NM, LIBRARY (the static library), OBJECTS (the program's objects, separated by |), PROGRAM (its name).
function(strong_symbols out)
  execute_process(COMMAND ${NM} --defined-only --extern-only --demangle ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE rc
                  ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${ARGN}")
  endif()
  # Strong definitions only: weak and unique symbols (inline functions, templates) may repeat.
  string(REGEX MATCHALL "[0-9a-f]+ [TDBRG] [^\n]+" lines "${text}")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+ [TDBRG] " "" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" objects "${OBJECTS}")
# A precompiled header is listed among a target's objects but holds no code.
list(FILTER objects EXCLUDE REGEX "\\.(gch|pch)$")
strong_symbols(library_symbols ${LIBRARY})
strong_symbols(program_symbols ${objects})
set(clashes)
foreach(name IN LISTS program_symbols)
  if(name IN_LIST library_symbols)
    list(APPEND clashes "${name}")
  endif()
endforeach()
if(clashes)
  list(JOIN clashes "\n  " text)
  message(FATAL_ERROR "${PROGRAM} defines library symbols again:\n  ${text}")
endif()
