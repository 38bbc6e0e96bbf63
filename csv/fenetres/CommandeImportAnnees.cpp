/*
 * Spreads one CSV file over the yearly records of a folder. Importe asks for the file, the folder
 * and the place, then opens a preview whose plan is computed on a reading thread from the days
 * read. PlanDesAnnees merges the plans of the years for that preview. Once a mode is chosen, the
 * same days are prepared again in that mode, and the records are written one after the other.
 * Bilan words the line of each written record for the closing message, and AnneesImportees then
 * carries the paths.
 */
#include "csv/fenetres/CommandeImportAnnees.h"

#include <QDir>
#include <QFileInfo>

#include "csv/CorrespondanceCsv.h"
#include "csv/ImportAnnees.h"
#include "csv/LectureCsv.h"
#include "csv/SuiviLecture.h"
#include "csv/fenetres/ApercuImportCsv.h"
#include "document/EtatApplication.h"
#include "ini/Questions.h"
#include "records/FichierMet.h"

namespace {

const QString kTitreImportAnnees = QStringLiteral("Importer plusieurs années");

// The plans of every year as one, for the preview; the years in `note`.
PlanImport PlanDesAnnees(const LectureJours& lecture, const QString& dossier,
                         const OrigineAnnees& origine, QString* note) {
  PlanImport total;
  total.separateur = lecture.separateur;
  total.refusFichier = lecture.refusFichier;
  total.conseil = lecture.conseil;
  total.stations = lecture.stations;
  total.horaire = lecture.horaire;
  total.sansEntete = lecture.sansEntete;
  // A refused file still takes its stations and its advice to the preview, which is why they are
  // copied before this return.
  if (!total.Lisible()) return total;
  QString erreur;
  // The mode is not known yet, so the preview is prepared as a plain filling; Importe prepares
  // again once the user has chosen.
  const std::vector<AnneeImportee> annees =
      PrepareAnnees(lecture, dossier, origine, ModeImport::RemplirVides, &erreur);
  if (!erreur.isEmpty()) {
    total.refusFichier = erreur;
    return total;
  }
  total.colonnesIgnorees = lecture.colonnesIgnorees;
  // With no year the loop below adds nothing, so the refused lines come straight from the reading.
  if (annees.empty()) {
    total.refus = lecture.refus;
    total.refusNonListes = lecture.refusNonListes;
  }
  int crees = 0;
  for (const AnneeImportee& a : annees) {
    const PlanImport& p = a.plan;
    // The flag counts as 0 or 1: with three years of which one is created, the note says 1 to
    // create and 2 to complete.
    crees += a.cree;
    total.aRemplir.insert(total.aRemplir.end(), p.aRemplir.cbegin(), p.aRemplir.cend());
    total.aChanger.insert(total.aChanger.end(), p.aChanger.cbegin(), p.aChanger.cend());
    total.identiques += p.identiques;
    total.vides += p.vides;
    total.valeursManquantes += p.valeursManquantes;
    total.refus.insert(total.refus.end(), p.refus.cbegin(), p.refus.cend());
    total.refusNonListes += p.refusNonListes;
    total.aVerifier.insert(total.aVerifier.end(), p.aVerifier.cbegin(), p.aVerifier.cend());
  }
  if (note && !annees.empty()) {
    // The range comes from the first and last keys, the count from the prepared years: two years
    // with keys 2001 and 2003 give « 2 années, de 2001 à 2003 ».
    const int premiere = lecture.parAnnee.cbegin()->first, derniere = lecture.parAnnee.crbegin()->first;
    const int n = int(annees.size());
    *note = QStringLiteral("%1 dans %2 : %3 relevé(s) à créer, %4 à compléter.")
                .arg(n > 1 ? QStringLiteral("%1 années, de %2 à %3").arg(n).arg(premiere).arg(derniere)
                           : QStringLiteral("L'année %1").arg(premiere),
                     QDir::toNativeSeparators(dossier), QString::number(crees),
                     QString::number(n - crees));
  }
  return total;
}

// The plan lists the days that differ whatever becomes of them; the mode decides the wording. With
// 12 days to fill and 3 to change, RemplirVides reports 12 filled and 3 left as they were,
// Remplacer 12 filled and 3 replaced.
QString Bilan(const AnneeImportee& a, ModeImport mode) {
  const int remplis = int(a.plan.aRemplir.size()), changes = int(a.plan.aChanger.size());
  QStringList parties{a.cree ? QStringLiteral("créé") : QStringLiteral("complété"),
                      QStringLiteral("%1 jour(s) rempli(s)").arg(remplis)};
  if (changes > 0)
    parties.append(mode == ModeImport::Remplacer ? QStringLiteral("%1 jour(s) remplacé(s)").arg(changes)
                                                 : QStringLiteral("%1 jour(s) laissé(s) tel(s) quel(s)").arg(changes));
  return QStringLiteral("%1 : %2").arg(QFileInfo(a.chemin).fileName(), parties.join(QStringLiteral(", ")));
}

}  // namespace

// The window is also the QObject parent, so it deletes this command with itself.
CommandeImportAnnees::CommandeImportAnnees(EtatApplication& etat, Questions& questions, QWidget* fenetre)
    : QObject(fenetre), m_etat(etat), m_questions(questions), m_fenetre(fenetre) {}

