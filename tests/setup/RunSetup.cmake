# Runs setup.sh's install step on a stand-in Debian on which two packages are missing: id
# gives the case's user, dpkg-query reports cmake and clang-format-14 as not installed, and
# sudo (where the case has it), apt-get, cmake and ctest only write down how they were
# called. sudo lets the user run anything, or nothing (as for most users that have it), or
# asks for a password, which it can read only at a terminal (and takes), answering -n with a
# refusal, as the real one does. It starts its command in an environment of its own, and
# apt-get writes down whether it runs through sudo and the DEBIAN_FRONTEND it gets. The line
# that setup.sh shows for root to run is run too, as root would. Nothing is installed or
# built, and the machine's own packages, user and sudo play no part.
#   cmake -DSETUP=<setup.sh> -DWORK=<folder> -DCASE=<case> -P RunSetup.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: the user's id, what sudo lets the user do (nothing when there is no sudo),
# whether setup.sh runs at a terminal, its status, the calls it makes in order, and those
# that the line it shows for root to run makes.
set(installs "update -q" "install -y -q cmake clang-format-14")
set(builds cmake cmake ctest)
set(sudo_installs ${installs})
list(TRANSFORM sudo_installs PREPEND "sudo: apt-get ")
list(TRANSFORM sudo_installs APPEND " with DEBIAN_FRONTEND=noninteractive")
set(root_advice "apt-get update" "apt-get install cmake clang-format-14")
set(uid 1000)
set(terminal FALSE)
set(sudo "")
if(CASE STREQUAL "UserWithoutSudoIsToldWhatRootRuns")
  set(expected_status 1)
  set(expected_calls "")
  set(expected_advice_calls ${root_advice})
elseif(CASE STREQUAL "UserWithSudoInstallsThroughItAndBuilds")
  set(sudo anything)
  set(expected_status 0)
  set(expected_calls ${sudo_installs} ${builds})
  set(expected_advice_calls "")
elseif(CASE STREQUAL "UserWhomSudoRefusesIsToldWhatRootRuns")
  set(sudo nothing)
  set(terminal TRUE)
  set(expected_status 1)
  set(expected_calls "")
  set(expected_advice_calls ${root_advice})
elseif(CASE STREQUAL "UserWhoseSudoAsksForAPasswordInstallsThroughItAtATerminal")
  set(sudo password)
  set(terminal TRUE)
  set(expected_status 0)
  set(expected_calls ${sudo_installs} ${builds})
  set(expected_advice_calls "")
elseif(CASE STREQUAL "UserWhoseSudoAsksForAPasswordWithoutATerminalIsToldWhatRootRuns")
  set(sudo password)
  set(expected_status 1)
  set(expected_calls "")
  set(expected_advice_calls ${root_advice})
elseif(CASE STREQUAL "RootInstallsWithoutSudoAndBuilds")
  set(uid 0)
  set(expected_status 0)
  set(expected_calls ${installs})
  list(TRANSFORM expected_calls PREPEND "apt-get ")
  list(TRANSFORM expected_calls APPEND " with DEBIAN_FRONTEND=noninteractive")
  list(APPEND expected_calls ${builds})
  set(expected_advice_calls "")
else()
  message(FATAL_ERROR "usage: cmake -DSETUP=<setup.sh> -DWORK=<folder> -DCASE=<case> -P RunSetup.cmake")
endif()

find_program(BASH bash REQUIRED)
file(REMOVE_RECURSE "${WORK}")
set(bin "${WORK}/bin")
set(calls "${WORK}/calls.txt")
file(MAKE_DIRECTORY "${bin}")

# The few real programs that setup.sh and root's shell need besides; nothing else is on
# their PATH.
foreach(program dirname grep env sh true)
  find_program(real_${program} ${program} REQUIRED)
  file(CREATE_LINK "${real_${program}}" "${bin}/${program}" SYMBOLIC)
endforeach()

function(stand_in name body)
  file(WRITE "${WORK}/${name}" "#!/bin/sh\n${body}\n")
  file(COPY "${WORK}/${name}" DESTINATION "${bin}" FILE_PERMISSIONS OWNER_READ OWNER_EXECUTE OWNER_WRITE)
endfunction()
stand_in(id "echo ${uid}")
stand_in(dpkg-query "for package; do :; done\ncase \"$package\" in cmake|clang-format-14) exit 1 ;; esac\nprintf 'install ok installed'")
stand_in(apt-get
  "echo \"\${SUDO_COMMAND:+sudo: }apt-get $*\${DEBIAN_FRONTEND:+ with DEBIAN_FRONTEND=$DEBIAN_FRONTEND}\" >> '${calls}'")
stand_in(cmake "echo cmake >> '${calls}'")
stand_in(ctest "echo ctest >> '${calls}'")
if(sudo STREQUAL "nothing")
  stand_in(sudo "echo \"Sorry, user may not run sudo on this host.\" >&2\nexit 1")
elseif(sudo)
  set(asks "")
  if(sudo STREQUAL "password")
    set(asks "[ \"$1\" = -n ] && { echo 'sudo: a password is required' >&2; exit 1; }
[ -t 0 ] || { echo 'sudo: a terminal is required to read the password' >&2; exit 1; }")
  endif()
  stand_in(sudo "${asks}\n[ \"$1\" = -n ] && shift\n[ \"$1\" = -v ] && exit 0
exec env -i \"PATH=$PATH\" \"SUDO_COMMAND=$*\" \"$@\"")
endif()

# Runs a command on the stand-in Debian, in an environment without the settings under test.
# Its input is no terminal however the tests were started: a case that wants one gets the
# terminal of script.
function(run_stand_in out_status out_calls out_errors)
  file(WRITE "${calls}" "")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DEBIAN_FRONTEND --unset=SUDO_COMMAND "PATH=${bin}" ${ARGN}
    INPUT_FILE /dev/null
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  file(STRINGS "${calls}" made)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_calls} "${made}" PARENT_SCOPE)
  set(${out_errors} "${output}${errors}" PARENT_SCOPE)
endfunction()

# "called ... instead of ..." in the faults when the calls differ.
function(compare_calls what made expected)
  if(NOT made STREQUAL expected)
    list(JOIN made "\n    " made_text)
    list(JOIN expected "\n    " expected_text)
    set(faults ${faults} "${what} called\n    ${made_text}\n  instead of\n    ${expected_text}" PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
set(setup JOBS=3 "${BASH}" "${SETUP}" test)
if(terminal)
  # script gives setup.sh a terminal of its own, whose line ends are CR LF.
  find_program(SCRIPT script REQUIRED)
  set(setup "${SCRIPT}" -qec "JOBS=3 '${BASH}' '${SETUP}' test" /dev/null)
endif()
run_stand_in(status made report ${setup})
string(REPLACE "\r" "" report "${report}")
if(NOT status STREQUAL expected_status)
  list(APPEND faults "setup.sh ended with ${status} instead of ${expected_status}")
endif()
compare_calls("setup.sh" "${made}" "${expected_calls}")

# The line for root is the indented one.
string(REGEX MATCH "\n[ \t]+([^ \t\n][^\n]*)" advice "${report}")
set(advice "${CMAKE_MATCH_1}")
if(expected_advice_calls OR advice)
  run_stand_in(advice_status advice_made advice_report sh -c "${advice}")
  compare_calls("The line \"${advice}\" that setup.sh showed for root" "${advice_made}" "${expected_advice_calls}")
endif()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}\nsetup.sh's output:\n${report}")
endif()
message(STATUS "setup.sh ended with ${status} after the expected calls")
