# Fails, naming each file, when a C++ file of the source tree is not laid out as the
# root's .clang-format says:
#   cmake -DSOURCE_ROOT=<folder> -DCLANG_FORMAT=<program> [-DFIX=ON] -P CheckFormat.cmake
# With FIX it lays those files out instead (clang-format -i), names them, and passes; the
# build's target "format" runs it so.
# The files are those of cmake/SourceFiles.cmake, the ones that the layer check reads. The
# fixture trees of the checks (whose faults their tests expect) are not checked, and a root
# without a C++ file fails. Formatting differs between clang-format versions, so the build
# names one versioned program. Each finding is printed as "file: ...".
cmake_minimum_required(VERSION 3.25)

# A relative root is taken from the working folder.
if(SOURCE_ROOT)
  file(REAL_PATH "${SOURCE_ROOT}" SOURCE_ROOT)
endif()
if(NOT IS_DIRECTORY "${SOURCE_ROOT}" OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<folder> -DCLANG_FORMAT=<program> -P CheckFormat.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SourceFiles.cmake)

korvel_cpp_files("${SOURCE_ROOT}" files origin)
list(FILTER files EXCLUDE REGEX "^tests/(layers|format)/tree/")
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

# Each difference reads "file:line:column: warning: code should be clang-formatted".
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: warning: code should be clang-formatted" differences "${report}")
set(unformatted "")
foreach(difference IN LISTS differences)
  string(REGEX REPLACE ":[0-9]+:[0-9]+: warning: .*" "" file "${difference}")
  list(APPEND unformatted "${file}")
endforeach()
list(REMOVE_DUPLICATES unformatted)
if(unformatted AND FIX)
  execute_process(COMMAND "${CLANG_FORMAT}" -i ${unformatted}
    WORKING_DIRECTORY "${SOURCE_ROOT}"
    RESULT_VARIABLE status
    ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLANG_FORMAT} -i failed (${status}):\n${report}")
  endif()
  foreach(file IN LISTS unformatted)
    message("${file}: laid out as .clang-format says")
  endforeach()
  list(LENGTH unformatted laid_out)
  message(STATUS "${laid_out} of ${count} C++ files ${origin} laid out anew")
  return()
endif()
if(unformatted)
  foreach(file IN LISTS unformatted)
    message("${file}: not laid out as .clang-format says")
  endforeach()
  list(LENGTH unformatted findings)
  message(FATAL_ERROR "${findings} of ${count} C++ files ${origin} not formatted: cmake --build <build folder> --target format lays them out")
endif()
message(STATUS "${count} C++ files ${origin} checked: each is formatted")
