# Checks the includes of a source tree against the layer graph of cmake/Layers.cmake:
#   cmake -DSOURCE_ROOT=<folder> -DCHECK=layers|third-party -P CheckLayers.cmake
# layers:      a file includes headers of its own layer and of the layers it rests on only.
# third-party: only the layers marked THIRD_PARTY include Qt, zlib, libxml2, fnmatch, giflib and xcb headers.
# Headers are named by folder ("core/CVector.h"), and a file's layer is its top-level folder.
# tests/, bench/, hidden folders and build trees are not checked. Each finding is printed as
# "file:line: ...", and the check fails; so does a root in which it finds no C++ file.
cmake_minimum_required(VERSION 3.25)

# A relative root is taken from the working folder; the globs below need it whole.
if(SOURCE_ROOT)
  file(REAL_PATH "${SOURCE_ROOT}" SOURCE_ROOT)
endif()
if(NOT IS_DIRECTORY "${SOURCE_ROOT}" OR NOT CHECK MATCHES "^(layers|third-party)$")
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<folder> -DCHECK=layers|third-party -P CheckLayers.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake)

set(EXEMPT_FOLDERS tests bench)
set(SOURCE_PATTERN "\\.(h|hh|hpp|c|cc|cpp|cxx|inl)$")
set(THIRD_PARTY_PATTERN "^(Q|zlib\\.h$|zconf\\.h$|libxml/|fnmatch\\.h$|gif_lib\\.h$|xcb/)")

# The layer that holds a path: its top-level folder if that is a layer, else empty.
function(layer_of path out)
  if(path MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST KORVEL_LAYERS)
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# What a layer rests on, lowest first as in the table.
function(describe_rests_on layer out)
  if(KORVEL_RESTS_ON_${layer})
    list(JOIN KORVEL_RESTS_ON_${layer} ", " text)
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
      message("${source}: lies in no layer; give its folder a place in the table of cmake/Layers.cmake")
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
        if(NOT included STREQUAL layer AND NOT included IN_LIST KORVEL_RESTS_ON_${layer})
          describe_rests_on(${layer} below)
          message("${source}:${number}: includes ${shown} of layer ${included}, but layer ${layer} ${below}")
          math(EXPR findings "${findings} + 1")
        endif()
      elseif(opening STREQUAL "\"" AND NOT top STREQUAL "" AND IS_DIRECTORY "${SOURCE_ROOT}/${top}")
        message("${source}:${number}: includes ${shown}, which lies in no layer")
        math(EXPR findings "${findings} + 1")
      endif()
    elseif(opening STREQUAL "<" AND header MATCHES "${THIRD_PARTY_PATTERN}"
           AND NOT layer IN_LIST KORVEL_THIRD_PARTY_LAYERS)
      list(JOIN KORVEL_THIRD_PARTY_LAYERS " and " allowed)
      message("${source}:${number}: includes ${shown} in layer ${layer}; only ${allowed} include Qt, zlib, libxml2, fnmatch, giflib and xcb headers")
      math(EXPR findings "${findings} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(checked EQUAL 0)
  message(FATAL_ERROR "No C++ file found in ${SOURCE_ROOT}: nothing was checked")
endif()
if(findings GREATER 0)
  message(FATAL_ERROR "${findings} finding(s) against the layer graph (${CHECK}) in ${checked} files")
endif()
if(CHECK STREQUAL "layers")
  message(STATUS "${checked} files checked: every include names the file's own layer or one that it rests on")
else()
  message(STATUS "${checked} files checked: third-party headers are included only where they may be")
endif()
