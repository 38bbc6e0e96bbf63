/*
 * Settles the unit of a CSV column, turns its readings into the record's units and picks out
 * values that look wrong. DialecteDe first tells the kind of file from its header, and
 * UniteDeColonne uses that answer for each column whose header names no unit.
 * LectureEnUnitesReleve then rewrites each reading, with Convertie deciding whether any arithmetic
 * is needed. The last two functions work on results: one on the days read, to notice Fahrenheit
 * taken for Celsius, the other on the plan, to list doubtful values. Apart from a constant table
 * of unit names, nothing is kept between calls.
 */
#include "csv/UnitesCsv.h"

#include <QLocale>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "csv/FormatCsv.h"
#include "csv/NombresImport.h"
#include "records/Conversions.h"
#include "verification/Verification.h"

namespace {

// The table is built on the first call and kept. Its keys go through NormaliseEntete just as the
// text looked up does, so both sides are compared in the same form; a spelling added here needs no
// normalising by hand.
std::optional<Unite> UniteDeTexte(const QString& texte) {
  static const QHash<QString, Unite> unites = [] {
    QHash<QString, Unite> h;
    const auto ajoute = [&h](std::initializer_list<const char*> noms, Unite unite) {
      for (const char* nom : noms) h.insert(NormaliseEntete(QString::fromUtf8(nom)), unite);
    };
    ajoute({"°C", "degC"}, Unite::Celsius);
    ajoute({"°F", "degF"}, Unite::Fahrenheit);
    ajoute({"mm"}, Unite::Millimetre);
    ajoute({"cm"}, Unite::Centimetre);
    ajoute({"in", "inch", "inches", "pouces"}, Unite::Pouce);
    ajoute({"km/h", "kmh"}, Unite::Kmh);
    ajoute({"m/s"}, Unite::MetreSeconde);
    ajoute({"kt", "kts", "nd", "nœuds", "noeuds"}, Unite::Noeud);
    ajoute({"mph"}, Unite::Mph);
    return h;
  }();
  const auto it = unites.constFind(NormaliseEntete(texte));
  if (it == unites.cend()) return std::nullopt;
  return *it;
}

// Rain and snow accept the same three lengths, whatever unit the record keeps for each. Autre
// accepts anything, but UniteDeColonne returns before asking about it.
bool Convient(Grandeur grandeur, Unite unite) {
  switch (grandeur) {
    case Grandeur::Temperature: return unite == Unite::Celsius || unite == Unite::Fahrenheit;
    case Grandeur::Pluie:
    case Grandeur::Neige:
      return unite == Unite::Millimetre || unite == Unite::Centimetre || unite == Unite::Pouce;
    case Grandeur::Vitesse:
      return unite == Unite::Kmh || unite == Unite::MetreSeconde || unite == Unite::Noeud ||
             unite == Unite::Mph;
    case Grandeur::Autre: break;
  }
  return true;
}

// The first unit listed for each measure is the record's own. A new Grandeur needs its words here,
// or the message would have gaps. The four texts go into one arg() call, so a "%2" inside a
// column's name is left as it is.
QString RefusUnite(Grandeur grandeur, const QString& colonne, const QString& unite) {
  const char* quoi = "";
  const char* lues = "";
  switch (grandeur) {
    case Grandeur::Temperature: quoi = "une température"; lues = "°C et °F"; break;
    case Grandeur::Pluie: quoi = "les précipitations"; lues = "mm, cm et in"; break;
    case Grandeur::Neige: quoi = "la neige au sol"; lues = "cm, mm et in"; break;
    case Grandeur::Vitesse: quoi = "le vent"; lues = "km/h, m/s, kt et mph"; break;
    case Grandeur::Autre: break;
  }
  return QStringLiteral("La colonne « %1 » donne %2 en %3 : les unités lues sont %4.")
      .arg(colonne, QString::fromUtf8(quoi), CiteTexte(unite), QString::fromUtf8(lues));
}

// The units of the record for each measure, and those of the US archive's two downloads.
Unite UniteParDefaut(Grandeur grandeur, bool us, bool neigeEnMm, bool ventEnMs) {
  // `us` wins over the two other flags, which matter for metric files alone: snow with neigeEnMm
  // gives millimetres, but inches as soon as `us` is set.
  switch (grandeur) {
    case Grandeur::Temperature: return us ? Unite::Fahrenheit : Unite::Celsius;
    case Grandeur::Pluie: return us ? Unite::Pouce : Unite::Millimetre;
    case Grandeur::Neige:
      return us ? Unite::Pouce : neigeEnMm ? Unite::Millimetre : Unite::Centimetre;
    case Grandeur::Vitesse: return us ? Unite::Mph : ventEnMs ? Unite::MetreSeconde : Unite::Kmh;
    case Grandeur::Autre: break;
  }
  return Unite::Telle;
}

double Nombre(const QString& texte) {
  QString nu = texte.trimmed();
  nu.replace(QLatin1Char(','), QLatin1Char('.'));
  return QLocale::c().toDouble(nu);
}

}  // namespace

