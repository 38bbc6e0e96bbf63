#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "records/Releve.h"

// Two keyings of one notebook compared day by day and field by field, each field
// named by its column of the CSV export ("Température mini"...), its values
// written as the export writes them.

// The value of a field (index in ColonnesCsv, the Date column aside) as the CSV
// export writes it, before its spreadsheet guard; none when the day has no
// reading there ("-", no code, an empty comment).
std::optional<QString> ValeurSaisie(const TJour& jour, int colonne);

// The two days hold the same reading in that field: "4,5" and "4.5" are one
// number, a comment's trailing blanks do not count, and an absent reading only
// equals an absent one.
bool MemeValeur(const TJour& a, const TJour& b, int colonne);

struct EcartSaisies {
  int mois = 1;
  int jour = 1;
  int colonne = 1;  // index in ColonnesCsv
  std::optional<QString> premiere, seconde;
};

// The CSV export's name of the field.
QString NomChampEcart(const EcartSaisies& ecart);

// Every reading where the two keyings differ, by day then in the export's column
// order; only the days the month has. `mois` 1..12, or 0 for the whole year.
std::vector<EcartSaisies> CompareSaisies(const TReleve& premiere, const TReleve& seconde,
                                         int mois = 0);

// Why two records cannot be two keyings of one notebook (places named apart, as
// "Comparer les années" names them, or two years), naming both; empty when they can.
QString RefusSaisies(const QString& nomPremiere, const TReleve& premiere, const QString& nomSeconde,
                     const TReleve& seconde);

// Which value settles a difference.
enum class Retenue { Premiere, Seconde, Saisie };

struct ChoixEcart {
  int mois = 1;
  int jour = 1;
  int colonne = 1;  // index in ColonnesCsv
  Retenue retenue = Retenue::Premiere;
  QString texte;  // the value typed, with Retenue::Saisie: empty (or "-") for no reading
};

// Writes each chosen value into both keyings, and nothing else. Every choice is
// checked before the first write (a typed value as the CSV import reads it): on a
// refusal neither keying changes and the French reason is returned.
std::optional<QString> AppliqueChoix(TReleve& premiere, TReleve& seconde,
                                     const std::vector<ChoixEcart>& choix);
