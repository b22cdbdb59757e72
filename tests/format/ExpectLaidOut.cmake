# Runs the format check with FIX on a copy of a fixture tree: it must pass, name exactly the
# files of the expected findings as laid out, and leave a tree that the check then passes.
#   cmake -DCHECKER=<script> -DTREE=<folder> -DCOPY=<folder> -DCLANG_FORMAT=<program>
#         -DEXPECTED=<file> -P ExpectLaidOut.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${COPY}")
file(COPY "${TREE}/" DESTINATION "${COPY}")

function(run_check out_result out_output)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_ROOT=${COPY}" "-DCLANG_FORMAT=${CLANG_FORMAT}" ${ARGN} -P "${CHECKER}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

run_check(result output -DFIX=ON)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check with FIX failed on ${COPY}:\n${output}")
endif()
string(REGEX MATCHALL "[^\n]+: laid out as \\.clang-format says" laid_out "${output}")
list(TRANSFORM laid_out REPLACE ": laid out as " ": not laid out as ")
list(JOIN laid_out "\n" laid_out)
file(READ "${EXPECTED}" expected)
string(STRIP "${expected}" expected)
if(NOT laid_out STREQUAL expected)
  message(FATAL_ERROR "The check with FIX laid out\n${laid_out}\ninstead of the files of\n${expected}\nIts output:\n${output}")
endif()

run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check failed on ${COPY} after FIX had laid it out:\n${output}")
endif()
message(STATUS "The check with FIX laid out exactly the expected files, and the check then passed")
