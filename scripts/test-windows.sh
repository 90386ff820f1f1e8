#!/usr/bin/env bash
# Cross-builds the plain C++ libraries (analysis, files, sources with the
# Win32 capture) and their tests for 64-bit Windows with MinGW-w64, and runs
# the tests under Wine on an Xvfb server of their own (build/windows).
#
# With --with-window also the whole program: Qt for Windows is built once
# (scripts/build-qt-windows.sh, into $ZINTU_QT_WINDOWS or build/qt-windows;
# tens of minutes the first time, nothing when cached), then the program,
# its tools and every test in build/windows-full, the tests run under Wine
# (the window's on Qt's offscreen platform), and the installer is made and
# checked with the real zintu.exe (scripts/package-windows.sh --test).
set -euo pipefail
cd "$(dirname "$0")/.."

with_window=false
for argument in "$@"; do
    case "$argument" in
    --with-window) with_window=true ;;
    -h | --help)
        echo "usage: $0 [--with-window]"
        exit 0
        ;;
    *)
        echo "$0: unknown argument '$argument' (see --help)" >&2
        exit 2
        ;;
    esac
done

source scripts/install-deps.sh
packages=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest libz-mingw-w64-dev wine64 xvfb xauth)
if $with_window; then
    # The Liberation Sans files the program carries for a Windows without Arial.
    packages+=(fonts-liberation2)
fi
zintu_install_missing_from "${packages[@]}"

build=build/windows
full_build=build/windows-full
wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver

started=$SECONDS
phase_started=$SECONDS
phase_times=()
end_phase() {
    local seconds=$((SECONDS - phase_started))
    phase_times+=("$1: ${seconds} s")
    echo "== $1: ${seconds} s"
    phase_started=$SECONDS
}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DZINTU_BUILD_WINDOW=OFF -DZINTU_BUILD_BENCHMARKS=OFF \
    -DZINTU_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build "$build" --parallel "$(nproc)"
end_phase "plain libraries built"

# A Wine prefix inside the build, made once; Wine's own chatter is silenced.
# The whole program's build uses it too: its icon is drawn by a tool that
# runs under Wine.
export WINEPREFIX=$PWD/$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# An X server of our own: the table fixture opens a real window.
source scripts/xvfb.sh
zintu_start_xvfb
cleanup() {
    "$wine_server" -k 2>/dev/null || true
    kill "$zintu_xvfb_pid" 2>/dev/null || true
    wait "$zintu_xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ ! -e "$WINEPREFIX/system.reg" ]; then
    echo "Preparing the Wine prefix in $WINEPREFIX"
    "$wine_loader" wineboot --init >/dev/null 2>&1 || true
    "$wine_server" -w
fi

# One Wine server for the whole run, with Wine's own services started here:
# started on demand, the server exits a few seconds after its last program,
# and a test program that connects while it exits, or while another one
# starts it, fails with "Connection reset by peer" before it runs. The
# services are started outside CTest, which would otherwise wait for them as
# they hold a test's output open.
"$wine_server" -p
"$wine_loader" wineboot >/dev/null 2>&1 </dev/null || true
# A crashing test ends with its exit code instead of waiting in Wine's crash
# dialog.
"$wine_loader" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1 </dev/null || true
# The colour of an inactive title bar, which the program's frames and number
# tableau take from the system, as Windows 10 and 11 have it: Wine's own
# (classic grey) is the grey the tableau marks numbers with.
"$wine_loader" reg add 'HKCU\Control Panel\Colors' /v InactiveTitle /t REG_SZ /d "191 205 219" /f \
    >/dev/null 2>&1 </dev/null || true

end_phase "Wine prepared"

status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" || status=1
end_phase "plain libraries' tests under Wine"

if $with_window; then
    qt=${ZINTU_QT_WINDOWS:-$PWD/build/qt-windows}
    scripts/build-qt-windows.sh --prefix "$qt"
    end_phase "Qt for Windows"

    "$qt/bin/qt-cmake" -S . -B "$full_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
        -DZINTU_BUILD_BENCHMARKS=OFF -DZINTU_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
    cmake --build "$full_build" --parallel "$(nproc)"
    end_phase "whole program built"

    ctest --test-dir "$full_build" --output-on-failure --parallel "$(nproc)" || status=1
    end_phase "whole program's tests under Wine"

    scripts/package-windows.sh --program "$full_build" --test || status=1
    end_phase "installer made and checked"
fi

echo "Windows tests under Wine: $((SECONDS - started)) s in all"
printf '  %s\n' "${phase_times[@]}"
exit $status
