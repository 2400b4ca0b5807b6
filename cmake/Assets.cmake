# The game's files in the build folder, as the program looks for them.
#
# The program finds its files from where it lies (src/platform/storage/AssetFolder.h): assets/
# next to it in the build folder, ../share/pellora3 when installed. Both hold the same folders:
# Levels and locale from the sources, art and sounds drawn by the build (tools/art, tools/sound).
# Here the first two are links to the sources, so an edited level shows at once.

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/assets)
foreach(part Levels locale)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${part} ${CMAKE_BINARY_DIR}/assets/${part} SYMBOLIC COPY_ON_ERROR)
endforeach()

# The Chinese, Japanese and Korean texts' font: Debian's Noto Sans CJK cut down to the characters
# the tables use (tools/font/cut_cjk_fonts.py), one small file per language. Cut again whenever a
# table changes. Debian's python3 runs it: fontTools is its package.
set(PELLORA_CJK_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(PELLORA_FONTS_DIR ${CMAKE_BINARY_DIR}/assets/fonts)
set(PELLORA_CJK_FONTS ${PELLORA_FONTS_DIR}/cjk-zh.otf ${PELLORA_FONTS_DIR}/cjk-ja.otf ${PELLORA_FONTS_DIR}/cjk-ko.otf)
find_program(PELLORA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PELLORA_SYSTEM_PYTHON OR NOT EXISTS ${PELLORA_CJK_SOURCE})
  message(FATAL_ERROR "The CJK font needs Debian's python3, python3-fonttools and fonts-noto-cjk "
                      "(scripts/play and scripts/test install them)")
endif()
add_custom_command(
  OUTPUT ${PELLORA_CJK_FONTS}
  COMMAND ${PELLORA_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/font/cut_cjk_fonts.py
          ${CMAKE_SOURCE_DIR}/assets/locale ${PELLORA_CJK_SOURCE} ${PELLORA_FONTS_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/font/cut_cjk_fonts.py ${CMAKE_SOURCE_DIR}/assets/locale/zh.json
          ${CMAKE_SOURCE_DIR}/assets/locale/ja.json ${CMAKE_SOURCE_DIR}/assets/locale/ko.json
  COMMENT "Cutting the CJK fonts into ${PELLORA_FONTS_DIR}"
  VERBATIM)
add_custom_target(pellora_fonts ALL DEPENDS ${PELLORA_CJK_FONTS})
