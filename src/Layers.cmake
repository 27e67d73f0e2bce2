# The board's layers, each a static library: model (the board's state and
# geometry, on Qt Core and Qt Gui alone), scene (the canvas and its items) and
# widgets (the controls' kit) on it, tools on the model, platform below app,
# and app on them all. A layer links the
# layers it uses PRIVATE, and its headers are included as "layer/Header.h"
# through an include root that holds that layer's folder alone, so that a
# header of a layer that is not linked is not found and the include fails to
# compile. Included from src/CMakeLists.txt.

set(board_layer_roots ${CMAKE_CURRENT_BINARY_DIR}/layers)

# board_include_root(NAME SOURCE_PATH RELATIVE_PATH): a folder that holds
# SOURCE_PATH, under RELATIVE_PATH, and nothing else; its path in `root`.
function(board_include_root name source relative)
  set(root ${board_layer_roots}/${name})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source} ${root}/${relative} SYMBOLIC)
  set(root ${root} PARENT_SCOPE)
endfunction()

# An include that climbs out of its folder ("../app/X.h") finds any layer's
# headers whatever is linked: the build stops at the first one. Checked
# again whenever a source changes.
file(GLOB_RECURSE board_checked_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
     ${PROJECT_SOURCE_DIR}/bench/*.h ${PROJECT_SOURCE_DIR}/bench/*.cpp)
set(board_checked_list ${CMAKE_CURRENT_BINARY_DIR}/layer-includes.txt)
file(GENERATE OUTPUT ${board_checked_list} CONTENT "$<JOIN:${board_checked_sources},\n>\n")
set(board_checked_stamp ${CMAKE_CURRENT_BINARY_DIR}/layer-includes.checked)
add_custom_command(
  OUTPUT ${board_checked_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCES=${board_checked_list}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckLayerIncludes.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${board_checked_stamp}
  DEPENDS ${board_checked_sources} ${board_checked_list} ${CMAKE_CURRENT_SOURCE_DIR}/CheckLayerIncludes.cmake
  COMMENT "Checking that no include climbs out of its folder")
add_custom_target(board_layer_includes DEPENDS ${board_checked_stamp})

# board_layer(NAME [QT TARGET] SOURCE...): the layer of src/NAME, built from
# the sources, on Qt Widgets unless QT names a smaller part of Qt: a layer on
# Qt Gui alone finds no header of a widget, a scene or a view.
function(board_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "QT" "")
  if(NOT layer_QT)
    set(layer_QT Qt6::Widgets)
  endif()
  add_library(${name} STATIC ${layer_UNPARSED_ARGUMENTS})
  board_include_root(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${name})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${layer_QT})
  add_dependencies(${name} board_layer_includes)
endfunction()
