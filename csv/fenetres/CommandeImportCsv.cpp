#include "csv/fenetres/CommandeImportCsv.h"

#include <QFileInfo>

#include "csv/CorrespondanceCsv.h"
#include "csv/LectureCsv.h"
#include "csv/fenetres/ApercuImportCsv.h"
#include "document/EtatApplication.h"
#include "ini/Questions.h"

namespace {
const QString kTitreImportCsv = QStringLiteral("Importer un fichier CSV");
}  // namespace

CommandeImportCsv::CommandeImportCsv(EtatApplication& etat, Questions& questions, QWidget* fenetre)
    : QObject(fenetre), m_etat(etat), m_questions(questions), m_fenetre(fenetre) {}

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

  // A file that cannot even be opened (a FIFO, a device, missing) is refused
  // before the preview; the preview reads the rest, beside the window.
  if (QString refus; !FichierCsv().Ouvre(chemin, &refus)) return Erreur(refus);
  LectureApercu lecture;
  lecture.chemin = chemin;
  lecture.optionsDepart = [this](const EnteteCsv& entete) {
    OptionsImport options;
    options.colonnes = CorrespondanceDepart(m_etat.Settings(), entete);
    return options;
  };
  // The read works on its own copy of the record.
  lecture.calcule = [releve = m_etat.Releve(), chemin](const OptionsImport& options,
                                                       SuiviLecture& suivi) {
    return ResultatApercu{PrepareImportFichier(releve, chemin, options, &suivi), {}, {}};
  };
  ApercuImportCsv apercu(std::move(lecture), kTitreImportCsv, QFileInfo(chemin).fileName(),
                         m_fenetre);
  m_questions.Montre(&apercu);
  // A refusal the preview cannot mend (no column to map, no station, units or
  // date order to choose) closes it.
  if (!apercu.Refus().isEmpty()) return Erreur(apercu.Refus());
  const std::optional<ModeImport> mode = apercu.Choix();
  if (!mode) return;
  // Remembering the mapping only spares work next time: a settings file that
  // cannot be written does not stop the import.
  const EnteteCsv& entete = apercu.Entete();
  if (!entete.sansEntete &&
      apercu.Options().colonnes != CorrespondanceRetenue(m_etat.Settings(), entete.noms))
    RetientCorrespondance(m_etat.Settings(), entete.noms, apercu.Options().colonnes);
  const PlanImport& plan = apercu.Plan();
  int importes = 0;
  m_etat.ModifieReleve([&](TReleve& releve) { importes = AppliqueImport(releve, plan, *mode); });
  if (importes == 0) return;
  m_etat.SetModifie(true);
  emit ReleveImporte();
}

void CommandeImportCsv::Erreur(const QString& texte) {
  m_questions.Erreur(m_fenetre, QStringLiteral("Impossible d'importer"), texte);
}
