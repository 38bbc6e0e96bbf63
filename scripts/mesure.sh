#!/usr/bin/env bash
# Builds and runs every benchmark; each prints our figure next to its baseline.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installe.sh" --essais
"$racine/scripts/construit.sh" -DMETEO_BENCH=ON
build="${METEO_BUILD:-$racine/build}"
# Each program sets the French number format it needs itself.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Google Benchmark programs: every figure, then each next to its baseline with the ratio.
for programme in "$build"/bench/bench_* "$build/bench/affichage"; do
  [ -f "$programme" ] && [ -x "$programme" ] || continue
  echo "== $(basename "$programme")"
  json="$(mktemp)"
  "$programme" --benchmark_format=console --benchmark_out="$json" --benchmark_out_format=json 2>/dev/null
  python3 "$racine/bench/rapports.py" <"$json"
  rm -f "$json"
done
echo "== démarrage"
"$build/bench/demarrage"
echo "== orbivue_demarrage"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
"$build/bench/orbivue_demarrage" 2>/dev/null
