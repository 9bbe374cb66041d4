# The developer guide (docs/developing.md) follows the source tree:
#   - every path of the tree it names (a word beginning library/, gui/, tests/, tools/, data/, docs/,
#     batch/, bench/, resources/ or scripts/) exists;
#   - its section "Adding an analysis option" names every source file under gui/, library/, tools/ and
#     tests/support/ that reads the analysis option number, and every test that loops to the last option
#     (a header or its source file stands for the pair);
#   - README.md links it, and no manual prints it.
# A source reads the option number when it names
#   CORVANE_I02_ioption   the option's element of the integers store and of the library's integers,
#   RESULTSANALYSISTYPE   the option kept with the results of a calculation,
#   CORVANE_LAST_OPTION, kLastAnalysisOption   the last option (library, program),
# takes it as a parameter "int option" / "int ioption" / "int analysis_option" (also std::int16_t,
# std::int32_t) that passes it on to the code that switches on it, or compares it with a number
# ("ioption == 6", "analysis_option == 8"). A test elsewhere under tests/ is named when it loops to the
# last option: the other tests pick their options and a new option needs none of them.
#   SOURCE_DIR  the source tree
cmake_minimum_required(VERSION 3.20)

set(guide ${SOURCE_DIR}/docs/developing.md)
file(READ ${guide} text)

# Paths: a word that begins with a top folder of the tree, not inside a longer path (build/test/tools/...).
set(path_chars "A-Za-z0-9_./+-")
string(REGEX MATCHALL "(^|[^${path_chars}])(library|gui|tests|tools|data|docs|batch|bench|resources|scripts)/[${path_chars}]*"
       words "${text}")
set(named "")
set(missing "")
foreach(word IN LISTS words)
  string(REGEX REPLACE "^[^A-Za-z]" "" path "${word}")
  string(REGEX REPLACE "[.]+$" "" path "${path}")  # the full stop of a sentence
  list(APPEND named ${path})
  if(NOT EXISTS "${SOURCE_DIR}/${path}")
    list(APPEND missing ${path})
  endif()
endforeach()
list(REMOVE_DUPLICATES named)
list(LENGTH named named_count)
if(named_count LESS 40)
  message(FATAL_ERROR "${guide}: only ${named_count} paths of the tree found; has the guide lost its map?")
endif()
if(missing)
  list(REMOVE_DUPLICATES missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "${guide} names paths that do not exist:\n  ${missing}")
endif()

# The touch list of a new option: the section up to the next section.
string(FIND "${text}" "## 2. Adding an analysis option" start)
if(start LESS 0)
  message(FATAL_ERROR "${guide}: the section \"## 2. Adding an analysis option\" was not found")
endif()
string(SUBSTRING "${text}" ${start} -1 section)
string(SUBSTRING "${section}" 3 -1 rest)
string(FIND "${rest}" "\n## " end)
if(end GREATER_EQUAL 0)
  string(SUBSTRING "${rest}" 0 ${end} section)
endif()

set(last_option "CORVANE_LAST_OPTION|kLastAnalysisOption")
set(reads_option "CORVANE_I02_ioption|RESULTSANALYSISTYPE|${last_option}")
string(APPEND reads_option "|[(,] *(const )?(int|std::int16_t|std::int32_t) (i|analysis_)?option *[,)=]")
string(APPEND reads_option "|(^|[^A-Za-z_])(i|analysis_)?option *(==|!=|<=|>=|<|>) *[0-9]")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/gui/*.cpp ${SOURCE_DIR}/gui/*.hpp
     ${SOURCE_DIR}/library/*.cpp ${SOURCE_DIR}/library/*.hpp
     ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.hpp
     ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.hpp)
set(readers 0)
set(library_readers 0)
set(test_readers 0)
set(unnamed "")
foreach(source IN LISTS sources)
  file(READ ${SOURCE_DIR}/${source} code)
  if(source MATCHES "^tests/" AND NOT source MATCHES "^tests/support/")
    if(NOT code MATCHES "${last_option}")
      continue()
    endif()
    math(EXPR test_readers "${test_readers} + 1")
  elseif(NOT code MATCHES "${reads_option}")
    continue()
  endif()
  if(source MATCHES "^library/(growth|critical)/")
    math(EXPR library_readers "${library_readers} + 1")
  endif()
  math(EXPR readers "${readers} + 1")
  string(REGEX REPLACE "\\.(cpp|hpp)$" "" stem "${source}")
  string(FIND "${section}" "${stem}.cpp" at_source)
  string(FIND "${section}" "${stem}.hpp" at_header)
  if(at_source LESS 0 AND at_header LESS 0)
    list(APPEND unnamed ${source})
  endif()
endforeach()
if(readers LESS 20 OR library_readers LESS 10 OR test_readers LESS 10)
  message(FATAL_ERROR "only ${readers} sources read the option number (${library_readers} of the runs, "
                      "${test_readers} tests loop to the last option): has the way it is read changed? "
                      "Update the pattern here and in ${guide}")
endif()
if(unnamed)
  string(REPLACE ";" "\n  " unnamed "${unnamed}")
  message(FATAL_ERROR "${guide}: \"Adding an analysis option\" does not name these sources, which read the "
                      "option number:\n  ${unnamed}")
endif()

file(READ ${SOURCE_DIR}/README.md readme)
if(NOT readme MATCHES "docs/developing\\.md")
  message(FATAL_ERROR "README.md does not link docs/developing.md")
endif()
file(READ ${SOURCE_DIR}/docs/manuals/CMakeLists.txt manuals)
if(manuals MATCHES "developing\\.md")
  message(FATAL_ERROR "docs/manuals/CMakeLists.txt prints docs/developing.md into a manual: it is for developers")
endif()
message(STATUS "${named_count} paths named, all present; ${readers} sources read the option number, all named")
