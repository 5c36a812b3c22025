#!/usr/bin/env bash
# The real game under X: its window, the title picture, Space and Escape as
# real key events, and a window manager's close request ending it with 0.
set -euo pipefail
source "$(dirname "$0")/common.sh"

[ "$(xdotool getwindowname "$window")" = "Kestrelmoor" ] || fail "wrong window title"
size="$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
[ "$size" = "1024x768" ] || fail "window is $size, not 1024x768"

wait_for_picture ../assets/menu.png like
xdotool windowfocus --sync "$window"
tap space
wait_for_picture ../assets/menu.png unlike
tap Escape
wait_for_picture ../assets/menu.png like
alive

close_and_expect_success
echo "title screen, Space, Escape and close request: ok"
