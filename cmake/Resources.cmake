# Assembles the resource folder beside the executables: everything under res/,
# plus the fonts that come from Debian packages (copied under the names the
# game loads). Runs on every build; only changed files are copied.
set(BRINDLEMOOR_FONT_MAP ${PROJECT_SOURCE_DIR}/res/fonts.map)
add_custom_target(resources ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/res -DDST=${BRINDLEMOOR_RUNTIME_DIR}
          -DFONT_MAP=${BRINDLEMOOR_FONT_MAP} -P ${PROJECT_SOURCE_DIR}/cmake/AssembleResources.cmake
  COMMENT "Assembling the resource folder"
  VERBATIM)
