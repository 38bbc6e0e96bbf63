#include "verification/Verification.h"

#include <QLocale>
#include <array>
#include <cmath>

#include "records/Conversions.h"

namespace {

struct InfoChamp {
  TexteCourt<6> TJour::*lecture;
  const char* nom;
  const char* libelle;  // sentence case, as in the check window
  Limites limites;
};

constexpr Limites kTemperature{-60, 60, "°C"};
constexpr Limites kPression{870, 1085, "hPa"};

const std::array<InfoChamp, 6> kInfos = {{
    {&TJour::TprMat, "TprMat", "Minimale", kTemperature},
    {&TJour::TprApm, "TprApm", "Maximale", kTemperature},
    {&TJour::PressMat, "PressMat", "Pression du matin", kPression},
    {&TJour::PressApm, "PressApm", "Pression de l'après-midi", kPression},
    {&TJour::Precipitations, "Precipitations", "Précipitations", {0, 500, "mm"}},
    {&TJour::HautNeige, "HautNeige", "Neige au sol", {0, 1000, "cm"}},
}};

const InfoChamp& Info(ChampMesure champ) { return kInfos.at(static_cast<size_t>(champ)); }

// Codes of the reasons, as meteo-cli prints them.
const std::array<const char*, 4> kMotifs = {"illisible", "hors_limites", "min_sup_max", "saut"};

constexpr double kSautMax = 20.0;
// Readings pass through a 32-bit float: 10,3 and 30,3 must still be 20 apart,
// while texts of at most six characters never differ by less than 0,0001.
constexpr double kTolerance = 5e-5;

bool EstTemperature(ChampMesure champ) {
  return champ == ChampMesure::TprMat || champ == ChampMesure::TprApm;
}

// A value worth comparing: a number inside its range. Absent, unreadable or
// implausible values give nothing.
std::optional<double> Plausible(const TJour& jour, ChampMesure champ) {
  const QString& texte = ValeurMesure(jour, champ);
  if (texte == Absent::Valeur) return std::nullopt;
  const std::optional<float> nombre = EssaieNombre(texte);
  const Limites limites = LimitesChamp(champ);
  if (!nombre || *nombre < limites.min || *nombre > limites.max) return std::nullopt;
  return *nombre;
}

}  // namespace

Limites LimitesChamp(ChampMesure champ) { return Info(champ).limites; }
QString NomChamp(ChampMesure champ) { return QString::fromLatin1(Info(champ).nom); }
QString LibelleChamp(ChampMesure champ) { return QString::fromUtf8(Info(champ).libelle); }
QString CodeMotif(Motif motif) {
  return QString::fromLatin1(kMotifs.at(static_cast<size_t>(motif)));
}
const TexteCourt<6>& ValeurMesure(const TJour& jour, ChampMesure champ) {
  return jour.*Info(champ).lecture;
}
TexteCourt<6>& ValeurMesure(TJour& jour, ChampMesure champ) { return jour.*Info(champ).lecture; }
std::optional<ChampMesure> ChampMesureDe(TexteCourt<6> TJour::*lecture) {
  for (ChampMesure champ : kChampsMesures)
    if (Info(champ).lecture == lecture) return champ;
  return std::nullopt;
}

std::optional<std::pair<Motif, QString>> VerifieValeur(ChampMesure champ, const QString& texte) {
  if (texte == Absent::Valeur) return std::nullopt;
  const std::optional<float> nombre = EssaieNombre(texte);
  if (!nombre)
    return std::pair{Motif::Illisible,
                     QStringLiteral("« %1 » n'est ni un nombre ni « - ».").arg(texte)};
  const Limites limites = LimitesChamp(champ);
  if (*nombre < limites.min || *nombre > limites.max)
    return std::pair{Motif::HorsLimites,
                     QStringLiteral("%1 %2 est hors des limites plausibles (de %3 à %4 %2).")
                         .arg(texte, QString::fromUtf8(limites.unite), QString::number(limites.min),
                              QString::number(limites.max))};
  return std::nullopt;
}

std::optional<Anomalie> VerifieChamp(const TReleve& releve, JourMois quand, ChampMesure champ) {
  const TJour& jour = releve.Jour(quand.mois, quand.jour);
  const QString& texte = ValeurMesure(jour, champ);
  if (texte == Absent::Valeur) return std::nullopt;
  const auto anomalie = [&](Motif motif, const QString& explication) {
    return Anomalie{quand, champ, texte, motif, explication};
  };

  if (auto seule = VerifieValeur(champ, texte)) return anomalie(seule->first, seule->second);
  const std::optional<float> nombre = EssaieNombre(texte);
  if (!EstTemperature(champ)) return std::nullopt;

  const std::optional<double> mini = Plausible(jour, ChampMesure::TprMat);
  const std::optional<double> maxi = Plausible(jour, ChampMesure::TprApm);
  if (mini && maxi && *mini > *maxi)
    return anomalie(Motif::MinSupMax,
                    QStringLiteral("La minimale (%1 °C) est au-dessus de la maximale (%2 °C).")
                        .arg(jour.TprMat.texte(), jour.TprApm.texte()));

  const std::optional<JourMois> veille = JourVoisin(releve.Annee, quand, -1);
  if (!veille) return std::nullopt;
  const TJour& avant = releve.Jour(veille->mois, veille->jour);
  const std::optional<double> hier = Plausible(avant, champ);
  if (hier && std::fabs(*nombre - *hier) > kSautMax + kTolerance)
    return anomalie(Motif::Saut,
                    QStringLiteral("Écart de plus de %1 °C avec la veille (%2 : %3 °C).")
                        .arg(QString::number(kSautMax), LibelleChamp(champ).toLower(),
                             ValeurMesure(avant, champ).texte()));
  return std::nullopt;
}

std::vector<Anomalie> VerifieReleve(const TReleve& releve) {
  std::vector<Anomalie> liste;
  const TJoursParMois jours = JoursParMois(releve.Annee);
  for (int mois = 1; mois <= 12; ++mois)
    for (int jour = 1; jour <= jours[mois]; ++jour)
      for (ChampMesure champ : kChampsMesures)
        if (auto anomalie = VerifieChamp(releve, {mois, jour}, champ))
          liste.push_back(std::move(*anomalie));
  return liste;
}
