#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from bin/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/tools/install-deps.sh" play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKESTRELMOOR_TESTS=OFF
cmake --build "$root/build" --target kestrelmoor -j "$(nproc)"
cd "$root/bin"
exec ./kestrelmoor
