# The layer graph: each layer is a top-level folder, listed lowest first, with the layers
# whose headers its files include. The build adds the folders in this order, the tests add
# their suites in it, tests/layers/CheckLayers.cmake holds every include to it, and
# tests/layers/LayerLinks.cmake holds every link line to it. A file includes headers of its
# own layer and of the layers its layer rests on only; only the layers marked THIRD_PARTY
# include third-party headers.
#
# Sets KORVEL_LAYERS (lowest first), KORVEL_RESTS_ON_<layer> (the layers it names, lowest
# first) and KORVEL_THIRD_PARTY_LAYERS.
include_guard(GLOBAL)

# layer(<folder> [RESTS_ON <lower layers>...] [THIRD_PARTY])
# The layers named must be declared before, so the table cannot name a cycle.
function(layer name)
  cmake_parse_arguments(ARG "THIRD_PARTY" "" "RESTS_ON" ${ARGN})
  if(name MATCHES "/")
    message(FATAL_ERROR "layer ${name} lies inside another folder; a layer is a top-level folder")
  endif()
  foreach(lower IN LISTS ARG_RESTS_ON)
    if(NOT lower IN_LIST KORVEL_LAYERS)
      message(FATAL_ERROR "layer ${name} rests on ${lower}, which is not declared before it")
    endif()
  endforeach()
  # Lowest first, whatever the order of the declaration.
  set(below "")
  foreach(lower IN LISTS KORVEL_LAYERS)
    if(lower IN_LIST ARG_RESTS_ON)
      list(APPEND below ${lower})
    endif()
  endforeach()
  set(KORVEL_RESTS_ON_${name} "${below}" PARENT_SCOPE)
  set(KORVEL_LAYERS ${KORVEL_LAYERS} ${name} PARENT_SCOPE)
  if(ARG_THIRD_PARTY)
    set(KORVEL_THIRD_PARTY_LAYERS ${KORVEL_THIRD_PARTY_LAYERS} ${name} PARENT_SCOPE)
  endif()
endfunction()

set(KORVEL_LAYERS "")
set(KORVEL_THIRD_PARTY_LAYERS "")
layer(platform THIRD_PARTY)
layer(core RESTS_ON platform)
layer(compiler RESTS_ON platform core)
layer(model RESTS_ON platform core)
layer(modules RESTS_ON platform core model)
layer(actions RESTS_ON platform core model)
layer(tokens RESTS_ON platform core model actions)
layer(games RESTS_ON platform core model modules actions tokens)
# The built-in modules enter themselves into the module manager of games.
layer(builtin RESTS_ON platform core model modules actions tokens games)
layer(gamefiles RESTS_ON platform core model actions)
layer(board RESTS_ON platform core model actions tokens)
layer(ui RESTS_ON platform core model modules actions tokens games builtin gamefiles board)
# korvel's main: it starts the program with the windows, and may include Qt to do so.
layer(app RESTS_ON platform core ui THIRD_PARTY)
# Programs the build runs to make files of its own: the stand-in modules' pictures and games.
layer(tools RESTS_ON platform core model modules actions games builtin gamefiles)
