#pragma once

#include <QRectF>
#include <QString>
#include <array>
#include <vector>

#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Series and navigation of the temperature chart, computed without any widget.

// One point of a series. The bottom axis counts days: a point stands at its own
// date, 0 for 1 January, whatever the other days hold.
struct PointCourbe {
  double valeur;
  QString etiquette;  // "3 mars"
  int position = 0;   // day of the year, from 0
  bool operator==(const PointCourbe&) const = default;
};

// Points of the morning (Mat) or afternoon (Apm) temperatures of the whole year,
// in date order, one per day whose temperature is present: "-" and -100 are left
// out, and so is a text that is not a number, so the chart can still be drawn.
std::vector<PointCourbe> SerieTemperatures(const TReleve& releve, const TJoursParMois& joursParMois,
                                           Moment moment);

// The runs of a series drawn as one line each: a missing day is a gap in its
// curve, never a line from the day before it to the day after.
std::vector<std::vector<PointCourbe>> Troncons(const std::vector<PointCourbe>& points);

// "3 mars" for the day at that position of the axis; empty outside the year.
QString EtiquetteJour(int position, const TJoursParMois& joursParMois);
// Days of the year: the length of the bottom axis.
int JoursAnnee(const TJoursParMois& joursParMois);
// One past the last position that holds a point of either series: the last
// window that holds data ends there.
int FinDonnees(const std::vector<PointCourbe>& serie1, const std::vector<PointCourbe>& serie2);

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
// Day and 30-day steps may take the window past the ends of the data; the
// commands that name an end ("<<< Janvier", ">>> Décembre", the first
// positioning) land on a window that holds data.
class NavigationCourbe {
 public:
  int IndexMoisCourbe = 0;  // 0..11, one step is 30 points
  bool CourbePositionnee = false;
  double Debut = 0;  // position of the first visible point

  // A button was clicked: applies its handler's change of IndexMoisCourbe and
  // returns the points per step to scroll by.
  int Clic(SourceDefilement bouton);
  // Number of steps that sender scrolls by; "<<< Janvier" and ">>> Décembre"
  // also set IndexMoisCourbe to the end they reach.
  int NombrePas(SourceDefilement source);
  // Moves the window in one go by all the steps of that sender. "<<< Janvier"
  // lands on the first window, ">>> Décembre" on the last one that holds data,
  // `nbPoints` being one past the last day that holds a point (FinDonnees).
  void Defile(SourceDefilement source, int decalage, int nbPoints);
  bool BoutonActif(SourceDefilement bouton) const;

  // Chart1AfterDraw: the first time, takes the month `indexMois` (0..11) and moves
  // the window to its first day `premierJour` (the axis counts days; 30 days a
  // month when not given), never past the last window that holds data; false
  // when nothing was to be done.
  bool PositionneSurMois(int indexMois, int nbPoints, int premierJour = -1);
  // Another record: back to January, to be positioned again at its first drawing.
  void Reinitialise() { *this = NavigationCourbe(); }
};

// Where the chart goes on a printed page: margins of 15 % left and right and
// 24 % top and bottom.
QRectF ZoneImpression(const QRectF& page);
