# The game's files in the build folder, as the program looks for them.
#
# The program finds its files from where it lies (src/platform/storage/AssetFolder.h): assets/
# next to it in the build folder, ../share/pellora3 when installed. Both hold the same folders:
# Levels and locale from the sources, art and sounds drawn by the build (tools/art, tools/sound).
# Here the first two are links to the sources, so an edited level shows at once.

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/assets)
foreach(part Levels locale)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${part} ${CMAKE_BINARY_DIR}/assets/${part} SYMBOLIC COPY_ON_ERROR)
endforeach()
