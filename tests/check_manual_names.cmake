# The manuals and the help name only menu items the program has: every menu path "Menu > Item" names a
# menu of the main window and an item of that menu with its caption as shown.
#   SOURCE_DIR  the source tree
#   MENUS       the source that builds the main window's menus
cmake_minimum_required(VERSION 3.20)

# Menus: "<variable> = bar->addMenu(...)" opens a menu, "namedAction(<variable>, ..., caption)" adds an item.
file(STRINGS ${MENUS} lines REGEX "addMenu\\(QStringLiteral|namedAction\\([A-Za-z_]+, .*QStringLiteral\\(\"")
set(menus "")
foreach(line IN LISTS lines)
  if(line MATCHES "([A-Za-z_]+) = bar->addMenu\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)")
    string(REPLACE "&" "" caption "${CMAKE_MATCH_2}")
    set(menu_of_${CMAKE_MATCH_1} "${caption}")
    list(APPEND menus "${caption}")
    set("items_of_${caption}" "")
  elseif(line MATCHES "namedAction\\(([A-Za-z_]+), .*QStringLiteral\\(\"([^\"]+)\"\\)\\)")
    string(REPLACE "&" "" caption "${CMAKE_MATCH_2}")
    set(menu "${menu_of_${CMAKE_MATCH_1}}")
    if(menu STREQUAL "")
      message(FATAL_ERROR "${MENUS}: the item \"${caption}\" is added to a menu that was not found")
    endif()
    list(APPEND "items_of_${menu}" "${caption}")
  endif()
endforeach()
foreach(menu File View Window Help)
  if(NOT menu IN_LIST menus OR "${items_of_${menu}}" STREQUAL "")
    message(FATAL_ERROR "${MENUS}: the menu ${menu} or its items were not found (menus: ${menus})")
  endif()
endforeach()

file(GLOB_RECURSE chapters ${SOURCE_DIR}/docs/manuals/*.md ${SOURCE_DIR}/data/help/*.html)
set(paths 0)
foreach(chapter IN LISTS chapters)
  file(READ ${chapter} text)
  string(REPLACE "&gt;" ">" text "${text}")
  # A menu path: a menu's caption, " > ", then the item's words as far as they are capitalised.
  string(REGEX MATCHALL "[A-Z][A-Za-z]* > [A-Z][A-Za-z']*( [A-Z][A-Za-z']*)*" found "${text}")
  foreach(path IN LISTS found)
    string(REGEX REPLACE " > .*$" "" menu "${path}")
    string(REGEX REPLACE "^[^>]*> " "" item "${path}")
    if(NOT menu IN_LIST menus)
      continue()  # a comparison, not a menu path
    endif()
    math(EXPR paths "${paths} + 1")
    if(NOT item IN_LIST "items_of_${menu}")
      message(FATAL_ERROR "${chapter} names the menu path \"${menu} > ${item}\"; the items of ${menu} are: "
                          "${items_of_${menu}}")
    endif()
  endforeach()
endforeach()
if(paths LESS 3)
  message(FATAL_ERROR "only ${paths} menu paths found in the manuals and the help")
endif()
