# Fails, naming each file, when a C++ file of the source tree is not laid out as the
# root's .clang-format says:
#   cmake -DSOURCE_ROOT=<folder> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
# Build trees, hidden folders and the layer check's fixture tree (whose line numbers its
# expected findings name) are not checked. Formatting differs between clang-format
# versions, so the build names one versioned program.
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_ROOT}" OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<folder> -DCLANG_FORMAT=<program> -P CheckFormat.cmake")
endif()

file(GLOB_RECURSE files RELATIVE "${SOURCE_ROOT}" LIST_DIRECTORIES false
  "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
list(FILTER files EXCLUDE REGEX "^build(-[^/]*)?/|(^|/)\\.")
list(FILTER files EXCLUDE REGEX "^tests/layers/tree/")
list(SORT files)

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
