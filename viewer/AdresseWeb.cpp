/*
 * Decides which addresses may be opened and prepares them for display. Lit turns a settings text
 * into either a URL or a French error sentence, passing it through Autorisee. Affichee rewrites
 * only the host part of a URL, using HoteAffiche, which keeps the ASCII form when a label has
 * letters outside the Latin script.
 */
#include "viewer/AdresseWeb.h"

#include <QStringList>

namespace AdresseWeb {

bool Autorisee(const QUrl& adresse) {
  if (!adresse.isValid()) return false;
  const QString schema = adresse.scheme();
  if (schema == QLatin1String("http") || schema == QLatin1String("https"))
    return !adresse.host().isEmpty();
  return adresse == QUrl(QStringLiteral("about:blank"));
}

Lecture Lit(const QString& texte, const QString& cle) {
  const QString adresse = texte.trimmed();
  if (adresse.isEmpty())
    return {{},
            QStringLiteral("Aucune adresse n'est enregistrée dans les réglages (clé « %1 » de la "
                           "section « Internet » de Meteo.ini).")
                .arg(cle)};
  const QUrl url = QUrl::fromUserInput(adresse);
  if (!url.isValid())
    return {
        {},
        QStringLiteral("L'adresse « %1 » n'est pas une adresse web valide.").arg(Abregee(adresse))};
  if (!Autorisee(url)) return {{}, MessageRefus(adresse)};
  return {url, {}};
}

QString Abregee(const QString& adresse) {
  constexpr int kLongueur = 200;
  // The ellipsis counts in the limit: 201 characters become 199 plus one, 200 in all.
  return adresse.size() <= kLongueur ? adresse : adresse.left(kLongueur - 1) + QChar(0x2026);
}

QString MessageRefus(const QString& adresse) {
  return QStringLiteral(
             "L'adresse « %1 » n'est pas une adresse web : le visualiseur n'ouvre que "
             "les adresses http et https.")
      .arg(Abregee(adresse));
}

namespace {

// Digits, hyphens and combining marks belong to the Common or Inherited scripts, so they pass
// along with Latin letters.
bool EnLettresLatines(const QString& etiquette) {
  for (const QChar c : etiquette) {
    const QChar::Script ecriture = c.script();
    if (ecriture != QChar::Script_Latin && ecriture != QChar::Script_Common &&
        ecriture != QChar::Script_Inherited)
      return false;
  }
  return true;
}

}  // namespace

QString HoteAffiche(const QUrl& adresse) {
  const QString ascii = adresse.host(QUrl::FullyEncoded);
  QStringList etiquettes;
  for (const QString& etiquette : ascii.split(QLatin1Char('.'))) {
    // Decoded label by label: "xn--bcher-kva" gives "bücher". One label that fails to decode or
    // isn't Latin leaves the whole host in ASCII.
    const QString lue = QUrl::fromAce(etiquette.toLatin1(), QUrl::IgnoreIDNWhitelist);
    if (lue.isEmpty() && !etiquette.isEmpty()) return ascii;
    if (!EnLettresLatines(lue)) return ascii;
    etiquettes << lue;
  }
  return etiquettes.join(QLatin1Char('.'));
}

QString Affichee(const QUrl& adresse) {
  QString texte = adresse.toDisplayString();
  const QString hote = adresse.host(QUrl::FullyEncoded);
  if (hote.isEmpty() || adresse.scheme().isEmpty()) return texte;
  // The authority is what follows "scheme://" up to the path, the query or the fragment.
  const qsizetype debut = adresse.scheme().size() + 3;
  if (texte.mid(debut - 3, 3) != QLatin1String("://")) return texte;
  qsizetype fin = debut;
  while (fin < texte.size() && texte.at(fin) != QLatin1Char('/') &&
         texte.at(fin) != QLatin1Char('?') && texte.at(fin) != QLatin1Char('#'))
    ++fin;
  const qsizetype arobase = texte.lastIndexOf(QLatin1Char('@'), fin - 1);
  const qsizetype debutHote = arobase >= debut ? arobase + 1 : debut;
  const QString affiche = adresse.host(QUrl::PrettyDecoded);
  const qsizetype place = texte.indexOf(affiche, debutHote);
  // A match from the path onwards is not the host, so the text stays as it is.
  if (place < 0 || place >= fin) return texte;
  return texte.replace(place, affiche.size(), HoteAffiche(adresse));
}

QString InfoBulle(const QString& adresse) {
  // Shortened before escaping, so the cut can't split an entity such as "&amp;".
  return QStringLiteral("<qt>%1</qt>").arg(Abregee(adresse).toHtmlEscaped());
}

}  // namespace AdresseWeb
