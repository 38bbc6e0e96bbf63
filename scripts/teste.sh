#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installe.sh" --essais
"$racine/scripts/construit.sh" -DBUILD_TESTING=ON
build="${METEO_BUILD:-$racine/build}"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

# The core tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
METEO_BUILD="$build-asan" "$racine/scripts/construit.sh" -DBUILD_TESTING=ON -DMETEO_SANITISE=ON
(cd "$build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$(nproc)")

# The Debian package, installed and tried as a user, where this machine allows it.
if [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; then
  METEO_BUILD="$build" "$racine/scripts/essai-paquet.sh"
else
  echo "Essai du paquet Debian non fait : il faut être root ou avoir sudo sans mot de passe."
fi
