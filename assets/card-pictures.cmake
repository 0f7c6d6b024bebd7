# The sample card portraits and the speakers' busts, drawn by a small program
# of ours (assets/UI/MakeCardPictures.cpp) from the sample card table.
add_executable(zr_make_card_pictures ${CMAKE_CURRENT_SOURCE_DIR}/UI/MakeCardPictures.cpp)
target_link_libraries(zr_make_card_pictures PRIVATE engine)

set(_zr_card_pictures_stamp ${CMAKE_CURRENT_BINARY_DIR}/card_pictures.stamp)
add_custom_command(OUTPUT ${_zr_card_pictures_stamp}
  COMMAND zr_make_card_pictures ${ZR_ASSETS_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tables/card.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${_zr_card_pictures_stamp}
  DEPENDS zr_make_card_pictures ${CMAKE_CURRENT_SOURCE_DIR}/tables/card.txt
  COMMENT "Generating the sample card portraits and the speakers' busts"
  VERBATIM)
add_custom_target(card_picture_assets DEPENDS ${_zr_card_pictures_stamp})
add_dependencies(game_assets card_picture_assets)
