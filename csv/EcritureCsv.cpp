/*
 * Builds the CSV bytes for a month or a whole year of a record, and gives paths their .csv
 * extension. The header and the day lines both follow the order of ColonnesCsv, which keeps names
 * and values aligned.
 */
#include "csv/EcritureCsv.h"

#include <QFileInfo>

#include "csv/FormatCsv.h"
#include "records/Vocabulaire.h"

namespace {

// Quoting comes last, on text already guarded by ProtegeTexte, so the guard's apostrophe ends up
// inside the quotes.
void AjouteLigne(QString& texte, const std::array<QString, kNbColonnesCsv>& champs) {
  for (int i = 0; i < kNbColonnesCsv; ++i) {
    if (i > 0) texte += u';';
    texte += ChampCsv(champs[i]);
  }
  texte += QLatin1String("\r\n");
}

QString Date(int annee, int mois, int jour) {
  return QStringLiteral("%1-%2-%3")
      .arg(annee, 4, 10, QLatin1Char('0'))
      .arg(mois, 2, 10, QLatin1Char('0'))
      .arg(jour, 2, 10, QLatin1Char('0'));
}

}  // namespace

QByteArray ContenuCsv(const TReleve& releve, int mois) {
  QString texte;
  texte.reserve(400 * 100);
  std::array<QString, kNbColonnesCsv> champs;
  for (int i = 0; i < kNbColonnesCsv; ++i) champs[i] = QString::fromUtf8(ColonnesCsv[i].nom);
  AjouteLigne(texte, champs);

  const TJoursParMois longueurs = JoursParMois(releve.Annee);
  const int premier = mois == 0 ? 1 : mois;
  const int dernier = mois == 0 ? 12 : mois;
  for (int m = premier; m <= dernier; ++m) {
    for (int j = 1; j <= longueurs[m]; ++j) {
      const TJour& jour = releve.Jour(m, j);
      // TexteColonne gives nothing for the date column, so it is filled here and the loop starts
      // at 1. Every slot is rewritten for each day, since the array is reused.
      champs[0] = Date(releve.Annee, m, j);
      for (int i = 1; i < kNbColonnesCsv; ++i) {
        // Readings are free text too: any field could be taken for a formula.
        champs[i] = ProtegeTexte(TexteColonne(jour, ColonnesCsv[i]));
      }
      AjouteLigne(texte, champs);
    }
  }
  return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
}

bool EstCheminCsv(const QString& chemin) {
  return QFileInfo(chemin).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

QString CheminCsv(const QString& chemin) {
  if (EstCheminCsv(chemin)) return chemin;
  const QString suffixe = QFileInfo(chemin).suffix();
  // Only the letters after the dot are cut: "mai.xlsx" gives "mai.csv", while "mai.2026" gives
  // "mai.2026.csv".
  if (suffixe.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
    return chemin.chopped(suffixe.size()) + QStringLiteral("csv");
  return chemin + QStringLiteral(".csv");
}
