#include "csv/fenetres/CommandeImportCsv.h"

#include <QFileInfo>

#include "csv/CorrespondanceCsv.h"
#include "csv/fenetres/ApercuImportCsv.h"
#include "document/EtatApplication.h"
#include "ini/Questions.h"

namespace {
const QString kTitreImportCsv = QStringLiteral("Importer un fichier CSV");
}  // namespace

CommandeImportCsv::CommandeImportCsv(EtatApplication& etat, Questions& questions, QWidget* fenetre)
    : QObject(fenetre), m_etat(etat), m_questions(questions), m_fenetre(fenetre) {}

std::optional<ModeImport> CommandeImportCsv::DialogueApercu(const QString& chemin) {
  const TReleve& releve = m_etat.Releve();
  LectureApercu lecture{m_colonnesAChoisir, m_exemples, m_options,
                        [&releve, chemin](const OptionsImport& options, QString*) {
                          return PrepareImportFichier(releve, chemin, options);
                        }};
  ApercuImportCsv apercu(std::move(lecture), kTitreImportCsv, QFileInfo(chemin).fileName(), m_fenetre);
  m_questions.Montre(&apercu);
  if (apercu.Choix()) {
    m_options = apercu.Options();
    m_plan = apercu.Plan();
  }
  return apercu.Choix();
}

void CommandeImportCsv::Importe() {
  if (!m_etat.ReleveExiste()) {
    m_questions.Information(m_fenetre, kTitreImportCsv,
                        QStringLiteral("Créez ou ouvrez d'abord un relevé : l'importation "
                                       "remplit les jours du relevé ouvert."));
    return;
  }
  const QString dossier = m_dossier.isEmpty() ? m_etat.Settings().RepertoireOuverture() : m_dossier;
  const QString chemin = m_questions.OuvreFichier(m_fenetre, kTitreImportCsv, DossierExistantOuMaison(dossier),
                                                  QStringLiteral("Texte CSV (*.csv *.csv.gz);;Tous les fichiers (*)"));
  if (chemin.isEmpty()) return;
  m_dossier = QFileInfo(chemin).absolutePath();

  const EnteteCsv entete = LitEnteteCsv(chemin);
  if (!entete.refus.isEmpty()) return Erreur(entete.refus);
  m_colonnesAChoisir = ColonnesNonReconnues(entete.noms);
  m_exemples = entete.exemples;
  m_options = {};
  // A file without a header line has no names to remember its columns by:
  // the person chooses them each time, seeing its first line.
  if (!entete.sansEntete)
    m_options.colonnes = CorrespondanceRetenue(m_etat.Settings(), entete.noms);
  const auto retenues = m_options.colonnes;
  m_plan = PrepareImportFichier(m_etat.Releve(), chemin, m_options);
  // A refusal the preview cannot mend (no column to map, no station, units or date order to
  // choose) ends here.
  if (!m_plan.Lisible() && m_colonnesAChoisir.isEmpty() && m_plan.stations.isEmpty() &&
      m_plan.conseil != ConseilImport::Unites && m_plan.conseil != ConseilImport::OrdreDates)
    return Erreur(m_plan.refusFichier);
  const std::optional<ModeImport> mode = DialogueApercu(chemin);
  if (!mode) return;
  // Remembering the mapping only spares work next time: a settings file that
  // cannot be written does not stop the import.
  if (!entete.sansEntete && m_options.colonnes != retenues)
    RetientCorrespondance(m_etat.Settings(), entete.noms, m_options.colonnes);
  int importes = 0;
  m_etat.ModifieReleve([&](TReleve& releve) { importes = AppliqueImport(releve, m_plan, *mode); });
  if (importes == 0) return;
  m_etat.SetModifie(true);
  emit ReleveImporte();
}

void CommandeImportCsv::Erreur(const QString& texte) {
  m_questions.Erreur(m_fenetre, QStringLiteral("Impossible d'importer"), texte);
}
