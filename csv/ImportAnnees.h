#pragma once

#include <QString>
#include <vector>

#include "csv/ImportCsv.h"

// One file of several years into one record per year, D/<Lieu>-<AAAA>.met:
// every record read and prepared before the first write.

struct AnneeImportee {
  QString chemin;
  TReleve releve;  // with the file's days put in
  bool cree = false;
  PlanImport plan;
};

struct OrigineAnnees {
  QString lieu;  // empty: the station's name in the file
  // Whole degrees, West positive; none: the file's LAT/LON, else 48 and -2.
  std::optional<int> latitude, longitude;
};

// The records of every year the file gives. On a refusal (a record that cannot
// be read or is of another year, a place that cannot name a record), `erreur`
// holds the French message and nothing is returned.
std::vector<AnneeImportee> PrepareAnnees(const LectureJours& lecture, const QString& dossier,
                                         const OrigineAnnees& origine, ModeImport mode,
                                         QString* erreur);
