#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 600]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
duree="${1:-600}"
build="$racine/build-fuzz"
"$racine/scripts/icones.sh" "$build/icones"
CC=clang CXX=clang++ cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETEO_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_met fuzz_ini fuzz_nombres
for cible in met ini nombres; do
  corpus="$build/corpus/$cible"
  mkdir -p "$corpus" "$build/trouvailles/$cible"
  echo "== fuzz_$cible ($duree s)"
  "$build/fuzz/fuzz_$cible" "$corpus" "$racine/fuzz/corpus/$cible" \
    -max_total_time="$duree" -rss_limit_mb=1024 -timeout=10 -max_len=65536 \
    -artifact_prefix="$build/trouvailles/$cible/" -print_final_stats=1 2>&1 | tail -4
done
