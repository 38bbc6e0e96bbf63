#include "verification/Verification.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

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

// Codes of the reasons and names of the rules, in the order of Motif, as meteo-cli
// prints them. The value checks keep the reasons they were first printed with.
struct CodesMotif {
  const char* motif;
  const char* regle;
};
const std::array<CodesMotif, 10> kMotifs = {{
    {"illisible", "valeur_illisible"},
    {"hors_limites", "hors_limites"},
    {"min_sup_max", "minimale_sup_maximale"},
    {"saut", "ecart_veille"},
    {"pluie_sans_mesure", "pluie_sans_mesure"},
    {"soleil_et_pluie", "soleil_et_pluie"},
    {"valeur_repetee", "valeur_repetee"},
    {"arrondi", "arrondi"},
    {"decalage_jour", "decalage_jour"},
    {"pluie_jour_semaine", "pluie_jour_semaine"},
}};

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
  return QString::fromLatin1(kMotifs.at(static_cast<size_t>(motif)).motif);
}
QString CodeRegle(Motif motif) {
  return QString::fromLatin1(kMotifs.at(static_cast<size_t>(motif)).regle);
}
QString MessageAnomalie(const Anomalie& anomalie) {
  // The sentence goes on after the colon, without its capital.
  QString suite = anomalie.explication;
  if (!suite.isEmpty()) suite[0] = suite[0].toLower();
  return QStringLiteral("%1 : %2").arg(CodeRegle(anomalie.motif), suite);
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
    return Anomalie{quand, champ, texte, motif, explication, Etendue::Jour, quand};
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

namespace {

// The notebook checks.
constexpr std::array<int32_t, 7> kTempsPluie = {6, 7, 8, 9, 17, 21, 22};
constexpr int32_t kTempsSoleil = 0;
constexpr double kPluieSousLeSoleil = 5.0;  // mm, reached
constexpr int kJoursRepetes = 5;            // days running, reached
constexpr int kLecturesArrondi = 20;        // readings of a month, reached
constexpr int kPartArrondi = 60;            // %, exceeded
constexpr double kDecalage = 5.0;           // °C, exceeded
constexpr double kJourDePluie = 1.0;        // mm: a rainy day, as the summary counts it
constexpr int kJoursDePluieAnnee = 30;      // rainy days of the year, reached
constexpr int kPartJourSemaine = 35;        // %, exceeded

const std::array<const char*, 7> kJoursSemaine = {"lundi",    "mardi",  "mercredi", "jeudi",
                                                  "vendredi", "samedi", "dimanche"};

std::vector<JourMois> JoursAnnee(int32_t annee) {
  std::vector<JourMois> jours;
  const TJoursParMois nombre = JoursParMois(annee);
  for (int mois = 1; mois <= 12; ++mois)
    for (int jour = 1; jour <= nombre[mois]; ++jour) jours.push_back({mois, jour});
  return jours;
}

QString JourCourt(JourMois jour) {
  return QStringLiteral("%1/%2")
      .arg(jour.jour, 2, 10, QLatin1Char('0'))
      .arg(jour.mois, 2, 10, QLatin1Char('0'));
}

// A share of `total`, rounded up to the tenth so that a share just above a
// threshold never shows as the threshold itself: "65 %", "35,1 %".
QString Part(long long part, long long total) {
  const long long dixiemes = (1000 * part + total - 1) / total;
  return QStringLiteral("%1 %").arg(
      QLocale().toString(dixiemes / 10.0, 'f', dixiemes % 10 == 0 ? 0 : 1));
}

// Hundredths of a millimetre: rain sums are kept exact.
long long Centiemes(double pluie) { return std::llround(pluie * 100); }

// A reading taken to the whole or the half degree: its tenths are 0 or 5, and it
// has nothing finer.
bool FinitParZeroOuCinq(double valeur) {
  const double dixiemes = valeur * 10;
  const double entier = std::round(dixiemes);
  return std::fabs(dixiemes - entier) < 1e-3 && std::llround(entier) % 5 == 0;
}

bool EstPluie(int32_t temps) {
  return std::find(kTempsPluie.begin(), kTempsPluie.end(), temps) != kTempsPluie.end();
}

Anomalie Trouvee(JourMois jour, ChampMesure champ, QString texte, Motif motif, QString explication,
                 Etendue etendue = Etendue::Jour, std::optional<JourMois> fin = std::nullopt) {
  return Anomalie{
      jour, champ, std::move(texte), motif, std::move(explication), etendue, fin.value_or(jour)};
}

// What the pictograms say against the rain gauge, day by day.
void VerifiePictogrammes(const TReleve& releve, const std::vector<JourMois>& jours,
                         std::vector<Anomalie>& liste) {
  for (const JourMois quand : jours) {
    const TJour& jour = releve.Jour(quand.mois, quand.jour);
    const std::optional<double> pluie = Plausible(jour, ChampMesure::Precipitations);
    if (!pluie) continue;
    if (EstPluie(jour.TempsMat) && EstPluie(jour.TempsApm) && *pluie < kTolerance)
      liste.push_back(Trouvee(
          quand, ChampMesure::Precipitations, jour.Precipitations, Motif::PluieSansMesure,
          QStringLiteral("Pluie le matin (%1) et l'après-midi (%2), mais %3 mm relevés.")
              .arg(NomTemps(jour.TempsMat), NomTemps(jour.TempsApm), jour.Precipitations.texte())));
    if (jour.TempsMat == kTempsSoleil && jour.TempsApm == kTempsSoleil &&
        *pluie >= kPluieSousLeSoleil - kTolerance)
      liste.push_back(Trouvee(
          quand, ChampMesure::Precipitations, jour.Precipitations, Motif::SoleilEtPluie,
          QStringLiteral("%1 mm relevés pour un jour de « Soleil » le matin et l'après-midi.")
              .arg(jour.Precipitations.texte())));
  }
}

// The same minimum or maximum day after day: a value copied down the page. One
// finding per run, on its first day.
void VerifieRepetitions(const TReleve& releve, const std::vector<JourMois>& jours,
                        std::vector<Anomalie>& liste) {
  for (ChampMesure champ : {ChampMesure::TprMat, ChampMesure::TprApm}) {
    size_t debut = 0;
    const auto termine = [&](size_t fin) {  // the run is [debut, fin)
      if (fin - debut < size_t(kJoursRepetes)) return;
      const JourMois premier = jours[debut];
      const JourMois dernier = jours[fin - 1];
      const QString& texte = ValeurMesure(releve.Jour(premier.mois, premier.jour), champ);
      liste.push_back(Trouvee(
          premier, champ, texte, Motif::ValeurRepetee,
          QStringLiteral("La même %1 (%2 °C) %3 jours de suite, du %4 au %5 : valeur recopiée ?")
              .arg(LibelleChamp(champ).toLower(), texte)
              .arg(fin - debut)
              .arg(JourCourt(premier), JourCourt(dernier)),
          Etendue::Suite, dernier));
    };
    std::optional<double> precedente;
    for (size_t i = 0; i < jours.size(); ++i) {
      const std::optional<double> valeur =
          Plausible(releve.Jour(jours[i].mois, jours[i].jour), champ);
      const bool suit = valeur && precedente && std::fabs(*valeur - *precedente) < kTolerance;
      if (!suit) {
        termine(i);
        debut = i;
      }
      precedente = valeur;
      if (!valeur) debut = i + 1;
    }
    termine(jours.size());
  }
}

// A month whose readings end in ,0 or ,5 far more often than the two tenths in
// ten that chance gives: a thermometer read to the half degree. Each thermometer
// apart, over the month's plausible readings.
void VerifieArrondis(const TReleve& releve, std::vector<Anomalie>& liste) {
  const TJoursParMois nombre = JoursParMois(releve.Annee);
  for (int mois = 1; mois <= 12; ++mois)
    for (ChampMesure champ : {ChampMesure::TprMat, ChampMesure::TprApm}) {
      int lectures = 0;
      int arrondies = 0;
      std::optional<JourMois> premier;
      for (int jour = 1; jour <= nombre[mois]; ++jour) {
        const std::optional<double> valeur = Plausible(releve.Jour(mois, jour), champ);
        if (!valeur) continue;
        ++lectures;
        if (!FinitParZeroOuCinq(*valeur)) continue;
        ++arrondies;
        if (!premier) premier = JourMois{mois, jour};
      }
      if (lectures < kLecturesArrondi || 100 * arrondies <= kPartArrondi * lectures) continue;
      const QString virgule = QLocale().decimalPoint();
      liste.push_back(Trouvee(
          *premier, champ, Part(arrondies, lectures), Motif::Arrondi,
          QStringLiteral("%1 %2s sur %3 finissent par %4 ou %5 en %6 : lectures arrondies ?")
              .arg(arrondies)
              .arg(LibelleChamp(champ).toLower())
              .arg(lectures)
              .arg(virgule + QLatin1Char('0'), virgule + QLatin1Char('5'), NomMois(mois)),
          Etendue::Mois, JourMois{mois, nombre[mois]}));
    }
}

// A maximum well below the night that follows: the readings of one day written
// on the next, or the other way round.
void VerifieDecalages(const TReleve& releve, const std::vector<JourMois>& jours,
                      std::vector<Anomalie>& liste) {
  for (size_t i = 0; i + 1 < jours.size(); ++i) {
    const TJour& jour = releve.Jour(jours[i].mois, jours[i].jour);
    const TJour& lendemain = releve.Jour(jours[i + 1].mois, jours[i + 1].jour);
    const std::optional<double> maxi = Plausible(jour, ChampMesure::TprApm);
    const std::optional<double> miniSuivante = Plausible(lendemain, ChampMesure::TprMat);
    if (!maxi || !miniSuivante || *miniSuivante - *maxi <= kDecalage + kTolerance) continue;
    liste.push_back(Trouvee(
        jours[i], ChampMesure::TprApm, jour.TprApm, Motif::DecalageJour,
        QStringLiteral("La maximale (%1 °C) est plus basse de plus de %2 °C que la minimale du "
                       "lendemain (%3 °C) : valeurs décalées d'un jour ?")
            .arg(jour.TprApm.texte(), QString::number(kDecalage), lendemain.TprMat.texte()),
        Etendue::Suite, jours[i + 1]));
  }
}

// Rain measured on the same weekday far more than on the others: the rain of
// several days read at once, after a weekend away. Only over a year with enough
// rainy days for the shares to mean something.
void VerifieJoursSemaine(const TReleve& releve, const std::vector<JourMois>& jours,
                         std::vector<Anomalie>& liste) {
  std::array<long long, 7> parJour{};
  std::array<std::optional<JourMois>, 7> premierJour;
  long long total = 0;
  int joursDePluie = 0;
  for (const JourMois quand : jours) {
    const std::optional<double> pluie =
        Plausible(releve.Jour(quand.mois, quand.jour), ChampMesure::Precipitations);
    if (!pluie) continue;
    const long long centiemes = Centiemes(*pluie);
    if (*pluie >= kJourDePluie - kTolerance) ++joursDePluie;
    if (centiemes == 0) continue;
    const size_t semaine = QDate(releve.Annee, quand.mois, quand.jour).dayOfWeek() - 1;
    parJour[semaine] += centiemes;
    total += centiemes;
    if (!premierJour[semaine]) premierJour[semaine] = quand;
  }
  if (joursDePluie < kJoursDePluieAnnee) return;
  const QLocale locale;
  const auto mm = [&](long long centiemes) { return locale.toString(centiemes / 100.0, 'f', 1); };
  for (size_t semaine = 0; semaine < parJour.size(); ++semaine) {
    if (100 * parJour[semaine] <= kPartJourSemaine * total) continue;
    liste.push_back(Trouvee(
        *premierJour[semaine], ChampMesure::Precipitations, Part(parJour[semaine], total),
        Motif::PluieJourSemaine,
        QStringLiteral("%1 de la pluie de l'année relevée le %2 (%3 mm sur %4 mm, %5 jours de "
                       "pluie) : relevés de plusieurs jours notés en une fois ?")
            .arg(Part(parJour[semaine], total), QString::fromLatin1(kJoursSemaine[semaine]),
                 mm(parJour[semaine]), mm(total))
            .arg(joursDePluie),
        Etendue::Annee, jours.back()));
  }
}

}  // namespace

std::vector<Anomalie> VerifieReleve(const TReleve& releve) {
  std::vector<Anomalie> liste;
  const std::vector<JourMois> jours = JoursAnnee(releve.Annee);
  for (const JourMois jour : jours)
    for (ChampMesure champ : kChampsMesures)
      if (auto anomalie = VerifieChamp(releve, jour, champ)) liste.push_back(std::move(*anomalie));
  VerifiePictogrammes(releve, jours, liste);
  VerifieRepetitions(releve, jours, liste);
  VerifieArrondis(releve, liste);
  VerifieDecalages(releve, jours, liste);
  VerifieJoursSemaine(releve, jours, liste);
  // On one day: its values in the order of the fields, then what covers more
  // and more days.
  const auto rang = [](const Anomalie& a) {
    const bool valeur = a.motif < Motif::PluieSansMesure;
    return std::tuple(a.jour.mois, a.jour.jour, valeur ? 0 : 1 + static_cast<int>(a.etendue));
  };
  std::stable_sort(liste.begin(), liste.end(),
                   [&](const Anomalie& a, const Anomalie& b) { return rang(a) < rang(b); });
  return liste;
}
