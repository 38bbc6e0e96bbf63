/*
 * Turns a file of hourly readings into the daily ones of the record. LitJoursHoraires reads the
 * records one by one, checks each, places it on the UTC time line and keeps it under an hour
 * label, the hour rounded up. JoursDesHeures then gathers the labels into days, each figure over
 * its own 24-hour window, and the days are sorted by year last. Windows reach into the
 * neighbouring days, so the days can be made only once the whole file is read. A bad line is
 * refused alone; an unknown time zone, several stations or two moments in one hour refuse the
 * file.
 */
#include "csv/JoursHoraires.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>

#include "csv/FormatCsv.h"
#include "csv/LectureCsv.h"
#include "records/Conversions.h"

namespace {

// Indices into ColonnesCsv, which also serve as bit numbers in JourLu::champs: they must follow
// the order of that table and stay under 16.
constexpr int kChampMini = 3, kChampMaxi = 4, kChampDirMat = 5, kChampForceMat = 6,
              kChampDirApm = 7, kChampForceApm = 8, kChampPressionMat = 9, kChampPressionApm = 10,
              kChampPluie = 11;
// Hours a minimum or a maximum needs of its 24.
constexpr int kHeuresExtremes = 20;

bool HoraireManquante(QStringView texte) {
  const QStringView nu = texte.trimmed();
  return nu.isEmpty() || nu.compare(QLatin1String("mq"), Qt::CaseInsensitive) == 0 ||
         nu.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0 ||
         nu.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
}

// A figure the hours give, to one decimal with a decimal comma, half away from
// zero and never "-0,0": counted in millionths first, so that a float read as
// 2.35 gives 2,4.
QString TexteHoraire(double valeur) {
  // 2.35 read as a float is slightly less, but becomes 2350000 millionths, then (2350000 + 50000)
  // / 100000 = 24 tenths, "2,4". For -0.04 the result is 0 tenths, so the sign, taken from the
  // tenths, is not written.
  const qint64 millioniemes = qint64(std::llround(valeur * 1e6));
  const qint64 dixiemes = (millioniemes + (millioniemes < 0 ? -50000 : 50000)) / 100000;
  // At least two digits, so that 3 tenths become "03" and split into "0,3".
  const QString chiffres = QString::number(std::abs(dixiemes)).rightJustified(2, u'0');
  return QStringLiteral("%1%2,%3").arg(dixiemes < 0 ? QStringLiteral("-") : QString(),
                                       chiffres.chopped(1), chiffres.right(1));
}

// Sets the value and its bit together: a field whose bit stays clear counts as not given by the
// file.
void EcritLecture(JourLu& jour, int champ, double valeur) {
  jour.apport.*ColonnesCsv[champ].lecture = TexteHoraire(valeur);
  jour.champs |= uint16_t(1u << champ);
}

void EcritCode(JourLu& jour, int champ, int code) {
  jour.apport.*ColonnesCsv[champ].code = code;
  jour.champs |= uint16_t(1u << champ);
}

// The minute is counted from Julian day 0, at 1440 a day, the scale LitJoursHoraires uses for its
// moments.
QString DateHeureCourte(qint64 minute) {
  const QDate jour = QDate::fromJulianDay(minute / 1440);
  const int dans = int(minute % 1440);
  return QStringLiteral("%1 à %2:%3 UTC")
      .arg(DateCourte(jour.year(), jour.month(), jour.day()))
      .arg(dans / 60, 2, 10, QLatin1Char('0'))
      .arg(dans % 60, 2, 10, QLatin1Char('0'));
}

// Both name and identifier are kept when they differ, so that two stations of the same name still
// count as two.
QString StationHoraire(const QString& nom, const QString& id) {
  if (nom.isEmpty()) return id;
  if (id.isEmpty() || id == nom) return nom;
  return QStringLiteral("%1 (%2)").arg(nom, id);
}

}  // namespace

