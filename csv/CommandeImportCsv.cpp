/*
 * Carries a CSV import from start to end: choose a file, build a plan from it, show the plan,
 * apply the mode chosen. The two dialogs are held in function members that Importe calls, so it
 * depends on their answers and not on the widgets. A refusal, a cancel or a plan that changes
 * nothing ends the sequence before the record is marked modified.
 */
#include "csv/CommandeImportCsv.h"

#include <QFileDialog>
#include <QFileInfo>

#include "csv/ApercuImportCsv.h"
#include "shell/Boites.h"
#include "shell/EtatApplication.h"

namespace {
const QString kTitre = QStringLiteral("Importer un fichier CSV");
}  // namespace

CommandeImportCsv::CommandeImportCsv(EtatApplication& etat, QWidget* fenetre)
    : QObject(fenetre), m_etat(etat), m_fenetre(fenetre) {
  DialogueOuvrir = [this](const QString& dossier) {
    return QFileDialog::getOpenFileName(m_fenetre, kTitre, dossier,
                                        QStringLiteral("Texte CSV (*.csv);;Tous les fichiers (*)"));
  };
  // The preview keeps a reference to the plan, so the plan must outlive it; exec returns only once
  // the dialog is closed.
  DialogueApercu = [this](const PlanImport& plan, const QString& chemin) {
    ApercuImportCsv apercu(plan, m_etat.Releve.Annee, QFileInfo(chemin).fileName(), m_fenetre);
    apercu.exec();
    return apercu.Choix();
  };
}

void CommandeImportCsv::Importe() {
  if (!m_etat.ReleveExiste()) {
    Boites::Information(m_fenetre, kTitre,
                        QStringLiteral("Créez ou ouvrez d'abord un relevé : l'importation "
                                       "remplit les jours du relevé ouvert."));
    return;
  }
  const QString dossier = m_dossier.isEmpty() ? m_etat.Settings().RepertoireOuverture() : m_dossier;
  const QString chemin = DialogueOuvrir(DossierExistantOuMaison(dossier));
  if (chemin.isEmpty()) return;
  // Kept before the file is read, so the next import starts in this folder even when this one is
  // refused or cancelled.
  m_dossier = QFileInfo(chemin).absolutePath();

  const PlanImport plan = PrepareImportFichier(m_etat.Releve, chemin);
  if (!plan.Lisible()) return Erreur(plan.refusFichier);
  const std::optional<ModeImport> mode = DialogueApercu(plan, chemin);
  if (!mode) return;
  // Zero means nothing changed: no modified mark and no signal.
  if (AppliqueImport(m_etat.Releve, plan, *mode) == 0) return;
  m_etat.SetModifie(true);
  emit ReleveImporte();
}

void CommandeImportCsv::Erreur(const QString& texte) {
  Boites::Erreur(m_fenetre, QStringLiteral("Impossible d'importer"), texte);
}
