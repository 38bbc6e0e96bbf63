/*
 * Finds the scanned pages of a record's month by matching file names in two folders, and keeps the
 * last view of those pages as one line of the settings file. The view is stored under a key
 * derived from the record's path, as four numbers joined by ";". Reading and writing must
 * therefore agree on both the key and the order of the numbers.
 */
#include "entry/PagesCarnet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "ini/Cp1252.h"

namespace PagesCarnet {

QStringList Cherche(const QString& cheminReleve, int mois) {
  if (mois < 1 || mois > 12 || cheminReleve.isEmpty()) return {};
  const QFileInfo releve(cheminReleve);
  // Only the last extension is removed, so dots inside the name stay; the name is then escaped to
  // match literally. For "Rennes-1957" and month 3, "Rennes-1957-03-2.jpg" matches, but
  // "Rennes-1957-3.jpg" and "Rennes-1957-03-02.jpg" do not.
  const QString base = releve.completeBaseName();
  if (base.isEmpty()) return {};
  // The record's name and month as written; only the extension goes in any case.
  const QRegularExpression forme(
      QStringLiteral("^%1-%2(?:-([1-9][0-9]{0,2}))?\\.(?i:jpe?g|png|pdf)$")
          .arg(QRegularExpression::escape(base),
               QStringLiteral("%1").arg(mois, 2, 10, QLatin1Char('0'))));
  struct Trouvee {
    int page, dossier;
    QString chemin;
  };
  QList<Trouvee> trouvees;
  const QDir dossiers[] = {releve.absoluteDir(), QDir(releve.absoluteDir().filePath(SousDossier))};
  for (int d = 0; d < 2; ++d) {
    if (!dossiers[d].exists()) continue;
    for (const QString& nom : dossiers[d].entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      const QRegularExpressionMatch m = forme.match(nom);
      if (!m.hasMatch()) continue;
      // A name without a page number is page 1, the same as one ending in "-1", so two files may
      // share a page.
      const int page = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
      trouvees.append({page, d, dossiers[d].filePath(nom)});
    }
  }
  // Folder and path settle equal page numbers, so the order does not depend on how the folders are
  // listed.
  std::sort(trouvees.begin(), trouvees.end(), [](const Trouvee& a, const Trouvee& b) {
    if (a.page != b.page) return a.page < b.page;
    if (a.dossier != b.dossier) return a.dossier < b.dossier;
    return a.chemin < b.chemin;
  });
  QStringList chemins;
  for (const Trouvee& t : trouvees) chemins << t.chemin;
  return chemins;
}

bool EstPdf(const QString& chemin) {
  return QFileInfo(chemin).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
}

}  // namespace PagesCarnet

// The path is made absolute but links are not resolved, so a record reached by two paths has two
// views. The "#" keeps digests apart from plain paths, as no absolute path starts with it.
QString CleVueCarnet(const QString& cheminReleve) {
  const QString chemin = QFileInfo(cheminReleve).absoluteFilePath();
  static const QRegularExpression interdits(QStringLiteral("[=\\[\\];\\x00-\\x1f]"));
  if (!chemin.contains(interdits) && chemin == chemin.trimmed() &&
      Cp1252::Impossibles(chemin).isEmpty())
    return chemin;
  return QStringLiteral("#") +
         QString::fromLatin1(
             QCryptographicHash::hash(chemin.toUtf8(), QCryptographicHash::Sha256).toHex());
}

namespace {
// Numbers in the settings file are written with a point whatever the language, as
// briefly as they read back the same.
QString NombreIni(double valeur) {
  return QString::number(valeur, 'g', QLocale::FloatingPointShortest);
}
}  // namespace

VueCarnet LitVueCarnet(const Reglages& reglages, const QString& cheminReleve) {
  const QStringList parties =
      reglages.Lit(Section::PagesCarnet, CleVueCarnet(cheminReleve), QString())
          .split(QLatin1Char(';'));
  VueCarnet vue;
  if (parties.size() != 4) return vue;
  bool ok[4] = {};
  const double zoom = parties[0].toDouble(&ok[0]);
  const int quarts = parties[1].toInt(&ok[1]);
  const double x = parties[2].toDouble(&ok[2]);
  const double y = parties[3].toDouble(&ok[3]);
  // The text "nan" converts without error and would pass through the clamps below unchanged, hence
  // the separate test for finite numbers.
  if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !std::isfinite(zoom) || !std::isfinite(x) ||
      !std::isfinite(y))
    return vue;
  vue.zoom = std::clamp(zoom, kZoomCarnetMin, kZoomCarnetMax);
  // The remainder of a negative number is negative in C++, so 4 is added before the second one: -1
  // becomes 3, and 5 becomes 1.
  vue.quarts = ((quarts % 4) + 4) % 4;
  vue.centreX = std::clamp(x, 0.0, 1.0);
  vue.centreY = std::clamp(y, 0.0, 1.0);
  return vue;
}

bool EcritVueCarnet(const Reglages& reglages, const QString& cheminReleve, const VueCarnet& vue,
                    QString* erreur) {
  // This order is the one LitVueCarnet reads back. Nothing is clamped here; limits apply on
  // reading.
  const QString valeur = QStringList{NombreIni(vue.zoom), QString::number(vue.quarts),
                                     NombreIni(vue.centreX), NombreIni(vue.centreY)}
                             .join(QLatin1Char(';'));
  return reglages.Ecrit(Section::PagesCarnet, CleVueCarnet(cheminReleve), valeur, erreur);
}
