#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "records/Releve.h"

// The recovery copy kept while the record has unsaved changes. It is a valid
// record file followed by two lines the reader never reads: the path of the
// record's own file and the time of the copy.
namespace Recuperation {

struct Copie {
  TReleve releve;
  QString nomFichier;
  QDateTime quand;
};

QString Chemin(const QString& cheminIni);  // beside the settings file
bool Ecrit(const QString& chemin, const TReleve& releve, const QString& nomFichier);
std::optional<Copie> Lit(const QString& chemin);
void Efface(const QString& chemin);

}  // namespace Recuperation
