# Checks the includes of a source tree against the layer graph:
#   cmake -DSOURCE_ROOT=<folder> -DCHECK=layers|third-party -P CheckLayers.cmake
# layers:      a file includes headers of its own layer and of the layers it rests on only.
# third-party: only the layers marked THIRD_PARTY include Qt, zlib, libxml2, fnmatch and giflib headers.
# Headers are named by folder ("core/CVector.h"); the longest folder in the table wins, so
# model/tokens/ is a layer of its own above model/. tests/, bench/, hidden folders and build
# trees are not checked. Each finding is printed as "file:line: ...", and the check fails.
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_ROOT}" OR NOT CHECK MATCHES "^(layers|third-party)$")
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<folder> -DCHECK=layers|third-party -P CheckLayers.cmake")
endif()

# layer(<folder> [RESTS_ON <lower layers>...] [THIRD_PARTY])
# A layer rests on the layers it names and on everything they rest on; those must be
# declared before it, so the table reads lowest first.
function(layer name)
  cmake_parse_arguments(ARG "THIRD_PARTY" "" "RESTS_ON" ${ARGN})
  set(below "")
  foreach(lower IN LISTS ARG_RESTS_ON)
    if(NOT lower IN_LIST LAYERS)
      message(FATAL_ERROR "layer ${name} rests on ${lower}, which is not declared before it")
    endif()
    list(APPEND below ${lower} ${BELOW_${lower}})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(BELOW_${name} "${below}" PARENT_SCOPE)
  set(LAYERS ${LAYERS} ${name} PARENT_SCOPE)
  if(ARG_THIRD_PARTY)
    set(THIRD_PARTY_LAYERS ${THIRD_PARTY_LAYERS} ${name} PARENT_SCOPE)
  endif()
endfunction()

# The graph, lowest first, including the folders still to come. Nothing rests on compiler,
# and korvel's main (core/program) and the build's own tools rest on everything else.
layer(platform THIRD_PARTY)
layer(core RESTS_ON platform)
layer(model RESTS_ON core)
layer(modules RESTS_ON model)
layer(actions RESTS_ON modules)
layer(model/tokens RESTS_ON actions)
layer(modules/games RESTS_ON model/tokens)
layer(modules/builtin RESTS_ON model/tokens)
layer(model/files RESTS_ON modules/games modules/builtin)
layer(board RESTS_ON model/files)
layer(ui RESTS_ON board)
layer(core/program RESTS_ON ui THIRD_PARTY)
layer(tools RESTS_ON ui)
layer(compiler RESTS_ON core)

set(EXEMPT_FOLDERS tests bench)
set(SOURCE_PATTERN "\\.(h|hh|hpp|c|cc|cpp|cxx|inl)$")
set(THIRD_PARTY_PATTERN "^(Q|zlib\\.h$|zconf\\.h$|libxml/|fnmatch\\.h$|gif_lib\\.h$)")

# Third-party includes that are still to move into platform/. They are listed as notes on
# every run and do not fail it; anything new does. An entry that no longer matches is named
# too, so that it gets removed.
set(PENDING_THIRD_PARTY
  "core/CUtility.cpp <QFile>"
  "core/CUtility.cpp <fnmatch.h>"
  "core/CZlib.cpp <zlib.h>"
  "compiler/main.cpp <QApplication>"
  "compiler/main.cpp <QtGlobal>")

