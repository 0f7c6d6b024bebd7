# The start-up logos ("loading/vlogo.png", "loading/startlogo.png"), drawn at
# build time by assets/loading/MakeLogoPictures.cpp.
add_executable(zr_make_logo_pictures ${CMAKE_CURRENT_SOURCE_DIR}/loading/MakeLogoPictures.cpp)
target_link_libraries(zr_make_logo_pictures PRIVATE engine)
set(_zr_logos ${ZR_ASSETS_DIR}/loading/vlogo.png ${ZR_ASSETS_DIR}/loading/startlogo.png)
add_custom_command(OUTPUT ${_zr_logos}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZR_ASSETS_DIR}/loading
  COMMAND zr_make_logo_pictures ${ZR_ASSETS_DIR} ${ZR_FONT_SANS_BOLD}
  DEPENDS zr_make_logo_pictures
  COMMENT "Drawing the start-up logos"
  VERBATIM)
add_custom_target(logo_assets DEPENDS ${_zr_logos})
add_dependencies(game_assets logo_assets)
