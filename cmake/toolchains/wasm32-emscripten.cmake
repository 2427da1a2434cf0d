# WebAssembly through Debian's Emscripten, its tests run under node. There is no
# x87 format there, so the probe picks the software extended arithmetic.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exceptions as WebAssembly's own (Emscripten's default only aborts on a throw):
# an ErrorLanzil must reach its handler, and its message the page. No JavaScript
# in the way; the engines have them since Chrome 95, Firefox 100, Safari 15.2 and
# node 17. Set for compiling and linking alike, GoogleTest's own build included.
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")

# node 18 and later fetch the .wasm through their own fetch, which takes no file
# path: with it off, Emscripten's glue reads the file.
find_program(LANZIL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${LANZIL_NODE};--no-experimental-fetch" CACHE STRING
    "node, for the target's programs" FORCE)
