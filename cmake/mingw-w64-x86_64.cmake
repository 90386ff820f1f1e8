# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, for std::thread), run under Wine:
#   cmake -S . -B build/windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DZINTU_BUILD_WINDOW=OFF
# scripts/test-windows.sh does this and runs the tests. The compilers, the
# search paths and the compiler options are those Qt for Windows is built
# with.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-qt.cmake)

# The programs carry the compiler's runtime (libstdc++, winpthread) inside,
# so they start without DLLs copied beside them; zlib likewise.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)

# CTest and the build start the programs through Wine. Debian keeps its
# loader out of the PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
