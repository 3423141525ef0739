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

# quoralith_layer_hides(<layer> <library>): none of a third-party library's own include folders
# (the compiler's standard folders aside) is on the layer's include path.
function(quoralith_layer_hides layer library)
  get_target_property(folders ${library} INTERFACE_INCLUDE_DIRECTORIES)
  list(REMOVE_ITEM folders ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  if(NOT folders)
    message(FATAL_ERROR "${library} has no include folder of its own to look for")
  endif()
  set(patterns)
  foreach(folder ${folders})
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${folder}")
    list(APPEND patterns "\\[${pattern}\\]")
  endforeach()
  string(REGEX REPLACE "^.*::" "" name ${library})
  add_test(NAME "LayerIncludes.${layer}_HIDES_${name}"
    COMMAND ${CMAKE_COMMAND} -E echo "[$<JOIN:$<TARGET_PROPERTY:${layer},INTERFACE_INCLUDE_DIRECTORIES>,][>]")
  set_tests_properties("LayerIncludes.${layer}_HIDES_${name}" PROPERTIES
    FAIL_REGULAR_EXPRESSION "${patterns}")
endfunction()

quoralith_layer_probe(quoralith_os os/MappedFile.h SEES)
quoralith_layer_probe(quoralith_os archive/ResourceArchive.h BLIND)
quoralith_layer_probe(quoralith_os store/Settings.h BLIND)
quoralith_layer_probe(quoralith_os platform/seam/PlatformBackend.h BLIND)
quoralith_layer_probe(quoralith_os platform/system/SystemLibrary.h BLIND)
quoralith_layer_probe(quoralith_archive archive/ResourceArchive.h SEES)
quoralith_layer_probe(quoralith_archive os/MappedFile.h SEES)
quoralith_layer_probe(quoralith_archive store/Settings.h BLIND)
quoralith_layer_probe(quoralith_archive platform/kit/KitSurface.h BLIND)
quoralith_layer_probe(quoralith_store store/Settings.h SEES)
quoralith_layer_probe(quoralith_store archive/ResourceArchive.h BLIND)
quoralith_layer_probe(quoralith_store platform/kit/KitSurface.h BLIND)
# The seam stands on os/ alone: the windows, kit and sound library stand on it, the drivers above.
quoralith_layer_probe(quoralith_seam platform/seam/PlatformBackend.h SEES)
quoralith_layer_probe(quoralith_seam platform/seam/SoundDevice.h SEES)
quoralith_layer_probe(quoralith_seam os/WinTypes.h SEES)
quoralith_layer_probe(quoralith_seam platform/system/SystemLibrary.h BLIND)
quoralith_layer_probe(quoralith_seam platform/kit/KitSurface.h BLIND)
quoralith_layer_probe(quoralith_seam platform/sound/hssSpeaker.h BLIND)
quoralith_layer_probe(quoralith_seam platform/drivers/SdlBackend.h BLIND)
quoralith_layer_probe(quoralith_seam archive/ResourceArchive.h BLIND)
quoralith_layer_probe(quoralith_platform platform/seam/PlatformBackend.h SEES)
quoralith_layer_probe(quoralith_platform platform/system/SystemLibrary.h SEES)
quoralith_layer_probe(quoralith_platform platform/kit/KitSurface.h SEES)
quoralith_layer_probe(quoralith_platform platform/sound/hssSpeaker.h SEES)
quoralith_layer_probe(quoralith_platform archive/ResourceArchive.h SEES)
quoralith_layer_probe(quoralith_platform platform/drivers/SdlBackend.h BLIND)
quoralith_layer_probe(quoralith_platform platform/drivers/HeadlessBackend.h BLIND)
quoralith_layer_probe(quoralith_platform platform/drivers/PlatformChoice.h BLIND)
quoralith_layer_probe(quoralith_platform store/Settings.h BLIND)
quoralith_layer_probe(quoralith_platform model/LevelController.h BLIND)
quoralith_layer_probe(quoralith_platform view/Menu.h BLIND)
quoralith_layer_hides(quoralith_platform PkgConfig::SDL2)
quoralith_layer_hides(quoralith_platform PkgConfig::SDL2_MIXER)
quoralith_layer_hides(quoralith_platform PkgConfig::LIBPNG)
quoralith_layer_probe(quoralith_drivers platform/drivers/SdlBackend.h SEES)
quoralith_layer_probe(quoralith_drivers platform/drivers/HeadlessBackend.h SEES)
quoralith_layer_probe(quoralith_drivers platform/kit/KitSurface.h SEES)
quoralith_layer_probe(quoralith_drivers platform/system/MessageQueue.h SEES)
quoralith_layer_probe(quoralith_drivers model/LevelController.h BLIND)
quoralith_layer_probe(quoralith_drivers store/Settings.h BLIND)
quoralith_layer_hides(quoralith_drivers PkgConfig::LIBPNG)
quoralith_layer_probe(quoralith_game model/LevelController.h SEES)
quoralith_layer_probe(quoralith_game platform/kit/KitSurface.h SEES)
quoralith_layer_probe(quoralith_game store/Settings.h SEES)
quoralith_layer_probe(quoralith_game platform/drivers/SdlBackend.h BLIND)
quoralith_layer_probe(quoralith_game platform/drivers/PlatformChoice.h BLIND)
quoralith_layer_hides(quoralith_game PkgConfig::SDL2)
quoralith_layer_hides(quoralith_game PkgConfig::SDL2_MIXER)
quoralith_layer_hides(quoralith_game PkgConfig::LIBPNG)

# model/ and view/ are one layer because the board's draw pass belongs to the level controller; no
# other model/ file includes view/.
add_test(NAME LayerIncludes.quoralith_game_model_BLIND_view_but_LevelController
  COMMAND bash -c [[
    [ -d "$1" ] || exit 1
    others=$(grep -rl --include='*.h' --include='*.cpp' '#include "view/' "$1" | grep -v '/model/LevelController\.cpp$')
    [ -z "$others" ] || { echo "includes view/: $others"; exit 1; }
  ]] probe ${CMAKE_SOURCE_DIR}/model)
