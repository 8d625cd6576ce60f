# The game's data: every file under assets/ packed into one archive next to
# the executable. slipmark_pak writes a depfile naming each file and folder it
# read, so an edited, added or removed asset repacks without globbing here (a
# folder's time changes when an entry is added or removed).
set(SLIPMARK_DATA_ROOT ${PROJECT_SOURCE_DIR}/assets)
set(SLIPMARK_DATA_ARCHIVE ${PROJECT_BINARY_DIR}/app/slipmark.pak)

add_custom_command(
  OUTPUT ${SLIPMARK_DATA_ARCHIVE}
  COMMAND slipmark_pak --depfile ${PROJECT_BINARY_DIR}/slipmark.pak.d ${SLIPMARK_DATA_ARCHIVE} ${SLIPMARK_DATA_ROOT}
  DEPENDS slipmark_pak
  DEPFILE ${PROJECT_BINARY_DIR}/slipmark.pak.d
  COMMENT "Packing assets/ into app/slipmark.pak"
  VERBATIM)
add_custom_target(slipmark_data ALL DEPENDS ${SLIPMARK_DATA_ARCHIVE})
