#include "ini/NomFichier.h"

#include <dirent.h>

#include <QFile>
#include <QStringList>
#include <cerrno>

namespace {

// Length of the UTF-8 character at `i`, or 0 when the bytes there are not one.
qsizetype LongueurCaractere(QByteArrayView octets, qsizetype i) {
  const uchar premier = uchar(octets[i]);
  if (premier < 0x80) return 1;
  qsizetype longueur = 0;
  char32_t valeur = 0, minimum = 0;
  if ((premier & 0xE0) == 0xC0) {
    longueur = 2, valeur = premier & 0x1F, minimum = 0x80;
  } else if ((premier & 0xF0) == 0xE0) {
    longueur = 3, valeur = premier & 0x0F, minimum = 0x800;
  } else if ((premier & 0xF8) == 0xF0) {
    longueur = 4, valeur = premier & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + longueur > octets.size()) return 0;
  for (qsizetype k = 1; k < longueur; ++k) {
    const uchar suite = uchar(octets[i + k]);
    if ((suite & 0xC0) != 0x80) return 0;
    valeur = (valeur << 6) | (suite & 0x3F);
  }
  if (valeur < minimum || valeur > 0x10FFFF || (valeur >= 0xD800 && valeur <= 0xDFFF)) return 0;
  return longueur;
}

enum class EntreeTrouvee { Aucune, Illisible, DossierFerme };

// Looks in `dossier` for an entry whose bytes are not UTF-8 and that Qt would
// decode as `nom`; its bytes go to `octets`.
EntreeTrouvee EntreeIllisible(const QString& dossier, const QString& nom, QByteArray* octets) {
  DIR* d = ::opendir(QFile::encodeName(dossier).constData());
  // An absent folder holds nothing to be mistaken for; a folder that cannot be
  // listed may.
  if (!d)
    return errno == ENOENT || errno == ENOTDIR ? EntreeTrouvee::Aucune
                                               : EntreeTrouvee::DossierFerme;
  EntreeTrouvee trouvee = EntreeTrouvee::Aucune;
  while (const dirent* e = ::readdir(d)) {
    const QByteArrayView brut(e->d_name);
    if (EstUtf8(brut) || QFile::decodeName(e->d_name) != nom) continue;
    *octets = brut.toByteArray();
    trouvee = EntreeTrouvee::Illisible;
    break;
  }
  ::closedir(d);
  return trouvee;
}

}  // namespace

bool EstUtf8(QByteArrayView octets) {
  for (qsizetype i = 0; i < octets.size();) {
    const qsizetype longueur = LongueurCaractere(octets, i);
    if (longueur == 0) return false;
    i += longueur;
  }
  return true;
}

QString OctetsLisibles(QByteArrayView octets) {
  QString texte;
  for (qsizetype i = 0; i < octets.size();) {
    const qsizetype longueur = LongueurCaractere(octets, i);
    const uchar premier = uchar(octets[i]);
    if (longueur == 0 || (longueur == 1 && (premier < 0x20 || premier == 0x7F))) {
      texte += QStringLiteral("\\x%1").arg(premier, 2, 16, QLatin1Char('0'));
      ++i;
      continue;
    }
    if (premier == '\\')
      texte += QStringLiteral("\\\\");
    else
      texte += QString::fromUtf8(octets.sliced(i, longueur));
    i += longueur;
  }
  return texte;
}

QString MessageNomIllisible(QByteArrayView octets) {
  return QStringLiteral("Nom de fichier illisible (octets : %1) : il n'est pas en UTF-8.")
      .arg(OctetsLisibles(octets));
}

QString RefusNomOctets(QByteArrayView octets) {
  return EstUtf8(octets) ? QString() : MessageNomIllisible(octets);
}

QString RefusNomDecode(const QString& chemin) {
  if (!chemin.contains(QChar::ReplacementCharacter)) return {};
  // Part by part, each looked for in the folder written before it, as given:
  // a relative name is never made absolute through a working folder whose own
  // name might not be UTF-8.
  const QStringList parties = chemin.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < parties.size(); ++i) {
    if (!parties.at(i).contains(QChar::ReplacementCharacter)) continue;
    const QString avant = parties.mid(0, i).join(QLatin1Char('/'));
    const QString dossier = i == 0            ? QStringLiteral(".")
                            : avant.isEmpty() ? QStringLiteral("/")
                                              : avant;
    QByteArray octets;
    switch (EntreeIllisible(dossier, parties.at(i), &octets)) {
      case EntreeTrouvee::Aucune:
        continue;
      // Which file the name stands for cannot be told.
      case EntreeTrouvee::DossierFerme:
        return MessageNomIllisible(QFile::encodeName(chemin));
      case EntreeTrouvee::Illisible:
        break;
    }
    QByteArray complet = i == 0 ? QByteArray() : QFile::encodeName(avant) + '/';
    complet += octets;
    if (i + 1 < parties.size())
      complet += '/' + QFile::encodeName(parties.mid(i + 1).join(QLatin1Char('/')));
    return MessageNomIllisible(complet);
  }
  return {};
}
