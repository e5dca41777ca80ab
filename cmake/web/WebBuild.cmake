# The web build: the whole app compiled to WebAssembly with emscripten (scripts/web), on the
# C libraries that scripts/web built from Debian's sources into JOY_WEB_PREFIX. Everything
# above the platform layer is the same code as on the desktop; the platform is the browser's
# backend (src/engine/platform/web). The result is a site folder (JOY_WEB_SITE): the page,
# the module, its data bundle, the manifest and the service worker.
set(JOY_WEB_PREFIX "" CACHE PATH "Where the web build's C libraries were installed")
set(JOY_WEB_DATA "" CACHE PATH "The data folder to pack (built by the desktop build's tools)")
set(JOY_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the site is assembled")
if(NOT EXISTS "${JOY_WEB_PREFIX}/lib/libspng.a")
  message(FATAL_ERROR "JOY_WEB_PREFIX must name the libraries scripts/web builds")
endif()

# Threads are web workers: every object shares the module's memory (-pthread), and the
# page is served cross-origin isolated (see tests/web/serve.mjs and the service worker).
set(web_flags -pthread -fexceptions)
add_compile_options(${web_flags} -Wno-deprecated-experimental-coroutine)
# The standard's <coroutine> over emscripten's experimental one.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)

function(joy_web_library name lib)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${JOY_WEB_PREFIX}/lib/${lib}
    INTERFACE_INCLUDE_DIRECTORIES "${JOY_WEB_PREFIX}/include;${ARGN}")
endfunction()
joy_web_library(web_zlib libz.a)
add_library(ZLIB::ZLIB ALIAS web_zlib)
joy_web_library(PkgConfig::SPNG libspng.a)
set_property(TARGET PkgConfig::SPNG PROPERTY INTERFACE_LINK_LIBRARIES web_zlib)
joy_web_library(Freetype::Freetype libfreetype.a ${JOY_WEB_PREFIX}/include/freetype2)
joy_web_library(box2d::box2d libbox2d.a)
joy_web_library(web_ogg libogg.a)
joy_web_library(web_vorbis libvorbis.a)
set_property(TARGET web_vorbis PROPERTY INTERFACE_LINK_LIBRARIES web_ogg)
joy_web_library(PkgConfig::VORBISFILE libvorbisfile.a)
set_property(TARGET PkgConfig::VORBISFILE PROPERTY INTERFACE_LINK_LIBRARIES web_vorbis)
joy_web_library(web_webp libwebp.a)
joy_web_library(web_webpmux libwebpmux.a)
joy_web_library(web_webpdemux libwebpdemux.a)
add_library(PkgConfig::WEBP INTERFACE IMPORTED GLOBAL)
set_property(TARGET PkgConfig::WEBP PROPERTY INTERFACE_LINK_LIBRARIES
  web_webpmux web_webpdemux web_webp)
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${JOY_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${JOY_WEB_PREFIX}/include)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

include(cmake/JoyLayers.cmake)
add_subdirectory(src)

set(web_dir ${CMAKE_SOURCE_DIR}/src/engine/platform/web)
set(app_web_dir ${CMAKE_SOURCE_DIR}/src/app/web)
target_link_options(joyburrow PRIVATE ${web_flags}
  # Four workers wait from the start: the two writers and the picture loaders.
  -sPTHREAD_POOL_SIZE=6
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648
  -sTOTAL_STACK=8388608
  -sENVIRONMENT=web,worker
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall
  --js-library ${web_dir}/web_platform.js
  # The data folder, packed beside the module and mounted read-only at /data.
  --preload-file ${JOY_WEB_DATA}@/data
  -Wno-pthreads-mem-growth)
set_property(TARGET joyburrow APPEND PROPERTY LINK_DEPENDS ${web_dir}/web_platform.js)
set_target_properties(joyburrow PROPERTIES SUFFIX .js)

# The site: the page, the module and its data, the manifest, the icons, the service worker
# (with the list of every file it keeps for offline starts and a version from their sums).
file(GLOB app_web_files CONFIGURE_DEPENDS ${app_web_dir}/*)
add_custom_target(joy_web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${JOY_WEB_SITE} -DBUILD=$<TARGET_FILE_DIR:joyburrow>
    -DPAGE=${app_web_dir} -DENGINE=${web_dir} -DDATA=${JOY_WEB_DATA} -P ${CMAKE_SOURCE_DIR}/cmake/web/AssembleSite.cmake
  DEPENDS joyburrow ${app_web_files} ${web_dir}/joyburrow-storage.js ${web_dir}/joyburrow-audio.js
    ${CMAKE_SOURCE_DIR}/cmake/web/AssembleSite.cmake
  VERBATIM)
