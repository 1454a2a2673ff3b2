# SPDX-License-Identifier: GPL-3.0-or-later
# Run by the build (cmake -P) for one library before it is compiled: every
# quoted or angled #include of a project folder in the library's own folder
# must name a layer the library may use, as the table of layers in
# CMakeLists.txt says. RULES is the file the configuration wrote for the
# library: LAYER, FOLDER, ALLOWED (folders), USES (their libraries, for the
# message), FOLDER_LAYERS (folder=library pairs of every layer), STAMP.
cmake_minimum_required(VERSION 3.20)
include(${RULES})

file(GLOB sources LIST_DIRECTORIES false ${SOURCE_DIR}/${FOLDER}/*.h ${SOURCE_DIR}/${FOLDER}/*.cpp)
set(wrong "")
foreach(source ${sources})
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
  file(STRINGS ${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]((game|helpview|tests|bench|fuzz|tools)/[^\">]*)[\">]")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    # The folder the header lies in: game/<folder>/x.h, or game/x.h at the top.
    if(header MATCHES "^game/([^/]+)/")
      set(folder game/${CMAKE_MATCH_1})
    elseif(header MATCHES "^game/[^/]+$")
      set(folder game)
    else()
      string(REGEX REPLACE "/.*" "" folder ${header})
    endif()
    if(folder IN_LIST ALLOWED)
      continue()
    endif()
    set(owner "no layer of the game")
    foreach(pair ${FOLDER_LAYERS})
      if(pair MATCHES "^(.*)=(.*)$" AND CMAKE_MATCH_1 STREQUAL folder)
        set(owner "layer ${CMAKE_MATCH_2}")
      endif()
    endforeach()
    string(REPLACE ";" " " uses "${USES}")
    if(uses STREQUAL "")
      set(uses "no other layer")
    endif()
    string(APPEND wrong "\n${shown}:${number}: ${LAYER} (${FOLDER}) includes ${header} of ${owner}, "
                        "but ${LAYER} may use only ${uses}")
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "A layer reaches above or beside itself (the layer table in CMakeLists.txt):${wrong}")
endif()
file(TOUCH ${STAMP})
