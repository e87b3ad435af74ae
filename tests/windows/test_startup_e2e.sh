#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: starts the built program on a virtual X server with the xcb platform, finds its
# main window by its caption, closes it, and expects the process to end with status 0 in time.
# Twice: once with the close a window manager's close button sends (WM_DELETE_WINDOW), once with
# the "Выход" item's shortcut Alt+F4. The first time it also checks what the first show on X has
# read: the window icon for the window manager, and no picture file. Then with a sample file
# given that does not exist: the window comes up and the import's error report over it.
#   test_startup_e2e.sh <pelor9> <close helper>
set -uo pipefail

readonly caption="Расчет параметров одномерной выборки"
readonly title="Пелор_9"
readonly timeout_s=20

for tool in Xvfb xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/test installs xvfb, xdotool and x11-utils)"
        exit 77
    fi
done
program=$1
close_helper=$2

fail() {
    echo "FAIL: $*"
    exit 1
}

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display 1024x768x24 || fail "no virtual X server"
trap 'kill "$virtual_display_pid" 2>/dev/null; wait "$virtual_display_pid" 2>/dev/null' EXIT

# Starts the program with the arguments given, waits for its main window and sets its id.
start() {
    QT_QPA_PLATFORM=xcb "$program" "$@" &
    pid=$!
    window=$(timeout "$timeout_s" xdotool search --sync --name "^${caption}\$" | head -n 1)
    [ -n "$window" ] || fail "no main window within ${timeout_s}s"
    local name
    name=$(xdotool getwindowname "$window")
    [ "$name" = "$caption" ] || fail "the main window's title is '$name'"
}

# Waits for the program to end; fails unless it ends in time with status 0.
expect_exit_0() {
    local how=$1
    for _ in $(seq $((timeout_s * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid"
        fail "still running ${timeout_s}s after $how"
    fi
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || fail "ended with status $status after $how"
    echo "ok: ended with status 0 after $how"
}

start
# The window manager gets the icon at the sizes X asks a scalable icon for, and the first show
# reads no picture file for it: the first image read loads every image format plugin (and the
# SVG icon engine), which would come before the first paint.
sizes=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$sizes" = "Icon (16 x 16) Icon (32 x 32) Icon (64 x 64) Icon (128 x 128) " ] ||
    fail "the window icon has the pictures '$sizes'"
sleep 0.5 # past the first paint
plugins=$(grep -oE 'plugins/(imageformats|iconengines)/[^ ]+' "/proc/$pid/maps" | sort -u)
[ -z "$plugins" ] || fail "the first show loaded $(echo $plugins)"
echo "ok: the window icon in four sizes, no picture plugin loaded"
"$close_helper" "$window" || fail "WM_DELETE_WINDOW could not be sent"
expect_exit_0 "closing the main window"

start
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+F4
expect_exit_0 "Alt+F4 (Выход)"

# Qt names an unmapped leader window after the application too: only a shown window counts.
start "$(mktemp -u)/нет такого файла.txt"
box=$(timeout "$timeout_s" xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)
[ -n "$box" ] || fail "no error report for a sample file that does not exist"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
"$close_helper" "$window" || fail "WM_DELETE_WINDOW could not be sent"
expect_exit_0 "the error report of a missing sample file, then closing the main window"
