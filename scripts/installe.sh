#!/usr/bin/env bash
# Installs the Debian packages the project needs, and the pictogram icons.
# Without argument: what building and running the programs needs.
# With --essais: also what the tests, the measures and the package check add.
# Idempotent: quiet when everything is already there.
set -euo pipefail

# Building and running Meteo, Orbivue and meteo-cli (under Xvfb when there is no screen).
PAQUETS=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev qt6-webengine-dev qt6-pdf-dev
  qt6-translations-l10n qt6-image-formats-plugins libgl-dev
  libnova-dev libxlsxwriter-dev zlib1g-dev
  xvfb xauth fonts-dejavu-core
)
# Tests (workbooks read back with openpyxl, PDF printouts with pdftotext, windows under a
# real window manager), measures (Google Benchmark, /usr/bin/time) and the Debian package check.
ESSAIS=(
  libbenchmark-dev openbox
  python3 python3-openpyxl time locales poppler-utils
  dpkg-dev file desktop-file-utils shared-mime-info libglib2.0-bin lintian appstream
)

voulus=("${PAQUETS[@]}")
[ "${1:-}" = "--essais" ] && voulus+=("${ESSAIS[@]}")

manquants=()
for p in "${voulus[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
command -v npm >/dev/null 2>&1 || manquants+=(nodejs npm)

if ((${#manquants[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installation des paquets : ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

# The tests run the programs under a French locale too (the package locales brings it): a French desktop writes
# numbers with a comma, which must never reach a file.
if [ "${1:-}" = "--essais" ] && ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Génération de la locale fr_FR.UTF-8"
  $SUDO localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
