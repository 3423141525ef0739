# Each layer sees its own headers and those of the layers it stands on, and no header above it.
# A probe compiles one include with exactly the include folders a layer's sources get.
set(PROBE_DIR ${CMAKE_CURRENT_BINARY_DIR}/layer-probes)

# quoralith_layer_probe(<layer> <header> SEES|BLIND)
function(quoralith_layer_probe layer header verdict)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" probe)
  file(WRITE ${PROBE_DIR}/${probe}.cpp "#include \"${header}\"\n")
  add_test(NAME "LayerIncludes.${layer}_${verdict}_${header}"
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only
            "-I$<JOIN:$<TARGET_PROPERTY:${layer},INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
            ${PROBE_DIR}/${probe}.cpp
    COMMAND_EXPAND_LISTS)
  if(verdict STREQUAL "BLIND")
    set_tests_properties("LayerIncludes.${layer}_${verdict}_${header}" PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}: No such file or directory")
  endif()
endfunction()

quoralith_layer_probe(quoralith_os platform/os/MappedFile.h SEES)
quoralith_layer_probe(quoralith_os archive/ResourceArchive.h BLIND)
quoralith_layer_probe(quoralith_os store/Settings.h BLIND)
quoralith_layer_probe(quoralith_os platform/system/SystemLibrary.h BLIND)
quoralith_layer_probe(quoralith_archive archive/ResourceArchive.h SEES)
quoralith_layer_probe(quoralith_archive platform/os/MappedFile.h SEES)
quoralith_layer_probe(quoralith_archive store/Settings.h BLIND)
quoralith_layer_probe(quoralith_archive platform/kit/KitSurface.h BLIND)
quoralith_layer_probe(quoralith_store store/Settings.h SEES)
quoralith_layer_probe(quoralith_store archive/ResourceArchive.h BLIND)
quoralith_layer_probe(quoralith_store platform/kit/KitSurface.h BLIND)
quoralith_layer_probe(quoralith_platform platform/backend/SdlBackend.h SEES)
quoralith_layer_probe(quoralith_platform archive/ResourceArchive.h SEES)
quoralith_layer_probe(quoralith_platform store/Settings.h BLIND)
quoralith_layer_probe(quoralith_platform model/LevelController.h BLIND)
quoralith_layer_probe(quoralith_platform view/Menu.h BLIND)
quoralith_layer_probe(quoralith_game model/LevelController.h SEES)
quoralith_layer_probe(quoralith_game platform/kit/KitSurface.h SEES)
quoralith_layer_probe(quoralith_game store/Settings.h SEES)

# model/ and view/ are one layer because the board's draw pass belongs to the level controller; no
# other model/ file includes view/.
add_test(NAME LayerIncludes.quoralith_game_model_BLIND_view_but_LevelController
  COMMAND bash -c [[
    [ -d "$1" ] || exit 1
    others=$(grep -rl --include='*.h' --include='*.cpp' '#include "view/' "$1" | grep -v '/model/LevelController\.cpp$')
    [ -z "$others" ] || { echo "includes view/: $others"; exit 1; }
  ]] probe ${CMAKE_SOURCE_DIR}/model)