// "6,15" gives 6 and 15. Requiring the morning before the afternoon also bounds both within 0 to
// 23, and "15,6" or "6,6" gives nothing.
std::optional<std::pair<int, int>> HeuresDeTexte(const QString& texte) {
  const QStringList parties = texte.split(QLatin1Char(','));
  if (parties.size() != 2) return std::nullopt;
  bool okMatin = false, okApm = false;
  const int matin = parties[0].trimmed().toInt(&okMatin), apm = parties[1].trimmed().toInt(&okApm);
  if (!okMatin || !okApm || matin < 0 || apm > 23 || matin >= apm) return std::nullopt;
  return std::pair{matin, apm};
}

// Expects at most one reading per hour label, as LitJoursHoraires ensures; with two, the last
// would win. Days come out in date order, and only those in which at least one label falls.
std::vector<JourLu> JoursDesHeures(const std::vector<HeureLue>& heures,
                                   const ColonnesHoraires& colonnes, int heureMatin, int heureApm) {
  // Points into `heures`, which must not change while the days are made.
  QHash<qint64, const HeureLue*> parHeure;
  parHeure.reserve(qsizetype(heures.size()));
  std::map<qint64, int> jours;  // Julian day -> first line labelled in it
  for (const HeureLue& h : heures) {
    parHeure.insert(h.heure, &h);
    // Label 24 of a day is label 0 of the next: a file that ends at midnight also gives the
    // following day, with nearly all its readings missing.
    const auto [place, nouveau] = jours.emplace(h.heure / 24, h.ligne);
    if (!nouveau) place->second = std::min(place->second, h.ligne);
  }
  // An hour the file lacks and an hour with an empty field both come back as NaN, so the callers
  // test only that.
  const auto valeur = [&parHeure](qint64 heure, float HeureLue::*champ) {
    const HeureLue* h = parHeure.value(heure);
    return h ? h->*champ : HeureLue::kAbsente;
  };
  const bool temperatures = colonnes.temperature >= 0;
  std::vector<JourLu> resultat;
  resultat.reserve(jours.size());
  for (const auto& [jourJulien, ligne] : jours) {
    JourLu jour;
    jour.ligne = ligne;
    jour.date = QDate::fromJulianDay(jourJulien);
    const qint64 minuit = jourJulien * 24;
    // Rain: all 24 hours, the one missing may be the storm.
    if (colonnes.pluie >= 0) {
      double somme = 0;
      int presentes = 0;
      // A label stands for the hour that ends at it: 7 to 30 cover 06:00 UTC to 06:00 the next
      // day, 24 labels in all. The rain is written on the day the window opens.
      for (qint64 h = minuit + 7; h <= minuit + 30; ++h)
        if (const float v = valeur(h, &HeureLue::pluie); !std::isnan(v)) {
          somme += v;
          ++presentes;
        }
      if (presentes == 24)
        EcritLecture(jour, kChampPluie, somme);
      else
        ++jour.manquantes;
    }
    // Extremes: each hour's own, else its temperature.
    const auto extreme = [&](qint64 debut, float HeureLue::*propre, bool plusBas, int champ) {
      // Without a temperature column or one for this extreme, the field is not looked for at all
      // and does not count as missing.
      if (!temperatures && !(propre == &HeureLue::mini ? colonnes.mini >= 0 : colonnes.maxi >= 0))
        return;
      double retenu = 0;
      int presentes = 0;
      for (qint64 h = debut; h < debut + 24; ++h) {
        float v = valeur(h, propre);
        // The fallback is made hour by hour: a gap in the extreme's own column is filled by that
        // hour's temperature.
        if (std::isnan(v)) v = valeur(h, &HeureLue::temperature);
        if (std::isnan(v)) continue;
        retenu = presentes == 0 ? v
                 : plusBas      ? std::min(retenu, double(v))
                                : std::max(retenu, double(v));
        ++presentes;
      }
      // Up to four hours may be absent. Beyond that the field is left out, as the true extreme may
      // lie in the gap.
      if (presentes >= kHeuresExtremes)
        EcritLecture(jour, champ, retenu);
      else
        ++jour.manquantes;
    };
    // Labels -5 to 18: the minimum runs from 18:00 UTC the day before to 18:00 on the day.
    extreme(minuit - 5, &HeureLue::mini, true, kChampMini);
    // Labels 7 to 30, the same window as the rain: from 06:00 UTC to 06:00 the next day.
    extreme(minuit + 7, &HeureLue::maxi, false, kChampMaxi);
    // Pressure and wind at the two hours chosen.
    for (const auto& [heure, pression, force, direction] :
         {std::tuple{heureMatin, kChampPressionMat, kChampForceMat, kChampDirMat},
          std::tuple{heureApm, kChampPressionApm, kChampForceApm, kChampDirApm}}) {
      // Looked up by label, so a reading at 05:30 answers for 6 o'clock just as one at 06:00 does.
      const qint64 h = minuit + heure;
      if (colonnes.pression >= 0) {
        if (const float v = valeur(h, &HeureLue::pression); !std::isnan(v))
          EcritLecture(jour, pression, v);
        else
          ++jour.manquantes;
      }
      bool calme = false;
      if (colonnes.vent >= 0) {
        if (const float v = valeur(h, &HeureLue::vent); !std::isnan(v)) {
          EcritCode(jour, force, ForceDeVitesse(v));
          calme = ForceDeVitesse(v) == 0;
        } else {
          ++jour.manquantes;
        }
      }
      // Tested before the direction column: the absent code is written even if the file has no
      // such column, and an empty direction in calm weather does not count as missing.
      if (calme) {
        // Calm has no direction, whatever the file says of it.
        EcritCode(jour, direction, Absent::DirVent);
      } else if (colonnes.direction >= 0) {
        if (const float v = valeur(h, &HeureLue::direction); !std::isnan(v))
          EcritCode(jour, direction, DirectionDeDegres(v));
        else
          ++jour.manquantes;
      }
    }
    resultat.push_back(std::move(jour));
  }
  return resultat;
}

