# Splits the committed stroke-writing data into one file per resource and
# writes the resource script that puts each of them into writing.dll as an
# RT_RCDATA resource named by its block's name.
#
#   cmake -DDATA=writing.txt -DOUTPUT=folder -P WritingResources.cmake
#
# Blocks start with "@NAME"; the lines up to the next block are its bytes,
# joined by line feeds. Lines starting with "#" outside a block are comments.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${DATA} lines ENCODING UTF-8)
set(folder ${OUTPUT}/resources)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})

set(script "// Made by WritingResources.cmake from the stroke-writing data.\n")
set(name "")
set(body "")
set(names "")
macro(flush_block)
  if(NOT name STREQUAL "")
    if(body STREQUAL "")
      message(FATAL_ERROR "${DATA}: the resource ${name} is empty")
    endif()
    file(WRITE ${folder}/${name}.txt "${body}")
    string(APPEND script "${name} RCDATA \"${folder}/${name}.txt\"\n")
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^@([A-Za-z0-9_]+)$")
    flush_block()
    set(name ${CMAKE_MATCH_1})
    if(name IN_LIST names)
      message(FATAL_ERROR "${DATA}: the resource ${name} is there twice")
    endif()
    list(APPEND names ${name})
    set(body "")
  elseif(name STREQUAL "")
    if(NOT line MATCHES "^#")
      message(FATAL_ERROR "${DATA}: text before the first resource: ${line}")
    endif()
  elseif(body STREQUAL "")
    set(body "${line}")
  else()
    string(APPEND body "\n${line}")
  endif()
endforeach()
flush_block()

file(WRITE ${OUTPUT}/writing.rc.new "${script}")
file(COPY_FILE ${OUTPUT}/writing.rc.new ${OUTPUT}/writing.rc ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}/writing.rc.new)
