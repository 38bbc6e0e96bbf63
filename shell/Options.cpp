/*
 * Builds the settings dialog and carries values between its controls and the settings. The
 * constructor only creates the controls, Remplit() loads them, and nothing is stored until OK or
 * Appliquer calls Ecrit(), so Annuler has nothing to undo. The photo folder field also carries an
 * on/off state: ActivePhoto() empties it when the photo box is unticked, and Ecrit() stores an
 * empty field as Valeur::Non.
 */
#include "shell/Options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ini/Cp1252.h"
#include "ini/Questions.h"
#include "records/FichierMet.h"

namespace {

// The radio items as shown, and the value each one writes.
const std::pair<const char*, const QString*> kFenetres[] = {
    {"Edition graphique", &Valeur::EditionGraphique},
    {"Visualistion par tableau", &Valeur::VisualisationTableau},
    {"Statistiques", &Valeur::Statistiques},
    {"Evolution des températures", &Valeur::EvolutionTemperatures},
    {"Bilan", &Valeur::Bilan}};

// In the order of the items of ComboBoxType, whose index picks the entry here: item 1 shows GIF
// and stores gif.
const char* const kExtensions[] = {"jpg", "gif", "bmp"};
const QString kRacine = QStringLiteral("C:\\");

}  // namespace

