#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 600] [targets: met ini nombres csv]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
duree="${1:-600}"
shift || true
cibles=("$@")
((${#cibles[@]})) || cibles=(met ini nombres csv)
build="$racine/build-fuzz"
# clang and its libFuzzer runtime (Debian packages), installed when missing.
manquants=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if ((${#manquants[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installation des paquets : ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi
"$racine/scripts/icones.sh" "$build/icones"
CC=clang CXX=clang++ cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMETEO_FUZZ=ON >/dev/null
cmake --build "$build" --target "${cibles[@]/#/fuzz_}"
for cible in "${cibles[@]}"; do
  corpus="$build/corpus/$cible"
  mkdir -p "$corpus" "$build/trouvailles/$cible"
  echo "== fuzz_$cible ($duree s)"
  "$build/fuzz/fuzz_$cible" "$corpus" "$racine/fuzz/corpus/$cible" \
    -max_total_time="$duree" -rss_limit_mb=1024 -timeout=10 -max_len=65536 \
    -artifact_prefix="$build/trouvailles/$cible/" -print_final_stats=1 2>&1 | tail -4
done
