#!/usr/bin/env bash
# Configures and builds the project in build/ (or $METEO_BUILD).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${METEO_BUILD:-$racine/build}"
"$racine/scripts/icones.sh" "$build/icones"
generateur=()
command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ] && generateur=(-G Ninja)
cmake -S "$racine" -B "$build" "${generateur[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
