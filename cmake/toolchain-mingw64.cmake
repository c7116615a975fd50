# Cross-compiles for 64-bit Windows with Debian's mingw-w64.
#   cmake --preset win   (CMakePresets.json: build-win/)
# The -posix thread model: the default one lacks std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SARV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SARV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SARV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SARV_MINGW_TRIPLE}-windres)

# Libraries and packages come from the target's tree only; programs that run
# during the build come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${SARV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must never hand the host's libraries (cairo and the rest) to
# the cross compiler.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${SARV_MINGW_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One self-contained .exe: no libgcc, libstdc++ or winpthread DLLs to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
