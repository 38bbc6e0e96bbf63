/*
 * Lets the user export the current month or the whole year to a workbook or a CSV file.
 * ConvExcelClick runs the sequence: choose a path, confirm a replacement, then either write the
 * CSV at once or build the sheets, write them and open the result. The path's suffix decides the
 * format. Errors are shown through the Questions object and end the export.
 */
#include "export/fenetres/GroupeExportation.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include "csv/EcritureCsv.h"
#include "document/EtatApplication.h"
#include "export/ClasseurMeteo.h"
#include "export/EcritureXlsx.h"
#include "ini/Questions.h"
#include "ini/Reglages.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"

GroupeExportation::GroupeExportation(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QGroupBox(QStringLiteral("Exportation"), parent), m_etat(etat), m_questions(questions) {
  LabelExportExcel = new QLabel(
      QStringLiteral("L'exportation vers Excel transformera la grille ci-dessus en une feuille "
                     "de calcul Excel. "),
      this);
  LabelExportExcel->setObjectName(QStringLiteral("LabelExportExcel"));
  LabelExportExcel->setWordWrap(true);
  RadioExpMois = new QRadioButton(QStringLiteral("Mois en cours :"), this);
  RadioExpMois->setObjectName(QStringLiteral("RadioExpMois"));
  // One of the two choices is set from the start, so the click handler needs to test just the year
  // button.
  RadioExpMois->setChecked(true);
  LabelMoisExp = new QLabel(m_etat.LabelMois(), this);
  LabelMoisExp->setObjectName(QStringLiteral("LabelMoisExp"));
  RadioExpAnnee = new QRadioButton(QStringLiteral("Année complète"), this);
  RadioExpAnnee->setObjectName(QStringLiteral("RadioExpAnnee"));
  ConvExcel = new QPushButton(QStringLiteral("Exporter vers Excel"), this);
  ConvExcel->setObjectName(QStringLiteral("ConvExcel"));

  auto* grille = new QGridLayout(this);
  grille->addWidget(LabelExportExcel, 0, 0, 2, 1);
  grille->addWidget(RadioExpMois, 0, 1);
  grille->addWidget(LabelMoisExp, 0, 2);
  grille->addWidget(RadioExpAnnee, 1, 1, 1, 2);
  grille->addWidget(ConvExcel, 0, 3, 2, 1, Qt::AlignVCenter);
  grille->setColumnStretch(0, 1);
  // Reserves room for a long month name, so the layout does not shift as the label changes.
  grille->setColumnMinimumWidth(2, LabelMoisExp->fontMetrics().horizontalAdvance(
                                       QStringLiteral("Septembre")));

  connect(ConvExcel, &QPushButton::clicked, this, &GroupeExportation::ConvExcelClick);
}

void GroupeExportation::DefinitMoisExport(const QString& mois) { LabelMoisExp->setText(mois); }

void GroupeExportation::ConvExcelClick() {
  if (!m_etat.ReleveExiste()) return;
  const bool annee = RadioExpAnnee->isChecked();
  // 0 stands for the whole year, in the proposed name here and in the CSV content below.
  const QString chemin = DemandeChemin(annee ? 0 : m_etat.MoisCourant());
  // The order matters: an empty path means the dialog was cancelled, and no replacement question
  // must follow it.
  if (chemin.isEmpty() || !PeutEcrire(chemin)) return;
  if (EstCheminCsv(chemin)) return ExporteCsv(chemin, annee ? 0 : m_etat.MoisCourant());

  // All sheets are built before any file is touched, so an unreadable temperature leaves an
  // existing file as it was.
  std::vector<FeuilleMois> feuilles;
  try {
    if (annee) {
      m_compteurAnnee = 0;
      // The daily-entry tab follows the export month by month and ends on January.
      feuilles = ModeleAnnee(m_etat.Releve(), [this](int mois) {
        // Goes from 1 for December to 12 for January, and is above 0 only while the year is being
        // built.
        ++m_compteurAnnee;
        emit MoisDemande(mois);
      });
      m_compteurAnnee = 0;
    } else {
      // The sheet takes its month name from the label, so the label must match the current month.
      feuilles.push_back(ModeleMois(m_etat.Releve(), m_etat.MoisCourant(), LabelMoisExp->text()));
    }
  } catch (const ErreurConversion& e) {
    // The exception skips the reset above, so the counter is cleared here as well.
    m_compteurAnnee = 0;
    SignaleErreur(e.Message());
    return;
  }

  QString erreur;
  if (!EcritClasseur(chemin, feuilles, &erreur)) {
    SignaleErreur(erreur);
    return;
  }
  // The export has already succeeded at this point; failing to open the file only calls for
  // telling the user where it is.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
    m_questions.Information(
        this, QGuiApplication::applicationDisplayName(),
        QStringLiteral("Aucun programme n'a pu ouvrir le classeur.\nIl est enregistré sous :\n%1")
            .arg(QDir::toNativeSeparators(chemin)));
}

// Save dialog on the proposed name, in the save folder of the settings (the
// home folder when that one does not exist). Empty when cancelled.
QString GroupeExportation::DemandeChemin(int mois) {
  return DialogueExport(DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
                             NomClasseurPropose(m_etat.Releve(), mois));
}

QString GroupeExportation::DialogueExport(const QString& dossier, const QString& nomPropose) {
  const QString filtreXlsx = QStringLiteral("Classeur Excel (*.xlsx)");
  const QString filtreCsv = QStringLiteral("Texte CSV (*.csv)");
  // The name typed may not be the name written (the CSV type changes it): the
  // question about an existing file is asked afterwards, on the name written.
  QString filtre;
  const QString chemin = m_questions.EnregistreFichier(this,
                                                       {.titre = QStringLiteral("Exporter vers Excel"),
                                                        .dossier = dossier,
                                                        .nomPropose = nomPropose,
                                                        .filtres = {filtreXlsx, filtreCsv},
                                                        .confirmeEcrasement = false,
                                                        .nomObjet = QStringLiteral("DialogueExport")},
                                                       &filtre);
  if (chemin.isEmpty()) return {};
  // The proposed name ends in ".xlsx": picking the CSV type makes it a CSV file.
  if (filtre == filtreCsv) return CheminCsv(chemin);
  // Compared in lower case, so "Rennes.XLSX" is kept as typed. Any other ending is kept and
  // extended: "Rennes.v2" becomes "Rennes.v2.xlsx".
  const QString suffixe = QFileInfo(chemin).suffix().toLower();
  return suffixe == QLatin1String("xlsx") || suffixe == QLatin1String("csv") ? chemin
                                                                             : chemin + QStringLiteral(".xlsx");
}

bool GroupeExportation::PeutEcrire(const QString& chemin) {
  // A new file needs no question. For an existing one, any answer other than Oui stops the export.
  if (!QFileInfo::exists(chemin)) return true;
  return m_questions.Message(this, Questions::Nature::Question, QGuiApplication::applicationDisplayName(),
                            QStringLiteral("« %1 » existe déjà.\nVoulez-vous le remplacer ?")
                                .arg(QDir::toNativeSeparators(chemin)),
                            Questions::Oui | Questions::Non) == Questions::Oui;
}

void GroupeExportation::ExporteCsv(const QString& chemin, int mois) {
  QString erreur;
  // The file layer fills `erreur` on failure, and the return keeps the success message below from
  // appearing.
  if (!EcritFichierEntier(chemin, ContenuCsv(m_etat.Releve(), mois), &erreur))
    return SignaleErreur(erreur);
  m_questions.Information(this, QGuiApplication::applicationDisplayName(),
                      QStringLiteral("Les relevés sont exportés dans le fichier :\n%1")
                          .arg(QDir::toNativeSeparators(chemin)));
}

void GroupeExportation::SignaleErreur(const QString& message) {
  m_questions.Erreur(this, QGuiApplication::applicationDisplayName(), message);
}
