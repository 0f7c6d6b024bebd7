# The game's fonts are not ours to ship: each name the game uses is a copy of
# a free font from a Debian package (scripts/install-deps), made at build time.
# The game's texts are Chinese, so every TrueType name maps to a font covering
# CJK (WenQuanYi Micro Hei, also Latin and digits); DejaVu stays only for the
# generated bitmap fonts (ui.cmake), which hold digits and Latin letters.
find_file(ZR_FONT_CJK wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
if(NOT ZR_FONT_CJK)
  message(FATAL_ERROR "CJK font missing: install fonts-wqy-microhei (scripts/install-deps)")
endif()
find_file(ZR_FONT_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
find_file(ZR_FONT_SANS_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
if(NOT ZR_FONT_SANS OR NOT ZR_FONT_SANS_BOLD)
  message(FATAL_ERROR "DejaVu fonts missing: install fonts-dejavu-core (scripts/install-deps)")
endif()
find_file(ZR_FONT_EMOJI NotoColorEmoji.ttf PATHS /usr/share/fonts/truetype/noto NO_DEFAULT_PATH)
if(NOT ZR_FONT_EMOJI)
  message(FATAL_ERROR "Emoji font missing: install fonts-noto-color-emoji (scripts/install-deps)")
endif()

# A font collection opens as its first face, whatever the file is named.
# "fallback/" holds what a phone's system fonts give for characters the
# game's fonts lack (the engine's glyph fallbacks): colour emoji, then
# DejaVu's symbols.
set(_zr_font_map
  "hanti.ttf=${ZR_FONT_CJK}"
  "Arial Black.ttf=${ZR_FONT_CJK}"
  "comic sans ms.ttf=${ZR_FONT_CJK}"
  "fallback/NotoColorEmoji.ttf=${ZR_FONT_EMOJI}"
  "fallback/DejaVuSans.ttf=${ZR_FONT_SANS}")
set(_zr_font_outputs "")
foreach(entry ${_zr_font_map})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(out "${ZR_ASSETS_DIR}/fonts/${name}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZR_ASSETS_DIR}/fonts/fallback"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${out}"
    DEPENDS "${source}"
    COMMENT "Font ${name}"
    VERBATIM)
  list(APPEND _zr_font_outputs "${out}")
endforeach()
add_custom_target(font_assets DEPENDS ${_zr_font_outputs})
add_dependencies(game_assets font_assets)
