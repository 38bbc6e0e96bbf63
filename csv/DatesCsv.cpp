/*
 * Turns date and hour fields into a QDate and a minute of the day, and looks through a file for
 * the order of day and month in its slashed dates. RegardeDates supplies that order, which a
 * caller can put in the ReglesDates given to LitDateCsv or LitMomentCsv; without it, a date like
 * "05/03/26" is refused rather than guessed. The readers share SepareHeure, which cuts off the
 * time, and DateSeule, which reads the rest.
 */
#include "csv/DatesCsv.h"

#include <QSet>
#include <algorithm>

#include "csv/LectureCsv.h"

namespace {

// Lines looked at to tell hourly readings from daily ones.
constexpr int kLignesRegardees = 48;

// Digits of `texte` from `debut` to before `fin` as a number; -1 when there are
// none or something else.
int NombreDeChiffres(QStringView texte, qsizetype debut, qsizetype fin) {
  if (debut >= fin) return -1;
  int n = 0;
  for (qsizetype i = debut; i < fin; ++i) {
    const QChar c = texte.at(i);
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

bool ChiffresSeuls(QStringView texte) { return NombreDeChiffres(texte, 0, texte.size()) >= 0; }

// The three numbers of "A/B/AA" or "A/B/AAAA"; false when the text is not of that form.
bool TroisNombres(QStringView nu, int& premier, int& second, int& annee, bool& deuxChiffres) {
  const qsizetype barre1 = nu.indexOf(u'/'), barre2 = nu.lastIndexOf(u'/');
  // One or two digits before each slash: "1/2/26" has its slashes at 1 and 3. A single slash makes
  // both positions equal and fails here.
  if (barre1 < 1 || barre1 > 2 || barre2 - barre1 < 2 || barre2 - barre1 > 3) return false;
  const qsizetype longueurAnnee = nu.size() - barre2 - 1;
  if (longueurAnnee != 2 && longueurAnnee != 4) return false;
  premier = NombreDeChiffres(nu, 0, barre1);
  second = NombreDeChiffres(nu, barre1 + 1, barre2);
  annee = NombreDeChiffres(nu, barre2 + 1, nu.size());
  deuxChiffres = longueurAnnee == 2;
  return premier >= 0 && second >= 0 && annee >= 0;
}

// The date and the time a field holds: "2026-01-01 07:00",
// "2026-01-01T07:00", "2026010107".
std::pair<QStringView, QStringView> SepareHeure(QStringView nu) {
  // Ten digits are a date and an hour, twelve add the minutes: "2026010107" gives "20260101" and
  // "07". Eight digits stay a date.
  if (ChiffresSeuls(nu) && (nu.size() == 10 || nu.size() == 12)) return {nu.left(8), nu.mid(8)};
  // The shortest date, "1/1/26", has six characters, so no separator is looked for before index 6.
  for (qsizetype i = 6; i < nu.size(); ++i)
    if (nu.at(i) == u' ' || nu.at(i) == u'T') return {nu.left(i), nu.mid(i + 1).trimmed()};
  return {nu, {}};
}

// Regles reads a date only as the rules allow; TousOrdres accepts either order, for callers that
// ask whether a text is a date at all or need to tell days apart.
enum class Souplesse { Regles, TousOrdres };

// Tries dashes, then eight digits, then slashes. A part that cannot be read stays at -1 and
// refuses the date, and QDate refuses days that do not exist, such as 31 February.
std::optional<QDate> DateSeule(QStringView nu, const ReglesDates& regles, Souplesse souplesse) {
  int annee = -1, mois = -1, jour = -1;
  const qsizetype tiret1 = nu.indexOf(u'-'), tiret2 = nu.lastIndexOf(u'-');
  int premier = 0, second = 0;
  bool deuxChiffres = false;
  if (tiret1 == 4 && tiret2 > tiret1 && !nu.contains(u'/')) {
    annee = NombreDeChiffres(nu, 0, 4);
    mois = tiret2 - tiret1 <= 3 ? NombreDeChiffres(nu, tiret1 + 1, tiret2) : -1;
    jour = nu.size() - tiret2 <= 3 ? NombreDeChiffres(nu, tiret2 + 1, nu.size()) : -1;
  } else if (nu.size() == 8 && ChiffresSeuls(nu)) {
    annee = NombreDeChiffres(nu, 0, 4);
    mois = NombreDeChiffres(nu, 4, 6);
    jour = NombreDeChiffres(nu, 6, 8);
  } else if (TroisNombres(nu, premier, second, annee, deuxChiffres)) {
    if (deuxChiffres) annee = AnneeSurDeuxChiffres(annee, regles.siecle, regles.anneeCourante);
    OrdreDate ordre = regles.ordre;
    // With no order given, "05/03/2026" is 5 March, "05/13/26" is 13 May and "05/03/26" has no
    // answer under Regles. "05/13/2026" is taken day first and so refused, unless the rules say
    // MoisJour.
    if (ordre == OrdreDate::Inconnu) {
      // A day above 12 tells the order; alike fields need none; the program's
      // own JJ/MM/AAAA is taken otherwise, a two-digit year never guessed.
      if (premier > 12 || premier == second || !deuxChiffres)
        ordre = OrdreDate::JourMois;
      else if (second > 12)
        ordre = OrdreDate::MoisJour;
      else if (souplesse == Souplesse::TousOrdres)
        ordre = OrdreDate::JourMois;
    }
    if (ordre == OrdreDate::Inconnu) return std::nullopt;
    jour = ordre == OrdreDate::JourMois ? premier : second;
    mois = ordre == OrdreDate::JourMois ? second : premier;
    // A reading that gives no real date is tried the other way round: "05/13/2026" becomes 13 May.
    if (souplesse == Souplesse::TousOrdres && !QDate(annee, mois, jour).isValid())
      std::swap(jour, mois);
  }
  if (annee < 0 || mois < 0 || jour < 0) return std::nullopt;
  const QDate date(annee, mois, jour);
  if (!date.isValid()) return std::nullopt;
  return date;
}

// Minute of the day of "7", "07", "07:00", "07:00:00", "0700", "7 h", "7h30";
// 24:00 is the end of the day. -1 when the text is no time.
int MinuteDuJour(QStringView texte) {
  QStringView nu = texte.trimmed();
  int heure = -1, minute = 0;
  if (ChiffresSeuls(nu) && nu.size() <= 2) {
    heure = NombreDeChiffres(nu, 0, nu.size());
  } else if (ChiffresSeuls(nu) && nu.size() == 4) {
    // "0730" gives 7 and 30, hence minute 450.
    heure = NombreDeChiffres(nu, 0, 2);
    minute = NombreDeChiffres(nu, 2, 4);
  } else {
    qsizetype separation = nu.indexOf(u':');
    if (separation < 0) separation = nu.indexOf(u'h', 0, Qt::CaseInsensitive);
    if (separation < 1 || separation > 2) return -1;
    heure = NombreDeChiffres(nu, 0, separation);
    QStringView reste = nu.mid(separation + 1).trimmed();
    if (reste.size() == 5 && reste.at(2) == u':' && NombreDeChiffres(reste, 3, 5) == 0)
      reste = reste.left(2);  // whole minutes only
    // "7h" means minute 0, but a single digit as in "7:5" is refused, and so are seconds other
    // than 00, whose text is still five characters long here.
    minute = reste.isEmpty() ? 0 : reste.size() == 2 ? NombreDeChiffres(reste, 0, 2) : -1;
  }
  // "24:00" passes and gives 1440, one more than the last minute of the day; the date is not moved
  // to the next day.
  if (heure < 0 || minute < 0 || minute > 59 || heure > 24 || (heure == 24 && minute > 0))
    return -1;
  return heure * 60 + minute;
}

}  // namespace

int AnneeSurDeuxChiffres(int deuxChiffres, int siecle, int anneeCourante) {
  if (siecle > 0) return siecle * 100 + deuxChiffres;
  const int courante = anneeCourante > 0 ? anneeCourante : QDate::currentDate().year();
  // With 2026 as the current year, 26 gives 2026, while 27 gives 2027, which is later, and so
  // 1927.
  const int annee = courante / 100 * 100 + deuxChiffres;
  return annee > courante ? annee - 100 : annee;
}

std::optional<QDate> LitDateCsv(QStringView texte, const ReglesDates& regles) {
  return DateSeule(SepareHeure(texte.trimmed()).first, regles, Souplesse::Regles);
}

std::optional<MomentLu> LitMomentCsv(QStringView date, QStringView heure,
                                     const ReglesDates& regles) {
  const auto [partieDate, partieHeure] = SepareHeure(date.trimmed());
  const std::optional<QDate> jour = DateSeule(partieDate, regles, Souplesse::Regles);
  if (!jour) return std::nullopt;
  MomentLu moment{*jour, -1};
  // A null heure means the file has no hour column. When there is one, it wins over a time in the
  // date field, and a blank hour refuses the moment; without one, a date alone is accepted with
  // minute -1.
  const QStringView texteHeure = !heure.isNull() ? heure : partieHeure;
  if (texteHeure.trimmed().isEmpty()) return heure.isNull() ? std::optional(moment) : std::nullopt;
  moment.minute = MinuteDuJour(texteHeure);
  if (moment.minute < 0) return std::nullopt;
  return moment;
}

bool LigneDeDonnees(const QStringList& champs) {
  return std::any_of(champs.cbegin(), champs.cend(), [](const QString& champ) {
    const QStringView nu = QStringView(champ).trimmed();
    return DateSeule(SepareHeure(nu).first, {}, Souplesse::TousOrdres).has_value();
  });
}

// One pass gathers two answers: the order of slashed dates, and whether the readings are hourly.
// It moves the reader, which is rewound at the end.
RegardDates RegardeDates(LecteurCsv& lecteur, int date, int heure, int ligneAvant) {
  RegardDates regard;
  bool premierGrand = false, secondGrand = false, barres = false;
  int lignes = 0;
  QSet<qint64> jours;
  bool avecHeure = false;
  EnregistrementCsv e;
  while (lecteur.Suivant(e)) {
    if (!e.refus.isEmpty() || date >= e.champs.size()) continue;
    const QStringView texte = QStringView(e.champs.at(date)).trimmed();
    if (texte.isEmpty()) continue;
    const auto [partieDate, partieHeure] = SepareHeure(texte);
    int premier = 0, second = 0, annee = 0;
    bool deuxChiffres = false;
    if (TroisNombres(partieDate, premier, second, annee, deuxChiffres)) {
      barres = true;
      // Only a number above 12 beside one of 12 or less proves an order: "25/03/26" does,
      // "13/14/26" does not.
      premierGrand = premierGrand || (premier > 12 && second <= 12);
      secondGrand = secondGrand || (second > 12 && premier <= 12);
      if (deuxChiffres && premier != second && premier <= 12 && second <= 12 &&
          regard.douteuse.isEmpty())
        regard.douteuse = texte.toString();
    }
    if (lignes < kLignesRegardees) {
      ++lignes;
      // Days are only counted here, so either order will do.
      if (const auto jour = DateSeule(partieDate, {}, Souplesse::TousOrdres))
        jours.insert(jour->toJulianDay());
      const QStringView texteHeure =
          heure >= 0 && heure < e.champs.size() ? QStringView(e.champs.at(heure)) : partieHeure;
      if (MinuteDuJour(texteHeure) >= 0) avecHeure = true;
    }
    // A file without slashed dates has no order to find, so the scan stops after 48 dated lines;
    // otherwise it goes on until a proof or the end of the file.
    const bool ordreConnu = !barres || premierGrand || secondGrand;
    if (ordreConnu && lignes >= kLignesRegardees) break;
  }
  // The first proof found in the file wins; lines against it are refused as they come.
  if (premierGrand || secondGrand)
    regard.ordre = premierGrand ? OrdreDate::JourMois : OrdreDate::MoisJour;
  if (regard.ordre != OrdreDate::Inconnu) regard.douteuse.clear();
  // More than two lines a day: 48 lines over 2 days are hourly, 48 lines over 24 days, morning and
  // evening, are not.
  regard.heures = avecHeure && !jours.isEmpty() && lignes > 2 * jours.size();
  lecteur.Rembobine();
  // The condition does the work: it consumes records up to and including the one at ligneAvant.
  while (ligneAvant > 0 && lecteur.Suivant(e) && e.ligne < ligneAvant) {
  }
  return regard;
}

std::optional<OrdreDate> OrdreDeTexte(const QString& texte) {
  const QString nu = texte.trimmed().toLower();
  if (nu == QLatin1String("jma")) return OrdreDate::JourMois;
  if (nu == QLatin1String("mja")) return OrdreDate::MoisJour;
  return std::nullopt;
}
