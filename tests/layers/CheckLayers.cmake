# Checks the includes of a source tree against the layer graph of cmake/Layers.cmake:
#   cmake -DSOURCE_ROOT=<folder> -DCHECK=layers|third-party -P CheckLayers.cmake
# layers:      a file includes headers of its own layer and of the layers it rests on only.
# third-party: only the layers marked THIRD_PARTY include headers from outside the tree other
#              than the C++ standard library's: Qt, zlib, libxml2, POSIX, giflib, xcb.
# Headers are named by folder ("core/CVector.h"), and a file's layer is its top-level folder.
# The files are those of cmake/SourceFiles.cmake; tests/ and bench/ are not checked. Every
# include the compiler takes is read: quoted or in angle brackets, "%:" for "#", comments,
# blanks and joined lines anywhere in it, in lines that end as GCC reads them (a line feed, a
# carriage return, or both); one that names its header through a macro cannot be
# checked and is a finding of its own. A file in a layer whose kind cmake/SourceFiles.cmake does
# not know is a finding of the layers check too: it might be C++ that neither check reads.
# Each finding is printed as "file:line: ..." or "file: ...", and the check fails; so does a
# root in which it finds no C++ file.
cmake_minimum_required(VERSION 3.25)

# A relative root is taken from the working folder; git and the globs need it whole.
if(SOURCE_ROOT)
  file(REAL_PATH "${SOURCE_ROOT}" SOURCE_ROOT)
endif()
if(NOT IS_DIRECTORY "${SOURCE_ROOT}" OR NOT CHECK MATCHES "^(layers|third-party)$")
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<folder> -DCHECK=layers|third-party -P CheckLayers.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SourceFiles.cmake)

set(EXEMPT_FOLDERS tests bench)

# The headers of the C++ standard library, of its C compatibility and of the compiler's own
# runtime (cxxabi.h): every layer may include them, as they come with the compiler.
set(STANDARD_HEADERS
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
  condition_variable coroutine deque exception execution expected filesystem flat_map flat_set
  format forward_list fstream functional future generator initializer_list iomanip ios iosfwd
  iostream istream iterator latch limits list locale map mdspan memory memory_resource mutex new
  numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator
  semaphore set shared_mutex source_location span spanstream sstream stack stacktrace stdexcept
  stdfloat stop_token streambuf string string_view strstream syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version
  cassert ccomplex cctype cerrno cfenv cfloat cinttypes ciso646 climits clocale cmath csetjmp
  csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath ctime cuchar
  cwchar cwctype
  assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h
  setjmp.h signal.h stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h stdio.h stdlib.h
  string.h tgmath.h time.h uchar.h wchar.h wctype.h
  cxxabi.h)

# The blanks of a directive line, the UTF-8 byte order mark that may open a file, and a
# character that no source holds, which marks where a backslash joined two lines.
string(ASCII 9 11 12 32 BLANK_CHARACTERS)
set(BLANKS "[${BLANK_CHARACTERS}]*")
string(ASCII 239 187 191 BYTE_ORDER_MARK)
string(ASCII 1 JOIN_MARK)
set(COMMENT "/\\*([^*]|\\*+[^*/])*\\*+/")
set(DIRECTIVE "^${BLANKS}(#|%:)${BLANKS}(include_next|include|import)([<\"${BLANK_CHARACTERS}].*)?$")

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

# The text after "include" on an include line, in <out>; nothing for any other line. A line
# may start inside a comment that an earlier line opened, so it is read both whole and from
# that comment's end on: this can find an include too many (in a comment), never one too few.
function(include_operand line out)
  set(${out} "" PARENT_SCOPE)
  if(NOT line MATCHES "(include|import)")
    return()
  endif()
  string(REGEX REPLACE "${COMMENT}" " " line "${line}")
  if(NOT line MATCHES "${DIRECTIVE}")
    if(NOT line MATCHES "\\*/")
      return()
    endif()
    string(REGEX REPLACE "^.*\\*/" "" line "${line}")
    if(NOT line MATCHES "${DIRECTIVE}")
      return()
    endif()
  endif()
  string(STRIP "${CMAKE_MATCH_3}" operand)
  set(${out} "${operand}" PARENT_SCOPE)
endfunction()

# Prints a finding and counts it.
function(report text)
  message("${text}")
  math(EXPR count "${findings} + 1")
  set(findings ${count} PARENT_SCOPE)
endfunction()

