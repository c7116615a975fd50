# Settings of the Windows build (cmake/toolchain-mingw64.cmake), included by
# the top-level CMakeLists before any target is defined.
enable_language(RC)
set(SARV_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
set(SARV_WITH_WX OFF CACHE BOOL "Build the real window backend and the program (wxWidgets/GTK 3)" FORCE)

if(CMAKE_CROSSCOMPILING)
  # nlohmann JSON is header-only: the host's headers serve the target too.
  set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/target-packages CACHE PATH
      "nlohmann JSON package for the target")

  # Test programs run under Wine in a prefix of this build folder; the
  # suite's first test prepares it (tests/windows).
  set(SARV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix for the tests")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh ${SARV_WINE_PREFIX})
endif()

# zlib linked in (libz.a), like the C++ runtime: no zlib1.dll to ship.
set(ZLIB_USE_STATIC_LIBS ON)
