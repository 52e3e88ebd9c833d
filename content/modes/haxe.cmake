# Compiling Flash movies from Haxe sources (AVM2, Flash Player 10 API).
include_guard(GLOBAL)

find_program(PELLAVO_HAXE haxe REQUIRED)

# pellavo_haxe_movie(OUTPUT <file.swf> MAIN <class> SOURCE_DIR <dir>
#                    [HEADER <width:height:fps:colour>])
# Every .hx and .json file under SOURCE_DIR counts as an input, so an edit
# anywhere in the sources rebuilds the movie.
function(pellavo_haxe_movie)
  cmake_parse_arguments(movie "" "OUTPUT;MAIN;SOURCE_DIR;HEADER" "" ${ARGN})
  if(NOT movie_HEADER)
    set(movie_HEADER 800:600:30:FFFFFF)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${movie_SOURCE_DIR}/*.hx ${movie_SOURCE_DIR}/*.json)
  get_filename_component(folder ${movie_OUTPUT} DIRECTORY)
  add_custom_command(OUTPUT ${movie_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${PELLAVO_HAXE} -cp ${movie_SOURCE_DIR} -main ${movie_MAIN}
            -swf ${movie_OUTPUT} -swf-version 10 -swf-header ${movie_HEADER} --no-traces
    DEPENDS ${sources}
    WORKING_DIRECTORY ${folder}
    COMMENT "Compiling the ${movie_MAIN} movie"
    VERBATIM)
endfunction()
