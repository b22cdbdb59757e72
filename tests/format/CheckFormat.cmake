# Fails, naming each file, when a C++ file of the source tree is not laid out as the
# root's .clang-format says:
#   cmake -DSOURCE_ROOT=<folder> -DCLANG_FORMAT=<program> [-DFIX=ON] -P CheckFormat.cmake
# With FIX it lays those files out instead (clang-format -i), names them, and passes; the
# build's target "format" runs it so.
# The files are those of cmake/SourceFiles.cmake, the ones that the layer check reads. The
# fixture trees of the checks (whose faults their tests expect) are not checked, and a root
# without a C++ file fails. Formatting differs between clang-format versions, so the build
# names one versioned program. A file whose lines end in a carriage return alone is refused,
# in FIX too: clang-format reads it as one line and would join its lines for good. Each
# finding is printed as "file: ...".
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

set(refused "")
foreach(file IN LISTS files)
  file(READ "${SOURCE_ROOT}/${file}" content)
  if(content MATCHES "\r([^\n]|$)")
    list(APPEND refused "${file}")
  endif()
endforeach()
if(refused)
  list(REMOVE_ITEM files ${refused})
endif()

# Each difference reads "file:line:column: warning: code should be clang-formatted".
set(unformatted "")
if(files)
  execute_process(COMMAND "${CLANG_FORMAT}" --dry-run ${files}
    WORKING_DIRECTORY "${SOURCE_ROOT}"
    RESULT_VARIABLE status
    ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLANG_FORMAT} failed (${status}):\n${report}")
  endif()
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: warning: code should be clang-formatted" differences "${report}")
  foreach(difference IN LISTS differences)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: warning: .*" "" file "${difference}")
    list(APPEND unformatted "${file}")
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
endif()

set(verdicts "")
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
elseif(unformatted)
  foreach(file IN LISTS unformatted)
    message("${file}: not laid out as .clang-format says")
  endforeach()
  list(LENGTH unformatted findings)
  list(APPEND verdicts "${findings} of ${count} C++ files ${origin} not formatted: cmake --build <build folder> --target format lays them out")
endif()
foreach(file IN LISTS refused)
  message("${file}: its lines end in a carriage return alone, which clang-format joins into one line: end them in a line feed")
endforeach()
if(refused)
  list(LENGTH refused findings)
  list(APPEND verdicts "${findings} of ${count} C++ files ${origin} left as they are: their lines end in a carriage return alone")
endif()
if(verdicts)
  list(JOIN verdicts "\n" text)
  message(FATAL_ERROR "${text}")
endif()
if(NOT unformatted)
  message(STATUS "${count} C++ files ${origin} checked: each is formatted")
endif()
