#pragma once

#include <QByteArray>
#include <QDate>
#include <map>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

#include "csv/DatesCsv.h"
#include "records/Releve.h"

class LecteurCsv;
class SuiviLecture;

// Import of a CSV file of daily readings into the record, all or nothing: the
// plan says what would change and which lines are refused before anything does.

struct LigneRefusee {
  int ligne = 0;  // line of the file, 1 for the header
  QString raison;
  int annee = 0;  // year of the line's date, 0 when it has none
  QString Message() const;  // "Ligne 12 : ..."
};

struct JourImporte {
  int mois = 0;
  int jour = 0;
  int ligne = 0;
  TJour ancien;   // as the record holds it
  TJour nouveau;  // with the file's non-empty fields
  int annee = 0;  // of the record
};

// A file of garbage must not fill memory with its refusals: past this many,
// they are only counted.
constexpr int kRefusListes = 1000;

enum class Unites { Metriques, US };

// How a file is read beyond what it says itself.
struct OptionsImport {
  char separateur = 0;  // ";", "," or tab; 0 to take the one of the header line
  // Header of a source column -> name of a column of the export (Date included),
  // or "-" to leave it out. Both compared as headers are.
  std::vector<std::pair<QString, QString>> colonnes;
  // For the columns whose header and kind of file say nothing of it; the US
  // archive's standard download: °F, inches and mph.
  Unites unites = Unites::Metriques;
  QString station;  // name or identifier; empty: the file must hold one station
  // Dates with slashes: which field is the day (unknown: the file must show it),
  // and the century of two-digit years (0: the latest not after this year).
  OrdreDate ordreDate = OrdreDate::Inconnu;
  int siecle = 0;
  // Hourly files: the hours (UTC) of the morning's and the afternoon's pressure
  // and wind, and the time zone of a file's hours when they are not UTC.
  int heureMatin = 6, heureApm = 15;
  QString fuseau;
};

// What the person can do about a file refused as a whole; each program says
// it in the words of its own controls.
enum class ConseilImport {
  Aucun,
  Colonnes,  // no column is recognised: say which field each one gives
  Station,   // several stations: choose one
  Unites,    // the temperatures look like °F: choose the US units
  Positions, // no header line: say which field each column, by its position, gives
  OrdreDates,  // dates whose day and month cannot be told apart: say their order
};

// One day as a line of the file gives it, before any record is looked at.
struct JourLu {
  int ligne = 0;
  QDate date;
  TJour apport;         // the file's fields; the others absent
  uint16_t champs = 0;  // bit i set: column i of ColonnesCsv was given
  int manquantes = 0;   // readings given as missing (empty, mq, NA, M)
};

// What the whole file gives, year by year.
struct LectureJours {
  QString refusFichier;  // the file cannot be read at all: nothing else is set
  ConseilImport conseil = ConseilImport::Aucun;
  char separateur = ';';
  bool sansEntete = false;  // its first line is data: columns are named by position
  bool horaire = false;     // hourly readings, made into days
  QStringList colonnesIgnorees;
  QStringList stations;       // the stations the file names, when it names several
  QString lieu;               // station name of the lines read
  std::optional<double> latitude, longitude;  // as the file gives them (East positive)
  std::map<int, std::vector<JourLu>> parAnnee;
  std::vector<LigneRefusee> refus;  // the first kRefusListes refused lines
  int refusNonListes = 0;
  // Read for one year only: the lines of other years, left aside unread, and their span.
  int autresAnnees = 0;
  int premiereAutreAnnee = 0, derniereAutreAnnee = 0;
};

struct PlanImport {
  // The file as a whole cannot be read (no header, no Date column...): nothing else is set.
  QString refusFichier;
  ConseilImport conseil = ConseilImport::Aucun;
  char separateur = ';';
  bool sansEntete = false;  // read without a header line
  bool horaire = false;     // hourly readings, made into days
  QStringList colonnesIgnorees;  // header names that name no column
  QStringList stations;  // when refused for naming several stations: those it names
  std::vector<JourImporte> aRemplir;  // days of the record without any reading
  std::vector<JourImporte> aChanger;  // days whose readings would change
  int identiques = 0;                 // valid lines that change nothing in a day with readings
  int vides = 0;                      // valid lines that leave an empty day empty
  int valeursManquantes = 0;          // readings the file gives as missing
  std::vector<LigneRefusee> refus;  // the first kRefusListes refused lines
  int refusNonListes = 0;           // refused lines beyond those
  // Readings written that the year check lists (not a number, outside the
  // plausible limits): imported as the file gives them, but never silently.
  std::vector<LigneRefusee> aVerifier;
  int autresAnnees = 0;             // lines of other years than the record's, left aside
  int premiereAutreAnnee = 0, derniereAutreAnnee = 0;

