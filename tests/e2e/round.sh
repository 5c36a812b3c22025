#!/usr/bin/env bash
# A whole round of the real game on the city map under X, with real key
# events: Space starts it, the police turns during the countdown, the round
# runs to its victory screen, Space starts a second round, Escape leaves it
# and a close request ends the game with 0. Reads the game's log lines.
set -euo pipefail
source "$(dirname "$0")/common.sh"

wait_for_picture ../assets/menu.png like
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
  wait_for_picture ../assets/police_victory.png like
else
  wait_for_picture ../assets/robber_victory.png like
fi

tap space
wait_for_line stderr.log "Load tilemap with size: 34, 30 and tile-size: 50, 50" 2 10
tap Escape
wait_for_line stderr.log "Removed m_listener with given m_id. 4" 1 10
wait_for_picture ../assets/menu.png like

close_and_expect_success
echo "a round to its victory screen, a second round and a close request: ok"
