/*
 * Turns a year of morning or afternoon temperatures into points on an axis of days, and works out
 * which 31-day window of that axis is in view. SerieTemperatures numbers the days, and Troncons
 * and FinDonnees read those numbers. The navigation takes one past the last filled day as nbPoints
 * to find its last window. Its state is the month index, the start of the window and a flag set by
 * the first positioning.
 */
#include "views/CourbeTemperatures.h"

#include <algorithm>

#include "records/Conversions.h"

namespace {
constexpr float kAbsente = -100.0f;

// First point of the last window that holds data.
double DernierDebut(int nbPoints) { return std::max(0, nbPoints - PointsParPage); }
}  // namespace

std::vector<PointCourbe> SerieTemperatures(const TReleve& releve, const TJoursParMois& joursParMois,
                                           Moment moment) {
  std::vector<PointCourbe> points;
  int position = -1;
  for (int mois = 1; mois <= 12; ++mois) {
    for (int jour = 1; jour <= joursParMois.at(mois); ++jour) {
      // Counted before any skip, so a missing day still uses up its position; Troncons needs these
      // holes to cut the curve.
      ++position;
      float valeur = kAbsente;
      try {
        valeur = ConvertitTemperature(Temperature(releve.Jour(mois, jour), moment));
      } catch (const ErreurConversion&) {
        continue;
      }
      if (valeur == kAbsente) continue;
      points.push_back({valeur, QStringLiteral("%1 %2").arg(jour).arg(NomMois(mois)), position});
    }
  }
  return points;
}

std::vector<std::vector<PointCourbe>> Troncons(const std::vector<PointCourbe>& points) {
  std::vector<std::vector<PointCourbe>> troncons;
  for (const PointCourbe& p : points) {
    // The empty test must come first, as back() needs an element. Positions 0, 1 and 3 give two
    // runs: 0 and 1, then 3.
    if (troncons.empty() || troncons.back().back().position + 1 != p.position) troncons.emplace_back();
    troncons.back().push_back(p);
  }
  return troncons;
}

QString EtiquetteJour(int position, const TJoursParMois& joursParMois) {
  if (position < 0) return {};
  for (int mois = 1; mois <= 12; ++mois) {
    // With 31 days in January, position 31 fails this test, drops to 0 and is named as day 1 of
    // February.
    if (position < joursParMois.at(mois))
      return QStringLiteral("%1 %2").arg(position + 1).arg(NomMois(mois));
    position -= joursParMois.at(mois);
  }
  return {};
}

int JoursAnnee(const TJoursParMois& joursParMois) {
  int jours = 0;
  for (int mois = 1; mois <= 12; ++mois) jours += joursParMois.at(mois);
  return jours;
}

int FinDonnees(const std::vector<PointCourbe>& serie1, const std::vector<PointCourbe>& serie2) {
  int fin = 0;
  // Looks at the last point alone, so each series must be in date order; two empty series give 0.
  for (const auto* serie : {&serie1, &serie2})
    if (!serie->empty()) fin = std::max(fin, serie->back().position + 1);
  return fin;
}

QString TitreCourbe(const TReleve& releve) {
  return QStringLiteral("Variation des températures à %1 en %2").arg(releve.Lieu).arg(releve.Annee);
}

int NavigationCourbe::Clic(SourceDefilement bouton) {
  if (bouton == SourceDefilement::MoisPrec && IndexMoisCourbe > 0) --IndexMoisCourbe;
  if (bouton == SourceDefilement::MoisSuivant && IndexMoisCourbe < 12) ++IndexMoisCourbe;
  // Debut does not move here: the value returned is the decalage that Defile expects. Graphe has
  // no button and gets 0.
  for (const BoutonCourbe& b : kBoutonsCourbe)
    if (b.source == bouton) return b.decalage;
  return 0;
}

int NavigationCourbe::NombrePas(SourceDefilement source) {
  switch (source) {
    case SourceDefilement::Graphe:
      return 3;
    case SourceDefilement::MoisPrec:
    case SourceDefilement::MoisSuivant:
      return 30;
    case SourceDefilement::JourPrec:
    case SourceDefilement::JourSuivant:
      return 1;
    case SourceDefilement::PremJour: {
      // Computed before the index is reset. Index 3 gives 45 steps, which at 2 points each cover
      // 90 days.
      const int pas = 15 * IndexMoisCourbe;
      IndexMoisCourbe = 0;
      return std::max(pas, 0);
    }
    case SourceDefilement::DernJour: {
      const int pas = 15 * (11 - IndexMoisCourbe);
      IndexMoisCourbe = 11;
      return std::max(pas, 0);
    }
  }
  return 0;
}

bool NavigationCourbe::BoutonActif(SourceDefilement bouton) const {
  switch (bouton) {
    case SourceDefilement::PremJour:
    case SourceDefilement::MoisPrec:
      return IndexMoisCourbe != 0;
    case SourceDefilement::MoisSuivant:
    case SourceDefilement::DernJour:
      return IndexMoisCourbe != 11;
    default:
      return true;
  }
}

void NavigationCourbe::Defile(SourceDefilement source, int decalage, int nbPoints) {
  // Needed even for the two ends, which ignore pas, because the call also sets IndexMoisCourbe.
  const int pas = NombrePas(source);
  if (source == SourceDefilement::PremJour)
    Debut = 0;
  else if (source == SourceDefilement::DernJour)
    Debut = DernierDebut(nbPoints);
  else
    Debut += pas * decalage;
}

bool NavigationCourbe::PositionneSurMois(int indexMois, int nbPoints, int premierJour) {
  if (IndexMoisCourbe != 0 || CourbePositionnee) return false;
  IndexMoisCourbe = indexMois;
  CourbePositionnee = true;
  const double vise = premierJour >= 0 ? premierJour : Debut + 30.0 * indexMois;
  // With nbPoints 100 the last window starts at 69, so a month starting at 90 is shown from 69.
  // The inner max keeps the window from moving back when Debut is already further on.
  Debut = std::min(vise, std::max(Debut, DernierDebut(nbPoints)));
  return indexMois != 0;
}

QRectF ZoneImpression(const QRectF& page) {
  const qreal l = page.width(), h = page.height();
  return page.adjusted(0.15 * l, 0.24 * h, -0.15 * l, -0.24 * h);
}
