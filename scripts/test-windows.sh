#!/usr/bin/env bash
# Cross-builds the plain C++ libraries (analysis, files, sources with the
# Win32 capture) and their tests for 64-bit Windows with MinGW-w64, and runs
# the tests under Wine on an Xvfb server of their own. The Qt window is not
# part of this build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
zintu_install_missing_from \
    cmake ninja-build g++-mingw-w64-x86-64-posix googletest libz-mingw-w64-dev \
    wine64 xvfb xauth

build=build/windows
wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver

started=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DZINTU_BUILD_WINDOW=OFF -DZINTU_BUILD_BENCHMARKS=OFF \
    -DZINTU_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# A Wine prefix inside the build, made once; Wine's own chatter is silenced.
export WINEPREFIX=$PWD/$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# An X server of our own: the table fixture opens a real window.
display=""
for candidate in $(seq 90 140); do
    if [ ! -e "/tmp/.X${candidate}-lock" ] && [ ! -e "/tmp/.X11-unix/X${candidate}" ]; then
        display=":$candidate"
        break
    fi
done
if [ -z "$display" ]; then
    echo "No free X display between :90 and :140" >&2
    exit 1
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
    "$wine_server" -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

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

status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" || status=1
echo "Windows tests under Wine: $((SECONDS - started)) s in all"
exit $status
