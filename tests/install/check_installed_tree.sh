#!/usr/bin/env bash
# Checks the program as installed below a root folder with the prefix /usr,
# as the package installs it or `cmake --install` does into a scratch root:
#
#   tests/install/check_installed_tree.sh <root>
#
# - the install layout: the program, info.txt, desktop entry, icons,
#   metainfo and copyright file where a desktop looks for them;
# - the desktop entry and the metainfo as desktop-file-validate and
#   appstreamcli see them;
# - the installed program's command line, with no display to open;
# - the installed program on an Xvfb of its own: its window appears, "INFO"
#   hands the installed info.txt to the desktop (a stand-in xdg-open records
#   it), and "Beenden" ends it and leaves the window's placement in the
#   settings of a scratch home folder.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 <root>" >&2
    exit 2
fi
root=$(cd "$1" && pwd)
usr=$root/usr
id=org.example.zintu

for tool in desktop-file-validate appstreamcli Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
ok() {
    echo "ok: $*"
}

scratch=$(mktemp -d)
xvfb=
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# --- install layout ---------------------------------------------------------
for file in bin/zintu share/zintu/info.txt share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/doc/zintu/copyright; do
    [ -f "$usr/$file" ] || fail "usr/$file is missing"
done
[ -x "$usr/bin/zintu" ] || fail "usr/bin/zintu is not executable"
bin_files=$(ls -A "$usr/bin")
[ "$bin_files" = zintu ] || fail "usr/bin holds more than the program: $(echo $bin_files)"

# The width and height a PNG file gives in its header.
png_size() {
    local bytes
    bytes=($(od -An -tu1 -N24 "$1"))
    [ "${bytes[1]}-${bytes[2]}-${bytes[3]}" = "80-78-71" ] || return 1 # "PNG"
    echo "$((bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19]))x$((bytes[20] << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23]))"
}
icons=0
for folder in "$usr"/share/icons/hicolor/*x*; do
    size=${folder##*/}
    icon=$folder/apps/$id.png
    if [ ! -f "$icon" ]; then
        fail "icons/hicolor/$size holds no $id.png"
    elif [ "$(png_size "$icon" || echo "no PNG")" != "$size" ]; then
        fail "icons/hicolor/$size/apps/$id.png is $(png_size "$icon" || echo "no PNG file")"
    else
        icons=$((icons + 1))
    fi
done
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$usr/share/icons/hicolor/$size/apps/$id.png" ] || fail "no icon of $size"
done
ok "install layout ($icons icon sizes)"

# --- desktop entry and metainfo ----------------------------------------------
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
if report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ]; then
    ok "desktop-file-validate"
else
    fail "desktop-file-validate: $report"
fi
if report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1); then
    ok "appstreamcli validate --no-net --strict"
else
    fail "appstreamcli validate: $report"
fi
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = zintu ] || fail "the desktop entry starts '$(entry Exec)', not zintu"
[ "$(entry Icon)" = "$id" ] || fail "the desktop entry's icon is '$(entry Icon)', not $id"
[ "$(entry Categories)" = "Game;" ] || fail "the desktop entry's categories are '$(entry Categories)'"
[ -n "$(entry 'Name\[de\]')" ] && [ -n "$(entry 'Comment\[de\]')" ] || fail "the desktop entry has no German name or comment"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo names no desktop entry $id.desktop"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "the metainfo names no GPL-3.0-or-later"
grep -q "/usr/share/common-licenses/GPL-3" "$usr/share/doc/zintu/copyright" || fail "the copyright file does not point to the GPL"
ok "desktop entry, metainfo and copyright name the program, its icon and its licence"

# --- command line, without a display -----------------------------------------
# With no display to open, a program that started its window would fail.
run_without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$usr/bin/zintu" "$@" >"$scratch/out" 2>"$scratch/err"
}
released=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
if run_without_display --version && [ "$(head -n 1 "$scratch/out")" = "Zintu $released" ] && [ ! -s "$scratch/err" ]; then
    ok "zintu --version: $(head -n 1 "$scratch/out")"
