# The browser build (emcmake cmake ...): the engine layer, the game and the web backend in one
# WebAssembly program with its page. No SDL here: src/platform/web draws with WebGL, plays with
# Web Audio and keeps progress in IndexedDB through a small JS module of our own (web/).
#
# The art and sounds are made by the native tools (artgen, soundgen); PELLORA_WEB_GENERATED names
# the folder that holds their art/ and sounds/. The art is packed into the program's data file with
# the level files and texts; the sounds are served beside it (below).

set(PELLORA_WEB_GENERATED "" CACHE PATH "Folder with the generated art/ and sounds/ of a native build")
if(NOT EXISTS "${PELLORA_WEB_GENERATED}/art/manifest.json" OR NOT EXISTS "${PELLORA_WEB_GENERATED}/sounds/manifest.json")
  message(FATAL_ERROR "PELLORA_WEB_GENERATED must name a folder with art/manifest.json and sounds/manifest.json "
                      "(a native build's assets folder; scripts/web makes one)")
endif()

# nlohmann's header comes from the system; only its own folder is put on the include path, so the
# rest of /usr/include does not shadow emscripten's libc.
find_path(PELLORA_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(PELLORA_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${PELLORA_WEB_INCLUDE})
file(CREATE_LINK ${PELLORA_NLOHMANN_INCLUDE}/nlohmann ${PELLORA_WEB_INCLUDE}/nlohmann SYMBOLIC)

file(GLOB_RECURSE PELLORA_WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/core/*.cpp src/platform/math/*.cpp src/platform/input/*.cpp src/platform/render/*.cpp
  src/platform/ui/*.cpp src/platform/physics/*.cpp src/platform/audio/*.cpp src/platform/storage/*.cpp
  src/platform/services/*.cpp src/platform/draw/*.cpp src/platform/web/*.cpp
  src/vocabulary/*.cpp src/game/*.cpp src/level/*.cpp src/enemies/*.cpp src/towers/*.cpp src/grid/*.cpp src/ui/*.cpp
  src/menu/*.cpp src/scenery/*.cpp src/editor/*.cpp src/audio/*.cpp src/capture/*.cpp src/content/*.cpp
  src/web/*.cpp)
list(APPEND PELLORA_WEB_SOURCES src/app/GameFrame.cpp src/app/GameOptions.cpp src/app/ArgParse.cpp)
file(GLOB PELLORA_WEB_REPLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/replay/*.cpp)
list(APPEND PELLORA_WEB_SOURCES ${PELLORA_WEB_REPLAY_SOURCES})

# The sounds as a phone should download them: none is in the packed data but their list. Each clip
# is served beside the program as Opus (a tenth of the WAV's size, or less), fetched once the first
# frame is up, with its WAV beside it for a browser that cannot decode Opus.
find_program(PELLORA_OPUSENC opusenc REQUIRED)
set(PELLORA_WEB_SOUNDS ${CMAKE_BINARY_DIR}/web-sound-list)
set(PELLORA_WEB_SERVED_SOUNDS ${CMAKE_BINARY_DIR}/sounds)
file(GLOB PELLORA_WEB_SOUND_FILES CONFIGURE_DEPENDS ${PELLORA_WEB_GENERATED}/sounds/*.wav)
set(PELLORA_WEB_PACKED_SOUNDS ${PELLORA_WEB_SOUNDS}/manifest.json)
set(PELLORA_WEB_SOUND_OUTPUTS)
set(PELLORA_WEB_CACHED_SOUNDS "")
add_custom_command(OUTPUT ${PELLORA_WEB_SOUNDS}/manifest.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PELLORA_WEB_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E copy ${PELLORA_WEB_GENERATED}/sounds/manifest.json ${PELLORA_WEB_SOUNDS}/manifest.json
  DEPENDS ${PELLORA_WEB_GENERATED}/sounds/manifest.json VERBATIM)
foreach(wav ${PELLORA_WEB_SOUND_FILES})
  get_filename_component(clip ${wav} NAME_WE)
  add_custom_command(OUTPUT ${PELLORA_WEB_SERVED_SOUNDS}/${clip}.opus ${PELLORA_WEB_SERVED_SOUNDS}/${clip}.wav
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PELLORA_WEB_SERVED_SOUNDS}
    # A fixed stream number: the same clip gives the same file.
    COMMAND ${PELLORA_OPUSENC} --quiet --music --bitrate 64 --serial 1 ${wav} ${PELLORA_WEB_SERVED_SOUNDS}/${clip}.opus
    COMMAND ${CMAKE_COMMAND} -E copy ${wav} ${PELLORA_WEB_SERVED_SOUNDS}/${clip}.wav
    DEPENDS ${wav} VERBATIM)
  list(APPEND PELLORA_WEB_SOUND_OUTPUTS ${PELLORA_WEB_SERVED_SOUNDS}/${clip}.opus ${PELLORA_WEB_SERVED_SOUNDS}/${clip}.wav)
  string(APPEND PELLORA_WEB_CACHED_SOUNDS ", 'sounds/${clip}.opus'")
endforeach()
add_custom_target(pellora_web_sounds DEPENDS ${PELLORA_WEB_PACKED_SOUNDS} ${PELLORA_WEB_SOUND_OUTPUTS})

# The cut CJK fonts are served beside the program too; the page loads them as web fonts.
file(GLOB PELLORA_WEB_FONT_FILES CONFIGURE_DEPENDS ${PELLORA_WEB_GENERATED}/fonts/*.otf)
if(NOT PELLORA_WEB_FONT_FILES)
  message(FATAL_ERROR "PELLORA_WEB_GENERATED must hold fonts/ (the native build's pellora_fonts target)")
endif()
set(PELLORA_WEB_CACHED_FILES "${PELLORA_WEB_CACHED_SOUNDS}")
foreach(font ${PELLORA_WEB_FONT_FILES})
  get_filename_component(name ${font} NAME)
  configure_file(${font} ${CMAKE_BINARY_DIR}/fonts/${name} COPYONLY)
  string(APPEND PELLORA_WEB_CACHED_FILES ", 'fonts/${name}'")
endforeach()

add_executable(pellora3 ${PELLORA_WEB_SOURCES})
target_include_directories(pellora3 PRIVATE src ${CMAKE_BINARY_DIR}/generated)
target_include_directories(pellora3 SYSTEM PRIVATE ${PELLORA_WEB_INCLUDE})
# The game reports bad files and options with exceptions; emscripten turns catching off unless asked.
target_compile_options(pellora3 PRIVATE -Wall -Wextra -Werror -fexceptions)
# Paths inside the packed file system.
target_compile_definitions(pellora3 PRIVATE PELLORA_ASSETS_DIR="/assets"
                                            PELLORA_GENERATED_ASSETS_DIR="/generated"
                                            PELLORA_WEB_DATA_DIR="/data")
set(PELLORA_WEB_JS ${CMAKE_SOURCE_DIR}/web/pellora.js)
target_link_options(pellora3 PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_pellora_web_pointer,_pellora_web_touch,_pellora_web_key,_pellora_web_gamepad,_pellora_web_query,_pellora_web_page_hidden,_pellora_web_full_screen,_pellora_web_share_done
  -lidbfs.js
  "SHELL:--pre-js ${PELLORA_WEB_JS}"
  # One option each: CMake would fold repeated flags into one.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PELLORA_WEB_GENERATED}/art@/generated/art"
  "SHELL:--preload-file ${PELLORA_WEB_SOUNDS}@/generated/sounds")
set_target_properties(pellora3 PROPERTIES SUFFIX ".js" LINK_DEPENDS "${PELLORA_WEB_JS};${PELLORA_WEB_PACKED_SOUNDS}")
add_dependencies(pellora3 pellora_web_sounds)

# The page around the program: copied beside it, with the build's version in the service
# worker's cache name so a new build replaces the old one's files.
foreach(file index.html manifest.webmanifest icon.svg icon-maskable.svg)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
string(TIMESTAMP PELLORA_WEB_BUILD_STAMP "%Y%m%d%H%M%S" UTC)
configure_file(${CMAKE_SOURCE_DIR}/web/sw.js.in ${CMAKE_BINARY_DIR}/sw.js @ONLY)
