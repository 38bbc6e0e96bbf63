#!/usr/bin/env bash
# Fetches the weather pictures (npm package @bybas/weather-icons, MIT) at a pinned
# version into the build tree: build/icones/ (or the folder given). Never committed.
# Quiet when they are already there. The tarball is checked against its known digest.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dest="${1:-${METEO_BUILD:-$racine/build}/icones}"
VERSION=2.0.0
# SHA-512 of the tarball (the registry's integrity value, in hexadecimal).
EMPREINTE="b14729f246d0658a18813a47910d6faf129548775ce12c735cbba5b956586b9bbc36aabf1a10d83ad5ab58baa037f1a1c2c67be1d8daf1394cbf24e5978ca5d1"

[ -f "$dest/.version-$VERSION" ] && exit 0

if ! command -v npm >/dev/null 2>&1; then
  echo "npm est introuvable : lancez d'abord scripts/installe.sh" >&2
  exit 1
fi
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
(cd "$travail" && npm pack --silent "@bybas/weather-icons@$VERSION" >/dev/null)
archive="$travail/bybas-weather-icons-$VERSION.tgz"
if [ "$(sha512sum "$archive" | cut -d' ' -f1)" != "$EMPREINTE" ]; then
  echo "L'archive des pictogrammes n'a pas l'empreinte attendue : abandon." >&2
  exit 1
fi
tar -xzf "$archive" -C "$travail" package/LICENSE package/design/fill/export
mkdir -p "$dest"
cp "$travail"/package/design/fill/export/*.svg "$dest/"
cp "$travail/package/LICENSE" "$dest/LICENSE"
touch "$dest/.version-$VERSION"
echo "Pictogrammes @bybas/weather-icons $VERSION installés dans $dest"
