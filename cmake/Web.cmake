# The browser build: the libraries come from the prefix that scripts/web-deps.sh builds
# (static, for emscripten), under the same target names the desktop build finds.
if(NOT SUDOKU_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DSUDOKU_WEB_PREFIX=<prefix of scripts/web-deps.sh>")
endif()
set(web_lib "${SUDOKU_WEB_PREFIX}/lib")
set(web_include "${SUDOKU_WEB_PREFIX}/include")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# By path: "-lSDL2_mixer" would make emcc ask for its own port.
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${web_lib}/libSDL2_ttf.a" "${web_lib}/libfreetype.a" "${web_lib}/libSDL2_image.a"
  "${web_lib}/libSDL2_mixer.a" "${web_lib}/libSDL2.a")
target_include_directories(PkgConfig::SDL2 INTERFACE "${web_include}/SDL2" "${web_include}")

add_library(OpenSSL::Crypto INTERFACE IMPORTED)
target_link_libraries(OpenSSL::Crypto INTERFACE "${web_lib}/libcrypto.a")
target_include_directories(OpenSSL::Crypto INTERFACE "${web_include}")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE "${web_lib}/libsqlite3.a")
target_include_directories(SQLite::SQLite3 INTERFACE "${web_include}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_include}")

find_package(Threads REQUIRED)

# Stand-ins for what the toolchain's C++ library lacks (see the headers).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-compat")
# Coroutines hand over to each other by tail calls (Chromium 112+, Firefox 121+, Safari 18.2+).
add_compile_options(-fcoroutines-ts -mtail-call)
add_link_options(-mtail-call)

# The page downloads the program: optimised for size, and across the libraries (they are
# bitcode, see scripts/web-deps.sh), which keeps only what the game calls.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
add_compile_options(-flto)
add_link_options(-flto -Oz)

# Exceptions are caught as on the desktop (a routine's failure is logged, not fatal), with
# WebAssembly's own exceptions: smaller and faster than emscripten's JavaScript ones, which
# leave every call that may throw to a JavaScript trampoline. (They also catch the JavaScript
# exception of a simulated endless main loop, hence App::Run's loop that returns.)
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The page's files, copied beside the program's.
set(SUDOKU_WEB_DIR "${CMAKE_SOURCE_DIR}/web")
