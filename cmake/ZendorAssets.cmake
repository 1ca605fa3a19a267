# Assets reach the application two ways:
# - everything under assets/ (icons, pictures, animations) is compiled into zendor_app as Qt
#   resources, read as ":/assets/images/ic_alert.svg";
# - the font files are copied next to the library into data/assets/fonts, where start-up adds
#   them as application fonts (they are not in git: scripts/install-deps.sh fetches them).

file(GLOB_RECURSE ZENDOR_ASSET_FILES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER ZENDOR_ASSET_FILES EXCLUDE REGEX "(^|/)\\.")
# Settings are read from the file beside the library only, never from a built-in copy.
list(FILTER ZENDOR_ASSET_FILES EXCLUDE REGEX "^assets/settings/")
if(ZENDOR_ASSET_FILES)
  qt_add_resources(zendor_app zendor_assets
    PREFIX "/"
    BASE ${CMAKE_SOURCE_DIR}
    FILES ${ZENDOR_ASSET_FILES})
endif()

set(ZENDOR_FONTS_OUTPUT_DIR ${CMAKE_BINARY_DIR}/data/assets/fonts)
set(ZENDOR_FONT_SOURCES
  ${CMAKE_SOURCE_DIR}/third_party/fonts/vazirmatn/Vazirmatn-Regular.ttf
  ${CMAKE_SOURCE_DIR}/third_party/fonts/vazirmatn/Vazirmatn-Medium.ttf
  ${CMAKE_SOURCE_DIR}/third_party/fonts/vazirmatn/Vazirmatn-Bold.ttf
  /usr/share/fonts/truetype/farsiweb/nazli.ttf
  /usr/share/fonts/truetype/farsiweb/nazlib.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoKufiArabic-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf)

set(ZENDOR_FONT_OUTPUTS)
foreach(font ${ZENDOR_FONT_SOURCES})
  if(NOT EXISTS ${font})
    # Without it the screens fall back to a face without Persian shaping.
    message(FATAL_ERROR "Font ${font} is missing: run scripts/install-deps.sh")
  endif()
  get_filename_component(font_name ${font} NAME)
  add_custom_command(
    OUTPUT ${ZENDOR_FONTS_OUTPUT_DIR}/${font_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZENDOR_FONTS_OUTPUT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${ZENDOR_FONTS_OUTPUT_DIR}/${font_name}
    DEPENDS ${font}
    VERBATIM)
  list(APPEND ZENDOR_FONT_OUTPUTS ${ZENDOR_FONTS_OUTPUT_DIR}/${font_name})
endforeach()
add_custom_target(zendor_fonts ALL DEPENDS ${ZENDOR_FONT_OUTPUTS})
add_dependencies(app zendor_fonts)
