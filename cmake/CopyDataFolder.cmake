# Copies the sample data folder beside the executable. The settings file is
# copied only when none is there yet: the program writes the child's progress
# into it, and a rebuild must not wipe that out.
file(GLOB_RECURSE data_files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(relative IN LISTS data_files)
  set(target ${DESTINATION}/${relative})
  get_filename_component(name ${relative} NAME)
  if(name STREQUAL "config.xml" AND EXISTS ${target})
    continue()
  endif()
  get_filename_component(folder ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE}/${relative} ${target} ONLY_IF_DIFFERENT)
endforeach()
