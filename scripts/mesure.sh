#!/usr/bin/env bash
# Builds and runs every benchmark; each prints our figure next to its baseline.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installe.sh"
"$racine/scripts/construit.sh"
build="${METEO_BUILD:-$racine/build}"
export LC_ALL=fr_FR.UTF-8 QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for programme in "$build"/bench/bench_*; do
  echo "== $(basename "$programme")"
  "$programme" --benchmark_format=console 2>/dev/null
done
echo "== affichage"
"$build/bench/affichage" --benchmark_format=console 2>/dev/null
echo "== démarrage"
"$build/bench/demarrage"
echo "== orbivue_demarrage"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
"$build/bench/orbivue_demarrage" 2>/dev/null
