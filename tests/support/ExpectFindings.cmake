# Runs a check on a fixture tree and holds it to the expected findings: the check must fail
# and report exactly the lines of the expected file, in that order.
#   cmake -DCHECKER=<script> -DTREE=<folder> -DEXPECTED=<file> [-DCHECKOUT=<folder>]
#         [-DCHECK=<check>] [-DCLANG_FORMAT=<program>] -P ExpectFindings.cmake
# CHECK and CLANG_FORMAT are handed on to the checker. With CHECKOUT the check reads a git
# checkout of the tree made in that folder instead: one that tracks the tree's files outside
# its build trees and hidden folders (an editor's cache), holds untracked files (C++, and of a
# kind the checks do not know) that break every check beside them, tracks hidden C++ files
# that break every check too, and that git takes for another user's. Its findings must be the
# tree's, and beside them at least one for each tracked hidden file.
cmake_minimum_required(VERSION 3.25)

set(options "")
foreach(option CHECK CLANG_FORMAT)
  if(DEFINED ${option})
    list(APPEND options "-D${option}=${${option}}")
  endif()
endforeach()

set(root "${TREE}")
if(CHECKOUT)
  find_program(GIT git REQUIRED)
  # Only git's own defaults: no setting of the machine or the user (a safe.directory of "*",
  # as containers often have) decides whose checkout it is.
  set(ENV{GIT_CONFIG_NOSYSTEM} 1)
  set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
  function(git)
    execute_process(COMMAND "${GIT}" ${ARGN} WORKING_DIRECTORY "${CHECKOUT}" RESULT_VARIABLE status
      OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git ${ARGN} failed (${status}) in ${CHECKOUT}:\n${output}")
    endif()
  endfunction()

  file(REMOVE_RECURSE "${CHECKOUT}")
  file(COPY "${TREE}/" DESTINATION "${CHECKOUT}")
  git(init -q)
  file(GLOB_RECURSE caches RELATIVE "${CHECKOUT}" "${CHECKOUT}/*/CMakeCache.txt")
  list(TRANSFORM caches REPLACE "^(.*)CMakeCache\\.txt$" "/\\1")
  list(JOIN caches "\n" build_trees)
  file(APPEND "${CHECKOUT}/.git/info/exclude" "${build_trees}\n.*/\n")
  git(add --all)
  foreach(scratch scratch.cpp core/Scratch.cpp core/Scratch.hxx core/Scratch.h.in)
    file(WRITE "${CHECKOUT}/${scratch}" "#include \"model/CMap.h\"\n#include <QFile>\nint  scratch( ) ;\n")
  endforeach()
  set(hidden model/.Probe.h model/.x/Probe.hxx)
  foreach(probe IN LISTS hidden)
    file(WRITE "${CHECKOUT}/${probe}" "#include \"ui/Window.h\"\n#include <QFile>\nint  probe( ) ;\n")
    git(add --force "${probe}")
  endforeach()

  set(ENV{GIT_TEST_ASSUME_DIFFERENT_OWNER} 1)
  execute_process(COMMAND "${GIT}" status WORKING_DIRECTORY "${CHECKOUT}" RESULT_VARIABLE status
    OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    message(FATAL_ERROR "git took ${CHECKOUT} for the user's own checkout, so another user's was not tried")
  endif()
  set(root "${CHECKOUT}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_ROOT=${root}" ${options} -P "${CHECKER}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

# Findings are the lines that start with a path: "folder/file:line: ..." or "file: ...".
# Semicolons in them are kept apart from the list separator.
string(REPLACE ";" "<semicolon>" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
list(FILTER lines INCLUDE REGEX "^[^ :]+:([0-9]+:)? ")
string(REPLACE "<semicolon>" ";" output "${output}")
# A tracked hidden file is read: its findings are taken out of the tree's.
foreach(probe IN LISTS hidden)
  string(REPLACE "." "\\." pattern "${probe}")
  set(of_probe ${lines})
  list(FILTER of_probe INCLUDE REGEX "^${pattern}:")
  list(FILTER lines EXCLUDE REGEX "^${pattern}:")
  if(NOT of_probe)
    message(FATAL_ERROR "The check passed ${probe}, which git tracks and which breaks it. Its output:\n${output}")
  endif()
endforeach()
list(JOIN lines "\n" reported)
string(REPLACE "<semicolon>" ";" reported "${reported}")
file(READ "${EXPECTED}" expected)
string(STRIP "${expected}" expected)

get_filename_component(check "${CHECKER}" NAME_WE)
if(CHECK)
  string(APPEND check " ${CHECK}")
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "${check} passed ${root}, which breaks it. Its output:\n${output}")
endif()
if(NOT reported STREQUAL expected)
  message(FATAL_ERROR "${check} reported\n${reported}\ninstead of\n${expected}\nIts output:\n${output}")
endif()
message(STATUS "${check} failed on ${root} with exactly the expected findings")
