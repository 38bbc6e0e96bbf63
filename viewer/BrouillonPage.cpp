/*
 * Saves a page through a draft folder made beside its target, then swaps the result in by moves.
 * Prepare has to succeed first: it makes the draft with two subfolders, one the engine writes into
 * and one that takes the old entries during the swap. MetEnPlace checks the result and hands both
 * to RemplaceEntrees. An empty m_dossier means there is no draft.
 */
#include "viewer/BrouillonPage.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "ini/CoucheFichier.h"

namespace {

const QString kNouveau = QStringLiteral("nouveau");
const QString kAncien = QStringLiteral("ancien");

// Below this room, a write of the engine may have failed: the disk is full.
constexpr qint64 kPlaceRestante = 64 * 1024;

QString Dans(const QString& dossier, const QString& nom) { return QDir(dossier).filePath(nom); }

}  // namespace

BrouillonPage::BrouillonPage(QString chemin) : m_chemin(std::move(chemin)) {}

BrouillonPage::~BrouillonPage() { Retire(); }

QString BrouillonPage::Prepare() {
  QString erreur;
  m_dossier = CreeDossierVoisin(m_chemin, &erreur);
  if (m_dossier.isEmpty()) return erreur;
  const QDir dossier(m_dossier);
  if (!dossier.mkdir(kNouveau) || !dossier.mkdir(kAncien)) {
    Retire();
    return MessageFichier::AccesRefuse;
  }
  return {};
}

QString BrouillonPage::CheminEcrit() const {
  return Dans(Dans(m_dossier, kNouveau), QFileInfo(m_chemin).fileName());
}

bool BrouillonPage::DisquePlein() const {
  return !m_dossier.isEmpty() &&
         RefusEnregistrement(CheminEcrit(), kPlaceRestante) == MessageFichier::DisquePlein;
}

QString BrouillonPage::MetEnPlace() {
  if (m_dossier.isEmpty()) return MessageFichier::Introuvable;
  if (DisquePlein()) return MessageFichier::DisquePlein;
  // Without the page itself, a folder of pictures left alone in the draft would replace the old
  // one.
  if (!QFileInfo(CheminEcrit()).isFile()) return MessageFichier::Introuvable;
  return RemplaceEntrees(Dans(m_dossier, kNouveau), Dans(m_dossier, kAncien),
                         QFileInfo(m_chemin).absolutePath());
}

void BrouillonPage::Retire() {
  if (m_dossier.isEmpty()) return;
  // Entries still set aside may be the only copy of the old page: m_dossier is kept, so a later
  // call, the destructor's included, spares them too.
  if (!EntreesDossier(Dans(m_dossier, kAncien)).isEmpty()) {
    RetireEntree(Dans(m_dossier, kNouveau));
    return;
  }
  RetireEntree(std::exchange(m_dossier, QString()));
}

QString RemplaceEntrees(const QString& nouveau, const QString& cote, const QString& dossier) {
  const QStringList noms = EntreesDossier(nouveau);
  QStringList misDeCote, misEnPlace;
  QString erreur;
  // Back as it was, in the reverse order; an old entry that cannot be put
  // back stays aside, and where it is is said.
  const auto remet = [&] {
    QString raison;
    // The new entries leave first, as they hold the names the old ones need.
    while (!misEnPlace.isEmpty()) {
      const QString nom = misEnPlace.takeLast();
      DeplaceEntree(Dans(dossier, nom), Dans(nouveau, nom), &raison);
    }
    bool remis = true;
    while (!misDeCote.isEmpty()) {
      const QString nom = misDeCote.takeLast();
      // The move stands before the &&, so that one failure does not keep the other entries from
      // being tried.
      remis = DeplaceEntree(Dans(cote, nom), Dans(dossier, nom), &raison) && remis;
    }
    if (remis) return erreur;
    return QStringLiteral("%1. L'ancienne page est gardée dans le dossier « %2 »")
        .arg(erreur, QDir::toNativeSeparators(cote));
  };
  // Every old entry is aside before a new one enters.
  for (const QString& nom : noms) {
    if (!EntreePresente(Dans(dossier, nom))) continue;
    if (!DeplaceEntree(Dans(dossier, nom), Dans(cote, nom), &erreur)) return remet();
    misDeCote << nom;
  }
  for (const QString& nom : noms) {
    if (!DeplaceEntree(Dans(nouveau, nom), Dans(dossier, nom), &erreur)) return remet();
    misEnPlace << nom;
  }
  for (const QString& nom : misDeCote) RetireEntree(Dans(cote, nom));
  return {};
}
