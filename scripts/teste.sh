#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite; each step says its time.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${METEO_BUILD:-$racine/build}"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

durees=()
etape() {
  local nom="$1" debut=$SECONDS
  shift
  "$@"
  durees+=("$(printf '%-42s %3d min %02d s' "$nom" $(((SECONDS - debut) / 60)) $(((SECONDS - debut) % 60)))")
  echo "== $nom : $((SECONDS - debut)) s"
}

etape "Paquets" "$racine/scripts/installe.sh" --essais
etape "Construction (programmes et tests)" "$racine/scripts/construit.sh" -DBUILD_TESTING=ON
# Tests mostly wait for their windows and programs: two per core, as scripts/charge.sh checks.
etape "Suite de tests" ctest --test-dir "$build" --output-on-failure -j"$(($(nproc) * 2))"

# The core tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
etape "Construction sous sanitizers" env METEO_BUILD="$build-asan" \
  "$racine/scripts/construit.sh" -DBUILD_TESTING=ON -DMETEO_SANITISE=ON
etape "Tests du coeur sous sanitizers" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build-asan" --output-on-failure -j"$(nproc)"

# The Debian package, installed and tried as a user, where this machine allows it.
if [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; then
  etape "Paquet Debian" env METEO_BUILD="$build" "$racine/scripts/essai-paquet.sh"
else
  echo "Essai du paquet Debian non fait : il faut être root ou avoir sudo sans mot de passe."
fi

echo "Durées :"
printf '  %s\n' "${durees[@]}"
echo "  Total                                      $((SECONDS / 60)) min $(printf '%02d' $((SECONDS % 60))) s"
