# Assembles the resource folder beside the executables: everything under res/,
# plus the fonts that come from Debian packages (copied under the names the
# game loads), and the list of them all. Runs on every build; only changed
# files are copied, and a file no longer shipped is taken away.
set(BRINDLEMOOR_FONT_MAP ${PROJECT_SOURCE_DIR}/res/fonts.map)
# The list of every file assembled, beside them (the game's SHIPPED_LIST),
# each with its size and the mark of its bytes (tools/shiplist).
set(BRINDLEMOOR_SHIPPED_LIST data/shipped.txt)
add_custom_target(resources ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/res -DDST=${BRINDLEMOOR_RUNTIME_DIR}
          -DFONT_MAP=${BRINDLEMOOR_FONT_MAP} -DLIST=${BRINDLEMOOR_SHIPPED_LIST} -P ${PROJECT_SOURCE_DIR}/cmake/AssembleResources.cmake
  COMMAND shiplist ${BRINDLEMOOR_RUNTIME_DIR} ${BRINDLEMOOR_SHIPPED_LIST}
  COMMENT "Assembling the resource folder"
  VERBATIM)
add_dependencies(resources shiplist)
