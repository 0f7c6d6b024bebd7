# The game scene's configuration plists, scrambled like the localisation
# texts (after loc.cmake, whose mask it uses; the scene reads them through the same descrambling step).
file(GLOB _zr_configs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/configs/*.plist)
set(_zr_config_outputs "")
foreach(config ${_zr_configs})
  get_filename_component(name ${config} NAME)
  set(out ${ZR_ASSETS_DIR}/configs/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZR_ASSETS_DIR}/configs
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/scramble-text ${_zr_text_mask} ${config} ${out}
    DEPENDS ${config} ${CMAKE_SOURCE_DIR}/scripts/scramble-text
    VERBATIM)
  list(APPEND _zr_config_outputs ${out})
endforeach()
add_custom_target(config_assets DEPENDS ${_zr_config_outputs})
add_dependencies(game_assets config_assets)
