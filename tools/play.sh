#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from bin/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# The game opens an X11 window (under Wayland, through XWayland's DISPLAY).
if [ -z "${DISPLAY:-}" ]; then
  echo "Kestrelmoor needs a graphical session: DISPLAY is not set" >&2
  exit 1
fi

"$root/tools/install-deps.sh" play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKESTRELMOOR_TESTS=OFF
cmake --build "$root/build" --target kestrelmoor -j "$(nproc)"
cd "$root/bin"
exec ./kestrelmoor
