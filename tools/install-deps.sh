#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose: play, test, fuzz
# or art (the asset generator in tools/artgen/).
set -euo pipefail

play=(build-essential cmake libsfml-dev libbox2d-dev librapidxml-dev)
test=("${play[@]}" googletest libgtest-dev xvfb xauth xdotool x11-utils imagemagick libx11-dev)
# llvm-14 brings llvm-symbolizer, which names file and line in a finding's stack.
fuzz=("${play[@]}" clang-14 libclang-rt-14-dev llvm-14)
art=(python3 python3-pil fonts-dejavu-core fonts-liberation)

case "${1:-play}" in
  play) wanted=("${play[@]}") ;;
  test) wanted=("${test[@]}") ;;
  fuzz) wanted=("${fuzz[@]}") ;;
  art) wanted=("${art[@]}") ;;
  *) echo "usage: $0 [play|test|fuzz|art]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
