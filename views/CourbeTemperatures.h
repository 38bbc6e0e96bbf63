#pragma once

#include <QRectF>
#include <QString>
#include <array>
#include <vector>

#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Series and navigation of the temperature chart, computed without any widget.

// One point of a series; its position on the bottom axis is its order number.
struct PointCourbe {
  double valeur;
  QString etiquette;  // "3 mars"
  bool operator==(const PointCourbe&) const = default;
};

// Points of the morning (Mat) or afternoon (Apm) temperatures of the whole year,
// in date order, one per day whose temperature is present: "-" and -100 are left
// out, and so is a text that is not a number, so the chart can still be drawn.
std::vector<PointCourbe> SerieTemperatures(const TReleve& releve, const TJoursParMois& joursParMois,
                                           Moment moment);

// "Variation des températures à Rennes en 2026"
QString TitreCourbe(const TReleve& releve);

constexpr int PointsParPage = 31;

// Who asks the window of the chart to move.
enum class SourceDefilement {
  Graphe,
  PremJour,
  MoisPrec,
  JourPrec,
  JourSuivant,
  MoisSuivant,
  DernJour
};

struct BoutonCourbe {
  SourceDefilement source;
  const char* nom;
  const char* libelle;
  int decalage;  // points per step
};

// The navigation buttons under the chart, left to right.
inline constexpr std::array<BoutonCourbe, 6> kBoutonsCourbe = {{
    {SourceDefilement::PremJour, "PremJour", "<<< Janvier", -2},
    {SourceDefilement::MoisPrec, "MoisPrec", "<< 30 jours", -1},
    {SourceDefilement::JourPrec, "JourPrec", "< 1 jour", -1},
    {SourceDefilement::JourSuivant, "JourSuivant", "> 1 jour", 1},
    {SourceDefilement::MoisSuivant, "MoisSuivant", ">> 30 jours", 1},
    {SourceDefilement::DernJour, "DernJour", ">>> Décembre", 2},
}};

// The visible window of the chart and the month step it is taken to be at.
// Nothing keeps the window within the data: the user may scroll past the ends.
class NavigationCourbe {
 public:
  int IndexMoisCourbe = 0;  // 0..11, one step is 30 points
  bool CourbePositionnee = false;
  double Debut = 0;  // position of the first visible point

  // A button was clicked: applies its handler's change of IndexMoisCourbe and
  // returns the points per step to scroll by.
  int Clic(SourceDefilement bouton);
  // Number of steps AnimatedScroll takes for that sender; "<<< Janvier" and
  // ">>> Décembre" also set IndexMoisCourbe to the end they reach.
  int NombrePas(SourceDefilement source);
  // One animation step.
  void Pas(int decalage) { Debut += decalage; }
  bool BoutonActif(SourceDefilement bouton) const;

  // Chart1AfterDraw: the first time, takes the month `indexMois` (0..11) and returns
  // how many 10-point scrolls of the chart reach it; 0 when nothing is to be done.
  int PositionneSurMois(int indexMois);
};

// Where the chart goes on a printed page: margins of 15 % left and right and
// 24 % top and bottom.
QRectF ZoneImpression(const QRectF& page);
