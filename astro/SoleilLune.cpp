/*
 * Turns the computed sun and moon instants into the French texts shown for a day. Instants are
 * rounded to the minute before their date is read, so the printed day and time agree. Sun times
 * are searched by local solar day and then matched to the UTC date, while the moon texts describe
 * 00:00 UTC of the date.
 */
#include "astro/SoleilLune.h"

#include <cstdlib>

#include <cmath>

#include "records/Vocabulaire.h"

namespace {

const QString kPasDEvenement = QStringLiteral("---");
const QString kUtc = QStringLiteral(" UTC");
// Line feed then carriage return, the separator the calendar's text has always used.
const QString kFinLigne = QStringLiteral("\n\r");

QDateTime Minuit(const QDate& date) { return QDateTime(date, QTime(0, 0), Qt::UTC); }

// Published times are rounded to the nearest minute; ours too.
QDateTime ArrondiMinute(const QDateTime& instant) {
  // Adding half a minute and dropping the seconds rounds to nearest, and the date follows:
  // 23:59:40 becomes 00:00 of the next day.
  const QDateTime utc = instant.toUTC().addSecs(30);
  return QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute()), Qt::UTC);
}

// Neither converts nor rounds, so the instant has to come from ArrondiMinute.
QString HeureMinute(const QDateTime& instant) {
  return instant.toString(QStringLiteral("hh:mm")) + kUtc;
}

std::optional<QDateTime> InstantArrondi(EvenementSoleil evenement, const QDate& date,
                                        const Lieu& lieu) {
  const std::optional<QDateTime> instant = InstantSoleil(evenement, date, lieu);
  if (!instant) return std::nullopt;
  return ArrondiMinute(*instant);
}

}  // namespace

QString HeureSoleil(EvenementSoleil evenement, const QDate& date, const Lieu& lieu) {
  // The local day's event may carry the UTC day before or after: try the neighbouring
  // day on the side that brings it back to `date`.
  std::optional<QDateTime> instant = InstantArrondi(evenement, date, lieu);
  // At 150° E, sunrise of the local day falls near 20:00 UTC the day before; the next local day's
  // falls on the date.
  if (instant && instant->date() < date) instant = InstantArrondi(evenement, date.addDays(1), lieu);
  // At 150° O, sunset falls near 04:00 UTC the day after, so the previous local day is tried.
  if (instant && instant->date() > date)
    instant = InstantArrondi(evenement, date.addDays(-1), lieu);
  // Reached in polar day or night, and when the event drifts across midnight and skips this UTC
  // date.
  if (!instant || instant->date() != date) return kPasDEvenement;
  return HeureMinute(*instant);
}

QString TexteSoleil(const QDate& date, const Lieu& lieu) {
  const bool avecHeures = date.isValid();
  const QString lever = avecHeures ? HeureSoleil(EvenementSoleil::Lever, date, lieu) : QString();
  const QString coucher =
      avecHeures ? HeureSoleil(EvenementSoleil::Coucher, date, lieu) : QString();
  return QStringLiteral("Soleil :") + kFinLigne + QStringLiteral("Lever ") + lever + kFinLigne +
         QStringLiteral("Coucher ") + coucher;
}

QString FormatePhaseLune(const QDateTime& instant) {
  // Rounded before the date is taken, as the minute may carry into the next day, month or year.
  const QDateTime utc = ArrondiMinute(instant);
  const QDate jour = utc.date();
  return QStringLiteral("%1 %2 %3 ")
             .arg(jour.day())
             .arg(NomMois(jour.month()))
             .arg(jour.year(), 4, 10, QLatin1Char('0')) +
         HeureMinute(utc);
}

// Rounding makes 0 and 100 short ranges: 99.5% already gives 100.
int PourcentageLune(const QDate& date) {
  return static_cast<int>(std::lround(FractionEclairee(Minuit(date)) * 100.0));
}

// Compares rounded values, so two equal days give "Décroissante".
QString SensPhaseLune(const QDate& date) {
  return PourcentageLune(date.addDays(1)) > PourcentageLune(date) ? QStringLiteral("Croissante")
                                                                  : QStringLiteral("Décroissante");
}

CycleLunaire CalculeCycleLunaire(const QDate& date) {
  const QDateTime moment = Minuit(date);
  const QDateTime nouvelle = DernierePhase(moment, PhaseLune::NouvelleLune);
  CycleLunaire cycle;
  cycle.nouvelleLune = FormatePhaseLune(nouvelle);
  // Searching from the new moon, not from the date, keeps the phases in the current lunation, even
  // those already past.
  cycle.premierQuartier = FormatePhaseLune(ProchainePhase(nouvelle, PhaseLune::PremierQuartier));
  cycle.pleineLune = FormatePhaseLune(ProchainePhase(nouvelle, PhaseLune::PleineLune));
  cycle.dernierQuartier = FormatePhaseLune(ProchainePhase(nouvelle, PhaseLune::DernierQuartier));
  // Starts from the date: a search at or after the last new moon could return that same one.
  cycle.prochaineNouvelleLune = FormatePhaseLune(ProchainePhase(moment, PhaseLune::NouvelleLune));
  // Completed days only: 12.7 gives "12 jours".
  cycle.age =
      QString::number(static_cast<int>(std::floor(AgeLune(moment)))) + QStringLiteral(" jours");
  cycle.pourcentage = PourcentageLune(date);
  cycle.phase = QString::number(cycle.pourcentage) + QLatin1Char('%');
  if (cycle.pourcentage == 0)
    cycle.nomPhase = QStringLiteral("Nouvelle lune");
  else if (cycle.pourcentage == 100)
    cycle.nomPhase = QStringLiteral("Pleine lune");
  else
    cycle.nomPhase = SensPhaseLune(date);
  return cycle;
}

// The letter carries the sign, so the number is printed without it.
QString SensLongitude(int longitude) {
  if (longitude == 0) return QStringLiteral("0°");
  return QStringLiteral("%1° %2").arg(std::abs(longitude)).arg(QChar(longitude < 0 ? u'E' : u'O'));
}
