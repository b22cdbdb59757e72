# The C++ files of a source tree, the ones that the layer and format checks read:
#   korvel_cpp_files(<root> <files variable> <origin variable> [UNKNOWN <variable>])
# sets the files variable to their paths relative to the root, sorted, and the origin variable
# to a few words on where the list came from. In the root's own git checkout they are the
# files git tracks, so that build trees of any name and depth, an IDE's generated sources and
# scratch files are left alone; a checkout that another user owns (a container, su -c) is
# listed all the same. Elsewhere (an unpacked archive, a folder inside another checkout) they
# are the files outside build trees (folders that hold a CMakeCache.txt), at any depth, but for
# hidden files and those in hidden folders (a checkout's own, an editor's cache), which only a
# checkout can tell from sources: there a tracked file is read, hidden or not. UNKNOWN gets the
# other files of that list whose kind the checks do not know: neither C++ nor one of
# KORVEL_OTHER_EXTENSIONS.
include_guard(GLOBAL)

# A file is C++ by its extension, in any letter case: every one that GCC compiles or includes
# as C++ (.C, .H and .tcc among them), the module units that CMake compiles as C++, and the
# inline and template parts that headers include. clang-format takes every file as C++ that
# it does not know as another language, so a file of a kind not listed here or below is one
# that the checks would pass unread.
set(KORVEL_CPP_EXTENSIONS
  h hh hp hpp hxx h++
  c cc cp cpp cxx c++
  inl ipp tpp txx tcc
  ixx cppm ccm cxxm c++m mpp)
# The files beside the C++ ones that are known not to be C++: build scripts, texts, the
# module definitions and resource lists, and pictures.
set(KORVEL_OTHER_EXTENSIONS cmake txt md xml dtd qrc bmp gif ico jpg jpeg png svg xpm)

# The extension of a path in lower case, without its dot; empty for none.
function(korvel_extension_of path out)
  cmake_path(GET path EXTENSION LAST_ONLY extension)
  string(TOLOWER "${extension}" extension)
  string(REGEX REPLACE "^\\." "" extension "${extension}")
  set(${out} "${extension}" PARENT_SCOPE)
endfunction()

function(korvel_cpp_files root files_variable origin_variable)
  cmake_parse_arguments(ARG "" "UNKNOWN" "" ${ARGN})
  # Only a root that is its checkout's top: one that lies inside another checkout, tracked
  # or not, is no checkout of its own. Git trusts the root that it is asked to list even
  # when another user owns it.
  set(checkout FALSE)
  find_program(KORVEL_GIT git)
  if(KORVEL_GIT)
    set(git "${KORVEL_GIT}" -c "safe.directory=${root}" -c core.quotePath=false)
    execute_process(COMMAND ${git} rev-parse --show-toplevel
      WORKING_DIRECTORY "${root}"
      RESULT_VARIABLE status
      OUTPUT_VARIABLE top
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
    if(status EQUAL 0)
      file(REAL_PATH "${top}" top)
      if(top STREQUAL root)
        set(checkout TRUE)
      endif()
    endif()
  endif()

  if(checkout)
    execute_process(COMMAND ${git} ls-files
      WORKING_DIRECTORY "${root}"
      RESULT_VARIABLE status
      OUTPUT_VARIABLE listing
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_VARIABLE report)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git ls-files failed in ${root} (${status}):\n${report}")
    endif()
    string(REPLACE "\n" ";" tracked "${listing}")
    # A tracked file deleted in the work tree is no file to read.
    set(listed "")
    foreach(file IN LISTS tracked)
      if(EXISTS "${root}/${file}")
        list(APPEND listed "${file}")
      endif()
    endforeach()
    set(origin "tracked by git")
  else()
    file(GLOB_RECURSE listed RELATIVE "${root}" LIST_DIRECTORIES false "${root}/*")
    file(GLOB_RECURSE caches RELATIVE "${root}" LIST_DIRECTORIES false "${root}/*/CMakeCache.txt")
    foreach(cache IN LISTS caches)
      cmake_path(GET cache PARENT_PATH tree)
      string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" tree "${tree}")
      list(FILTER listed EXCLUDE REGEX "^${tree}/")
    endforeach()
    list(FILTER listed EXCLUDE REGEX "(^|/)\\.")
    set(origin "found outside build trees")
  endif()

  set(files "")
  set(unknown "")
  foreach(file IN LISTS listed)
    korvel_extension_of("${file}" extension)
    if(extension IN_LIST KORVEL_CPP_EXTENSIONS)
      list(APPEND files "${file}")
    elseif(NOT extension IN_LIST KORVEL_OTHER_EXTENSIONS)
      list(APPEND unknown "${file}")
    endif()
  endforeach()
  list(SORT files)
  list(SORT unknown)
  set(${files_variable} ${files} PARENT_SCOPE)
  set(${origin_variable} "${origin}" PARENT_SCOPE)
  if(ARG_UNKNOWN)
    set(${ARG_UNKNOWN} ${unknown} PARENT_SCOPE)
  endif()
endfunction()
