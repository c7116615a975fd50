# Toolchain for the WebAssembly build: Debian's em++ and its CMake platform
# file, with node as the emulator that runs the test programs.
#
#   cmake --preset web   (CMakePresets.json: build-web/)
set(SARV_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Where Debian's emscripten package lives")
if(NOT EXISTS "${SARV_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten is not installed (Debian: emscripten; see scripts/deps.sh web)")
endif()
include("${SARV_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# The linker runs emscripten's JS optimizer under node, which finds its
# parser (acorn) only through NODE_PATH on Debian. Configure-time test links
# see the variable set here; build-time links get it through the launcher.
set(SARV_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Debian's node modules used by emscripten live")
set(ENV{NODE_PATH} "${SARV_NODE_PATH}")
set(CMAKE_C_LINKER_LAUNCHER env "NODE_PATH=${SARV_NODE_PATH}")
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=${SARV_NODE_PATH}")

# The generated loader picks fetch() when it sees one, and node's fetch
# cannot read a local .wasm file.
find_program(SARV_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SARV_NODE};--no-experimental-fetch" CACHE STRING "Runs the test programs" FORCE)
