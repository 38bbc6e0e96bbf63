#!/usr/bin/env bash
# Fetches the weather pictures (npm package @bybas/weather-icons, MIT) at a pinned
# version into the build tree: build/icones/ (or the folder given). Never committed.
# Quiet when they are already there. The tarball is checked against its known digest.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dest="${1:-${METEO_BUILD:-$racine/build}/icones}"
VERSION=2.0.0
EMPREINTE="sUcp8kbQZYoYgTpHkQ1vrxKVSHdc4SxzXLuluVZYa5u8Nqq/GhDYOtWrWLqgN/GhwsZ74dja8TlMvyTll4yl0Q=="

[ -f "$dest/.version-$VERSION" ] && exit 0

if ! command -v npm >/dev/null 2>&1; then
  echo "npm est introuvable : lancez d'abord scripts/installe.sh" >&2
  exit 1
fi
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
(cd "$travail" && npm pack --silent "@bybas/weather-icons@$VERSION" >/dev/null)
archive="$travail/bybas-weather-icons-$VERSION.tgz"
if [ "$(openssl dgst -sha512 -binary "$archive" | base64 -w0)" != "$EMPREINTE" ]; then
  echo "L'archive des pictogrammes n'a pas l'empreinte attendue : abandon." >&2
  exit 1
fi
tar -xzf "$archive" -C "$travail" package/LICENSE package/design/fill/export
mkdir -p "$dest"
cp "$travail"/package/design/fill/export/*.svg "$dest/"
cp "$travail/package/LICENSE" "$dest/LICENSE"
touch "$dest/.version-$VERSION"
echo "Pictogrammes @bybas/weather-icons $VERSION installés dans $dest"
