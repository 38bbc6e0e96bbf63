#!/usr/bin/env bash
# Configures and builds the project in build/ (or $METEO_BUILD).
# Arguments -D... go to CMake; other arguments name the targets to build (all by default).
#   scripts/construit.sh Meteo Orbivue meteo-cli   the programs only
#   scripts/construit.sh -DBUILD_TESTING=ON         everything, tests included
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${METEO_BUILD:-$racine/build}"
options=()
cibles=()
for argument in "$@"; do
  case "$argument" in
    -D*) options+=("$argument") ;;
    *) cibles+=(--target "$argument") ;;
  esac
done
"$racine/scripts/icones.sh" "$build/icones"
generateur=()
command -v ninja >/dev/null 2>&1 && [ ! -f "$build/Makefile" ] && generateur=(-G Ninja)
cmake -S "$racine" -B "$build" "${generateur[@]}" -DCMAKE_BUILD_TYPE="${METEO_TYPE:-Release}" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${cibles[@]}"
