#!/usr/bin/env bash
# Checks the Windows installer as a player meets it, under Wine in a fresh
# prefix (build/wine-installer) on an Xvfb of its own:
#
#   tests/install/check_windows_installer.sh <zintu-<version>-setup.exe> <version>
#
# - a silent install (/S) puts the program, info.txt, the licence and the
#   uninstaller into %LOCALAPPDATA%\Programs\Zintu, the link "Zintu" into the
#   user's Start menu and the uninstall entry into HKCU;
# - the Start-menu link starts the installed program, whose window appears;
# - a silent uninstall removes the program's files, the link and the entry
#   but keeps the player's journal and settings in %APPDATA%\zintu;
# - a second install into the same folder, and a file of the player's own
#   put there: the uninstall removes only what it installed;
# - a third install, uninstalled through its pages with the box "Auch meine
#   gespeicherten Sitzungen und Einstellungen löschen" ticked: the data go.
#
# scripts/package-windows.sh --test makes the installer and runs this.
set -euo pipefail

if [ $# -ne 2 ] || [ ! -f "$1" ]; then
    echo "usage: $0 <setup.exe> <version>" >&2
    exit 2
fi
setup=$(realpath "$1")
version=$2
cd "$(dirname "$0")/../.."

wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver
for tool in "$wine_loader" Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (scripts/package-windows.sh --test installs it)" >&2
        exit 1
    fi
done
# The main window's title, as src/window/main_window.cpp sets it, as a
# pattern for xdotool.
window_title='^Morvane +Zintu / V\.'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintu'

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
ok() {
    echo "ok: $*"
}

# A fresh Wine prefix inside the build; Wine's own chatter is silenced, and
# neither Mono, Gecko nor the menu builder (which would copy the Start-menu
# link into the desktop's menus outside the prefix) is started.
export WINEPREFIX=$PWD/build/wine-installer
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"

# An X server of our own: the installed program opens its window.
source scripts/xvfb.sh
zintu_start_xvfb
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    "$wine_server" -k 2>/dev/null || true
    kill "$zintu_xvfb_pid" 2>/dev/null || true
    wait "$zintu_xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# Every Wine step has a time limit: a program that hangs (or a dialog that
# waits for a click) fails the check instead of the run.
in_wine() {
    local seconds=$1
    shift
    timeout "$seconds" "$wine_loader" "$@" </dev/null
}

started=$SECONDS
echo "Preparing a fresh Wine prefix in $WINEPREFIX"
in_wine 120 wineboot --init >/dev/null 2>&1 || true
"$wine_server" -w
# One Wine server for the whole run (see scripts/test-windows.sh).
"$wine_server" -p
in_wine 60 wineboot >/dev/null 2>&1 || true
# A crashing program ends instead of waiting behind Wine's crash dialog.
in_wine 30 reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
echo "Wine prefix ready in $((SECONDS - started)) s"

# A Windows folder of the user, as a path on this side.
unix_folder() {
    local windows
    windows=$(in_wine 30 cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    in_wine 30 winepath -u "$windows" 2>/dev/null | tr -d '\r'
}
local_app_data=$(unix_folder LOCALAPPDATA)
app_data=$(unix_folder APPDATA)
program_folder=${local_app_data%/}/Programs/Zintu
data_folder=${app_data%/}/zintu
start_menu_link="${app_data%/}/Microsoft/Windows/Start Menu/Programs/Zintu.lnk"
if [ ! -d "$local_app_data" ] || [ ! -d "$app_data" ]; then
    echo "The prefix has no %LOCALAPPDATA% or %APPDATA%: '$local_app_data', '$app_data'" >&2
    exit 1
fi

# The value of the uninstall entry's <name>, empty when it has none.
uninstall_value() {
    in_wine 30 reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 \{1,\}REG_[A-Z_]* \{1,\}//p"
}

# --- silent install ------------------------------------------------------------
started=$SECONDS
if in_wine 120 "$setup" /S; then
    ok "silent install in $((SECONDS - started)) s"
else
    fail "the silent install failed"
fi
installed=$(cd "$program_folder" 2>/dev/null && ls -A | LC_ALL=C sort | tr '\n' ' ') || true
if [ "$installed" = "LICENSE.txt info.txt uninstall.exe zintu.exe " ]; then
    ok "installed into %LOCALAPPDATA%\\Programs\\Zintu: $installed"
else
    fail "%LOCALAPPDATA%\\Programs\\Zintu holds '$installed'"
fi
[ -f "$start_menu_link" ] && ok "the Start menu holds Zintu.lnk" || fail "no Zintu.lnk in the Start menu"

windows_folder=$(in_wine 30 winepath -w "$program_folder" 2>/dev/null | tr -d '\r')
expected=(
    "DisplayName=Zintu"
    "DisplayVersion=$version"
    "DisplayIcon=$windows_folder\\zintu.exe,0"
    "UninstallString=\"$windows_folder\\uninstall.exe\""
    "QuietUninstallString=\"$windows_folder\\uninstall.exe\" /S"
    "InstallLocation=$windows_folder"
    "NoModify=0x1"
    "NoRepair=0x1"
)
for pair in "${expected[@]}"; do
    value=$(uninstall_value "${pair%%=*}")
    [ "$value" = "${pair#*=}" ] || fail "the uninstall entry's ${pair%%=*} is '$value', not '${pair#*=}'"
done
[ -n "$(uninstall_value Publisher)" ] || fail "the uninstall entry names no publisher"
size=$(uninstall_value EstimatedSize)
[ -n "$size" ] && [ $((size)) -gt 0 ] || fail "the uninstall entry's EstimatedSize is '$size'"
ok "uninstall entry $uninstall_key: $(uninstall_value DisplayName) $(uninstall_value DisplayVersion), $((size)) KiB"

# --- the program, started from the Start menu ---------------------------------
# Whether the process <pid> runs (a process that ended but was not yet
# reaped does not).
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}
# The first shown window whose title matches, within 30 s; empty when none.
# (xdotool's own --sync gives up at the first window that vanishes while it
# looks, and Wine opens and closes windows of its own as a program starts.)
wait_for_window() {
    local found=""
    for _ in $(seq 150); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$found" ] && break
        sleep 0.2
    done
    echo "$found"
}
# start returns at once; the program is found through its window.
in_wine 30 start /unix "$start_menu_link" >/dev/null 2>&1 || fail "start could not open the Start-menu link"
window=$(wait_for_window "$window_title")
if [ -z "$window" ]; then
    fail "the Start-menu link started no window titled $window_title"
    # Whatever did start must not hold the files the uninstaller removes.
    in_wine 30 taskkill /f /im zintu.exe >/dev/null 2>&1 || true
else
    ok "the Start-menu link starts the program; its window: $(xdotool getwindowname "$window")"
    program_pid=$(xdotool getwindowpid "$window" 2>/dev/null) || true
fi
# Asked to close, as Windows asks a program at log-off; the real program may
# ask before it ends. What has not ended in 10 s is ended by force, so that
# the uninstaller finds no running program.
in_wine 30 taskkill /im zintu.exe >/dev/null 2>&1 || true
if [ -n "$program_pid" ]; then
    for _ in $(seq 100); do
        running "$program_pid" || break
        sleep 0.1
    done
    if running "$program_pid"; then
        in_wine 30 taskkill /f /im zintu.exe >/dev/null 2>&1 || true
        for _ in $(seq 50); do
            running "$program_pid" || break
            sleep 0.1
        done
    fi
    running "$program_pid" && fail "the program did not end" || ok "the program ended"
    program_pid=
fi

# The player's data as a session leaves it.
mkdir -p "$data_folder"
printf 'zintu-journal 1\r\nspin 17\r\n' >"$data_folder/sitzung.journal"
printf '[window]\r\nplacement=@ByteArray()\r\n' >"$data_folder/zintu.ini"
data_before=$(cd "$data_folder" && md5sum sitzung.journal zintu.ini)

# --- silent uninstall ------------------------------------------------------------
# The uninstaller copies itself away and returns at once; the files go
# after. Removing the uninstall entry is its last step but one (the last
# removes the data when asked).
uninstall_and_wait() {
    local what=$1 started=$SECONDS
    if ! in_wine 60 "$program_folder/uninstall.exe" /S; then
        fail "$what: the uninstaller failed"
        return
    fi
    for _ in $(seq 60); do
        in_wine 30 reg query "$uninstall_key" >/dev/null 2>&1 || break
        sleep 0.5
    done
    ok "$what in $((SECONDS - started)) s"
}
uninstall_and_wait "silent uninstall"
[ ! -e "$program_folder" ] && ok "the program folder is gone" || fail "the program folder is left: $(ls -A "$program_folder" | tr '\n' ' ')"
[ ! -e "$start_menu_link" ] && ok "the Start-menu link is gone" || fail "the Start-menu link is left"
if in_wine 30 reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstall entry is left"
else
    ok "the uninstall entry is gone"
fi
if [ "$(cd "$data_folder" 2>/dev/null && md5sum sitzung.journal zintu.ini)" = "$data_before" ]; then
    ok "the journal and the settings in %APPDATA%\\zintu are kept"
else
    fail "the player's data did not survive: $(ls -A "$data_folder" 2>&1)"
fi

# --- a file of the player's own in the program folder ----------------------------
in_wine 120 "$setup" /S || fail "the second silent install failed"
[ -f "$program_folder/zintu.exe" ] || fail "the second install put no zintu.exe into the same folder"
printf 'meine Notizen\r\n' >"$program_folder/notizen.txt"
uninstall_and_wait "uninstall beside a file of the player's own"
left=$(cd "$program_folder" 2>/dev/null && ls -A | tr '\n' ' ') || true
if [ "$left" = "notizen.txt " ]; then
    ok "the uninstaller removes only what it installed and leaves notizen.txt"
else
    fail "beside the player's file, the program folder holds '$left'"
fi

# --- the player asks to delete the data too ---------------------------------------
# The uninstaller's pages, by keyboard: Alt+L ticks "Auch meine gespeicherten
# Sitzungen und Einstellungen löschen", Enter goes on ("Weiter",
# "Deinstallieren", at last "Beenden").
in_wine 120 "$setup" /S || fail "the third silent install failed"
in_wine 120 "$program_folder/uninstall.exe" >/dev/null 2>&1 &
uninstaller_pid=$!
uninstaller=$(wait_for_window '^Deinstallation von Zintu$')
if [ -z "$uninstaller" ]; then
    fail "the uninstaller showed no window"
else
    # Keys to a window of its own go in order; xdotool's complaint about the
    # focus on an X server without a window manager is silenced.
    xdotool key --window "$uninstaller" alt+l Return Return 2>/dev/null
    for _ in $(seq 60); do
        in_wine 30 reg query "$uninstall_key" >/dev/null 2>&1 || break
        sleep 0.5
    done
    # "Beenden" closes the uninstaller once it has finished.
    for _ in $(seq 20); do
        xdotool key --window "$uninstaller" Return 2>/dev/null || break
        sleep 0.5
    done
    [ ! -e "$program_folder/zintu.exe" ] || fail "the uninstaller's pages removed no program"
    if [ ! -e "$data_folder" ]; then
        ok "ticked on the uninstaller's page, the journal and the settings go too"
    else
        fail "ticked on the uninstaller's page, %APPDATA%\\zintu is left: $(ls -A "$data_folder" | tr '\n' ' ')"
    fi
fi
wait "$uninstaller_pid" 2>/dev/null || true

if [ "$failures" -ne 0 ]; then
    echo "$failures checks of the Windows installer failed" >&2
    exit 1
fi
echo "The Windows installer passed every check."
