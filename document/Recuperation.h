#pragma once

#include <QByteArray>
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
//
// Beside the copy, never inside it, a small file keeps what the record's own
// file held when the record was read from it or written to it: a restored copy
// saved over a file that another program changed since would wipe out that
// work, so its first save compares the file with it.
namespace Recuperation {

// The record's file as the record shown was based on it.
struct Origine {
  bool existe = false;  // false: there was no file, the other fields are empty
  qint64 taille = 0;
  qint64 modifieNs = 0;  // modification time, in nanoseconds since 1970
  QByteArray sha256;
  bool operator==(const Origine&) const = default;
};

// The file at `chemin` as it is now, read through the file layer; none when it
// cannot be read whole, or changed while it was read.
std::optional<Origine> OrigineDe(const QString& chemin);

// The file was changed (written, replaced, removed, made) since `origine`; an
// unknown origin counts as a change.
bool FichierChange(const std::optional<Origine>& origine, const QString& chemin);

struct Copie {
  TReleve releve;
  QString nomFichier;
  QDateTime quand;
  // None when the copy has nothing beside it (made before this was kept, or
  // its side file lost or damaged).
  std::optional<Origine> origine;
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

// The side file of the copy at `chemin`.
QString CheminEmpreinte(const QString& chemin);

// Writes the copy and, beside it, `origine`. On failure `erreur` holds the
// French cause. A side file that cannot be written leaves the copy without
// one, which its restore takes for a changed file.
bool Ecrit(const QString& chemin, const TReleve& releve, const QString& nomFichier,
           const std::optional<Origine>& origine, QString* erreur = nullptr);
std::optional<Copie> Lit(const QString& chemin);
// Removes the copy and its side file.
void Efface(const QString& chemin);

}  // namespace Recuperation
