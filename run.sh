#!/usr/bin/env bash
# Builds the program and starts its window. Without a display the window is
# started on a virtual X server, and a screenshot of it is saved.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
ZINTU_PACKAGES+=(imagemagick)
zintu_install_missing

cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal --parallel "$(nproc)" --target zintu

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/normal/zintu
fi

echo "No display found: starting the window on a virtual X server."
display=:$((100 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$program" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display build/normal/zintu &
program=$!
sleep 3
shot=$PWD/build/zintu-window.png
DISPLAY=$display import -window root "$shot"
echo "Screenshot of the window: $shot"
