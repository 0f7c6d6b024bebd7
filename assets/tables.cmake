# Configuration tables: assets/tables/<name>.txt ciphered with the message key
# into ${ZR_ASSETS_DIR}/dat/<name>.dat, so the game reads them through the same
# decipher path as on a phone.
file(GLOB ZR_TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tables/*.txt)
set(ZR_TABLE_OUTPUTS "")
foreach(source ${ZR_TABLE_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  list(APPEND ZR_TABLE_OUTPUTS ${ZR_ASSETS_DIR}/dat/${stem}.dat)
endforeach()
add_custom_command(
  OUTPUT ${ZR_TABLE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E env "ZR_MESSAGE_KEY=${ZR_MESSAGE_KEY}"
          ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/cipher-tables.js ${ZR_ASSETS_DIR}/dat ${ZR_TABLE_SOURCES}
  DEPENDS ${ZR_TABLE_SOURCES} ${CMAKE_SOURCE_DIR}/scripts/cipher-tables.js
  COMMENT "Ciphering the configuration tables"
  VERBATIM)
add_custom_target(game_tables DEPENDS ${ZR_TABLE_OUTPUTS})
add_dependencies(game_assets game_tables)
