#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/Releve.h"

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

struct PlanImport {
  // The file as a whole cannot be read (no header, no Date column...): nothing else is set.
  QString refusFichier;
  QStringList colonnesIgnorees;  // header names that name no column
  std::vector<JourImporte> aRemplir;  // days of the record without any reading
  std::vector<JourImporte> aChanger;  // days whose readings would change
  int identiques = 0;                 // valid lines that change nothing
  std::vector<LigneRefusee> refus;

  bool Lisible() const { return refusFichier.isEmpty(); }
};

enum class ModeImport { RemplirVides, Remplacer };

// What importing the file content (bytes as read) into the record would do.
PlanImport PrepareImport(const TReleve& releve, QByteArrayView contenu);

// Applies the plan's valid lines: the empty days, and with Remplacer also the
// days that change. Returns the number of days written.
int AppliqueImport(TReleve& releve, const PlanImport& plan, ModeImport mode);

// "Température mini : 5 → 6" for each field that differs, in column order;
// "Température mini : 6" for each field of a day to fill.
QStringList ChangementsJour(const TJour& ancien, const TJour& nouveau);
QStringList ValeursJour(const TJour& nouveau);

// "12/03/2026"
QString DateCourte(int annee, int mois, int jour);
