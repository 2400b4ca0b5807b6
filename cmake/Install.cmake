# The install rules and the .deb. The installed tree holds the game's files in share/pellora3
# in the same layout as the build folder's assets/ (cmake/Assets.cmake).

set(PELLORA_APP_ID org.example.pellora3)

if(EMSCRIPTEN OR NOT TARGET artgen)
  return()
endif()

# The icon at every size, in the layout of an icon theme.
set(PELLORA_ICONS_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(
  OUTPUT ${PELLORA_ICONS_DIR}/256x256/apps/pellora3.png
  COMMAND artgen --icons ${PELLORA_ICONS_DIR}
  DEPENDS artgen
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(pellora_icons ALL DEPENDS ${PELLORA_ICONS_DIR}/256x256/apps/pellora3.png)

# The manual page, made from the program's own --help so the two never disagree.
set(PELLORA_MAN_PAGE ${CMAKE_BINARY_DIR}/man/pellora3.6)
add_custom_command(
  OUTPUT ${PELLORA_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:pellora3> -DOUTPUT=${PELLORA_MAN_PAGE}
          -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS pellora3 ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(pellora_man ALL DEPENDS ${PELLORA_MAN_PAGE})

# Fixed folder names, not GNUInstallDirs: the program counts on share/pellora3 beside bin.
install(TARGETS pellora3 RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Levels ${CMAKE_SOURCE_DIR}/assets/locale
        DESTINATION share/pellora3)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/art ${CMAKE_BINARY_DIR}/assets/sounds ${CMAKE_BINARY_DIR}/assets/fonts
        DESTINATION share/pellora3)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${PELLORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${PELLORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${PELLORA_MAN_PAGE} DESTINATION share/man/man6)

# Installs into a temporary prefix, moves it, and plays from the moved copy.
if(PELLORA_TESTS)
  add_test(NAME InstalledCopyRunsAfterMoving
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR} ${PELLORA_APP_ID})
endif()

# The .deb (scripts/package): libraries found by dpkg-shlibdeps, the font named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellora3)
set(CPACK_PACKAGE_VENDOR "Pellora 3 developers")
set(CPACK_PACKAGE_CONTACT "Pellora 3 developers <dev@pellora3.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tower-defence game with 100 levels and survival waves")
set(CPACK_PACKAGE_DESCRIPTION "Build, upgrade and sell four kinds of tower to stop the waves of enemies \
walking the roads: 100 campaign levels rated with up to three stars, and 20 survival levels of 100 waves each.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pellora3.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
