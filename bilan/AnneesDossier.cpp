/*
 * Reads the other years' records of a folder on a worker thread and publishes the newest result.
 * Following a record, or a watched change once 300 ms have passed without another, starts a
 * numbered reading. Its result comes back to the object's own thread, where it replaces the
 * current reading and the watched files before Change is emitted. The worker uses copies of the
 * members and a result object of its own, so no lock is needed.
 */
#include "bilan/AnneesDossier.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "ini/NomFichier.h"
#include "records/FichierMet.h"
#include "records/SaisieControle.h"

LectureDossier LitAutresAnnees(const QString& dossier, const QString& fichierOuvert,
                               const QString& lieu, int annee) {
  LectureDossier lecture;
  if (dossier.isEmpty()) return lecture;
  const QDir d(dossier);
  // Empty when the open file does not exist on disk; the test below then excludes nothing by path.
  const QString ouvert = QFileInfo(fichierOuvert).canonicalFilePath();
  std::vector<std::pair<TReleve, QString>> trouves;
  // A control keying holds the year of another record: never one of the station's years.
  for (const QString& nom : RelevesDossier(dossier)) {
    const QString chemin = d.filePath(nom);
    // A name listed as "�.met" may be a file whose name is not UTF-8: passed over,
    // never read in place of the one it spells.
    if (!RefusNomDecode(chemin).isEmpty()) continue;
    if (!ouvert.isEmpty() && QFileInfo(chemin).canonicalFilePath() == ouvert) continue;
    TReleve r;
    if (!ChargeReleve(chemin, r, nullptr)) continue;
    if (r.Annee == annee || !MemeLieu(r.Lieu, lieu)) continue;
    // The first file listed for a year wins; later ones of the same year are dropped.
    const bool dejaVue = std::any_of(trouves.begin(), trouves.end(),
                                     [&r](const auto& t) { return t.first.Annee == r.Annee; });
    if (!dejaVue) trouves.emplace_back(std::move(r), chemin);
  }
  std::stable_sort(trouves.begin(), trouves.end(),
                   [](const auto& a, const auto& b) { return a.first.Annee < b.first.Annee; });
  // The three lists stay parallel: index i is the same year in each. The summary is computed
  // before the record is moved away.
  for (auto& [releve, chemin] : trouves) {
    lecture.Bilans.push_back(CalculeBilan(releve));
    lecture.Releves.push_back(std::move(releve));
    lecture.Fichiers << chemin;
  }
  return lecture;
}

AnneesDossier::AnneesDossier(QObject* parent) : QObject(parent) {
  m_attente.setSingleShot(true);
  m_attente.setInterval(300);
  connect(&m_attente, &QTimer::timeout, this, &AnneesDossier::Relit);
  connect(&m_surveillance, &QFileSystemWatcher::directoryChanged, this,
          [this] { m_attente.start(); });
  connect(&m_surveillance, &QFileSystemWatcher::fileChanged, this, [this] { m_attente.start(); });
}

AnneesDossier::~AnneesDossier() {
  // A running thread must not be deleted, so each reading still under way is waited for.
  for (QThread* fil : m_fils) {
    fil->wait();
    delete fil;
  }
}

void AnneesDossier::Suit(const QString& chemin, const QString& lieu, int annee) {
  m_chemin = chemin;
  m_lieu = lieu;
  m_annee = annee;
  const QStringList suivis = m_surveillance.files() + m_surveillance.directories();
  if (!suivis.isEmpty()) m_surveillance.removePaths(suivis);
  const QString dossier = chemin.isEmpty() ? QString() : QFileInfo(chemin).absolutePath();
  if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) m_surveillance.addPath(dossier);
  Relit();
}

void AnneesDossier::Relit() {
  m_attente.stop();
  // Makes the result of any reading still running obsolete: Recoit compares this number with the
  // newest one.
  const int generation = ++m_generation;
  const QString dossier = m_chemin.isEmpty() ? QString() : QFileInfo(m_chemin).absolutePath();
  auto lecture = std::make_shared<LectureDossier>();
  ++m_enCours;
  QThread* fil =
      QThread::create([lecture, dossier, chemin = m_chemin, lieu = m_lieu, annee = m_annee] {
        *lecture = LitAutresAnnees(dossier, chemin, lieu, annee);
      });
  m_fils.push_back(fil);
  connect(fil, &QThread::finished, this, [this, fil, lecture, generation] {
    // The finished signal is emitted just before the thread really ends, hence the wait before
    // deletion.
    fil->wait();
    m_fils.erase(std::remove(m_fils.begin(), m_fils.end(), fil), m_fils.end());
    delete fil;
    // Lowered before Recoit, so that EnCours no longer counts this reading when Change is emitted.
    --m_enCours;
    Recoit(lecture, generation);
  });
  fil->start();
}

void AnneesDossier::Recoit(const std::shared_ptr<LectureDossier>& lecture, int generation) {
  if (generation != m_generation) return;  // a later reading is under way
  const QStringList anciens = m_surveillance.files();
  if (!anciens.isEmpty()) m_surveillance.removePaths(anciens);
  if (!lecture->Fichiers.isEmpty()) m_surveillance.addPaths(lecture->Fichiers);
  m_lecture = lecture;
  emit Change();
}