# The layer that holds a path: the longest layer folder it lies in, else empty.
function(layer_of path out)
  set(best "")
  foreach(candidate IN LISTS LAYERS)
    string(LENGTH "${candidate}" length)
    string(LENGTH "${best}" bestLength)
    string(FIND "${path}" "${candidate}/" at)
    if(at EQUAL 0 AND length GREATER bestLength)
      set(best "${candidate}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# What a layer rests on, lowest first as in the table.
function(describe_below layer out)
  set(below "")
  foreach(candidate IN LISTS LAYERS)
    if(candidate IN_LIST BELOW_${layer})
      list(APPEND below ${candidate})
    endif()
  endforeach()
  if(below)
    list(JOIN below ", " text)
    set(${out} "rests only on ${text}" PARENT_SCOPE)
  else()
    set(${out} "rests on no other layer" PARENT_SCOPE)
  endif()
endfunction()

# The C++ files to check, as paths relative to the root.
set(sources "")
file(GLOB children LIST_DIRECTORIES true RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*")
foreach(child IN LISTS children)
  set(full "${SOURCE_ROOT}/${child}")
  if(NOT IS_DIRECTORY "${full}")
    if(child MATCHES "${SOURCE_PATTERN}")
      list(APPEND sources "${child}")
    endif()
  elseif(NOT child MATCHES "^\\." AND NOT child IN_LIST EXEMPT_FOLDERS AND NOT EXISTS "${full}/CMakeCache.txt")
    file(GLOB_RECURSE found RELATIVE "${SOURCE_ROOT}" "${full}/*")
    list(FILTER found INCLUDE REGEX "${SOURCE_PATTERN}")
    list(APPEND sources ${found})
  endif()
endforeach()
list(SORT sources)

set(findings 0)
foreach(source IN LISTS sources)
  layer_of("${source}" layer)
  if(layer STREQUAL "")
    if(CHECK STREQUAL "layers")
      message("${source}: lies in no layer; give its folder a place in the table of CheckLayers.cmake")
      math(EXPR findings "${findings} + 1")
    endif()
    continue()
  endif()
  cmake_path(GET source PARENT_PATH folder)

  # One list element per line: the characters that CMake lists treat specially never
  # appear in an include line, so they are blanked first.
  file(READ "${SOURCE_ROOT}/${source}" content)
  string(REGEX REPLACE "[][;\\\\]" " " content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(opening "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    if(opening STREQUAL "<")
      set(shown "<${header}>")
    else()
      set(shown "\"${header}\"")
    endif()

    # A quoted header is found beside the including file first, then from the root; one
    # that starts with "." is always relative.
    set(target "${header}")
    if(opening STREQUAL "\"")
      cmake_path(SET beside NORMALIZE "${folder}/${header}")
      if(header MATCHES "^\\." OR EXISTS "${SOURCE_ROOT}/${beside}")
        set(target "${beside}")
      endif()
    endif()
    cmake_path(SET target NORMALIZE "${target}")
    string(REGEX MATCH "^[^/]+" top "${target}")
    layer_of("${target}" included)

    if(CHECK STREQUAL "layers")
      if(NOT included STREQUAL "")
        if(NOT included STREQUAL layer AND NOT included IN_LIST BELOW_${layer})
          describe_below(${layer} below)
          message("${source}:${number}: includes ${shown} of layer ${included}, but layer ${layer} ${below}")
          math(EXPR findings "${findings} + 1")
        endif()
      elseif(opening STREQUAL "\"" AND NOT top STREQUAL "" AND IS_DIRECTORY "${SOURCE_ROOT}/${top}")
        message("${source}:${number}: includes ${shown}, which lies in no layer")
        math(EXPR findings "${findings} + 1")
      endif()
    elseif(opening STREQUAL "<" AND header MATCHES "${THIRD_PARTY_PATTERN}" AND NOT layer IN_LIST THIRD_PARTY_LAYERS)
      if("${source} ${shown}" IN_LIST PENDING_THIRD_PARTY)
        message("note: ${source}:${number}: includes ${shown}, still to move into platform")
        list(REMOVE_ITEM PENDING_THIRD_PARTY "${source} ${shown}")
      else()
        list(JOIN THIRD_PARTY_LAYERS " and " allowed)
        message("${source}:${number}: includes ${shown} in layer ${layer}; only ${allowed} include Qt, zlib, libxml2, fnmatch and giflib headers")
        math(EXPR findings "${findings} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(CHECK STREQUAL "third-party")
  foreach(gone IN LISTS PENDING_THIRD_PARTY)
    message("note: \"${gone}\" is pending in CheckLayers.cmake but no longer included: remove it")
  endforeach()
endif()

list(LENGTH sources checked)
if(findings GREATER 0)
  message(FATAL_ERROR "${findings} finding(s) against the layer graph (${CHECK}) in ${checked} files")
endif()
if(CHECK STREQUAL "layers")
  message(STATUS "${checked} files checked: every include rests on the file's own layer or one below it")
else()
  message(STATUS "${checked} files checked: third-party headers are included only where they may be")
endif()
