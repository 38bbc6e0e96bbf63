/*
 * Compares two keyings of one notebook and writes the settled values back into both.
 * ValeurComparee reduces a field to a comparable text, or to nothing when it is absent; MemeValeur
 * builds on it, and CompareSaisies walks the days with MemeValeur to list the differences.
 * AppliqueChoix goes the other way, from choices to fields. The two records need to have passed
 * RefusSaisies first, since month lengths are taken from the first record's year alone.
 */
#include "saisie/EcartsSaisies.h"

#include "bilan/Bilan.h"
#include "csv/FormatCsv.h"
#include "records/Conversions.h"
#include "records/Vocabulaire.h"

namespace {

// Column 0, the Date, is refused along with out-of-range indexes, so this test must come before
// ColonnesCsv is indexed.
bool ColonneChamp(int colonne) { return colonne > 0 && colonne < kNbColonnesCsv; }

QString SansBlancsFinaux(const QString& texte) {
  qsizetype fin = texte.size();
  while (fin > 0 && texte.at(fin - 1).isSpace()) --fin;
  return texte.left(fin);
}

// A reading, a code or a comment reduced to what tells two keyings apart.
std::optional<QString> ValeurComparee(const TJour& jour, const ColonneCsv& colonne) {
  switch (colonne.genre) {
    case GenreColonne::Lecture: {
      const QString lecture = QString(jour.*colonne.lecture).trimmed();
      if (lecture.isEmpty() || lecture == Absent::Valeur) return std::nullopt;
      return lecture;
    }
    case GenreColonne::Commentaire: {
      const QString commentaire = SansBlancsFinaux(jour.Commentaire);
      if (commentaire.isEmpty()) return std::nullopt;
      return commentaire;
    }
    default: {
      // The text only tells whether a code is present; the number is what gets compared, so the
      // result does not hang on the label's wording.
      const QString texte = TexteColonne(jour, colonne);
      if (texte.isEmpty()) return std::nullopt;
      return QString::number(jour.*colonne.code);
    }
  }
}

// Puts the field of `de` into `vers`.
void CopieChamp(TJour& vers, const TJour& de, const ColonneCsv& colonne) {
  switch (colonne.genre) {
    case GenreColonne::Lecture:
      vers.*colonne.lecture = de.*colonne.lecture;
      break;
    case GenreColonne::Commentaire:
      vers.Commentaire = de.Commentaire;
      break;
    case GenreColonne::Date:
      break;
    default:
      vers.*colonne.code = de.*colonne.code;
      break;
  }
}

// The month is tested first because it indexes the table of lengths: 30/2 fails on the length,
// 1/13 before the lookup.
bool JourDuMois(int annee, int mois, int jour) {
  return mois >= 1 && mois <= 12 && jour >= 1 && jour <= JoursParMois(annee)[mois];
}

}  // namespace

std::optional<QString> ValeurSaisie(const TJour& jour, int colonne) {
  if (!ColonneChamp(colonne)) return std::nullopt;
  const ColonneCsv& c = ColonnesCsv[size_t(colonne)];
  // The reduced value serves as a presence test here; the text returned comes from TexteColonne,
  // so a reading keeps its export form.
  if (!ValeurComparee(jour, c)) return std::nullopt;
  return TexteColonne(jour, c);
}

bool MemeValeur(const TJour& a, const TJour& b, int colonne) {
  if (!ColonneChamp(colonne)) return true;
  const ColonneCsv& c = ColonnesCsv[size_t(colonne)];
  const std::optional<QString> va = ValeurComparee(a, c);
  const std::optional<QString> vb = ValeurComparee(b, c);
  if (!va || !vb) return !va && !vb;
  if (c.genre == GenreColonne::Lecture) {
    // The same number typed with a comma or a point, or with more decimals.
    const std::optional<float> na = EssaieNombre(*va);
    const std::optional<float> nb = EssaieNombre(*vb);
    // Readings that do not both parse as numbers fall through to the text comparison below.
    if (na && nb) return *na == *nb;
  }
  return *va == *vb;
}

QString NomChampEcart(const EcartSaisies& ecart) {
  return ColonneChamp(ecart.colonne) ? QString::fromUtf8(ColonnesCsv[size_t(ecart.colonne)].nom)
                                     : QString();
}

