# Shared by the end-to-end scenarios: starts the real game under X and gives
# the steps they are made of. Source it from bin/ with the game binary and the
# close-request tool as the script's two arguments.
game="$1"
close_request="$2"

work="$(mktemp -d)"
"$game" >"$work/stdout.log" 2>"$work/stderr.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- game stdout ---" >&2
  cat "$work/stdout.log" >&2
  echo "--- game stderr ---" >&2
  cat "$work/stderr.log" >&2
  exit 1
}

alive() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended early"
}

# Holds a key for a moment: a press and release that reach the game within
# one frame would never be seen as a press.
tap() {
  xdotool keydown "$1" sleep 0.2 keyup "$1"
}

# Polls until the log holds the line the given number of times.
wait_for_line() {
  local log="$1" line="$2" times="$3" seconds="$4"
  for _ in $(seq $((seconds * 10))); do
    [ "$(grep -cF -- "$line" "$work/$log" || true)" -ge "$times" ] && return 0
    alive
    sleep 0.1
  done
  fail "no \"$line\" (x$times) in $log after $seconds s"
}

# Polls until the window shows (like) or no longer shows (unlike) a picture
# stretched over it, as the screens' views show theirs. The difference is
# ImageMagick's normalised RMSE: 0 for the same picture, 1 for its opposite.
wait_for_picture() {
  local picture="$1" wanted="$2" difference=1
  convert "$picture" -resize '1024x768!' "$work/expected.png"
  for _ in $(seq 100); do
    import -window "$window" "$work/shot.png"
    difference="$(compare -metric RMSE "$work/shot.png" "$work/expected.png" null: 2>&1 |
      sed -E 's/.*\((.*)\).*/\1/' || true)"
    if [ "$wanted" = like ] && awk -v d="$difference" 'BEGIN { exit !(d < 0.08) }'; then return 0; fi
    if [ "$wanted" = unlike ] && awk -v d="$difference" 'BEGIN { exit !(d > 0.2) }'; then return 0; fi
    alive
    sleep 0.1
  done
  fail "the window never became $wanted $picture (difference $difference)"
}

# Sends the close request and expects the game to end with 0.
close_and_expect_success() {
  "$close_request" "$window" || fail "could not send the close request"
  local status=0
  wait "$pid" || status=$?
  trap 'rm -rf "$work"' EXIT
  [ "$status" -eq 0 ] || fail "exit code $status"
}

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrelmoor$' | head -n 1)" ||
  fail "no window titled Kestrelmoor"
