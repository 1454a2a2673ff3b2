# SPDX-License-Identifier: GPL-3.0-or-later
# The web build (emscripten, docs/web.md): the game and the help viewer as
# pages of a static site in build-web/site/, and the recorded games' replayer
# for Node. Included by CMakeLists.txt when the compiler is emscripten's.

# The glyph table's converter runs on the machine that builds (mkfont, from
# the host's compiler).
find_program(ZAV_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# The game throws its program end and its file errors: C++ exceptions, the
# JavaScript kind (the wasm kind does not go with the waits below).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(ZAV_SITE ${CMAKE_BINARY_DIR}/site)
set(ZAV_PAGE_DIR ${CMAKE_SOURCE_DIR}/platform/web)

# One program's page: NAME.js and NAME.wasm in the site, the shipped files
# FILES (data/) built in under /shipped, and SOURCE its web main.
function(zav_web_page name source files)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} zpage)
  set(embedded "")
  foreach(file ${files})
    list(APPEND embedded "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data/${file}@/shipped/${file}")
  endforeach()
  # The waits for a key, a deadline, the browser's storage and the folder's
  # lock give the page its turn (ASYNCIFY); the folder lives in IndexedDB
  # (IDBFS); the page's own JavaScript is the pre-js glue.
  target_link_options(${name} PRIVATE ${embedded}
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_zav_page_key,_zav_fit,_zav_view_text,_malloc,_free
    -lidbfs.js "SHELL:--pre-js ${ZAV_PAGE_DIR}/page_glue.js")
  set_target_properties(${name} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ZAV_SITE}
                        LINK_DEPENDS ${ZAV_PAGE_DIR}/page_glue.js)
endfunction()

function(zav_web_programs)
  # The page's screenshots are the window's PNG (platform/raster/png.*).
  if(NOT ZAV_STB_INCLUDE)
    message(FATAL_ERROR "The page needs stb_image_write.h of libstb-dev")
  endif()
  zav_web_page(zavlakos game/web_main.cpp "zbldag.gnr;zbldom.gnr;zbldon.gnr;zbl1.hlp" zgame)
  zav_web_page(helpview helpview/web_main.cpp "zbl1.hlp" zhelpview)

  # The site's own files beside the programs.
  file(GLOB site_files CONFIGURE_DEPENDS ${ZAV_PAGE_DIR}/site/*)
  set(copied "")
  foreach(file ${site_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${ZAV_SITE}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${ZAV_SITE}/${name}
                       DEPENDS ${file} VERBATIM)
    list(APPEND copied ${ZAV_SITE}/${name})
  endforeach()
  add_custom_target(site ALL DEPENDS ${copied} zavlakos helpview)

  # The recorded games replayed on wasm under Node (tools/web replay): the
  # same replayer as tools/replay, reading the recordings and the base data
  # from the disk.
  add_executable(replay tools/replay.cpp tests/recorded_game.cpp tests/world_checksum.cpp)
  target_link_libraries(replay PRIVATE zgame)
  target_compile_definitions(replay PRIVATE ZAV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_options(replay PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1
                      -sTOTAL_STACK=1048576)
  set_target_properties(replay PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
endfunction()
