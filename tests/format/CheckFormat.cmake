# Fails, naming each file, when a C++ file of the source tree is not laid out as the
# root's .clang-format says:
#   cmake -DSOURCE_ROOT=<folder> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
# In a git work tree the files are those git tracks, so that build trees of any name, an
# IDE's generated sources and scratch files are left alone; elsewhere they are the .h and
# .cpp files outside hidden folders and build trees (folders that hold a CMakeCache.txt).
# The layer check's fixture tree (whose line numbers its expected findings name) is not
# checked, and a root without a C++ file fails. Formatting differs between clang-format
# versions, so the build names one versioned program.
cmake_minimum_required(VERSION 3.25)

# A relative root is taken from the working folder.
if(SOURCE_ROOT)
  file(REAL_PATH "${SOURCE_ROOT}" SOURCE_ROOT)
endif()
if(NOT IS_DIRECTORY "${SOURCE_ROOT}" OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<folder> -DCLANG_FORMAT=<program> -P CheckFormat.cmake")
endif()

# The root's own work tree only: a root that lies untracked inside another one is no
# checkout of its own.
set(tracked_by_git FALSE)
find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" rev-parse --show-toplevel
    WORKING_DIRECTORY "${SOURCE_ROOT}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE top
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(status EQUAL 0)
    file(REAL_PATH "${top}" top)
    if(top STREQUAL SOURCE_ROOT)
      set(tracked_by_git TRUE)
    endif()
  endif()
endif()

if(tracked_by_git)
  execute_process(COMMAND "${GIT}" -c core.quotePath=false ls-files -- "*.h" "*.cpp"
    WORKING_DIRECTORY "${SOURCE_ROOT}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE listing
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-files failed (${status}):\n${report}")
  endif()
  string(REPLACE "\n" ";" files "${listing}")
  # A tracked file deleted in the work tree is no file to lay out.
  set(present "")
  foreach(file IN LISTS files)
    if(EXISTS "${SOURCE_ROOT}/${file}")
      list(APPEND present "${file}")
    endif()
  endforeach()
  set(files ${present})
  set(origin "tracked by git")
else()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_ROOT}" LIST_DIRECTORIES false
    "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
  list(FILTER files EXCLUDE REGEX "(^|/)\\.")
  file(GLOB_RECURSE caches RELATIVE "${SOURCE_ROOT}" LIST_DIRECTORIES false "${SOURCE_ROOT}/*/CMakeCache.txt")
  foreach(cache IN LISTS caches)
    cmake_path(GET cache PARENT_PATH tree)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" tree "${tree}")
    list(FILTER files EXCLUDE REGEX "^${tree}/")
  endforeach()
  set(origin "found outside build trees")
endif()
list(FILTER files EXCLUDE REGEX "^tests/layers/tree/")
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "No C++ file found in ${SOURCE_ROOT}: nothing was checked")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run ${files}
  WORKING_DIRECTORY "${SOURCE_ROOT}"
  RESULT_VARIABLE status
  ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLANG_FORMAT} failed (${status}):\n${report}")
endif()

# Each finding reads "file:line:column: warning: code should be clang-formatted".
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: warning: code should be clang-formatted" findings "${report}")
set(unformatted "")
foreach(finding IN LISTS findings)
  string(REGEX REPLACE ":[0-9]+:[0-9]+: warning: .*" "" file "${finding}")
  list(APPEND unformatted "${file}")
endforeach()
list(REMOVE_DUPLICATES unformatted)
if(unformatted)
  list(JOIN unformatted "\n  " names)
  message(FATAL_ERROR "Not formatted (run ${CLANG_FORMAT} -i on them):\n  ${names}")
endif()
message(STATUS "${count} C++ files ${origin} checked: each is formatted")
