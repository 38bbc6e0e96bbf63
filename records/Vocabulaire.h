#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Code tables of the record and the names they give.

struct InfoTemps {
  const char* pictogramme;  // name stem of the pictogram images
  const char* indice;       // tool tip of the pictogram
  const char* nomCourt;     // name used in tables and exports
};
constexpr int kNbCodesTemps = 23;  // codes 0..22
extern const std::array<InfoTemps, kNbCodesTemps> CodeTemps;

constexpr int kNbDirVent = 8;  // codes 0..7, clockwise from North
extern const std::array<const char*, kNbDirVent> CodeDirVent;

struct InfoForceVent {
  const char* article;   // line of the force lists
  const char* nomCourt;  // name used in tables and exports
};
constexpr int kNbForcesVent = 6;  // codes 0..5
extern const std::array<InfoForceVent, kNbForcesVent> CodeForceVent;

extern const std::array<const char*, 12> MoisMinuscule;
extern const std::array<const char*, 12> MoisCapitale;

QString NomTemps(int code);       // "Inconnu" for 23 and 24, empty outside the table
QString IndiceTemps(int code);    // tool tip, empty outside 0..22
QString NomDirVent(int code);     // "-" for 12, empty outside the table
QString NomForceVent(int code);   // "-" for 8, empty outside the table
QString ArticleForceVent(int code);
QString NomMois(int mois);        // lower case, empty outside 1..12
QString NomMoisCapitale(int mois);
// "janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.",
// "oct.", "nov.", "déc." for 1..12 (axis labels); empty outside.
QString AbregeMois(int mois);
uint8_t NumeroMois(const QString& nom);  // exact lower-case match, else 0

int16_t JoursFevrier(int32_t annee);

// Day counts indexed by month 1..12 (index 0 unused).
using TJoursParMois = std::array<int16_t, 13>;
TJoursParMois JoursParMois(int32_t annee);