std::vector<EcartSaisies> CompareSaisies(const TReleve& premiere, const TReleve& seconde,
                                         int mois) {
  std::vector<EcartSaisies> ecarts;
  const TJoursParMois longueurs = JoursParMois(premiere.Annee);
  const int debut = mois == 0 ? 1 : mois;
  const int fin = mois == 0 ? 12 : mois;
  for (int m = debut; m <= fin; ++m)
    for (int j = 1; j <= longueurs[m]; ++j) {
      const TJour& a = premiere.Jour(m, j);
      const TJour& b = seconde.Jour(m, j);
      // Equal days are skipped at once. Unequal ones may still add nothing, as MemeValeur accepts
      // differences of writing such as "4,5" against "4.5".
      if (a == b) continue;
      for (int c = 1; c < kNbColonnesCsv; ++c)
        if (!MemeValeur(a, b, c))
          ecarts.push_back({m, j, c, ValeurSaisie(a, c), ValeurSaisie(b, c)});
    }
  return ecarts;
}

QString RefusSaisies(const QString& nomPremiere, const TReleve& premiere, const QString& nomSeconde,
                     const TReleve& seconde) {
  // The place is checked before the year, so records that differ in both get the place message.
  // The texts are filled in by one arg call, which keeps a "%2" inside a file name from being
  // replaced.
  if (!MemeLieu(premiere.Lieu, seconde.Lieu))
    return QStringLiteral("Les relevés %1 (%2) et %3 (%4) ne sont pas du même lieu.")
        .arg(nomPremiere, premiere.Lieu.trimmed(), nomSeconde, seconde.Lieu.trimmed());
  if (premiere.Annee != seconde.Annee)
    return QStringLiteral("Les relevés %1 (%2) et %3 (%4) ne sont pas de la même année.")
        .arg(nomPremiere, QString::number(premiere.Annee), nomSeconde,
             QString::number(seconde.Annee));
  return {};
}

// Works in two passes: the first collects the values in `valeurs`, the second writes them. Reading
// everything before writing means a choice sees the original fields even when another choice
// targets the same one; with duplicates the last in the list wins. Days are checked against the
// first record's year, so both records must share it.
std::optional<QString> AppliqueChoix(TReleve& premiere, TReleve& seconde,
                                     const std::vector<ChoixEcart>& choix) {
  // Each chosen field in a day of its own, checked before anything is written.
  std::vector<TJour> valeurs;
  valeurs.reserve(choix.size());
  for (const ChoixEcart& c : choix) {
    if (!ColonneChamp(c.colonne) || !JourDuMois(premiere.Annee, c.mois, c.jour))
      return QStringLiteral("Le %1/%2 n'est pas un jour de l'année %3.")
          .arg(c.jour, 2, 10, QLatin1Char('0'))
          .arg(c.mois, 2, 10, QLatin1Char('0'))
          .arg(premiere.Annee);
    const ColonneCsv& colonne = ColonnesCsv[size_t(c.colonne)];
    TJour valeur;
    switch (c.retenue) {
      case Retenue::Premiere:
        CopieChamp(valeur, premiere.Jour(c.mois, c.jour), colonne);
        break;
      case Retenue::Seconde:
        CopieChamp(valeur, seconde.Jour(c.mois, c.jour), colonne);
        break;
      case Retenue::Saisie: {
        // A reading or a code is typed without blanks around it; a comment keeps its own.
        const QString texte = colonne.genre == GenreColonne::Commentaire ? SansBlancsFinaux(c.texte)
                                                                         : c.texte.trimmed();
        // An empty text leaves `valeur` as built, and the second pass then copies that absent
        // value over whatever both keyings held.
        if (texte.isEmpty() ||
            (colonne.genre != GenreColonne::Commentaire && texte == Absent::Valeur))
          break;  // no reading: the day's absent value
        if (const std::optional<QString> refus = LitColonne(valeur, colonne, texte))
          return QStringLiteral("Le %1/%2 : %3")
              .arg(c.jour, 2, 10, QLatin1Char('0'))
              .arg(c.mois, 2, 10, QLatin1Char('0'))
              .arg(*refus);
        break;
      }
    }
    valeurs.push_back(valeur);
  }
  // `valeurs[i]` belongs to `choix[i]`, as the first pass pushed one value per choice. From here
  // nothing returns early, so a refusal cannot leave the keyings half written.
  for (size_t i = 0; i < choix.size(); ++i) {
    const ChoixEcart& c = choix[i];
    const ColonneCsv& colonne = ColonnesCsv[size_t(c.colonne)];
    CopieChamp(premiere.Jour(c.mois, c.jour), valeurs[i], colonne);
    CopieChamp(seconde.Jour(c.mois, c.jour), valeurs[i], colonne);
  }
  return std::nullopt;
}
