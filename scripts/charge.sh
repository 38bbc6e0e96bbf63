#!/usr/bin/env bash
# Runs the test suite, or the tests of one label, four tests at a time beside two busy
# loops, three times over, and lists every test that failed at least once. A test a
# loaded machine can fail hides a race: it must wait for the event it needs, not for time.
# Time-outs are listed apart: a test that ran out of time under load failed nothing.
#   scripts/charge.sh                  the whole suite
#   scripts/charge.sh visionneuse-reelle   one label
# Needs the tests built (scripts/teste.sh, or scripts/construit.sh -DBUILD_TESTING=ON).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${METEO_BUILD:-$racine/build}"
etiquette="${1:-}"
tours="${METEO_TOURS:-3}"
if [ ! -f "$build/CTestTestfile.cmake" ] || [ ! -d "$build/tests" ]; then
  echo "Les tests ne sont pas construits dans $build : lancez ./scripts/teste.sh" >&2
  exit 2
fi
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

boucles=()
for _ in 1 2; do
  (while :; do :; done) &
  boucles+=($!)
done
trap 'kill "${boucles[@]}" 2>/dev/null || true' EXIT

selection=()
[ -n "$etiquette" ] && selection=(-L "$etiquette")
journal="$(mktemp -d)"
for tour in $(seq 1 "$tours"); do
  echo "Tour $tour sur $tours..."
  ctest --test-dir "$build" -j4 "${selection[@]}" --output-on-failure >"$journal/tour-$tour.txt" 2>&1 || true
  grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$journal/tour-$tour.txt" | grep -v ' Passed ' |
    sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*\*\*\*([A-Za-z]+).*/\1 \2/' >>"$journal/echecs.txt" || true
done

echecs="$(grep -v ' Timeout$' "$journal/echecs.txt" 2>/dev/null | awk '{print $1}' | sort | uniq -c || true)"
delais="$(grep ' Timeout$' "$journal/echecs.txt" 2>/dev/null | awk '{print $1}' | sort | uniq -c || true)"
if [ -n "$delais" ]; then
  echo "Délai dépassé (fois sur $tours) :"
  echo "$delais"
fi
if [ -n "$echecs" ]; then
  echo "Échecs sous charge (fois sur $tours) :"
  echo "$echecs"
  echo "Sorties des tours : $journal"
  exit 1
fi
echo "Aucun échec sur $tours tours."
rm -rf "$journal"