// Compares member pointers, so a field added to TJour is Autre, hence never converted, until it is
// named here. Vitesse is never the answer.
Grandeur GrandeurDe(TexteCourt<6> TJour::*lecture) {
  if (lecture == &TJour::TprMat || lecture == &TJour::TprApm) return Grandeur::Temperature;
  if (lecture == &TJour::Precipitations) return Grandeur::Pluie;
  if (lecture == &TJour::HautNeige) return Grandeur::Neige;
  return Grandeur::Autre;
}

// Names are gathered in a set, so the order of the columns does not matter. "station" and "date"
// with "tmin" alone give Aucun, because a personal file may well use them; one more column such as
// "prcp" gives ArchiveUs.
DialecteCsv DialecteDe(const QStringList& entete) {
  QSet<QString> noms;
  for (const QString& nom : entete) noms.insert(NormaliseEntete(nom));
  if (noms.contains(QStringLiteral("numposte")) &&
      (noms.contains(QStringLiteral("aaaammjj")) || noms.contains(QStringLiteral("aaaammjjhh"))))
    return DialecteCsv::National;
  // The archive's own element codes or flags, not names people also use ("Tmin").
  if (noms.contains(QStringLiteral("station")) && noms.contains(QStringLiteral("date")))
    for (const QString& nom : std::as_const(noms))
      if (nom.endsWith(QLatin1String("attributes")) || nom == QLatin1String("prcp") ||
          nom == QLatin1String("snwd") || nom == QLatin1String("snow") ||
          nom == QLatin1String("awnd") || nom == QLatin1String("tavg"))
        return DialecteCsv::ArchiveUs;
  return DialecteCsv::Aucun;
}

// `origine` lets the caller tell a unit written in the header from a presumed one, as
// CelsiusPresume does. `refus` may be null, and is written only on a refusal, so the caller must
// start with an empty text.
UniteColonne UniteDeColonne(Grandeur grandeur, const QString& nomColonne,
                            const QString& uniteEntete, DialecteCsv dialecte, Unites choix,
                            QString* refus) {
  if (grandeur == Grandeur::Autre) return {Unite::Telle, OrigineUnite::Entete};
  const QString cle = NormaliseEntete(uniteEntete);
  // A lone degree sign says nothing of a temperature's scale.
  const bool sansEchelle =
      cle.isEmpty() || (grandeur == Grandeur::Temperature &&
                        (cle == QStringLiteral("°") || cle == QLatin1String("deg") ||
                         cle == QLatin1String("degres")));
  if (!sansEchelle) {
    const std::optional<Unite> unite = UniteDeTexte(uniteEntete);
    if (unite && Convient(grandeur, *unite)) return {*unite, OrigineUnite::Entete};
    // Words in brackets that are no unit ("Température (abri)") say nothing
    // either, but a speed must be one the program converts.
    if (unite || grandeur == Grandeur::Vitesse) {
      // Reached by "°F" on a rain column, a known unit of the wrong measure, and by "rafales" on a
      // speed column, no unit at all. The same "rafales" on a temperature goes on to the defaults
      // below.
      if (refus) *refus = RefusUnite(grandeur, nomColonne, uniteEntete);
      return {};
    }
  }
  switch (dialecte) {
    case DialecteCsv::National:
      return {UniteParDefaut(grandeur, false, false, true), OrigineUnite::Dialecte};
    case DialecteCsv::ArchiveUs:
      // This archive comes in both systems, so the person's choice still counts here, unlike for
      // National. The two flags apply only when that choice is metric.
      return {UniteParDefaut(grandeur, choix == Unites::US, true, true), OrigineUnite::Dialecte};
    case DialecteCsv::Aucun: break;
  }
  return {UniteParDefaut(grandeur, choix == Unites::US, false, false), OrigineUnite::Choix};
}

// The factor multiplies a speed to give km/h: 10 m/s gives 36, 10 knots give 18.52.
double KmhDe(Unite unite) {
  switch (unite) {
    case Unite::MetreSeconde: return 3.6;
    case Unite::Noeud: return 1.852;
    case Unite::Mph: return 1.609344;
    default: return 1.0;
  }
}

// Must list the same pairs as the switch in LectureEnUnitesReleve: a pair missing here is never
// converted there, and one added here alone comes out with its number unchanged. Speeds are false
// because KmhDe serves them.
bool Convertie(Grandeur grandeur, Unite unite) {
  switch (grandeur) {
    case Grandeur::Temperature: return unite == Unite::Fahrenheit;
    case Grandeur::Pluie: return unite == Unite::Centimetre || unite == Unite::Pouce;
    case Grandeur::Neige: return unite == Unite::Millimetre || unite == Unite::Pouce;
    default: return false;
  }
}