// `questions` is kept by reference, so it must outlive the dialog; `reglages` becomes the dialog's
// own object.
Options::Options(Reglages reglages, Questions& questions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_reglages(std::move(reglages)),
      m_questions(questions) {
  setWindowTitle(QStringLiteral("Options pour  Le Nimbolet météo"));
  setModal(true);

  auto* fenetre = new QGroupBox(QStringLiteral("Fenêtre active :"), this);
  auto* listeFenetres = new QVBoxLayout(fenetre);
  RadioGroupFenAct = new QButtonGroup(this);
  for (int i = 0; i < int(std::size(kFenetres)); ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(kFenetres[i].first), fenetre);
    // The id is the row in kFenetres: Remplit() and Ecrit() both go from one to the other, so they
    // must stay equal.
    RadioGroupFenAct->addButton(radio, i);
    listeFenetres->addWidget(radio);
  }

  auto* stats = new QGroupBox(QStringLiteral("Statistiques sur"), this);
  auto* grilleStats = new QGridLayout(stats);
  CheckTpr = new QCheckBox(QStringLiteral("Températures"), stats);
  CheckPrec = new QCheckBox(QStringLiteral("Précipitations"), stats);
  CheckHautNeige = new QCheckBox(QStringLiteral("Hauteur de neige"), stats);
  CheckVent = new QCheckBox(QStringLiteral("Vent"), stats);
  CheckPression = new QCheckBox(QStringLiteral("Pression"), stats);
  CheckTemps = new QCheckBox(QStringLiteral("Temps"), stats);
  const QCheckBox* ordre[] = {CheckTpr, CheckPrec, CheckHautNeige, CheckVent, CheckPression, CheckTemps};
  // Fills the grid by columns: the first three boxes take rows 0 to 2 of column 0, and CheckVent,
  // at i = 3, starts column 1 at row 0. The cast only removes the const added by the array.
  for (int i = 0; i < 6; ++i) grilleStats->addWidget(const_cast<QCheckBox*>(ordre[i]), i % 3, i / 3);

  CheckBoxAujourdhui =
      new QCheckBox(QStringLiteral("A l'ouverture d'un fichier, aller à la date du jour (si possible)"), this);
  CheckBoxComment = new QCheckBox(QStringLiteral("Afficher la zone de saisie des commentaires"), this);

  auto* repertoires = new QGroupBox(QStringLiteral("Répertoires"), this);
  auto* grilleRep = new QGridLayout(repertoires);
  RepOuvRel = new QLineEdit(repertoires);
  RepEnrRel = new QLineEdit(repertoires);
  // Typing is shut off, so that a user changes a path only through Modifier(), which checks its
  // characters.
  for (QLineEdit* champ : {RepOuvRel, RepEnrRel}) champ->setReadOnly(true);
  BoutonRepOuv = new QPushButton(QStringLiteral("Modifier ..."), repertoires);
  BoutonRepEnr = new QPushButton(QStringLiteral("Modifier ..."), repertoires);
  grilleRep->addWidget(new QLabel(QStringLiteral("Ouverture des relevés :"), repertoires), 0, 0);
  grilleRep->addWidget(RepOuvRel, 0, 1);
  grilleRep->addWidget(BoutonRepOuv, 0, 2);
  grilleRep->addWidget(new QLabel(QStringLiteral("Enregistrement des relevés :"), repertoires), 1, 0);
  grilleRep->addWidget(RepEnrRel, 1, 1);
  grilleRep->addWidget(BoutonRepEnr, 1, 2);

  auto* photos = new QGroupBox(QStringLiteral("Photos"), this);
  auto* grillePhotos = new QGridLayout(photos);
  CheckBoxPhotojour = new QCheckBox(QStringLiteral("Utiliser la fonction 'Photo du jour'"), photos);
  LabelType = new QLabel(QStringLiteral("Type des photos :"), photos);
  ComboBoxType = new QComboBox(photos);
  ComboBoxType->addItems({QStringLiteral("JPG"), QStringLiteral("GIF"), QStringLiteral("BMP")});
  LabelEmplacement = new QLabel(QStringLiteral("Emplacement des photos :"), photos);
  LabelEmpPhotos = new QLineEdit(photos);
  LabelEmpPhotos->setReadOnly(true);
  BoutonEmplacement = new QPushButton(QStringLiteral("Emplacement ..."), photos);
  grillePhotos->addWidget(CheckBoxPhotojour, 0, 0, 1, 3);
  grillePhotos->addWidget(LabelType, 1, 0);
  grillePhotos->addWidget(ComboBoxType, 1, 1, Qt::AlignLeft);
  grillePhotos->addWidget(LabelEmplacement, 2, 0);
  grillePhotos->addWidget(LabelEmpPhotos, 2, 1);
  grillePhotos->addWidget(BoutonEmplacement, 2, 2);

  BoutonAppliquer = new QPushButton(QStringLiteral("Appliquer"), this);
  BoutonAppliquer->setToolTip(QStringLiteral("Applique les changements tout de suite"));
  BoutonOK = new QPushButton(QStringLiteral("OK"), this);
  BoutonOK->setToolTip(QStringLiteral("Applique les changements au prochain démarrage"));
  BoutonOK->setDefault(true);
  BoutonAnnuler = new QPushButton(QStringLiteral("Annuler"), this);

  auto* haut = new QHBoxLayout;
  haut->addWidget(fenetre);
  haut->addWidget(stats);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BoutonAppliquer);
  boutons->addWidget(BoutonOK);
  boutons->addWidget(BoutonAnnuler);
  auto* mise = new QVBoxLayout(this);
  mise->addLayout(haut);
  mise->addWidget(CheckBoxAujourdhui);
  mise->addWidget(CheckBoxComment);
  mise->addWidget(repertoires);
  mise->addWidget(photos);
  mise->addLayout(boutons);
  // Comes after the layouts are filled, since the hint depends on them. Only the width has a
  // minimum: a hint of 480 x 400 gives 520 x 400.
  setFixedSize(sizeHint().expandedTo(QSize(520, 0)));

  connect(BoutonRepOuv, &QPushButton::clicked, this, [this] { Modifier(RepOuvRel); });
  connect(BoutonRepEnr, &QPushButton::clicked, this, [this] { Modifier(RepEnrRel); });
  connect(BoutonEmplacement, &QPushButton::clicked, this, [this] { Modifier(LabelEmpPhotos); });
  connect(CheckBoxPhotojour, &QCheckBox::toggled, this, &Options::ActivePhoto);
  connect(BoutonOK, &QPushButton::clicked, this, &Options::OKBtnClick);
  connect(BoutonAppliquer, &QPushButton::clicked, this, &Options::ButtonAppliquerClick);
  connect(BoutonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

// Remplit() and Ecrit() both find the boxes through here, so a group is read into and written from
// the same one. Temps goes to the last return, which gives every path a result.
QCheckBox* Options::CaseGroupe(GroupeStats groupe) const {
  switch (groupe) {
    case GroupeStats::Temperatures: return CheckTpr;
    case GroupeStats::Precipitations: return CheckPrec;
    case GroupeStats::Neige: return CheckHautNeige;
    case GroupeStats::Pression: return CheckPression;
    case GroupeStats::Vent: return CheckVent;
    case GroupeStats::Temps: break;
  }
  return CheckTemps;
}

// Refilling first drops the edits left in the controls when an earlier showing ended with Annuler.
void Options::showEvent(QShowEvent* evenement) {
  Remplit();
  QDialog::showEvent(evenement);
}

void Options::Remplit() {
  const Reglages& r = m_reglages;
  const QString fenetre = r.Lit(Section::Demarrage, Cle::FenetreActive, Valeur::EditionGraphique);
  // The group is exclusive, so checking one button unchecks the previous one. A stored text that
  // is not in the table leaves the buttons as they were.
  for (int i = 0; i < int(std::size(kFenetres)); ++i)
    if (fenetre == *kFenetres[i].second) RadioGroupFenAct->button(i)->setChecked(true);
  RepOuvRel->setText(r.Lit(Section::Demarrage, Cle::RepOuverture, kRacine));
  RepEnrRel->setText(r.Lit(Section::Demarrage, Cle::RepEnregistrement, kRacine));
  const QString util = r.Lit(Section::PhotoDuJour, Cle::Util, kRacine);
  if (util != Valeur::Non) LabelEmpPhotos->setText(util);
  for (GroupeStats g : kGroupesStats) CaseGroupe(g)->setChecked(r.GroupeCalcule(g));
  CheckBoxAujourdhui->setChecked(r.AllerAujourdhui());
  CheckBoxComment->setChecked(r.Commentaires() == Valeur::Afficher);
  const bool photo = r.PhotoActive();
  CheckBoxPhotojour->setChecked(photo);
  // Called directly because setChecked() emits toggled only on a change: at a first showing with
  // `photo` false, the photo controls would stay enabled. It must follow the setting of the folder
  // field, which it empties in that case.
  ActivePhoto(photo);
  const QString extension = r.PhotoExtension();
  // An extension that is not in the table leaves the current item, JPG at a first showing.
  for (int i = 0; i < 3; ++i)
    if (extension == QLatin1String(kExtensions[i])) ComboBoxType->setCurrentIndex(i);
}

// Unticking the box loses the path shown: after ticking it again, the field is empty until a
// folder is chosen.
void Options::ActivePhoto(bool actif) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelType, ComboBoxType, LabelEmplacement,
                                                    LabelEmpPhotos, BoutonEmplacement})
    w->setEnabled(actif);
  if (!actif) LabelEmpPhotos->clear();
}

