# Runs setup.sh's install step on a stand-in Debian on which two packages are missing: id
# gives the case's user, dpkg-query reports cmake and clang-format-14 as not installed, and
# sudo (where the case has it), apt-get, cmake and ctest only write down how they were
# called. Nothing is installed or built, and the machine's own packages, user and sudo play
# no part.
#   cmake -DSETUP=<setup.sh> -DWORK=<folder> -DCASE=<case> -P RunSetup.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: the user's id, whether sudo is there, setup.sh's status, the calls it makes in
# order, and the line that it shows on standard error for root to run.
set(installs "apt-get update -q" "apt-get install -y -q cmake clang-format-14")
set(builds cmake cmake ctest)
if(CASE STREQUAL "UserWithoutSudoIsToldWhatRootRuns")
  set(uid 1000)
  set(with_sudo FALSE)
  set(expected_status 1)
  set(expected_calls "")
  set(expected_advice "apt-get install cmake clang-format-14")
elseif(CASE STREQUAL "UserWithSudoInstallsThroughItAndBuilds")
  set(uid 1000)
  set(with_sudo TRUE)
  set(expected_status 0)
  set(expected_calls "")
  foreach(install IN LISTS installs)
    list(APPEND expected_calls "sudo ${install}" "${install}")
  endforeach()
  list(APPEND expected_calls ${builds})
  set(expected_advice "")
elseif(CASE STREQUAL "RootInstallsWithoutSudoAndBuilds")
  set(uid 0)
  set(with_sudo FALSE)
  set(expected_status 0)
  set(expected_calls ${installs} ${builds})
  set(expected_advice "")
else()
  message(FATAL_ERROR "usage: cmake -DSETUP=<setup.sh> -DWORK=<folder> -DCASE=<case> -P RunSetup.cmake")
endif()

find_program(BASH bash REQUIRED)
file(REMOVE_RECURSE "${WORK}")
set(bin "${WORK}/bin")
set(calls "${WORK}/calls.txt")
file(MAKE_DIRECTORY "${bin}")
file(TOUCH "${calls}")

# The few real programs that setup.sh needs besides; nothing else is on its PATH.
foreach(program dirname grep)
  find_program(real_${program} ${program} REQUIRED)
  file(CREATE_LINK "${real_${program}}" "${bin}/${program}" SYMBOLIC)
endforeach()

function(stand_in name body)
  file(WRITE "${WORK}/${name}" "#!/bin/sh\n${body}\n")
  file(COPY "${WORK}/${name}" DESTINATION "${bin}" FILE_PERMISSIONS OWNER_READ OWNER_EXECUTE OWNER_WRITE)
endfunction()
stand_in(id "echo ${uid}")
stand_in(dpkg-query "for package; do :; done\ncase \"$package\" in cmake|clang-format-14) exit 1 ;; esac\nprintf 'install ok installed'")
stand_in(apt-get "echo \"apt-get $*\" >> '${calls}'")
stand_in(cmake "echo cmake >> '${calls}'")
stand_in(ctest "echo ctest >> '${calls}'")
if(with_sudo)
  stand_in(sudo "echo \"sudo $*\" >> '${calls}'\nexec \"$@\"")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${bin}" JOBS=3 "${BASH}" "${SETUP}" test
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
file(STRINGS "${calls}" made)

set(faults "")
if(NOT status STREQUAL expected_status)
  list(APPEND faults "ended with ${status} instead of ${expected_status}")
endif()
if(NOT made STREQUAL expected_calls)
  list(JOIN made "\n    " made_text)
  list(JOIN expected_calls "\n    " expected_text)
  list(APPEND faults "called\n    ${made_text}\n  instead of\n    ${expected_text}")
endif()
string(REGEX MATCH "(^|\n)[ \t]*apt-get install [^\n]*" advice "${errors}")
string(STRIP "${advice}" advice)
if(NOT advice STREQUAL expected_advice)
  list(APPEND faults "showed \"${advice}\" for root to run instead of \"${expected_advice}\"")
endif()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "setup.sh ${text}\nIts output:\n${output}${errors}")
endif()
message(STATUS "setup.sh ended with ${status} after the expected calls")
