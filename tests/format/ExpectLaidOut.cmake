# Runs the format check with FIX on a copy of a fixture tree: it must name exactly the files of
# the expected findings as laid out, and refuse the others that the findings name, leaving
# them byte for byte as they were (it fails then, and passes when it refuses none); the check
# then names only those it refused.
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

# The findings of an output: its lines that start with "file: ".
function(findings_of output out)
  string(REPLACE ";" "<semicolon>" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  list(FILTER lines INCLUDE REGEX "^[^ :]+: ")
  list(JOIN lines "\n" text)
  string(REPLACE "<semicolon>" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${EXPECTED}" expected_lines)
set(expected_laid_out ${expected_lines})
list(FILTER expected_laid_out INCLUDE REGEX ": not laid out as \\.clang-format says$")
list(TRANSFORM expected_laid_out REPLACE ": not laid out as " ": laid out as ")
set(expected_refused ${expected_lines})
list(FILTER expected_refused EXCLUDE REGEX ": not laid out as \\.clang-format says$")
set(expected ${expected_laid_out} ${expected_refused})
list(JOIN expected "\n" expected)
list(JOIN expected_refused "\n" expected_refused_text)

run_check(result output -DFIX=ON)
if(expected_refused AND result EQUAL 0)
  message(FATAL_ERROR "The check with FIX passed on ${COPY}, whose files it must refuse:\n${output}")
elseif(NOT expected_refused AND NOT result EQUAL 0)
  message(FATAL_ERROR "The check with FIX failed on ${COPY}:\n${output}")
endif()
findings_of("${output}" reported)
if(NOT reported STREQUAL expected)
  message(FATAL_ERROR "The check with FIX reported\n${reported}\ninstead of\n${expected}\nIts output:\n${output}")
endif()
foreach(line IN LISTS expected_refused)
  string(REGEX REPLACE ": .*" "" file "${line}")
  file(SHA256 "${TREE}/${file}" before)
  file(SHA256 "${COPY}/${file}" after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "The check with FIX changed ${file}, which it refused")
  endif()
endforeach()

run_check(result output)
findings_of("${output}" reported)
if(NOT reported STREQUAL expected_refused_text OR (result EQUAL 0 AND expected_refused))
  message(FATAL_ERROR "After FIX had laid out ${COPY} the check reported\n${reported}\ninstead of\n${expected_refused_text}\nIts output:\n${output}")
endif()
message(STATUS "The check with FIX laid out exactly the expected files and left the refused ones as they were")
