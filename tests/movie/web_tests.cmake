# Tests of the real movie host: Ruffle in Qt WebEngine under Xvfb, playing
# small movies of our own that are built here from source.

find_program(PELLAVO_HAXE haxe REQUIRED)
find_program(PELLAVO_SOX sox REQUIRED)
find_program(PELLAVO_LAME lame REQUIRED)
find_program(PELLAVO_XVFB_RUN xvfb-run REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_movie_fixtures ${CMAKE_CURRENT_BINARY_DIR}/movie_fixtures)
set(PELLAVO_MOVIE_FIXTURES ${_movie_fixtures} CACHE INTERNAL "The test movies, also used by the benchmarks")
set(_swf_source ${CMAKE_CURRENT_SOURCE_DIR}/movie/swf)

# ActionScript 3: the probe movie, on a red stage.
add_custom_command(OUTPUT ${_movie_fixtures}/probe.swf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_movie_fixtures}
  COMMAND ${PELLAVO_HAXE} -cp ${_swf_source} -main Probe -swf ${_movie_fixtures}/probe.swf
          -swf-version 10 -swf-header 400:300:30:FF0000
  DEPENDS ${_swf_source}/Probe.hx
  COMMENT "Building the probe test movie with Haxe"
  VERBATIM)
# ActionScript 1/2: 60 frames that end without stop().
add_custom_command(OUTPUT ${_movie_fixtures}/avm1.swf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_movie_fixtures}
  COMMAND Python3::Interpreter ${_swf_source}/make_avm1_movie.py ${_movie_fixtures}/avm1.swf 60
  DEPENDS ${_swf_source}/make_avm1_movie.py
  COMMENT "Writing the ActionScript 1 test movie"
  VERBATIM)
# Three seconds of a quiet tone for the sound cases.
add_custom_command(OUTPUT ${_movie_fixtures}/tone.mp3
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_movie_fixtures}
  COMMAND ${PELLAVO_SOX} -n -r 44100 -c 1 -b 16 ${_movie_fixtures}/tone.wav synth 3 sine 440 vol 0.3
  COMMAND ${PELLAVO_LAME} --quiet -b 64 ${_movie_fixtures}/tone.wav ${_movie_fixtures}/tone.mp3
  COMMENT "Making the test tone"
  VERBATIM)
add_custom_target(web_test_movies
  DEPENDS ${_movie_fixtures}/probe.swf ${_movie_fixtures}/avm1.swf ${_movie_fixtures}/tone.mp3)

add_executable(web_tests
  movie/web_test_main.cpp
  movie/movie_address_test.cpp
  movie/ruffle_movie_view_test.cpp
  windows/help_page_web_test.cpp
)
target_link_libraries(web_tests PRIVATE pellavo_web Qt6::Test GTest::gtest)
target_include_directories(web_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(web_tests PRIVATE
  PELLAVO_RUFFLE_DIR="${PELLAVO_RUFFLE_DIR}"
  PELLAVO_MOVIE_FIXTURES="${_movie_fixtures}")
add_dependencies(web_tests web_test_movies pellavo_ruffle_files)
pellavo_warnings(web_tests)

# One process for all cases: starting Chromium once keeps the run short.
add_test(NAME web_tests COMMAND ${PELLAVO_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:web_tests>)
set_tests_properties(web_tests PROPERTIES
  ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1"
  TIMEOUT 600
  LABELS "web")
