#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine and checks it as a user
# would: a .met file is recognised and opens Meteo by its association, and the
# programs keep their settings in the user's folder (the program folder is not
# writable by a user). Needs root or sudo; creates the user "observateur".
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${METEO_BUILD:-$racine/build}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

(cd "$build" && cpack -G DEB >/dev/null 2>&1) || { echo "ÉCHEC : cpack" >&2; exit 1; }
paquet="$(ls "$build"/nimbolet-meteo_*_amd64.deb | head -1)"
echo "Paquet : $paquet"
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# Debian's conventions: lintian without error nor warning (overrides carry their reason),
# valid AppStream metainfo, one main category in the desktop entry.
lintian --fail-on error,warning --display-info "$paquet" 2>/dev/null ||
  echec "lintian signale des erreurs ou des avertissements"
controle="$(mktemp -d)"
dpkg-deb -x "$paquet" "$controle"
appstreamcli validate --no-net "$controle"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  echec "métadonnées AppStream invalides"
desktop-file-validate "$controle"/usr/share/applications/nimbolet-meteo.desktop ||
  echec "entrée de menu invalide"
rm -rf "$controle"
echo "lintian, appstreamcli et desktop-file-validate : rien à signaler"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$paquet" >/dev/null 2>&1

utilisateur=observateur
id "$utilisateur" >/dev/null 2>&1 || $SUDO useradd -m "$utilisateur"
maison="$(getent passwd "$utilisateur" | cut -d: -f6)"
travail="$(mktemp -d)"
chmod 777 "$travail"  # the user writes the capture there
trap 'rm -rf "$travail"; [ -n "${serveur:-}" ] && kill "$serveur" 2>/dev/null || true' EXIT
comme() {
  $SUDO runuser -u "$utilisateur" -- env -i HOME="$maison" PATH=/usr/bin:/bin LANG=fr_FR.UTF-8 \
    LC_ALL=fr_FR.UTF-8 QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox "$@"
}

# The manual pages and the completion, as a user finds them in any language.
for langue in C fr_FR.UTF-8; do
  for page in meteo-cli nimbolet-meteo; do
    comme env LANG="$langue" LC_ALL="$langue" man -w "$page" >/dev/null 2>&1 ||
      echec "man $page introuvable ($langue)"
  done
done
comme env MANWIDTH=80 man meteo-cli 2>/dev/null | grep -q "CODES DE SORTIE" || echec "man meteo-cli illisible"
complete_meteo() {
  comme bash -c 'source /usr/share/bash-completion/completions/meteo-cli
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _meteo_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$@"
}
complete_meteo meteo-cli imp | grep -qx importe || echec "complétion des commandes"
complete_meteo meteo-cli importe F.met --rem | grep -qx -- --remplacer || echec "complétion des options"
complete_meteo meteo-cli importe F.met --unites m | grep -qx metrique || echec "complétion des valeurs"
complete_meteo meteo-cli imprime F.met --mens | grep -qx -- --mensuel || echec "complétion de imprime --mensuel"
comme env MANWIDTH=80 man meteo-cli 2>/dev/null | grep -q -- "--mensuel" || echec "man meteo-cli sans --mensuel"
comme meteo-cli --version | grep -q "^meteo-cli (Le Nimbolet météo) " || echec "meteo-cli --version"
comme nimbolet-meteo --help | grep -q "^Usage : nimbolet-meteo" || echec "nimbolet-meteo --help"
echo "Pages de manuel, complétion et --help trouvées"

$SUDO rm -rf "$maison/.config/nimbolet"
$SUDO install -o "$utilisateur" -m 644 /usr/share/nimbolet/exemples/Rennes-2026.met "$maison/Rennes-2026.met"

# The file type and the program that opens it.
type="$(comme gio info -a standard::content-type "$maison/Rennes-2026.met" | sed -n 's/.*content-type: //p')"
[ "$type" = "application/x-nimbolet-releve" ] || echec "type du fichier .met : '$type'"
associations="$(comme env LANG=C LC_ALL=C gio mime application/x-nimbolet-releve)"
grep -q "Default application.*nimbolet-meteo.desktop" <<<"$associations" ||
  echec "Meteo n'est pas le programme par défaut des relevés"
echo "Type reconnu : $type, ouvert par nimbolet-meteo.desktop"

# A double click: the desktop opens the file with its default program.
capture="$travail/capture.png"
comme env METEO_CAPTURE="$capture" xvfb-run -a -s "-screen 0 1280x800x24" \
  sh -c "cd '$maison' && gio open Rennes-2026.met &&
         for i in \$(seq 60); do [ -s '$capture' ] && break; sleep 0.5; done; sleep 1" >/dev/null 2>&1 || true
[ -s "$capture" ] || echec "Meteo ne s'est pas ouvert sur le relevé"
echo "Meteo ouvert par l'association, capture : $(stat -c %s "$capture") octets"

# Settings: the viewer reads the address from the user's settings file.
port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$travail" >"$travail/serveur.log" 2>&1 &
serveur=$!
sleep 1
$SUDO install -d -o "$utilisateur" "$maison/.config/nimbolet"
printf '[Internet]\r\nRequest=127.0.0.1:%s/essai-reglages\r\n' "$port" >"$travail/Meteo.ini"
$SUDO install -o "$utilisateur" -m 644 "$travail/Meteo.ini" "$maison/.config/nimbolet/Meteo.ini"
comme timeout 25 xvfb-run -a /usr/lib/nimbolet/Orbivue >/dev/null 2>&1 &
visionneuse=$!
for _ in $(seq 1 40); do
  grep -q "essai-reglages" "$travail/serveur.log" && break
  sleep 0.5
done
kill "$visionneuse" 2>/dev/null || true
wait "$visionneuse" || true
grep -q "essai-reglages" "$travail/serveur.log" ||
  echec "Orbivue n'a pas lu l'adresse dans ~/.config/nimbolet/Meteo.ini"
[ ! -e /usr/lib/nimbolet/Meteo.ini ] || echec "un Meteo.ini a été créé dans le dossier des programmes"
echo "Réglages lus dans $maison/.config/nimbolet/Meteo.ini"
echo "Paquet vérifié."
