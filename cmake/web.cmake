# The browser build: the same engine, game and app sources compiled with emscripten against
# the libraries scripts/web/build-deps.sh built into MERGELINE_WEB_PREFIX. Included by the
# top-level CMakeLists.txt when the toolchain is emscripten's.
set(MERGELINE_WEB_PREFIX "$ENV{HOME}/.cache/mergeline-web/prefix"
    CACHE PATH "Where scripts/web/build-deps.sh installed the browser libraries")
if(NOT EXISTS "${MERGELINE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${MERGELINE_WEB_PREFIX}: run scripts/web/build-deps.sh")
endif()

# Threads for the store's writer and the analytics; the game's errors are C++ exceptions, caught
# as on the desktop (the browser's own exception handling).
set(WEB_FLAGS -pthread -fwasm-exceptions)
add_compile_options(${WEB_FLAGS} -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                    -Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web_compat.h")
if(MERGELINE_WERROR)
  # clang sees an unused constant that GCC does not report (scenes/analytics_wiring.cpp's
  # kVersion): shown, not fatal, until that file is fixed.
  add_compile_options(-Werror)
endif()

set(WEB_INCLUDES
  ${CMAKE_SOURCE_DIR}
  ${MERGELINE_WEB_PREFIX}/include
  ${MERGELINE_WEB_PREFIX}/include/harfbuzz
  ${MERGELINE_WEB_PREFIX}/include/fribidi
  ${MERGELINE_WEB_PREFIX}/include/freetype2
  ${MERGELINE_WEB_PREFIX}/include/stb)
set(WEB_LIBS
  ${MERGELINE_WEB_PREFIX}/lib/libSDL2_ttf.a
  ${MERGELINE_WEB_PREFIX}/lib/libSDL2_mixer.a
  ${MERGELINE_WEB_PREFIX}/lib/libSDL2_image.a
  ${MERGELINE_WEB_PREFIX}/lib/libSDL2.a
  ${MERGELINE_WEB_PREFIX}/lib/libharfbuzz.a
  ${MERGELINE_WEB_PREFIX}/lib/libfreetype.a
  ${MERGELINE_WEB_PREFIX}/lib/libfribidi.a
  ${MERGELINE_WEB_PREFIX}/lib/libbox2d.a
  ${MERGELINE_WEB_PREFIX}/lib/libsqlite3.a)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# libcurl is the desktop's HTTP: the browser's fetch stands in its place.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/net/curl_http_client\\.cpp$")
# Dear ImGui is a desktop library here: the console's drawing is left out of the browser.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/debug/imgui_overlay\\.cpp$")
# No session D-Bus in a page: engine/platform/web_notification_center.cpp stands in.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/platform/notification_center\\.cpp$")
# Debian ships stb's PNG reader and writer compiled; here they are compiled with the engine.
file(WRITE ${CMAKE_BINARY_DIR}/stb_image_write.c
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n")
enable_language(C)
add_library(engine STATIC ${ENGINE_SOURCES} ${CMAKE_BINARY_DIR}/stb_image_write.c)
target_include_directories(engine PUBLIC ${WEB_INCLUDES})
target_compile_definitions(engine PRIVATE
  MERGELINE_DEFAULT_FONT="/fonts/DejaVuSans-Bold.ttf"
  MERGELINE_FALLBACK_FONT="/fonts/wqy-microhei.ttc")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp services/*.cpp scenes/*.cpp sdk/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)
target_compile_definitions(game PUBLIC MERGELINE_ASSET_DIR="/assets"
  MERGELINE_VERSION="${PROJECT_VERSION}")

file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(app STATIC ${APP_SOURCES})
target_link_libraries(app PUBLIC game)

add_executable(mergeline app/main.cpp)
set_property(TARGET mergeline APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library_mergeline.js)
set_target_properties(mergeline PROPERTIES SUFFIX ".js")
target_link_libraries(mergeline PRIVATE app ${WEB_LIBS})
# The page (web/index.html) mounts the data folder in IndexedDB before main runs and keeps
# Module.dump() and the back key; main returns to the page, which then drives the frames.
target_link_options(mergeline PRIVATE ${WEB_FLAGS}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sPTHREAD_POOL_SIZE=12 -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -sFETCH=1 "SHELL:-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8','addRunDependency','removeRunDependency']"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_mergeline.js"
  -lidbfs.js "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
