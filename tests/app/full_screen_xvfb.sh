#!/usr/bin/env bash
# The whole-screen trial on a real X server: Xvfb, started here on a display it picks itself, and
# the program with --fullscreen. E, the yellow and then the green over the whole screen, Space,
# the result counted from the presented frame; Escape back to the window. Every wait has a
# deadline generous enough for a loaded machine; no latency is asserted.
set -eu
program=$1
dir=$(mktemp -d)
# Runs under `set -e` too: a program that has already ended must not stop the cleanup before the
# X server is gone, or the server keeps the test's output open and the test never ends.
cleanup() {
    if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x400x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 600); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$dir/display")
# The keyboard library the toolkit reads the X server's keymap with copies names of a given
# length that carry no terminating NUL, as the X protocol sends them: legal, but the sanitizer's
# strict string checks count the bytes past them. Only that check is relaxed, only here.
ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}strict_string_checks=0" \
    HOME=$dir XDG_CONFIG_HOME=$dir QT_QPA_PLATFORM=xcb \
    "$program" --lang sr --fullscreen --database "$dir/results.sqlite" >"$dir/program.log" 2>&1 &
app=$!

# The colours of the screen's corners and middle, as the X server holds them.
colours() {
    xwd -root -silent | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
f = struct.unpack(">25I", d[:100])
w, h, line = f[4], f[5], f[12]
start = f[0] + f[19] * 12
def at(x, y):
    o = start + y * line + x * 4
    return "%02x%02x%02x" % (d[o + 2], d[o + 1], d[o])
print(" ".join(at(x, y) for x, y in [(1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2), (w // 2, h // 2 + h // 8)]))'
}
# Waits up to a minute for every point to have the colour `$1`; the middle may differ where `$2`
# is "*".
wait_for() {
    local middle=${2:-$1} seen=
    local deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        seen=$(colours 2>/dev/null || true)
        # shellcheck disable=SC2053
        [[ $seen == "$1 $1 $1 $1 "$middle ]] && return 0
        sleep 0.1
    done
    echo "waited for $1 everywhere, the screen shows: $seen" >&2
    cat "$dir/program.log" >&2
    return 1
}
for _ in $(seq 600); do xdotool search --name "Merenje brzine" >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --name "Merenje brzine" >/dev/null

xdotool key e
wait_for ffff00
wait_for 00ff00
xdotool key space
# The result on the whole screen, in the button face colour.
wait_for efefef
python3 - "$dir/results.sqlite" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT kind, onset, device FROM rows").fetchall()
assert rows == [("measured", "frame", "key")], rows
PY
xdotool key Escape
# The whole screen left: the bare root of a server without a window manager shows again around
# the window.
wait_for 000000 "*"
echo "full screen round trip: ok"