void CommandeImportAnnees::Importe() {
  const QString depart = m_dossier.isEmpty() ? m_etat.Settings().RepertoireOuverture() : m_dossier;
  const QString chemin = m_questions.OuvreFichier(m_fenetre, kTitreImportAnnees, DossierExistantOuMaison(depart),
                                                  QStringLiteral("Texte CSV (*.csv *.csv.gz);;Tous les fichiers (*)"));
  if (chemin.isEmpty()) return;
  // Remembered before the file is tried, so the next import starts in this folder even after a
  // refusal; it is also where the choice of the records' folder starts.
  m_dossier = QFileInfo(chemin).absolutePath();
  // A file that cannot even be opened (a FIFO, a device, missing) is refused
  // before anything is asked; the preview reads the rest, beside the window.
  if (QString refus; !FichierCsv().Ouvre(chemin, &refus)) return Erreur(refus);
  const QString dossier =
      m_questions.ChoisitDossier(m_fenetre, QStringLiteral("Dossier des relevés de chaque année"), m_dossier);
  if (dossier.isEmpty()) return;
  // Empty: the station the file names.
  const std::optional<QString> lieu = m_questions.DemandeTexte(
      m_fenetre, kTitreImportAnnees,
      QStringLiteral("Lieu des relevés (laissez vide pour prendre le nom de la station du fichier) :"));
  // No value means the question was cancelled, unlike an empty text, which goes on.
  if (!lieu) return;
  const OrigineAnnees origine{lieu->trimmed(), std::nullopt, std::nullopt};

  LectureApercu lecture;
  lecture.chemin = chemin;
  lecture.optionsDepart = [this](const EnteteCsv& entete) {
    OptionsImport options;
    options.colonnes = CorrespondanceDepart(m_etat.Settings(), entete);
    return options;
  };
  // The days read are kept: the records are written from what the preview showed.
  lecture.calcule = [chemin, dossier, origine](const OptionsImport& options, SuiviLecture& suivi) {
    // Runs on a reading thread, hence the captured copies of the paths and the origin.
    ResultatApercu resultat;
    auto jours =
        std::make_shared<const LectureJours>(LitJoursFichierCsv(chemin, options, 0, &suivi));
    // A cancelled read is dropped by the preview, so the years are not prepared for it.
    if (suivi.Annulee()) return resultat;
    resultat.plan = PlanDesAnnees(*jours, dossier, origine, &resultat.note);
    resultat.jours = std::move(jours);
    return resultat;
  };
  ApercuImportCsv apercu(std::move(lecture), kTitreImportAnnees, QFileInfo(chemin).fileName(),
                         m_fenetre);
  m_questions.Montre(&apercu);
  // A refusal the preview cannot mend (no column to map, no station, units or
  // date order to choose) closes it.
  if (!apercu.Refus().isEmpty()) return Erreur(apercu.Refus());
  const std::optional<ModeImport> mode = apercu.Choix();
  if (!mode || !apercu.Jours()) return;
  const EnteteCsv& entete = apercu.Entete();
  const OptionsImport& options = apercu.Options();
  // The mapping is kept by column names, so a file without a header has none to remember. It is
  // stored before the years are prepared, and stays stored if the import then fails.
  if (!entete.sansEntete &&
      options.colonnes != CorrespondanceRetenue(m_etat.Settings(), entete.noms))
    RetientCorrespondance(m_etat.Settings(), entete.noms, options.colonnes);

  // Every year prepared again, in the mode chosen, before the first write.
  QString erreur;
  const std::vector<AnneeImportee> annees =
      PrepareAnnees(*apercu.Jours(), dossier, origine, *mode, &erreur);
  // Nothing has been written yet, so an error in one year leaves the whole folder as it was.
  if (!erreur.isEmpty()) return Erreur(erreur);
  // The open record is not written behind the window's back.
  for (const AnneeImportee& a : annees)
    if (m_etat.ReleveExiste() &&
        QFileInfo(a.chemin).absoluteFilePath() == QFileInfo(m_etat.NomFichier()).absoluteFilePath())
      return Erreur(QStringLiteral("Le relevé %1 est ouvert : fermez-le, puis importez de nouveau.")
                        .arg(QDir::toNativeSeparators(a.chemin)));

  QStringList chemins, bilan;
  for (const AnneeImportee& a : annees) {
    // A record with nothing to fill and 4 days to change is rewritten under Remplacer, but left
    // untouched under RemplirVides.
    const bool change = a.cree || !a.plan.aRemplir.empty() ||
                        (*mode == ModeImport::Remplacer && !a.plan.aChanger.empty());
    if (change) {
      QString refus;
      if (!EnregistreReleve(a.chemin, a.releve, &refus)) {
        QString texte = QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(a.chemin), refus);
        // The years written before the failure stay on disk, so the message names them.
        if (!bilan.isEmpty())
          texte += QStringLiteral("\n\nRelevés déjà écrits :\n") + bilan.join(QLatin1Char('\n'));
        Erreur(texte);
        // Listeners still learn of the records handled before the failure.
        if (!chemins.isEmpty()) emit AnneesImportees(chemins);
        return;
      }
      bilan.append(Bilan(a, *mode));
    } else {
      bilan.append(QStringLiteral("%1 : inchangé").arg(QFileInfo(a.chemin).fileName()));
    }
    // Unchanged records are listed too, so the signal covers more than the files written.
    chemins.append(a.chemin);
  }
  if (chemins.isEmpty()) return;
  m_questions.Information(m_fenetre, kTitreImportAnnees,
                      QStringLiteral("Relevés du dossier %1 :\n%2")
                          .arg(QDir::toNativeSeparators(dossier), bilan.join(QLatin1Char('\n'))));
  emit AnneesImportees(chemins);
}

void CommandeImportAnnees::Erreur(const QString& texte) {
  m_questions.Erreur(m_fenetre, QStringLiteral("Impossible d'importer"), texte);
}
