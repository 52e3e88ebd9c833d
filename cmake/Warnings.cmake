# One place for the warning flags every target of ours uses.
function(pellavo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
    -Wconversion -Wsign-conversion -Wdouble-promotion -Wformat=2)
  if(PELLAVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
