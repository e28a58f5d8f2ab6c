# `cmake --install BUILD --prefix P`: the game, its resource tree, a menu entry and an icon.
# The paths are fixed below the prefix because the game finds its resources from its own
# place: <prefix>/bin/vitalrun reads <prefix>/share/vitalrun/assets (AssetDatabase).
install(TARGETS vitalrun RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/vitalrun/assets
  PATTERN ".gitignore" EXCLUDE
  PATTERN "README.md" EXCLUDE)
# The build copies the one game face under each language's name; installed, the copies become
# links to it (15 MB less).
install(CODE [[
  set(font_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/vitalrun/assets/Font")
  file(SHA256 "${font_dir}/wqy-microhei.ttc" face)
  file(GLOB copies "${font_dir}/*.ttc")
  foreach(copy IN LISTS copies)
    get_filename_component(name "${copy}" NAME)
    if(NOT name STREQUAL "wqy-microhei.ttc" AND NOT IS_SYMLINK "${copy}")
      file(SHA256 "${copy}" sum)
      if(sum STREQUAL face)
        file(REMOVE "${copy}")
        file(CREATE_LINK wqy-microhei.ttc "${copy}" SYMBOLIC)
      endif()
    endif()
  endforeach()
]])
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vitalrun.desktop DESTINATION share/applications)
install(FILES ${VR_ICON} DESTINATION share/icons/hicolor/256x256/apps)
# What the install copies is made by the build: the fonts, the sounds and the icon.
add_dependencies(vitalrun icon)
