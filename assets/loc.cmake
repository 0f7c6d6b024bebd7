# Localisation texts and the banned-word list.
#
# The texts ship scrambled (every even-offset byte XORed with ZR_TEXT_MASK);
# the game gets the same mask as a compile definition, so files and code agree.
set(ZR_TEXT_MASK "0x5A" CACHE STRING "Mask byte of the scrambled text files (0-255)")
math(EXPR _zr_text_mask "${ZR_TEXT_MASK}")
if(_zr_text_mask LESS 0 OR _zr_text_mask GREATER 255)
  message(FATAL_ERROR "ZR_TEXT_MASK must be a byte, got ${ZR_TEXT_MASK}")
endif()
target_compile_definitions(game PRIVATE ZR_TEXT_MASK=${_zr_text_mask})

set(_zr_loc_in ${CMAKE_CURRENT_SOURCE_DIR}/loc/zh-Hans.plist)
set(_zr_loc_out ${ZR_ASSETS_DIR}/loc/zh-Hans.plist)
add_custom_command(OUTPUT ${_zr_loc_out}
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/scramble-text ${_zr_text_mask} ${_zr_loc_in} ${_zr_loc_out}
  DEPENDS ${_zr_loc_in} ${CMAKE_SOURCE_DIR}/scripts/scramble-text
  COMMENT "Scrambling loc/zh-Hans.plist"
  VERBATIM)
add_custom_target(loc_assets DEPENDS ${_zr_loc_out})
add_dependencies(game_assets loc_assets)

# The banned words are a fixed table of the library: the list becomes a
# generated include at configure time (re-run when the list changes).
set(_zr_words ${CMAKE_CURRENT_SOURCE_DIR}/words/banned.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_zr_words})
file(READ ${_zr_words} _zr_words_hex HEX)
string(LENGTH "${_zr_words_hex}" _zr_words_len)
set(_zr_words_lines "")
set(_zr_pos 0)
while(_zr_pos LESS _zr_words_len)
  string(SUBSTRING "${_zr_words_hex}" ${_zr_pos} 64 _zr_chunk)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" _zr_chunk "${_zr_chunk}")
  string(APPEND _zr_words_lines "    \"${_zr_chunk}\"\n")
  math(EXPR _zr_pos "${_zr_pos} + 64")
endwhile()
if(_zr_words_lines STREQUAL "")
  set(_zr_words_lines "    \"\"\n")
endif()
set(ZR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated CACHE INTERNAL "Sources generated at configure time")
file(CONFIGURE OUTPUT ${ZR_GENERATED_DIR}/util/BannedWords.inc
  CONTENT "// Generated from assets/words/banned.txt by assets/loc.cmake; do not edit.\nstatic const char kBannedWordsText[] =\n${_zr_words_lines};\n"
  @ONLY)
target_include_directories(game PRIVATE ${ZR_GENERATED_DIR}/util)
