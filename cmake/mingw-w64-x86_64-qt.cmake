# Toolchain for building Qt itself for 64-bit Windows with Debian's
# MinGW-w64 (the posix thread model); scripts/build-qt-windows.sh uses it.
# Unlike cmake/mingw-w64-x86_64.cmake it links nothing statically by force
# and runs nothing under Wine: Qt's own tools come from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No interprocedural register allocation: with it GCC lets a caller keep
# values in registers that its own copy of an inline or template callee
# leaves alone, but in a static link the linker keeps one copy of each such
# function from any of the objects, Qt's or the program's, compiled with
# other options. A caller in Qt then lost a register to the program's copy
# of std::mt19937's refill (QTemporaryDir crashed at start). Without the
# option every call keeps to the calling convention, whichever copy it meets.
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra")
