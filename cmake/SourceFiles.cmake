# The C++ files of a source tree, the ones that the layer and format checks read:
#   korvel_cpp_files(<root> <files variable> <origin variable>)
# sets the files variable to their paths relative to the root, sorted, and the origin variable
# to a few words on where the list came from. In the root's own git checkout they are the
# files git tracks, so that build trees of any name and depth, an IDE's generated sources and
# scratch files are left alone; a checkout that another user owns (a container, su -c) is
# listed all the same. Elsewhere (an unpacked archive, a folder inside another checkout) they
# are the files outside build trees (folders that hold a CMakeCache.txt), at any depth. Files
# in hidden folders are left out either way.
include_guard(GLOBAL)

set(KORVEL_CPP_EXTENSIONS h hh hpp c cc cpp cxx inl)
list(JOIN KORVEL_CPP_EXTENSIONS "|" alternatives)
set(KORVEL_CPP_FILE_PATTERN "\\.(${alternatives})$")
unset(alternatives)

function(korvel_cpp_files root files_variable origin_variable)
  # Only a root that is its checkout's top: one that lies inside another checkout, tracked
  # or not, is no checkout of its own. Git trusts the root that it is asked to list even
  # when another user owns it.
  set(checkout FALSE)
  find_program(KORVEL_GIT git)
  if(KORVEL_GIT)
    set(git "${KORVEL_GIT}" -c "safe.directory=${root}" -c core.quotePath=false)
    execute_process(COMMAND ${git} rev-parse --show-toplevel
      WORKING_DIRECTORY "${root}"
      RESULT_VARIABLE status
      OUTPUT_VARIABLE top
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
    if(status EQUAL 0)
      file(REAL_PATH "${top}" top)
      if(top STREQUAL root)
        set(checkout TRUE)
      endif()
    endif()
  endif()

  if(checkout)
    execute_process(COMMAND ${git} ls-files
      WORKING_DIRECTORY "${root}"
      RESULT_VARIABLE status
      OUTPUT_VARIABLE listing
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_VARIABLE report)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git ls-files failed in ${root} (${status}):\n${report}")
    endif()
    string(REPLACE "\n" ";" tracked "${listing}")
    list(FILTER tracked INCLUDE REGEX "${KORVEL_CPP_FILE_PATTERN}")
    # A tracked file deleted in the work tree is no file to read.
    set(files "")
    foreach(file IN LISTS tracked)
      if(EXISTS "${root}/${file}")
        list(APPEND files "${file}")
      endif()
    endforeach()
    set(origin "tracked by git")
  else()
    set(globs ${KORVEL_CPP_EXTENSIONS})
    list(TRANSFORM globs PREPEND "${root}/*.")
    file(GLOB_RECURSE files RELATIVE "${root}" LIST_DIRECTORIES false ${globs})
    file(GLOB_RECURSE caches RELATIVE "${root}" LIST_DIRECTORIES false "${root}/*/CMakeCache.txt")
    foreach(cache IN LISTS caches)
      cmake_path(GET cache PARENT_PATH tree)
      string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" tree "${tree}")
      list(FILTER files EXCLUDE REGEX "^${tree}/")
    endforeach()
    set(origin "found outside build trees")
  endif()
  list(FILTER files EXCLUDE REGEX "(^|/)\\.")
  list(SORT files)
  set(${files_variable} ${files} PARENT_SCOPE)
  set(${origin_variable} "${origin}" PARENT_SCOPE)
endfunction()
