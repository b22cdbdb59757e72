# The layer graph: each layer is a top-level folder, listed lowest first. The build adds the
# folders in this order, the tests add their suites in it, and tests/layers/CheckLayers.cmake
# holds every include to it. A file includes headers of its own layer and of the layers its
# layer rests on only; only the layers marked THIRD_PARTY include third-party headers.
#
# Sets KORVEL_LAYERS (lowest first), KORVEL_BELOW_<layer> (every layer it rests on, directly
# or through another) and KORVEL_THIRD_PARTY_LAYERS.
include_guard(GLOBAL)

# layer(<folder> [RESTS_ON <lower layers>...] [THIRD_PARTY])
# The layers named must be declared before, so the table cannot name a cycle.
function(layer name)
  cmake_parse_arguments(ARG "THIRD_PARTY" "" "RESTS_ON" ${ARGN})
  if(name MATCHES "/")
    message(FATAL_ERROR "layer ${name} lies inside another folder; a layer is a top-level folder")
  endif()
  set(below "")
  foreach(lower IN LISTS ARG_RESTS_ON)
    if(NOT lower IN_LIST KORVEL_LAYERS)
      message(FATAL_ERROR "layer ${name} rests on ${lower}, which is not declared before it")
    endif()
    list(APPEND below ${lower} ${KORVEL_BELOW_${lower}})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(KORVEL_BELOW_${name} "${below}" PARENT_SCOPE)
  set(KORVEL_LAYERS ${KORVEL_LAYERS} ${name} PARENT_SCOPE)
  if(ARG_THIRD_PARTY)
    set(KORVEL_THIRD_PARTY_LAYERS ${KORVEL_THIRD_PARTY_LAYERS} ${name} PARENT_SCOPE)
  endif()
endfunction()

set(KORVEL_LAYERS "")
set(KORVEL_THIRD_PARTY_LAYERS "")
layer(platform THIRD_PARTY)
layer(core RESTS_ON platform)
layer(compiler RESTS_ON core)
layer(model RESTS_ON core)
layer(modules RESTS_ON model)
layer(actions RESTS_ON modules)
layer(tokens RESTS_ON actions)
layer(games RESTS_ON tokens)
# The built-in modules enter themselves into the module manager of games.
layer(builtin RESTS_ON games)
layer(gamefiles RESTS_ON builtin)
layer(board RESTS_ON gamefiles)
layer(ui RESTS_ON board)
# korvel's main: it builds the root over every layer, and may include Qt to start it.
layer(app RESTS_ON ui THIRD_PARTY)
# Programs the build runs to make files of its own.
layer(tools RESTS_ON ui)
