# `cmake --install BUILD --prefix P`: the game, its resource tree, a menu entry and an icon.
# The paths are fixed below the prefix because the game finds its resources from its own
# place: <prefix>/bin/vitalrun reads <prefix>/share/vitalrun/assets (AssetDatabase).
install(TARGETS vitalrun RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/vitalrun/assets
  PATTERN ".gitignore" EXCLUDE
  PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vitalrun.desktop DESTINATION share/applications)
install(FILES ${VR_ICON} DESTINATION share/icons/hicolor/256x256/apps)
# What the install copies is made by the build: the fonts, the sounds and the icon.
add_dependencies(vitalrun icon)
