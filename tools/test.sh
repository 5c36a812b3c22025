#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests and runs the whole
# suite. Without a display the suite runs under Xvfb.
#   --sanitize   build with AddressSanitizer + UndefinedBehaviorSanitizer and
#                assertions on, in build-sanitize/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

build="$root/build"
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-sanitize"
  options=(-DCMAKE_BUILD_TYPE=Debug -DKESTRELMOOR_SANITIZE=ON -DKESTRELMOOR_BIN_DIR="$root/build-sanitize/bin")
fi

"$root/tools/install-deps.sh" test
cmake -S "$root" -B "$build" "${options[@]}" -DKESTRELMOOR_TESTS=ON
cmake --build "$build" -j "$(nproc)"

run=(ctest --test-dir "$build" --output-on-failure -j "$(nproc)")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
fi
exec "${run[@]}"