LectureJours LitJoursHoraires(LecteurCsv& lecteur, const ColonnesHoraires& colonnes,
                              const ReglesHoraires& regles) {
  LectureJours lecture;
  lecture.separateur = lecteur.Separateur();
  lecture.horaire = true;
  // Starts from a fresh LectureJours, so that no refusal, place or count gathered so far goes out
  // with a refused file.
  const auto refuseFichier = [&lecture](const QString& message) {
    LectureJours refus;
    refus.separateur = lecture.separateur;
    refus.horaire = true;
    refus.refusFichier = message;
    return refus;
  };
  // Stays invalid when no zone is named, which is how the loop below knows that the hours are UTC
  // already.
  QTimeZone fuseau;
  if (!regles.fuseau.isEmpty()) {
    fuseau = QTimeZone(regles.fuseau.trimmed().toUtf8());
    if (!fuseau.isValid())
      return refuseFichier(
          QStringLiteral("Fuseau horaire inconnu : %1 (par exemple « Europe/Paris »).")
              .arg(CiteTexte(regles.fuseau)));
  }
  const auto refuse = [&lecture](int ligne, const QString& raison, int annee) {
    if (lecture.refus.size() < size_t(kRefusListes))
      lecture.refus.push_back({ligne, raison, annee});
    else
      ++lecture.refusNonListes;
  };
  const bool avecStations = colonnes.station >= 0 || colonnes.id >= 0;
  const QString stationVoulue = NormaliseEntete(regles.station);
  QStringList stations;
  QSet<QString> stationsVues;
  bool plusieurs = false;
  std::vector<HeureLue> heures;
  // These three are filled only when a line is accepted, at the end of the loop: a refused line
  // takes neither its moment nor its hour.
  QHash<qint64, int> minutesVues;                    // exact moment (UTC minute) -> line
  QHash<qint64, std::pair<qint64, int>> heuresVues;  // label -> its moment and line
  QHash<qint64, int> lignesParJour;                  // Julian day of the label -> lines
  const int nombreChamps = int(colonnes.noms.size());
  EnregistrementCsv e;
  while (lecteur.Suivant(e)) {
    if (e.refus.isEmpty() && std::all_of(e.champs.cbegin(), e.champs.cend(),
                                         [](const QString& c) { return c.trimmed().isEmpty(); }))
      continue;
    if (!e.refus.isEmpty()) {
      refuse(e.ligne, e.refus, 0);
      continue;
    }
    if (e.guillemetOuvert) {
      refuse(e.ligne, QStringLiteral("guillemet non fermé : le fichier se termine dans ce champ."),
             0);
      continue;
    }
    // Only extra fields are refused. A line that is too short passes, its last columns read as
    // empty and so as missing.
    if (e.champs.size() > nombreChamps) {
      refuse(e.ligne,
             QStringLiteral("%1 champs pour %2 colonnes (un %3 sans guillemets ?).")
                 .arg(QString::number(e.champs.size()), QString::number(nombreChamps),
                      NomSeparateur(lecture.separateur)),
             0);
      continue;
    }
    const auto champ = [&e](int i) { return i >= 0 ? e.champs.value(i).trimmed() : QString(); };
    if (avecStations) {
      const QString nom = champ(colonnes.station), id = champ(colonnes.id);
      if (!stationVoulue.isEmpty()) {
        // Lines of other stations are dropped before their date and figures are read, so errors
        // there are not reported.
        if (NormaliseEntete(nom) != stationVoulue && NormaliseEntete(id) != stationVoulue) continue;
      } else {
        const QString station = StationHoraire(nom, id);
        if (!stationsVues.contains(station)) {
          stationsVues.insert(station);
          // The list stops at 50 names while the set goes on counting, which gives the message the
          // full number.
          if (stations.size() < 50) stations.append(station);
          plusieurs = stationsVues.size() > 1;
        }
        // From the second station on, the file is sure to be refused: the rest is read only to
        // collect the station names.
        if (plusieurs) continue;
      }
    }
    const QString texteDate = champ(colonnes.date);
    const QString texteHeure = colonnes.heure >= 0 ? champ(colonnes.heure) : QString();
    const std::optional<MomentLu> moment = LitMomentCsv(
        texteDate, colonnes.heure >= 0 ? QStringView(texteHeure) : QStringView(), regles.dates);
    // A date whose minute is negative is refused too, but with its year, so the refusal can be
    // tied to that year's record; without a date the year is 0.
    if (!moment || moment->minute < 0) {
      const QString texte =
          colonnes.heure >= 0 ? texteDate + QLatin1Char(' ') + texteHeure : texteDate;
      refuse(e.ligne,
             QStringLiteral("date et heure incorrectes %1 (AAAAMMJJHH, AAAA-MM-JJ HH:MM ou une "
                            "date et son heure attendues).")
                 .arg(CiteTexte(texte.trimmed())),
             moment ? moment->date.year() : 0);
      continue;
    }
    // The file's hours are UTC unless a time zone is named: then they are its
    // local hours, the hour repeated when clocks go back taken the second time
    // as the later one.
    qint64 minute = moment->date.toJulianDay() * 1440 + moment->minute;
    if (fuseau.isValid()) {
      // A minute of 1440 is carried over to 00:00 of the next day, since QTime stops at 23:59.
      const QDateTime locale(moment->date.addDays(moment->minute / 1440),
                             QTime(0, 0).addSecs((moment->minute % 1440) * 60), fuseau);
      if (!locale.isValid()) {
        refuse(e.ligne,
               QStringLiteral("l'heure %1 n'existe pas dans le fuseau %2 (passage à l'heure "
                              "d'été).")
                   .arg(CiteTexte((texteDate + QLatin1Char(' ') + texteHeure).trimmed()),
                        CiteTexte(regles.fuseau)),
               moment->date.year());
        continue;
      }
      const QDateTime utc = locale.toUTC();
      const auto minuteUtc = [](const QDateTime& t) {
        return t.date().toJulianDay() * 1440 + t.time().hour() * 60 + t.time().minute();
      };
      minute = minuteUtc(utc);
      // Both readings of a local hour that comes twice, the earlier first.
      for (const int decalage : {-3600, 0, 3600}) {
        const QDateTime candidat = utc.addSecs(decalage);
        const QDateTime lu = candidat.toTimeZone(fuseau);
        if (lu.date() == locale.date() && lu.time() == locale.time() &&
            !minutesVues.contains(minuteUtc(candidat))) {
          minute = minuteUtc(candidat);
          break;
        }
      }
    }
    // Rounds up to the hour that ends the interval: 06:00 gives 6, 06:01 gives 7. The year follows
    // the label, so 23:30 on 31 December belongs to 1 January.
    const qint64 heure = (minute + 59) / 60;
    const int annee = QDate::fromJulianDay(heure / 24).year();
    // Lines are numbered from 1, so the 0 given for an unknown moment means "not seen". This test
    // must come before the next one: an exact repeat refuses only its line, whereas another moment
    // in the same hour refuses the file.
    if (const int deja = minutesVues.value(minute); deja > 0) {
      refuse(e.ligne,
             QStringLiteral("le %1 est déjà donné ligne %2.")
                 .arg(DateHeureCourte(minute), QString::number(deja)),
             annee);
      continue;
    }
    if (const auto autre = heuresVues.constFind(heure); autre != heuresVues.cend())
      return refuseFichier(
          QStringLiteral("Ce fichier donne des données infra-horaires : les lignes %1 (%2) et %3 "
                         "(%4) sont dans la même heure. Seuls les fichiers quotidiens et horaires "
                         "sont lus.")
              .arg(QString::number(autre->second), DateHeureCourte(autre->first),
                   QString::number(e.ligne), DateHeureCourte(minute)));
    HeureLue lue;
    lue.heure = heure;
    lue.ligne = e.ligne;
    QString refus;
    // Does nothing once `refus` is set, so the message names the first faulty column. A missing
    // field is left untouched. With `fahrenheit` the factor is not used: 50 °F gives (50 - 32) × 5
    // / 9 = 10 °C.
    const auto lit = [&](int colonne, float HeureLue::*cible, double facteur, bool fahrenheit) {
      if (colonne < 0 || !refus.isEmpty()) return;
      const QString texte = champ(colonne);
      if (HoraireManquante(texte)) return;
      const std::optional<float> nombre = EssaieNombre(RetireProtection(texte));
      if (!nombre || !std::isfinite(*nombre)) {
        refus = QStringLiteral("%1 : %2 n'est pas un nombre.")
                    .arg(colonnes.noms.value(colonne), CiteTexte(texte));
        return;
      }
      const double v =
          fahrenheit ? (double(*nombre) - 32.0) * 5.0 / 9.0 : double(*nombre) * facteur;
      lue.*cible = float(v);
    };
    lit(colonnes.pluie, &HeureLue::pluie, colonnes.pouces ? 25.4 : 1.0, false);
    lit(colonnes.temperature, &HeureLue::temperature, 1.0, colonnes.fahrenheit);
    lit(colonnes.mini, &HeureLue::mini, 1.0, colonnes.fahrenheit);
    lit(colonnes.maxi, &HeureLue::maxi, 1.0, colonnes.fahrenheit);
    lit(colonnes.pression, &HeureLue::pression, 1.0, false);
    // Brought to km/h here, the unit ForceDeVitesse expects.
    lit(colonnes.vent, &HeureLue::vent, colonnes.kmhVent, false);
    lit(colonnes.direction, &HeureLue::direction, 1.0, false);
    if (refus.isEmpty() && !std::isnan(lue.vent) && lue.vent < 0)
      refus = QStringLiteral("%1 : %2 n'est pas une vitesse.")
                  .arg(colonnes.noms.value(colonnes.vent), CiteTexte(champ(colonnes.vent)));
    if (refus.isEmpty() && !std::isnan(lue.direction) &&
        !(lue.direction >= 0 && lue.direction <= 360))
      refus =
          QStringLiteral("%1 : %2 n'est pas une direction en degrés (de 0 à 360).")
              .arg(colonnes.noms.value(colonnes.direction), CiteTexte(champ(colonnes.direction)));
    // One bad figure drops the whole hour, its good figures included; the rain of the day whose
    // window holds that hour is then left out, for want of 24 hours.
    if (!refus.isEmpty()) {
      refuse(e.ligne, refus, annee);
      continue;
    }
    minutesVues.insert(minute, e.ligne);
    heuresVues.insert(heure, {minute, e.ligne});
    ++lignesParJour[heure / 24];
    // Taken from accepted lines only, and from the first that gives a name or, failing that, an
    // identifier.
    if (lecture.lieu.isEmpty()) {
      lecture.lieu = champ(colonnes.station);
      if (lecture.lieu.isEmpty()) lecture.lieu = champ(colonnes.id);
    }
    if (!lecture.latitude && colonnes.latitude >= 0)
      if (const auto n = EssaieNombre(champ(colonnes.latitude))) lecture.latitude = *n;
    if (!lecture.longitude && colonnes.longitude >= 0)
      if (const auto n = EssaieNombre(champ(colonnes.longitude))) lecture.longitude = *n;
    heures.push_back(lue);
  }
  if (plusieurs) {
    LectureJours refus = refuseFichier(
        MessagePlusieursStations(stations, stationsVues.size(), lecture.separateur));
    // Copied after the message is built, as MessagePlusieursStations may alter the list it is
    // given.
    refus.stations = stations;
    refus.conseil = ConseilImport::Station;
    return refus;
  }
  // If some lines were refused, the reading goes on and shows those refusals, which may explain
  // why nothing was found.
  if (!stationVoulue.isEmpty() && avecStations && heures.empty() && lecture.refus.empty())
    return refuseFichier(
        AvecSeparateur(QStringLiteral("Aucune ligne de ce fichier n'est de la station %1.")
                           .arg(CiteTexte(regles.station)),
                       lecture.separateur));
  // The year is applied to the finished days, not to the lines: the rain and maximum of 31
  // December need the first hours of January, and the minimum of 1 January needs the last ones of
  // December.
  for (JourLu& jour : JoursDesHeures(heures, colonnes, regles.heureMatin, regles.heureApm)) {
    const int annee = jour.date.year();
    if (regles.anneeSeule && annee != regles.anneeSeule) {
      const int lignes = lignesParJour.value(jour.date.toJulianDay());
      // A zero count means this is the first day left aside, so the span starts at its year;
      // otherwise the minimum would stay at 0. Each day holds at least one line, so the count is
      // above zero afterwards.
      if (!lecture.autresAnnees) lecture.premiereAutreAnnee = lecture.derniereAutreAnnee = annee;
      lecture.autresAnnees += lignes;
      lecture.premiereAutreAnnee = std::min(lecture.premiereAutreAnnee, annee);
      lecture.derniereAutreAnnee = std::max(lecture.derniereAutreAnnee, annee);
      continue;
    }
    lecture.parAnnee[annee].push_back(std::move(jour));
  }
  // A refused line of the wanted year keeps the file readable, so that its reason is shown rather
  // than a message that the year is absent.
  if (regles.anneeSeule && lecture.autresAnnees > 0 && lecture.parAnnee.empty() &&
      std::none_of(lecture.refus.cbegin(), lecture.refus.cend(),
                   [&regles](const LigneRefusee& r) { return r.annee == regles.anneeSeule; }))
    return refuseFichier(
        QStringLiteral("Aucune ligne de ce fichier horaire n'est de l'année du relevé (%1).")
            .arg(regles.anneeSeule));
  return lecture;
}
