#!/usr/bin/env bash
# A whole round of the real game on the city map under X, with real key
# events: Space starts it, the police turns during the countdown, the round
# runs to its victory screen, Space starts a second round, Escape leaves it
# and a close request ends the game with 0. Reads the game's log lines.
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
  echo "--- game stdout ---" >&2
  cat "$work/stdout.log" >&2
  echo "--- game stderr ---" >&2
  cat "$work/stderr.log" >&2
  exit 1
}

# Polls until the log holds the line the given number of times.
wait_for_line() {
  local log="$1" line="$2" times="$3" seconds="$4"
  for _ in $(seq $((seconds * 10))); do
    [ "$(grep -cF -- "$line" "$work/$log" || true)" -ge "$times" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "no \"$line\" (x$times) in $log after $seconds s"
}

wait_for_picture() {
  local picture="$1" difference=1
  convert "$picture" -resize '1024x768!' "$work/expected.png"
  for _ in $(seq 100); do
    import -window "$window" "$work/shot.png"
    difference="$(compare -metric RMSE "$work/shot.png" "$work/expected.png" null: 2>&1 |
      sed -E 's/.*\((.*)\).*/\1/' || true)"
    awk -v d="$difference" 'BEGIN { exit !(d < 0.08) }' && return 0
    sleep 0.1
  done
  fail "the window never showed $picture (difference $difference)"
}

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrelmoor$' | head -n 1)" ||
  fail "no window titled Kestrelmoor"
wait_for_picture ../assets/menu.png
xdotool windowfocus --sync "$window"

tap space
wait_for_line stderr.log "Load tilemap with size: 34, 30 and tile-size: 50, 50" 1 10
wait_for_line stderr.log "Load layer: Background with width: 34 and height: 30" 1 10
# The police starts heading up the west street; let go of Left in the
# countdown and it heads west into the border wall instead.
tap Left
wait_for_line stdout.log "Collision: Police vs. WallWest" 1 15
grep -qF "Collision: Police vs. WallNorth" "$work/stdout.log" && fail "the police did not turn"

# Leaving the round removes its three listeners, the first one last.
wait_for_line stderr.log "Removed m_listener with given m_id. 1" 1 70
if grep -qF "Collision: Police vs. Robber" "$work/stdout.log"; then
  wait_for_picture ../assets/police_victory.png
else
  wait_for_picture ../assets/robber_victory.png
fi

tap space
wait_for_line stderr.log "Load tilemap with size: 34, 30 and tile-size: 50, 50" 2 10
tap Escape
wait_for_line stderr.log "Removed m_listener with given m_id. 4" 1 10
wait_for_picture ../assets/menu.png

"$close_request" "$window" || fail "could not send the close request"
status=0
wait "$pid" || status=$?
trap 'rm -rf "$work"' EXIT
[ "$status" -eq 0 ] || fail "exit code $status"
echo "a round to its victory screen, a second round and a close request: ok"
