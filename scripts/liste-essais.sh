#!/usr/bin/env bash
# Prints every test class with its test functions and data rows (QTest's -datatags), in
# the order of ctest's list: two listings compared tell whether a change of the tests'
# packaging kept every assertion's table. The runs of a class under another locale or
# screen are the same class and are listed once.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${METEO_BUILD:-$racine/build}"
export QT_QPA_PLATFORM=offscreen
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
vus = set()
for essai in json.load(sys.stdin)["tests"]:
    commande = essai["command"]
    if tuple(commande) in vus:
        continue
    vus.add(tuple(commande))
    print(essai["name"] + "\t" + "\t".join(commande))
' | while IFS=$'\t' read -r nom commande; do
  read -r -a morceaux <<<"$commande"
  echo "## $nom"
  "${morceaux[@]}" -datatags 2>/dev/null
done
