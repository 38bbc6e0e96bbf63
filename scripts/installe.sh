#!/usr/bin/env bash
# Installs every Debian package the project needs, and the pictogram icons.
# Idempotent: quiet when everything is already there.
set -euo pipefail

PAQUETS=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev qt6-webengine-dev
  qt6-translations-l10n qt6-image-formats-plugins libgl-dev
  libnova-dev libxlsxwriter-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth x11-apps fonts-dejavu-core
  python3 python3-openpyxl time locales
  dpkg-dev file desktop-file-utils shared-mime-info libglib2.0-bin
)

manquants=()
for p in "${PAQUETS[@]}"; do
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

# The tests run the programs under a French locale too: a French desktop writes
# numbers with a comma, which must never reach a file.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Génération de la locale fr_FR.UTF-8"
  $SUDO localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