void Options::Modifier(QLineEdit* champ) {
  // The chooser opens on the field's folder, or on the home folder if that one no longer exists.
  const QString depart = champ->text();
  const QString dossier = m_questions.ChoisitDossier(this, QStringLiteral("Choisir un dossier"),
                                                     QDir(depart).exists() ? depart : QDir::homePath());
  // The folder goes to Meteo.ini, which cannot hold every character of a name.
  const QStringList impossibles = Cp1252::Impossibles(dossier);
  // A refused folder leaves the field as it was, and so does an empty answer; the path reaches the
  // field only past both tests.
  if (!impossibles.isEmpty())
    m_questions.Erreur(this, QStringLiteral("Le Nimbolet météo"),
                   MessageCaracteresImpossibles(impossibles) +
                       QStringLiteral("\nLe dossier « %1 » n'est pas retenu.").arg(dossier));
  else if (!dossier.isEmpty())
    champ->setText(dossier);
  raise();
  activateWindow();
}

// Gathers the values first and hands them over in a single call, so there is one result to test
// and at most one error message.
void Options::Ecrit() {
  QList<FichierIni::Ecriture> ecritures;
  const int fenetre = RadioGroupFenAct->checkedId();
  // checkedId() is -1 when no button is checked: the key is then left out of the writing.
  if (fenetre >= 0) ecritures.append({Section::Demarrage, Cle::FenetreActive, *kFenetres[fenetre].second});
  ecritures.append({Section::Demarrage, Cle::RepOuverture, RepOuvRel->text()});
  ecritures.append({Section::Demarrage, Cle::RepEnregistrement, RepEnrRel->text()});
  // The field alone decides, not the photo box: a ticked box with no folder chosen is stored as
  // Valeur::Non too.
  ecritures.append({Section::PhotoDuJour, Cle::Util,
                    LabelEmpPhotos->text().isEmpty() ? Valeur::Non : LabelEmpPhotos->text()});
  for (GroupeStats g : {GroupeStats::Temperatures, GroupeStats::Precipitations, GroupeStats::Neige,
                        GroupeStats::Vent, GroupeStats::Pression, GroupeStats::Temps})
    ecritures.append({Section::Statistiques, CleGroupeStats(g),
                      CaseGroupe(g)->isChecked() ? Valeur::Calculer : Valeur::NePasCalculer});
  ecritures.append({Section::Divers, Cle::Aujourdhui,
                    CheckBoxAujourdhui->isChecked() ? Valeur::Aller : Valeur::NePasAller});
  ecritures.append({Section::Divers, Cle::Commentaires,
                    CheckBoxComment->isChecked() ? Valeur::Afficher : Valeur::NePasAfficher});
  // The index is -1 when nothing is selected, hence the test. The type is written even while the
  // photo controls are disabled, so the choice is kept.
  const int type = ComboBoxType->currentIndex();
  if (type >= 0) ecritures.append({Section::PhotoDuJour, Cle::Extension, QString::fromLatin1(kExtensions[type])});
  QString erreur;
  if (!m_reglages.Ecrit(ecritures, &erreur))
    m_questions.Erreur(this, QStringLiteral("Le Nimbolet météo"), erreur);
}

// Stores the values without emitting Applique(), so the main window is not told to apply them now.
void Options::OKBtnClick() {
  Ecrit();
  accept();
}

// The signal follows the writing, so that a slot reading the settings again finds the new values.
void Options::ButtonAppliquerClick() {
  Ecrit();
  emit Applique();
  accept();
}