  bool Lisible() const { return refusFichier.isEmpty(); }
  int NombreRefus() const { return int(refus.size()) + refusNonListes; }
};

enum class ModeImport { RemplirVides, Remplacer };

// Reads every line of the file. With `anneeSeule`, lines of other years are
// only counted; a file without any line of that year is refused. With `suivi`,
// another thread follows the read and may cancel it: a cancelled read is
// refused as such.
LectureJours LitJoursCsv(LecteurCsv& lecteur, const OptionsImport& options, int anneeSeule = 0);
LectureJours LitJoursFichierCsv(const QString& chemin, const OptionsImport& options,
                                int anneeSeule = 0, SuiviLecture* suivi = nullptr);

// What importing the days of the record's year into it would do; the refusals
// are those of that year (and, with `sansAnnee`, those of lines without a date
// or of a year the file gives no valid line of).
PlanImport PlanPourReleve(const TReleve& releve, const LectureJours& lecture, bool sansAnnee = true);

// What importing the file content (bytes as read) into the record would do.
PlanImport PrepareImport(const TReleve& releve, QByteArrayView contenu,
                         const OptionsImport& options = {});
// The same, read from the reader record by record.
PlanImport PrepareImport(const TReleve& releve, LecteurCsv& lecteur,
                         const OptionsImport& options = {});
// The same, the file read as a stream; a file that cannot be opened gives its
// message in refusFichier.
PlanImport PrepareImportFichier(const TReleve& releve, const QString& chemin,
                                const OptionsImport& options = {}, SuiviLecture* suivi = nullptr);

// A header name as headers are compared: case, accents, blanks and "_" left out.
QString NormaliseEntete(const QString& nom);

// A header as people type it, its unit set aside: "Température mini (°C)" and
// "Tmin °C" give the unit "°C", "Pluie mm" gives "mm"; the unit is what stands
// in brackets at the end, or a known unit as the last word.
struct NomEtUnite {
  QString nom;
  QString unite;  // empty when the header gives none
};
NomEtUnite SepareUnite(const QString& entete);

// The force class of the record's vocabulary for a wind speed in km/h: 0 Nul,
// under 25 Faible, under 50 Modéré, under 75 Fort, up to 100 Très fort, then Tempête.
int ForceDeVitesse(double kmh);
// The nearest of the eight directions (0 N, 1 NE... 7 NO) to a bearing in
// degrees: N from 337.5° to under 22.5°, and so on.
int DirectionDeDegres(double degres);
// The header names the program does not recognise by itself (neither an
// export column, nor a known name, nor a quality code): those a person may map.
QStringList ColonnesNonReconnues(const QStringList& entete);
// The column of the export a --colonne target names ("-" gives -1); none when unknown.
std::optional<int> ChampCible(const QString& nom);

// "Ligne 12 : ..." for each listed refusal, then how many more there are.
// Why a file giving the readings of several stations is refused: it names
// `stations` (`vues` in all, the list then ends with "…").
QString MessagePlusieursStations(QStringList& stations, qsizetype vues, char separateur);
QStringList MessagesRefus(const PlanImport& plan);

// "Ligne 12 : Température maxi du 03/08/2026, 75 °C est hors des limites…" for
// each reading the year check would list.
QStringList MessagesAVerifier(const PlanImport& plan);

// "1 095 lignes d'autres années (2012 à 2014) laissées de côté."; empty when none.
QString MessageAutresAnnees(const PlanImport& plan);

// Applies the plan's valid lines: the empty days, and with Remplacer also the
// days that change. Returns the number of days written.
int AppliqueImport(TReleve& releve, const PlanImport& plan, ModeImport mode);

// "Température mini : 5 → 6" for each field that differs, in column order;
// "Température mini : 6" for each field of a day to fill.
QStringList ChangementsJour(const TJour& ancien, const TJour& nouveau);
QStringList ValeursJour(const TJour& nouveau);

// "12/03/2026"
QString DateCourte(int annee, int mois, int jour);
