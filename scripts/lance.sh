#!/usr/bin/env bash
# Installs what is missing, builds, and starts Meteo on the sample record.
# Without a display, runs it under Xvfb and saves a screenshot of the window.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installe.sh"
"$racine/scripts/construit.sh" Meteo Orbivue meteo-cli
build="${METEO_BUILD:-$racine/build}"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exemple="$racine/samples/Rennes-2026.met"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/Meteo" "$exemple"
fi
capture="$build/capture-meteo.png"
rm -f "$capture"
# Meteo saves a picture of the screen a few seconds after start when METEO_CAPTURE names a file.
METEO_CAPTURE="$capture" xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/Meteo" "$exemple" || true
if [ -f "$capture" ]; then
  echo "Pas d'écran : Meteo a tourné sous Xvfb. Capture de l'écran : $capture"
else
  echo "Pas d'écran : Meteo a tourné sous Xvfb, mais aucune capture n'a été enregistrée." >&2
  exit 1
fi
