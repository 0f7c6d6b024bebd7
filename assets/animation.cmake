# The sample characters: sprite sheets and character files (binary .chr and
# XML .xml) under animation/, and the card figures under card/fight/, written
# by a small program of ours (tools/characters/) from shapes drawn in code.
add_executable(zr_make_characters
  ${CMAKE_SOURCE_DIR}/tools/characters/MakeCharacters.cpp
  ${CMAKE_SOURCE_DIR}/tools/characters/CharacterWriter.cpp
  ${CMAKE_SOURCE_DIR}/tools/characters/SpriteSheet.cpp)
target_link_libraries(zr_make_characters PRIVATE engine)

set(_zr_chars_stamp ${CMAKE_CURRENT_BINARY_DIR}/characters.stamp)
add_custom_command(OUTPUT ${_zr_chars_stamp}
  COMMAND zr_make_characters ${ZR_ASSETS_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tables/card.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${_zr_chars_stamp}
  DEPENDS zr_make_characters ${CMAKE_CURRENT_SOURCE_DIR}/tables/card.txt
  COMMENT "Generating the sample characters"
  VERBATIM)
add_custom_target(character_assets DEPENDS ${_zr_chars_stamp})
add_dependencies(game_assets character_assets)