else
    fail "zintu --version did not print 'Zintu $released' and end: $(cat "$scratch/out" "$scratch/err")"
fi
if run_without_display --help && grep -q '^Aufruf: zintu' "$scratch/out"; then
    ok "zintu --help"
else
    fail "zintu --help did not print the German help and end: $(cat "$scratch/out" "$scratch/err")"
fi
status=0
run_without_display --gibtsnicht || status=$?
if [ "$status" -eq 2 ] && grep -q 'Unbekannte Option' "$scratch/err" && [ ! -s "$scratch/out" ]; then
    ok "zintu --gibtsnicht: exit code 2, $(head -n 1 "$scratch/err")"
else
    fail "zintu --gibtsnicht ended with $status: $(cat "$scratch/out" "$scratch/err")"
fi

# --- the window on Xvfb ------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$scratch/display")

mkdir -p "$scratch/bin" "$scratch/home"
cat >"$scratch/bin/xdg-open" <<'STANDIN'
#!/bin/sh
# Stands in for the desktop's xdg-open: records what it was asked to open.
printf '%s\n' "$@" >>"$ZINTU_OPENED"
STANDIN
chmod +x "$scratch/bin/xdg-open"

# A home folder of its own: the program reads and writes no user's settings.
HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share \
    XDG_CACHE_HOME=$scratch/home/.cache XDG_RUNTIME_DIR= DBUS_SESSION_BUS_ADDRESS=disabled: \
    PATH=$scratch/bin:$PATH ZINTU_OPENED=$scratch/opened QT_QPA_PLATFORM=xcb \
    "$usr/bin/zintu" >"$scratch/program.log" 2>&1 &
program=$!

# Window-relative centres of buttons, in pixels of the layout.
info_button=(1144 40)
quit_button=(1048 200)

window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Zintu' | head -n 1) || true
if [ -z "$window" ]; then
    fail "the installed program showed no window: $(cat "$scratch/program.log")"
else
    ok "the installed program's window appears: $(xdotool getwindowname "$window")"
    # The desktop ties the window to its entry, and so to its name and icon.
    if xdotool search --classname "^zintu$" | grep -qx "$window" && xdotool search --class "^$(entry StartupWMClass)$" | grep -qx "$window"; then
        ok "the window's class is the desktop entry's StartupWMClass, $(entry StartupWMClass)"
    else
        fail "the window's class is not the desktop entry's StartupWMClass $(entry StartupWMClass)"
    fi
    xdotool mousemove --window "$window" "${info_button[@]}" click 1
    for _ in $(seq 100); do
        [ -s "$scratch/opened" ] && break
        sleep 0.1
    done
    opened=$(head -n 1 "$scratch/opened" 2>/dev/null || true)
    if [ "$opened" = "file://$usr/share/zintu/info.txt" ] && [ -f "${opened#file://}" ]; then
        ok "INFO opens the installed $opened"
    else
        fail "INFO asked to open '$opened', not file://$usr/share/zintu/info.txt"
    fi

    xdotool mousemove --window "$window" "${quit_button[@]}" click 1
    question=$(timeout 10 xdotool search --sync --onlyvisible --name '^ Beenden$' | head -n 1) || true
    if [ -z "$question" ]; then
        fail "Beenden asked no question"
    else
        xdotool windowfocus --sync "$question" key Return
        status=0
        for _ in $(seq 100); do
            kill -0 "$program" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$program" 2>/dev/null; then
            fail "the program did not end on Yes to the question"
        else
            wait "$program" || status=$?
            program=
            settings=$scratch/home/.config/zintu/zintu.ini
            if [ "$status" -eq 0 ] && grep -q '^placement=' "$settings" 2>/dev/null; then
                ok "Beenden ends the program, which keeps its window's placement in ~/.config/zintu/zintu.ini"
            else
                fail "the program ended with $status and kept $(cat "$settings" 2>/dev/null || echo 'no settings'): $(cat "$scratch/program.log")"
            fi
        fi
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures checks of the installed program failed" >&2
    exit 1
fi
echo "The installed program passed every check."
