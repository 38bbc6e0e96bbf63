/*
 * Holds the names behind the numeric codes of a record and the calendar helpers. The name
 * functions test the range before they index a table, and answer an empty string for a code or
 * month they do not know. The tables hold UTF-8 literals, hence the fromUtf8 on the way out.
 */
#include "records/Vocabulaire.h"

#include <cmath>

// The row position is the code stored in record files, and kPictogrammes follows the same order. A
// row inserted in the middle would change the meaning of the records already saved.
const std::array<InfoTemps, kNbCodesTemps> CodeTemps = {{
    {"Soleil", "Soleil", "Soleil"},
    {"Ensoleille", "Ensoleillé", "Peu nuageux"},
    {"Voile", "Voilé", "Voilé"},
    {"Nuageux1", "Nuageux", "Nuageux"},
    {"Nuageux2", "Très nuageux", "Très Nuageux"},
    {"Couvert", "Couvert", "Couvert"},
    {"FaiblesPluies", "Pluie faible", "Faibles pluies"},
    {"Pluvieux", "Pluie modérée", "Pluie"},
    {"Orages", "Averses orageuses", "Orageux"},
    {"Averses", "Averses modérées", "Averses de pluie"},
    {"AversesNeige", "Averses de neige modérées", "Averses de neige"},
    {"Neige", "Neige modérée", "Neige"},
    {"Brouillard", "Brouillard", "Brouillard"},
    {"Brouilgivr", "Brouillard givrant", "Brouil. givrant"},
    {"Verglas", "Verglas", "Verglas"},
    {"AvNeige", "Faibles averses de neige", "Av. neige faibles"},
    {"FaibleNeige", "Neige faible", "Neige faible"},
    {"PluieNeige", "Pluie et neige mêlées", "Pluie et neige"},
    {"Variable", "Variable", "Variable"},
    {"FoyerOrag", "Foyers orageux", "Foyer orageux"},
    {"Orage", "Orage", "Orage"},
    {"FaibleAverse", "Averses faibles", "Ondées"},
    {"AversePluieNeige", "Averses de pluie et de neige", "Av. pluie et neige"},
}};

const std::array<const char*, kNbDirVent> CodeDirVent = {"N", "NE", "E", "SE",
                                                         "S", "SO", "O", "NO"};

const std::array<InfoForceVent, kNbForcesVent> CodeForceVent = {{
    {"Nul (0 km/h)", "Nul"},
    {"Faible (< 25 km/h)", "Faible"},
    {"Modéré (25 à 50 km/h)", "Modéré"},
    {"Fort (50 à 75 km/h)", "Fort"},
    {"Très fort (75 à 100 km/h)", "Très fort"},
    {"Tempête (> 100 km/h) ", "Tempête"},
}};

// NumeroMois compares with these spellings, so editing one also changes which text it accepts.
const std::array<const char*, 12> MoisMinuscule = {
    "janvier", "février", "mars",      "avril",   "mai",      "juin",
    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
const std::array<const char*, 12> MoisCapitale = {
    "Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
    "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

QString NomTemps(int code) {
  if (code >= 0 && code < kNbCodesTemps) return QString::fromUtf8(CodeTemps[code].nomCourt);
  // 24 is Absent::Temps, the value of a day without a reading; 23 has no table row either but gets
  // the same name.
  if (code == 23 || code == 24) return QStringLiteral("Inconnu");
  return {};
}

QString IndiceTemps(int code) {
  if (code >= 0 && code < kNbCodesTemps) return QString::fromUtf8(CodeTemps[code].indice);
  return {};
}

QString NomDirVent(int code) {
  if (code >= 0 && code < kNbDirVent) return QString::fromUtf8(CodeDirVent[code]);
  // 12 is Absent::DirVent; the codes between the table and it, 8 to 11, give an empty string.
  if (code == 12) return QStringLiteral("-");
  return {};
}

QString NomForceVent(int code) {
  if (code >= 0 && code < kNbForcesVent) return QString::fromUtf8(CodeForceVent[code].nomCourt);
  if (code == 8) return QStringLiteral("-");
  return {};
}

// Unlike NomForceVent, the absent code 8 gives an empty string here, not "-".
QString ArticleForceVent(int code) {
  if (code >= 0 && code < kNbForcesVent) return QString::fromUtf8(CodeForceVent[code].article);
  return {};
}

QString NomMois(int mois) {
  return mois >= 1 && mois <= 12 ? QString::fromUtf8(MoisMinuscule[mois - 1]) : QString();
}

QString NomMoisCapitale(int mois) {
  return mois >= 1 && mois <= 12 ? QString::fromUtf8(MoisCapitale[mois - 1]) : QString();
}

uint8_t NumeroMois(const QString& nom) {
  for (int i = 0; i < 12; ++i)
    if (nom == QString::fromUtf8(MoisMinuscule[i])) return static_cast<uint8_t>(i + 1);
  return 0;
}

int16_t JoursFevrier(int32_t annee) {
  // Gregorian rule, worked on quotients as floating-point numbers.
  const double q = annee / 100.0;
  // A century year is a leap year when its quotient divides by 4: 1900 gives 19, then 4.75, so 28
  // days; 2000 gives 20, then 5, so 29.
  if (std::floor(q) == q) return std::floor(q / 4.0) == q / 4.0 ? 29 : 28;
  const double a4 = annee / 4.0;
  return std::floor(a4) == a4 ? 29 : 28;
}

TJoursParMois JoursParMois(int32_t annee) {
  TJoursParMois jours{};
  for (int m = 1; m <= 12; ++m) {
    // Up to July the odd months have 31 days, from August the even ones.
    if (m <= 7)
      jours[m] = (m % 2 == 1) ? 31 : 30;
    else
      jours[m] = (m % 2 == 0) ? 31 : 30;
  }
  // Must follow the loop, which gave February 30 days as an even month.
  jours[2] = JoursFevrier(annee);
  return jours;
}

QString AbregeMois(int mois) {
  static const char* const kAbreges[] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                         "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
  return mois >= 1 && mois <= 12 ? QString::fromUtf8(kAbreges[mois - 1]) : QString();
}
