#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/Releve.h"

class LecteurCsv;

// Import of a CSV file of daily readings into the record, all or nothing: the
// plan says what would change and which lines are refused before anything does.

struct LigneRefusee {
  int ligne = 0;  // line of the file, 1 for the header
  QString raison;
  QString Message() const;  // "Ligne 12 : ..."
};

struct JourImporte {
  int mois = 0;
  int jour = 0;
  int ligne = 0;
  TJour ancien;   // as the record holds it
  TJour nouveau;  // with the file's non-empty fields
};

// A file of garbage must not fill memory with its refusals: past this many,
// they are only counted.
constexpr int kRefusListes = 1000;

struct PlanImport {
  // The file as a whole cannot be read (no header, no Date column...): nothing else is set.
  QString refusFichier;
  QStringList colonnesIgnorees;  // header names that name no column
  std::vector<JourImporte> aRemplir;  // days of the record without any reading
  std::vector<JourImporte> aChanger;  // days whose readings would change
  int identiques = 0;                 // valid lines that change nothing
  std::vector<LigneRefusee> refus;  // the first kRefusListes refused lines
  int refusNonListes = 0;           // refused lines beyond those

  bool Lisible() const { return refusFichier.isEmpty(); }
  int NombreRefus() const { return int(refus.size()) + refusNonListes; }
};

enum class ModeImport { RemplirVides, Remplacer };

// What importing the file content (bytes as read) into the record would do.
PlanImport PrepareImport(const TReleve& releve, QByteArrayView contenu);
// The same, read from the reader record by record.
PlanImport PrepareImport(const TReleve& releve, LecteurCsv& lecteur);
// The same, the file read as a stream; a file that cannot be opened gives its
// message in refusFichier.
PlanImport PrepareImportFichier(const TReleve& releve, const QString& chemin);

// "Ligne 12 : ..." for each listed refusal, then how many more there are.
QStringList MessagesRefus(const PlanImport& plan);

// Applies the plan's valid lines: the empty days, and with Remplacer also the
// days that change. Returns the number of days written.
int AppliqueImport(TReleve& releve, const PlanImport& plan, ModeImport mode);

// "Température mini : 5 → 6" for each field that differs, in column order;
// "Température mini : 6" for each field of a day to fill.
QStringList ChangementsJour(const TJour& ancien, const TJour& nouveau);
QStringList ValeursJour(const TJour& nouveau);

// "12/03/2026"
QString DateCourte(int annee, int mois, int jour);
