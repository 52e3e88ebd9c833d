# What the movie areas load at run time, put beside the executable in
# ${PELLAVO_RUNTIME_DIR}/ruffle: Ruffle's self-hosted build (pinned in
# third_party/ruffle, installed by scripts/install-ruffle.sh), the movie page
# and a Chinese font cut down to what the movies show.

set(PELLAVO_RUFFLE_DIR ${PELLAVO_RUNTIME_DIR}/ruffle CACHE INTERNAL "Ruffle's files beside the executable")
set(_ruffle_source ${PROJECT_SOURCE_DIR}/third_party/ruffle)
set(_ruffle_package ${_ruffle_source}/node_modules/@ruffle-rs/ruffle)

# setup.sh runs the installer before configuring; running it here as well
# keeps a build folder working after the pin changes (it returns at once when
# nothing changed).
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/install-ruffle.sh RESULT_VARIABLE _ruffle_install)
if(NOT _ruffle_install EQUAL 0 OR NOT EXISTS ${_ruffle_package}/ruffle.js)
  message(FATAL_ERROR "Ruffle is not installed: run scripts/install-ruffle.sh (needs npm)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${_ruffle_source}/package.json ${_ruffle_source}/package-lock.json)

file(GLOB _ruffle_files
  ${_ruffle_package}/*.js ${_ruffle_package}/*.wasm ${_ruffle_package}/LICENSE_*)
set(_page_files
  ${CMAKE_CURRENT_SOURCE_DIR}/movie/ruffle/page/movie_host.html
  ${CMAKE_CURRENT_SOURCE_DIR}/movie/ruffle/page/movie_host.js)

# The font: Noto Sans CJK SC from Debian's fonts-noto-cjk, cut with Debian's
# python3-fonttools. Making it takes a while, so it stays in the build tree
# and is made again only when the script changes.
find_file(PELLAVO_NOTO_CJK NotoSansCJK-Regular.ttc
  PATHS /usr/share/fonts/opentype/noto /usr/share/fonts/noto-cjk NO_DEFAULT_PATH)
if(NOT PELLAVO_NOTO_CJK)
  message(FATAL_ERROR "NotoSansCJK-Regular.ttc not found (Debian: apt-get install fonts-noto-cjk)")
endif()
# Debian's own interpreter first: that is the one python3-fonttools serves.
find_program(PELLAVO_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PELLAVO_FONT_PYTHON)
  find_program(PELLAVO_FONT_PYTHON python3 REQUIRED)
endif()
execute_process(COMMAND ${PELLAVO_FONT_PYTHON} -c "import fontTools.subset"
  RESULT_VARIABLE _fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(_fonttools_missing)
  message(FATAL_ERROR "${PELLAVO_FONT_PYTHON} cannot import fontTools (Debian: apt-get install python3-fonttools)")
endif()

set(_movie_font ${CMAKE_BINARY_DIR}/fonts/movie_font.otf)
add_custom_command(OUTPUT ${_movie_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${PELLAVO_FONT_PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_font_subset.py ${PELLAVO_NOTO_CJK} ${_movie_font}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_font_subset.py
  COMMENT "Cutting the Chinese movie font out of Noto Sans CJK (takes a minute, once)"
  VERBATIM)

set(_ruffle_stamp ${CMAKE_CURRENT_BINARY_DIR}/ruffle_files.stamp)
add_custom_command(OUTPUT ${_ruffle_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PELLAVO_RUFFLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_ruffle_files} ${_page_files} ${PELLAVO_RUFFLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_movie_font} ${PELLAVO_RUFFLE_DIR}/movie_font.otf
  COMMAND ${CMAKE_COMMAND} -E touch ${_ruffle_stamp}
  DEPENDS ${_ruffle_files} ${_page_files} ${_movie_font}
  COMMENT "Putting Ruffle, the movie page and the font beside the executable"
  VERBATIM)
add_custom_target(pellavo_ruffle_files ALL DEPENDS ${_ruffle_stamp})
add_dependencies(pellavo_web pellavo_ruffle_files)
