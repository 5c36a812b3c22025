#!/usr/bin/env bash
# The real game under X: its window, the title picture, Space and Escape as
# real key events, and a window manager's close request ending it with 0.
# Run from bin/ with the game binary and the close-request tool as arguments.
set -euo pipefail
game="$1"
close_request="$2"

work="$(mktemp -d)"
"$game" >"$work/stdout.log" 2>"$work/stderr.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# Holds a key for a moment: a press and release that reach the game within
# one frame would never be seen as a press.
tap() {
  xdotool keydown "$1" sleep 0.2 keyup "$1"
}

fail() {
  echo "FAIL: $*" >&2
  echo "--- game stderr ---" >&2
  cat "$work/stderr.log" >&2
  exit 1
}

# Normalised RMSE (0 = same, 1 = opposite) of the window against a picture.
difference_to() {
  import -window "$window" "$work/shot.png"
  compare -metric RMSE "$work/shot.png" "$1" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/' || true
}

# Polls the window until its picture is (or is no longer) like the given one.
wait_for_picture() {
  local picture="$1" wanted="$2" difference
  for _ in $(seq 100); do
    difference="$(difference_to "$picture")"
    if [ "$wanted" = like ] && awk -v d="$difference" 'BEGIN { exit !(d < 0.08) }'; then return 0; fi
    if [ "$wanted" = unlike ] && awk -v d="$difference" 'BEGIN { exit !(d > 0.2) }'; then return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the window never became $wanted $picture (difference $difference)"
}

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrelmoor$' | head -n 1)" ||
  fail "no window titled Kestrelmoor"

[ "$(xdotool getwindowname "$window")" = "Kestrelmoor" ] || fail "wrong window title"
size="$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
[ "$size" = "1024x768" ] || fail "window is $size, not 1024x768"

# The title picture stretched over the window, as the title screen's view shows it.
convert ../assets/menu.png -resize '1024x768!' "$work/title.png"
wait_for_picture "$work/title.png" like

xdotool windowfocus --sync "$window"
tap space
wait_for_picture "$work/title.png" unlike

tap Escape
wait_for_picture "$work/title.png" like
kill -0 "$pid" 2>/dev/null || fail "Escape ended the game"

"$close_request" "$window" || fail "could not send the close request"
status=0
wait "$pid" || status=$?
trap 'rm -rf "$work"' EXIT
[ "$status" -eq 0 ] || fail "exit code $status"
echo "title screen, Space, Escape and close request: ok"