korvel_cpp_files("${SOURCE_ROOT}" sources origin UNKNOWN unknown)
list(JOIN EXEMPT_FOLDERS "|" exempt)
list(FILTER sources EXCLUDE REGEX "^(${exempt})/")
list(JOIN KORVEL_THIRD_PARTY_LAYERS " and " third_party_layers)

set(findings 0)
if(CHECK STREQUAL "layers")
  foreach(file IN LISTS unknown)
    layer_of("${file}" layer)
    if(NOT layer STREQUAL "")
      report("${file}: the checks do not know whether this file of layer ${layer} is C++; name its extension in cmake/SourceFiles.cmake, as C++ or as another kind")
    endif()
  endforeach()
endif()
foreach(source IN LISTS sources)
  layer_of("${source}" layer)
  if(layer STREQUAL "")
    if(CHECK STREQUAL "layers")
      report("${source}: lies in no layer; give its folder a place in the table of cmake/Layers.cmake")
    endif()
    continue()
  endif()
  if(CHECK STREQUAL "third-party" AND layer IN_LIST KORVEL_THIRD_PARTY_LAYERS)
    continue()
  endif()
  cmake_path(GET source PARENT_PATH folder)

  # One list element per line: the characters that CMake lists treat specially never
  # appear in a header's name, so they are blanked once the joined lines are marked.
  file(READ "${SOURCE_ROOT}/${source}" content)
  string(REGEX REPLACE "^${BYTE_ORDER_MARK}" "" content "${content}")
  # GCC ends a line at a carriage return alone as at a line feed, and at both together.
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\r" "\n" content "${content}")
  string(REGEX REPLACE "\\\\[ \t]*\n" "${JOIN_MARK}" content "${content}")
  string(REGEX REPLACE "[][;\\\\]" " " content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(next 1)
  foreach(line IN LISTS lines)
    set(number ${next})
    math(EXPR next "${next} + 1")
    string(FIND "${line}" "${JOIN_MARK}" joined)
    if(joined GREATER_EQUAL 0)
      string(LENGTH "${line}" marked_length)
      string(REPLACE "${JOIN_MARK}" "" line "${line}")
      string(LENGTH "${line}" length)
      math(EXPR next "${next} + ${marked_length} - ${length}")
    endif()
    include_operand("${line}" operand)
    if(operand STREQUAL "")
      continue()
    endif()

    if(operand MATCHES "^<([^>]+)>")
      set(opening "<")
      set(header "${CMAKE_MATCH_1}")
      set(shown "<${header}>")
    elseif(operand MATCHES "^\"([^\"]+)\"")
      set(opening "\"")
      set(header "${CMAKE_MATCH_1}")
      set(shown "\"${header}\"")
    else()
      string(REGEX MATCH "^[^${BLANK_CHARACTERS}/]+" macro "${operand}")
      report("${source}:${number}: includes the header that ${macro} names; name the header itself, so that the check sees where it lies")
      continue()
    endif()

    # A quoted header is found beside the including file first; every header then from the
    # root, which each target names as an include folder, and from the compiler's folders.
    # One that starts with "." is always relative.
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
    set(of_tree FALSE)
    if(NOT included STREQUAL "" OR IS_DIRECTORY "${SOURCE_ROOT}/${top}" OR EXISTS "${SOURCE_ROOT}/${target}")
      set(of_tree TRUE)
    endif()

    if(CHECK STREQUAL "layers")
      if(NOT included STREQUAL "")
        if(NOT included STREQUAL layer AND NOT included IN_LIST KORVEL_RESTS_ON_${layer})
          describe_rests_on(${layer} below)
          report("${source}:${number}: includes ${shown} of layer ${included}, but layer ${layer} ${below}")
        endif()
      elseif(of_tree)
        report("${source}:${number}: includes ${shown}, which lies in no layer")
      endif()
    elseif(NOT of_tree AND NOT header IN_LIST STANDARD_HEADERS)
      report("${source}:${number}: includes ${shown} in layer ${layer}; only ${third_party_layers} include headers from outside the tree other than the C++ standard library's")
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(checked EQUAL 0)
  message(FATAL_ERROR "No C++ file found in ${SOURCE_ROOT}: nothing was checked")
endif()
if(findings GREATER 0)
  message(FATAL_ERROR "${findings} finding(s) against the layer graph (${CHECK}) in ${checked} files ${origin}")
endif()
if(CHECK STREQUAL "layers")
  message(STATUS "${checked} files ${origin} checked: every include names the file's own layer or one that it rests on")
else()
  message(STATUS "${checked} files ${origin} checked: headers from outside the tree are included only where they may be")
endif()
