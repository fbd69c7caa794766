# The browser build: Debian's emscripten, the libraries scripts/build-web-libs.sh
# made from Debian's source packages (RUNWAY_WEB_PREFIX), and the header-only
# libraries from Debian's own packages.
set(RUNWAY_WEB_PREFIX "$ENV{RUNWAY_WEB_PREFIX}" CACHE PATH "Prefix scripts/build-web-libs.sh printed")
if(NOT EXISTS "${RUNWAY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries at '${RUNWAY_WEB_PREFIX}': run scripts/build-web-libs.sh and pass "
                      "the folder it prints as RUNWAY_WEB_PREFIX (web/build.sh does both).")
endif()
set(P "${RUNWAY_WEB_PREFIX}")

# Only these folders of /usr/include: the rest is the desktop's C library.
set(stage "${CMAKE_BINARY_DIR}/header-only")
foreach(dir nlohmann fmt fast_float)
  if(NOT EXISTS "${stage}/${dir}")
    file(MAKE_DIRECTORY "${stage}")
    file(CREATE_LINK "/usr/include/${dir}" "${stage}/${dir}" SYMBOLIC)
  endif()
endforeach()

# The coroutine types come from std::experimental there (platform/core/coroutine.h), on purpose.
# Exceptions are the browser's own (WebAssembly's), not emulated in JS, which
# wraps every call that may throw in a call out to JS and back: a smaller and
# faster program (emscripten's -except system libraries are built for them).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_compile_definitions(RUNWAY_NO_THREADS FMT_HEADER_ONLY)
add_link_options(-fwasm-exceptions)

add_library(runway_thirdparty INTERFACE)
target_include_directories(runway_thirdparty SYSTEM INTERFACE "${P}/include" "${P}/include/SDL2" "${stage}")
# By path: emscripten's own -lSDL2_* flags would reach for its download ports.
target_link_libraries(runway_thirdparty INTERFACE
  "${P}/lib/libSDL2_mixer.a" "${P}/lib/libSDL2_ttf.a" "${P}/lib/libSDL2_image.a" "${P}/lib/libSDL2.a"
  "${P}/lib/libvorbisfile.a" "${P}/lib/libvorbis.a" "${P}/lib/libogg.a"
  "${P}/lib/libharfbuzz.a" "${P}/lib/libfreetype.a" "${P}/lib/libpng16.a" "${P}/lib/libz.a"
  "${P}/lib/libnettle.a")
# SDL's audio needs these JS helpers; kept in a file, as "$" does not survive the shell.
file(WRITE "${CMAKE_BINARY_DIR}/js-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(runway_thirdparty INTERFACE
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=64MB" "SHELL:-s TOTAL_STACK=5MB"
  "SHELL:-s FETCH=1" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/js-funcs.json")

# Unit tests run under node, on the real file system.
set(RUNWAY_WEB_NODE_TEST_LINK "SHELL:-s NODERAWFS=1" "SHELL:-s EXIT_RUNTIME=1")
set(RUNWAY_WEB_NODE_FLAGS "$ENV{RUNWAY_WEB_NODE_FLAGS}")
