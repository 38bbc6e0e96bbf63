#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "records/Releve.h"

class QLockFile;

// The recovery copy kept while the record has unsaved changes. It is a valid
// record file followed by two lines the reader never reads: the path of the
// record's own file and the time of the copy.
//
// Each running instance owns one copy, beside the settings file, through a lock
// file held while it runs: "Meteo.recup.met" for the first, "Meteo.recup-2.met"
// and so on when several run at once. A copy whose lock is not held by a live
// program was left by one that ended without closing its window.
namespace Recuperation {

struct Copie {
  TReleve releve;
  QString nomFichier;
  QDateTime quand;
};

// The place of the copy of the n-th instance running at once (from 1).
QString Chemin(const QString& cheminIni, int rang = 1);

// A copy's place, locked for this instance as long as the object lives.
class Emplacement {
 public:
  Emplacement(QString chemin, std::unique_ptr<QLockFile> verrou);
  Emplacement(Emplacement&&) noexcept;
  Emplacement& operator=(Emplacement&&) noexcept;
  ~Emplacement();
  const QString& Chemin() const { return m_chemin; }

 private:
  QString m_chemin;
  std::unique_ptr<QLockFile> m_verrou;
};

// The copies left by instances that no longer run, most recent first, each
// locked for this instance until it is dropped.
std::vector<Emplacement> Abandonnees(const QString& cheminIni);
// The place of this instance's own copy: the first that holds no copy and is
// owned by no live instance. None when the folder cannot hold a lock, `erreur`
// then holding the French cause.
std::optional<Emplacement> Reserve(const QString& cheminIni, QString* erreur = nullptr);

// On failure `erreur` holds the French cause.
bool Ecrit(const QString& chemin, const TReleve& releve, const QString& nomFichier,
           QString* erreur = nullptr);
std::optional<Copie> Lit(const QString& chemin);
void Efface(const QString& chemin);

}  // namespace Recuperation
