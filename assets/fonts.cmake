# The game's fonts are not ours to ship: each name the game uses is a copy of
# a free font from Debian's fonts-dejavu-core (scripts/install-deps), made at
# build time.
find_file(ZR_FONT_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
find_file(ZR_FONT_SANS_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
if(NOT ZR_FONT_SANS OR NOT ZR_FONT_SANS_BOLD)
  message(FATAL_ERROR "DejaVu fonts missing: install fonts-dejavu-core (scripts/install-deps)")
endif()

set(_zr_font_map
  "hanti.ttf=${ZR_FONT_SANS}"
  "Arial Black.ttf=${ZR_FONT_SANS_BOLD}"
  "comic sans ms.ttf=${ZR_FONT_SANS}")
set(_zr_font_outputs "")
foreach(entry ${_zr_font_map})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(out "${ZR_ASSETS_DIR}/fonts/${name}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZR_ASSETS_DIR}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${out}"
    DEPENDS "${source}"
    COMMENT "Font ${name}"
    VERBATIM)
  list(APPEND _zr_font_outputs "${out}")
endforeach()
add_custom_target(font_assets DEPENDS ${_zr_font_outputs})
add_dependencies(game_assets font_assets)
