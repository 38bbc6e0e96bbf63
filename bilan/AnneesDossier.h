#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "bilan/Bilan.h"

// The other yearly records of a place found in one folder: the same place
// (named as "Comparer les années" compares them), a year other than the open
// record's, one record a year (the first by file name), never a control keying
// (".controle.met", another record's second keying). Files that cannot be
// read are passed over, and so are names that may stand for a file whose name
// is not UTF-8. Nothing is ever written to them.
struct LectureDossier {
  std::vector<TReleve> Releves;    // by year
  std::vector<BilanAnnee> Bilans;  // the same years' summaries
  QStringList Fichiers;            // their paths
};

LectureDossier LitAutresAnnees(const QString& dossier, const QString& fichierOuvert,
                               const QString& lieu, int annee);

// Keeps `LitAutresAnnees` of the open record's folder current: read in the
// background when the record is opened or saved, and again when the folder's
// records change on disk.
class AnneesDossier : public QObject {
  Q_OBJECT
 public:
  explicit AnneesDossier(QObject* parent = nullptr);
  ~AnneesDossier() override;

  // Follows the folder of the record file `chemin` (empty: no folder).
  void Suit(const QString& chemin, const QString& lieu, int annee);
  const LectureDossier& Lecture() const { return *m_lecture; }
  bool Vide() const { return m_lecture->Releves.empty(); }
  // A reading is under way.
  bool EnCours() const { return m_enCours > 0; }

 signals:
  void Change();

 private:
  void Relit();
  void Recoit(const std::shared_ptr<LectureDossier>& lecture, int generation);

  QString m_chemin, m_lieu;
  int m_annee = 0;
  int m_generation = 0;
  int m_enCours = 0;
  std::shared_ptr<LectureDossier> m_lecture = std::make_shared<LectureDossier>();
  QFileSystemWatcher m_surveillance;
  QTimer m_attente;  // gathers the bursts of changes a save makes
  std::vector<QThread*> m_fils;
};
