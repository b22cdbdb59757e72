# Runs the layer check on a fixture tree and holds it to the expected findings: the check
# must fail and report exactly the lines of the expected file, in that order.
#   cmake -DCHECKER=<CheckLayers.cmake> -DTREE=<folder> -DCHECK=<check> -DEXPECTED=<file> -P ExpectFindings.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_ROOT=${TREE}" "-DCHECK=${CHECK}" -P "${CHECKER}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

# Findings are the lines that start with a path: "folder/file:line: ...". Semicolons in
# them are kept apart from the list separator.
string(REPLACE ";" "<semicolon>" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
list(FILTER lines INCLUDE REGEX "^[A-Za-z0-9_.-]+/[A-Za-z0-9_./-]*:")
list(JOIN lines "\n" reported)
string(REPLACE "<semicolon>" ";" reported "${reported}")
string(REPLACE "<semicolon>" ";" output "${output}")
file(READ "${EXPECTED}" expected)
string(STRIP "${expected}" expected)

if(result EQUAL 0)
  message(FATAL_ERROR "The ${CHECK} check passed a tree that breaks the graph. Its output:\n${output}")
endif()
if(NOT reported STREQUAL expected)
  message(FATAL_ERROR "The ${CHECK} check reported\n${reported}\ninstead of\n${expected}")
endif()
message(STATUS "The ${CHECK} check failed with exactly the expected findings")
