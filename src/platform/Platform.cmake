# The platform layer: the desktop's or the web page's, chosen here once.
# Of the application it sees only the board that main() hands it, through
# an interface of its own (PlatformBoard.h). Included from src/CMakeLists.txt.
if(EMSCRIPTEN)
  board_layer(platform platform/WebPlatform.cpp platform/WebSaveDialogs.cpp platform/WebRecoveryStore.cpp platform/WebRegularFile.cpp
                       platform/WebOpenDialogs.cpp platform/WebSharing.cpp platform/WebReader.cpp)

  # The page has no fonts but those it brings: the faces BoardFonts names,
  # each cut down to the characters that the board's sources can show.
  # Debian's python3 and fonttools, whatever python3 comes first on PATH.
  set(BOARD_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's python3, for the web build's tools")
  find_program(PYFTSUBSET pyftsubset PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(board_font_faces
      /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf          # IPAPGothic
      /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf          # IPAPMincho
      /usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf)
  file(GLOB_RECURSE board_text_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(board_fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts/board)
  set(board_text ${CMAKE_CURRENT_BINARY_DIR}/fonts/board-text.txt)
  add_custom_command(
    OUTPUT ${board_text}
    COMMAND ${BOARD_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/web/board-text.py
            --output ${board_text} ${board_text_sources}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/board-text.py ${board_text_sources}
    COMMENT "Collecting the characters the board shows")
  set(board_font_subsets)
  foreach(face IN LISTS board_font_faces)
    get_filename_component(name ${face} NAME)
    set(subset ${board_fonts_dir}/${name})
    # Hinting and every layout feature stay, so letters are drawn as from the
    # whole face.
    add_custom_command(
      OUTPUT ${subset}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${board_fonts_dir}
      COMMAND ${PYFTSUBSET} ${face} --text-file=${board_text} --output-file=${subset}.new
              --layout-features=* --notdef-outline
      # An unchanged subset keeps its time, which the resource records.
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${subset}.new ${subset}
      DEPENDS ${face} ${board_text}
      COMMENT "Subsetting ${name}")
    list(APPEND board_font_subsets ${subset})
  endforeach()
  qt_add_resources(platform board_fonts PREFIX /fonts/board BASE ${board_fonts_dir}
                   FILES ${board_font_subsets})
else()
  board_layer(platform platform/DesktopPlatform.cpp platform/DesktopSaveDialogs.cpp platform/DesktopRecoveryStore.cpp platform/DesktopRegularFile.cpp
                       platform/DesktopOpenDialogs.cpp platform/DesktopSharing.cpp platform/DesktopPrintDialogs.cpp)
  # The system's print dialog; the page has no print support.
  target_link_libraries(platform PRIVATE Qt6::PrintSupport)
endif()
target_compile_definitions(platform PRIVATE ${board_names})

# The window's icon: the packaged PNG sizes, compiled in.
set(icons ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor)
set(icon_files)
foreach(size IN LISTS BOARD_ICON_SIZES)
  list(APPEND icon_files ${icons}/${size}x${size}/apps/${BOARD_APP_ID}.png)
endforeach()
qt_add_resources(platform window_icon PREFIX /icons BASE ${icons} FILES ${icon_files})
