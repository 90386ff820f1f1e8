#!/usr/bin/env bash
# Sourced: zintu_start_xvfb starts an Xvfb server on a display it picks
# itself, waits until it takes connections, exports DISPLAY and leaves the
# server's process id in zintu_xvfb_pid. The caller stops it.
zintu_start_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    zintu_xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        rm -f "$display_file"
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=:$(cat "$display_file")
    rm -f "$display_file"
}
