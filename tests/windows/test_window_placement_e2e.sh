#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end under a real window manager: starts the built program on a virtual X server with
# openbox, opens the About box from the menu and the results window after a compute, both by the
# keyboard, and measures each window's frame as the X server has it (the window manager's frame
# window that holds the program's window). The main window must be centred by its frame; the
# results window 646 x 443 with its frame and centred; the About box centred by its frame with a
# client area of 315 x 240.
#   test_window_placement_e2e.sh <pelor9>
set -uo pipefail

readonly main_caption="Расчет параметров одномерной выборки"
readonly about_caption="О программе"
readonly charts_caption="Панель отображения графиков"
readonly screen_w=1280 screen_h=800
readonly timeout_s=20

for tool in Xvfb xdotool xwininfo xprop openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/test installs xvfb, xdotool, x11-utils and openbox)"
        exit 77
    fi
done
program=$1

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "${screen_w}x${screen_h}x24" || fail "no virtual X server"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($! "$virtual_display_pid")
for _ in $(seq $((timeout_s * 10))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "openbox did not start within ${timeout_s}s"

# Sets $window to the window shown with the given caption.
find_window() {
    window=$(timeout "$timeout_s" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
    [ -n "$window" ] || fail "no window '$1' within ${timeout_s}s"
}

# "x y width height" of a window as xwininfo gives it.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                             /^ *Width:/ {w = $2} /^ *Height:/ {h = $2}
                             END {print x, y, w, h}'
}

# "x y width height" of the frame around a window: the window the manager reparented it into;
# nothing while the window has none.
frame_of() {
    local parent root
    parent=$(xwininfo -tree -id "$1" | awk '/Parent window id/ {print $4}')
    root=$(xwininfo -root | awk '/Window id/ {print $4}')
    if [ -n "$parent" ] && [ "$parent" != "$root" ]; then
        geometry_of "$parent"
    fi
}

# Waits until the frame of the window is centred on the screen (to a pixel) and, when a size is
# given, of that size; fails with the last measure otherwise.
expect_centred_frame() {
    local what=$1 window=$2 want_w=${3:-} want_h=${4:-}
    local x=0 y=0 w=0 h=0
    for _ in $(seq $((timeout_s * 10))); do
        read -r x y w h < <(frame_of "$window")
        [ -n "${h:-}" ] || { sleep 0.1; continue; }
        if [ $(((2 * x + w - screen_w) ** 2)) -le 1 ] && [ $(((2 * y + h - screen_h) ** 2)) -le 1 ] &&
            { [ -z "$want_w" ] || { [ "$w" -eq "$want_w" ] && [ "$h" -eq "$want_h" ]; }; }; then
            # Stays so: the window is not placed again a moment later.
            sleep 0.5
            [ "$(frame_of "$window")" = "$x $y $w $h" ] ||
                fail "$what moved from frame $x $y $w $h to $(frame_of "$window")"
            echo "ok: $what framed at $x,$y size ${w}x$h on ${screen_w}x$screen_h"
            return
        fi
        sleep 0.1
    done
    [ -n "${h:-}" ] || fail "$what has no frame of openbox"
    fail "$what framed at $x,$y size ${w}x$h on ${screen_w}x$screen_h:" \
        "not centred${want_w:+ or not ${want_w}x$want_h}"
}

QT_QPA_PLATFORM=xcb "$program" &
pids+=($!)
find_window "$main_caption"
main=$window
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
expect_centred_frame "the main window" "$main"

# "Справка" > "О программе..." by their mnemonics; the Latin keys stand where С and О are.
# The X server hands the keys over in order and the program handles them in order, so each
# key finds the state the one before it left (the menu open, the compute done): no pauses.
xdotool key --clearmodifiers alt+c
xdotool key --clearmodifiers j
find_window "$about_caption"
about=$window
expect_centred_frame "the About box" "$about"
read -r _ _ w h < <(geometry_of "$about")
[ "$w $h" = "315 240" ] || fail "the About box's client area is ${w}x$h"
xdotool key --clearmodifiers Return # its OK button, the default one

# Three values into the input grid, which has the focus at start-up, n = 3 in the control after
# it, "Вычислить" and "Дополнительно" by their mnemonics (Ч and Д on the keys x and l).
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
for value in 1 2 5; do
    xdotool type --delay 30 "$value"
    xdotool key --clearmodifiers Down
done
xdotool key --clearmodifiers Tab ctrl+a
xdotool type --delay 30 3
xdotool key --clearmodifiers Tab
xdotool key --clearmodifiers alt+x
xdotool key --clearmodifiers alt+l
find_window "$charts_caption"
results=$window
expect_centred_frame "the results window" "$results" 646 443
