#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class LecteurCsv;

// The dates and hours of CSV files as stations and other programs write them:
// AAAA-MM-JJ, AAAAMMJJ, JJ/MM/AAAA, JJ/MM/AA and, when the file shows it,
// MM/JJ/AAAA or MM/JJ/AA; an hour after the date (AAAAMMJJHH, "AAAA-MM-JJ HH:MM")
// or in a column of its own.

// Which of the two first fields of a date written with slashes is the day.
enum class OrdreDate { Inconnu, JourMois, MoisJour };

struct ReglesDates {
  OrdreDate ordre = OrdreDate::Inconnu;  // unknown: JJ/MM for four-digit years only
  int siecle = 0;         // 19 or 20: the century of two-digit years; 0: see AnneeSurDeuxChiffres
  int anneeCourante = 0;  // 0: this year
};

// The year a two-digit year stands for: in the century given, else the latest
// year not after `anneeCourante` that ends in these digits.
int AnneeSurDeuxChiffres(int deuxChiffres, int siecle, int anneeCourante);

// The date a field gives (a time after it is left out); none when it gives
// none under these rules.
std::optional<QDate> LitDateCsv(QStringView texte, const ReglesDates& regles);

// A moment as the file gives it: the date and the minute of the day (-1 when
// the text has no time).
struct MomentLu {
  QDate date;
  int minute = -1;
};
// The date and time of a field, and of the field of an hour column when the
// file has one (`heure` null otherwise): "2026010107", "2026-01-01 07:00",
// "2026-01-01T07:00:00", "01/01/2026 7:00"; the hour field as "7", "07",
// "07:00", "0700" or "7 h". None when the date cannot be read, or the hour.
std::optional<MomentLu> LitMomentCsv(QStringView date, QStringView heure,
                                     const ReglesDates& regles);

// True when a line reads as data rather than names: one of its fields is a
// date, whatever the order of its day and month.
bool LigneDeDonnees(const QStringList& champs);

// What the first lines of a file say of its dates, looked at before reading it.
struct RegardDates {
  OrdreDate ordre = OrdreDate::Inconnu;  // proved by a day above 12 in one of the fields
  QString douteuse;     // a date of two-digit year whose order nothing proves; empty when none
  bool heures = false;  // a time with the dates, and several lines a day: hourly readings
};
// Looks through the records that follow the lecteur's position, the date in
// field `date` and the hour in field `heure` (-1: none); then puts the lecteur
// back, its next record the one after line `ligneAvant` (0: the first).
// Dates with slashes are looked at until one proves their order.
RegardDates RegardeDates(LecteurCsv& lecteur, int date, int heure, int ligneAvant);

// "jma" and "mja" as --ordre-date writes them.
std::optional<OrdreDate> OrdreDeTexte(const QString& texte);
