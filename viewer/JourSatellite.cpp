/*
 * Turns an address into a service and a day, and a day back into an address, a file name or a page
 * of excuse. JourDeLAdresse strips the configured base with Reste, then reads the date from what
 * is left; a result without a value means the address shows no daily picture. The functions keep
 * no state: the bases, the reference year and today's date come from the caller.
 */
#include "viewer/JourSatellite.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

using Satellite::ImageJour;

namespace {

// What follows the base in the address, or nothing when the address is not
// under that base. The scheme is left aside: Meteo writes none.
std::optional<QString> Reste(const QUrl& adresse, const QString& base) {
  const QUrl racine = QUrl::fromUserInput(base);
  if (!racine.isValid() || racine.host().isEmpty()) return std::nullopt;
  if (adresse.host().compare(racine.host(), Qt::CaseInsensitive) != 0) return std::nullopt;
  if (adresse.port() != racine.port()) return std::nullopt;
  // The closing slash makes the match stop at a whole folder: base "hote.fr/sat" gives "/sat/",
  // which takes "/sat/2026/x" and leaves "2026/x", but refuses "/satellite/x".
  const QString prefixe = racine.path() + QLatin1Char('/');
  if (!adresse.path().startsWith(prefixe)) return std::nullopt;
  return adresse.path().mid(prefixe.size());
}

}  // namespace

std::optional<JourSatellite> JourDeLAdresse(const QUrl& adresse, const BasesJour& bases,
                                            int anneeReference) {
  if (const auto reste = Reste(adresse, bases.NOAA)) {
    // The year and month are written more than once: "2026/2612/261215/" is 15 December 2026. The
    // copies must agree, so "2026/2612/261115/" is refused. The last slash is required, and
    // anything may follow it.
    static const QRegularExpression kNOAA(QStringLiteral("^(\\d{4})/(\\d{2})(\\d{2})/(\\d{6})/"));
    const auto m = kNOAA.match(*reste);
    if (m.hasMatch()) {
      const QString yyyy = m.captured(1);
      const QDate date(yyyy.toInt(), m.captured(3).toInt(), m.captured(4).right(2).toInt());
      if (date.isValid() && m.captured(2) == yyyy.mid(2, 2) &&
          m.captured(4).left(4) == m.captured(2) + m.captured(3))
        return JourSatellite{ImageJour::NOAA, date};
    }
  }
  // Also reached when the NOAA base fits but its date does not, so the two services may share a
  // host.
  if (const auto reste = Reste(adresse, bases.Meteosat)) {
    static const QRegularExpression kMeteosat(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2})12\\.jpg$"));
    const auto m = kMeteosat.match(*reste);
    if (m.hasMatch()) {
      // With reference 2026 the century is 2026 - 26 = 2000, and "26121512.jpg" gives 15 December
      // 2026. A reference of 1999 would read the same name as 1926.
      const int siecle = anneeReference - anneeReference % 100;
      const QDate date(siecle + m.captured(1).toInt(), m.captured(2).toInt(),
                       m.captured(3).toInt());
      if (date.isValid()) return JourSatellite{ImageJour::Meteosat, date};
    }
  }
  return std::nullopt;
}

QString AdresseDuJour(const JourSatellite& jour, const BasesJour& bases) {
  return jour.image == ImageJour::NOAA ? Satellite::AdresseNOAA(bases.NOAA, jour.date)
                                       : Satellite::AdresseMeteosat(bases.Meteosat, jour.date);
}

QString NomService(ImageJour image) {
  return image == ImageJour::NOAA ? QStringLiteral("NOAA France")
                                  : QStringLiteral("Meteosat Europe");
}

QString DateCourte(const QDate& date) {
  return QLocale(QLocale::French).toString(date, QStringLiteral("ddd d MMM yyyy"));
}

QString NomPropose(const QUrl& adresse, const std::optional<JourSatellite>& jour,
                   const QString& typeContenu) {
  const QString fichier = QFileInfo(adresse.path()).fileName();
  // The address wins over the content type: "carte.png" stays so whatever the type. "carte" shown
  // as image/png takes its suffix from the type, and an unknown type ends in "html".
  QString suffixe = QFileInfo(fichier).suffix();
  if (suffixe.isEmpty()) {
    suffixe = QMimeDatabase().mimeTypeForName(typeContenu).preferredSuffix();
    if (suffixe.isEmpty()) suffixe = QStringLiteral("html");
  }
  QString nom;
  if (jour)
    nom = (jour->image == ImageJour::NOAA ? QStringLiteral("NOAA") : QStringLiteral("Meteosat")) +
          jour->date.toString(QStringLiteral("-yyyy-MM-dd"));
  else
    nom = fichier.isEmpty() ? QStringLiteral("page") : QFileInfo(fichier).completeBaseName();
  return nom + QLatin1Char('.') + suffixe;
}

QString PageImageAbsente(const JourSatellite& jour, const QString& adresse,
                         const QDate& aujourdhui) {
  const QString quand =
      QLocale(QLocale::French).toString(jour.date, QStringLiteral("dddd d MMMM yyyy"));
  // Today counts as a day already come, so it gets the second reason.
  const QString raison =
      jour.date > aujourdhui
          ? QStringLiteral("Cette date n'est pas encore arrivée : l'image n'existe pas encore.")
          : QStringLiteral("Le service n'a pas publié d'image pour ce jour, ou ne l'a plus.");
  // One arg call with four values fills the places in a single pass: a "%1" inside the address
  // stays as written, where chained calls could replace it. Each value is escaped because the
  // caller sets this text as innerHTML, where a "<" of the address would become markup.
  return QStringLiteral(
             "<head><meta charset='utf-8'><title>Image absente</title><style>"
             "body{font-family:sans-serif;margin:2em;color:#222}h1{font-size:1.3em}"
             "code{word-break:break-all}</style></head><body>"
             "<h1>Pas d'image %1 pour le %2</h1><p>%3</p>"
             "<p>Adresse demandée : <code>%4</code></p>"
             "<p>Les boutons « Jour précédent » et « Jour suivant » montrent les jours voisins.</p>"
             "</body>")
      .arg(NomService(jour.image).toHtmlEscaped(), quand.toHtmlEscaped(), raison.toHtmlEscaped(),
           adresse.toHtmlEscaped());
}
