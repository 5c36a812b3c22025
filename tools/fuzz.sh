#!/usr/bin/env bash
# Builds the map reader's libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and fuzzes it for a bounded time.
#   tools/fuzz.sh [SECONDS] [LIBFUZZER OPTIONS...]     (default 60 seconds)
# Exits non-zero on any finding (crash, sanitizer report, leak, timeout, out of
# memory); the input that caused it is left in build-fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [SECONDS] [LIBFUZZER OPTIONS...]" >&2; exit 2 ;;
esac

"$root/tools/install-deps.sh" fuzz

build="$root/build-fuzz"
mkdir -p "$build/corpus" "$build/artifacts"
# Only sfml-system is linked: the reader uses sf::FileInputStream and sf::err.
clang++-14 -std=c++17 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -I"$root/src" \
  "$root/tests/fuzz/MapReaderFuzzer.cpp" -lsfml-system \
  -o "$build/map_reader_fuzzer"

# New inputs go to build-fuzz/corpus; the seeds in tests/fuzz/corpus stay as written.
# -max_len leaves room for nesting past the reader's depth limit of 256. Run from
# build-fuzz/, where -fork mode leaves its findings whatever -artifact_prefix says.
cd "$build"
exec "$build/map_reader_fuzzer" \
  -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/tests/fuzz/tmx.dict" -artifact_prefix="$build/artifacts/" \
  -print_final_stats=1 "$@" \
  "$build/corpus" "$root/tests/fuzz/corpus"