std::optional<QString> LectureEnUnitesReleve(const QString& texte, Grandeur grandeur, Unite unite) {
  // Most columns are read as they are: one reading of the number is enough.
  if (!Convertie(grandeur, unite)) return TexteNombreLu(texte);
  if (!EssaieNombre(texte)) return std::nullopt;
  // Worked out in double and rounded once, by TexteDixiemes: 50 °F gives "10,0", 0.3 inch of rain
  // gives 7.62 and so "7,6", 5 mm of snow give "0,5".
  const double valeur = Nombre(texte);
  switch (grandeur) {
    case Grandeur::Temperature:
      if (unite == Unite::Fahrenheit) return TexteDixiemes((valeur - 32.0) * 5.0 / 9.0);
      break;
    case Grandeur::Pluie:
      if (unite == Unite::Centimetre) return TexteDixiemes(valeur * 10.0);
      if (unite == Unite::Pouce) return TexteDixiemes(valeur * 25.4);
      break;
    case Grandeur::Neige:
      if (unite == Unite::Millimetre) return TexteDixiemes(valeur / 10.0);
      if (unite == Unite::Pouce) return TexteDixiemes(valeur * 2.54);
      break;
    default: break;
  }
  return TexteNombreLu(texte);
}

// Counts readings, not days: a day with both temperatures counts twice. With 40 readings, 2
// outside the limits are let through (2 × 20 is not above 40) and 3 are refused, provided all 40
// would be plausible as °F. The limits of TprMat serve for every field of `champs`.
QString RefusTemperaturesFahrenheit(const LectureJours& lecture,
                                    const std::vector<TexteCourt<6> TJour::*>& champs) {
  const Limites limites = LimitesChamp(ChampMesure::TprMat);
  std::vector<int> colonnes;
  for (TexteCourt<6> TJour::*champ : champs)
    for (int i = 0; i < kNbColonnesCsv; ++i)
      if (ColonnesCsv[i].lecture == champ) colonnes.push_back(i);
  int lues = 0, dehors = 0;
  bool toutesEnFahrenheit = true;
  for (const auto& [annee, jours] : lecture.parAnnee)
    for (const JourLu& jour : jours)
      for (const int i : colonnes) {
        // Bit i of `champs` stands for column i of ColonnesCsv; a reading whose bit is clear is
        // left out of both counts.
        if (!(jour.champs & (1u << i))) continue;
        const std::optional<float> valeur = EssaieNombre(jour.apport.*ColonnesCsv[i].lecture);
        if (!valeur) continue;
        ++lues;
        if (*valeur < limites.min || *valeur > limites.max) ++dehors;
        const double celsius = (*valeur - 32.0) * 5.0 / 9.0;
        // A single reading that would be implausible as °F is enough to drop the suspicion,
        // whatever the share outside the limits.
        if (celsius < limites.min || celsius > limites.max) toutesEnFahrenheit = false;
      }
  // More than one in twenty outside the limits.
  if (dehors == 0 || dehors * 20 <= lues || !toutesEnFahrenheit) return {};
  return QStringLiteral("Températures hors des limites plausibles (de %1 à %2 °C) : %3 sur %4 ; "
                        "les températures semblent en °F.")
      .arg(QString::number(limites.min), QString::number(limites.max), QString::number(dehors),
           QString::number(lues));
}

// Walks the days to fill, then the days to change, and stops at kRefusListes entries so that a bad
// file cannot give an endless list.
std::vector<LigneRefusee> ValeursAVerifier(const PlanImport& plan) {
  std::vector<LigneRefusee> liste;
  for (const std::vector<JourImporte>* jours : {&plan.aRemplir, &plan.aChanger})
    for (const JourImporte& j : *jours)
      for (int i = 1; i < kNbColonnesCsv; ++i) {
        const ColonneCsv& c = ColonnesCsv[i];
        // A reading equal to the one already in the record is passed over: the import does not
        // alter it. The kind is tested first because `lecture` is used only for reading columns.
        if (c.genre != GenreColonne::Lecture || j.nouveau.*c.lecture == j.ancien.*c.lecture)
          continue;
        const std::optional<ChampMesure> champ = ChampMesureDe(c.lecture);
        if (!champ) continue;
        const auto motif = VerifieValeur(*champ, j.nouveau.*c.lecture);
        if (!motif) continue;
        if (liste.size() >= size_t(kRefusListes)) return liste;
        liste.push_back({j.ligne,
                         QStringLiteral("%1 du %2, %3")
                             .arg(QString::fromUtf8(c.nom), DateCourte(j.annee, j.mois, j.jour),
                                  motif->second),
                         j.annee});
      }
  std::sort(liste.begin(), liste.end(),
            [](const LigneRefusee& a, const LigneRefusee& b) { return a.ligne < b.ligne; });
  return liste;
}
