/*
 * Shows what a CSV import would do and lets the user choose how to go on. The constructor turns
 * the plan into a summary and three lists, then wires the buttons. MetAJourBoutons decides which
 * import buttons can be pressed, from the plan and the check box about refused lines. Choisit
 * keeps the chosen mode and closes the dialog; no day is changed here, so applying the plan is
 * left to whoever opened it.
 */
#include "csv/ApercuImportCsv.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// French keeps the singular for 0 and 1: "0 ligne refusée", "1 ligne refusée", "2 lignes
// refusées".
QString Nombre(size_t n, const char* singulier, const char* pluriel) {
  return QStringLiteral("%1 %2").arg(QString::number(n),
                                     QString::fromUtf8(n > 1 ? pluriel : singulier));
}

QListWidget* Liste(QWidget* parent, const QString& nom) {
  auto* liste = new QListWidget(parent);
  liste->setObjectName(nom);
  liste->setUniformItemSizes(true);
  liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return liste;
}

// details is a plain function pointer, so a lambda given here cannot capture anything. A day whose
// details are several texts still makes one line, joined with " ; ".
QStringList Lignes(const std::vector<JourImporte>& jours, int annee,
                   QStringList (*details)(const TJour& ancien, const TJour& nouveau)) {
  QStringList lignes;
  lignes.reserve(qsizetype(jours.size()));
  for (const JourImporte& j : jours)
    lignes.append(QStringLiteral("%1 : %2").arg(DateCourte(annee, j.mois, j.jour),
                                                details(j.ancien, j.nouveau).join(QStringLiteral(" ; "))));
  return lignes;
}

}  // namespace

ApercuImportCsv::ApercuImportCsv(const PlanImport& plan, int annee, const QString& nomFichier,
                                 QWidget* parent)
    : QDialog(parent), m_plan(plan) {
  setWindowTitle(QStringLiteral("Importer un fichier CSV"));
  setObjectName(QStringLiteral("ApercuImportCsv"));

  QStringList resume{
      QStringLiteral("Fichier : %1").arg(nomFichier),
      QStringLiteral("%1, %2, %3, %4, %5.")
          .arg(Nombre(plan.aRemplir.size(), "jour vide à remplir", "jours vides à remplir"),
               Nombre(plan.aChanger.size(), "jour dont les relevés changeraient",
                      "jours dont les relevés changeraient"),
               Nombre(size_t(plan.identiques), "jour déjà identique", "jours déjà identiques"),
               // Days the file leaves empty are not "identical": they stay empty.
               Nombre(size_t(plan.vides), "jour vide qui le reste", "jours vides qui le restent"),
               Nombre(size_t(plan.NombreRefus()), "ligne refusée", "lignes refusées"))};
  if (plan.valeursManquantes > 0)
    resume.append(Nombre(size_t(plan.valeursManquantes), "valeur manquante (vide, mq, NA ou M), laissée telle quelle.",
                         "valeurs manquantes (vides, mq, NA ou M), laissées telles quelles."));
  if (!plan.colonnesIgnorees.isEmpty())
    resume.append(QStringLiteral("Colonnes ignorées : %1.")
                      .arg(plan.colonnesIgnorees.join(QStringLiteral(", "))));
  if (!plan.refus.empty())
    resume.append(QStringLiteral("Des lignes sont refusées : rien ne sera importé, à moins "
                                 "d'importer les lignes valides seules."));
  else if (plan.aRemplir.empty() && plan.aChanger.empty())
    resume.append(QStringLiteral("Le fichier n'apporte rien de nouveau au relevé."));
  LabelResume = new QLabel(resume.join(QLatin1Char('\n')), this);
  LabelResume->setObjectName(QStringLiteral("LabelResume"));
  LabelResume->setWordWrap(true);

  ListeRemplir = Liste(this, QStringLiteral("ListeRemplir"));
  // These days have no readings yet, so the new values are listed alone, without the old ones.
  ListeRemplir->addItems(Lignes(plan.aRemplir, annee,
                                [](const TJour&, const TJour& nouveau) { return ValeursJour(nouveau); }));
  ListeChanger = Liste(this, QStringLiteral("ListeChanger"));
  ListeChanger->addItems(Lignes(plan.aChanger, annee, ChangementsJour));
  ListeRefus = Liste(this, QStringLiteral("ListeRefus"));
  ListeRefus->addItems(MessagesRefus(plan));

  Onglets = new QTabWidget(this);
  Onglets->addTab(ListeRemplir, QStringLiteral("Jours à remplir (%1)").arg(plan.aRemplir.size()));
  Onglets->addTab(ListeChanger, QStringLiteral("Jours modifiés (%1)").arg(plan.aChanger.size()));
  Onglets->addTab(ListeRefus, QStringLiteral("Lignes refusées (%1)").arg(plan.NombreRefus()));
  // Refused lines come first, since they block the import, then the modified days if there is
  // nothing to fill. Otherwise the first tab stays current.
  if (!plan.refus.empty())
    Onglets->setCurrentWidget(ListeRefus);
  else if (plan.aRemplir.empty() && !plan.aChanger.empty())
    Onglets->setCurrentWidget(ListeChanger);

  CaseLignesValides =
      new QCheckBox(QStringLiteral("Importer les lignes valides et laisser de côté les lignes refusées"),
                    this);
  CaseLignesValides->setObjectName(QStringLiteral("CaseLignesValides"));
  // Without refusals the box is hidden and stays unticked, which MetAJourBoutons allows for.
  CaseLignesValides->setVisible(!plan.refus.empty());

  auto* boutons = new QDialogButtonBox(this);
  BoutonRemplir = boutons->addButton(QStringLiteral("Remplir les jours vides"),
                                     QDialogButtonBox::AcceptRole);
  BoutonRemplacer = boutons->addButton(QStringLiteral("Remplacer"), QDialogButtonBox::AcceptRole);
  BoutonAnnuler = boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  BoutonRemplir->setToolTip(QStringLiteral("Remplit les jours sans aucun relevé ; les autres restent tels quels."));
  BoutonRemplacer->setToolTip(
      QStringLiteral("Remplit les jours vides et remplace les relevés des jours modifiés."));
  // Enter must not start an import: without autoDefault a focused button does not become the
  // default, and naming one explicitly keeps the button box from picking its first accept button.
  for (QPushButton* b : {BoutonRemplir, BoutonRemplacer, BoutonAnnuler}) b->setAutoDefault(false);
  BoutonAnnuler->setDefault(true);

  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(LabelResume);
  disposition->addWidget(Onglets, 1);
  disposition->addWidget(CaseLignesValides);
  disposition->addWidget(boutons);
  resize(720, 460);

  connect(CaseLignesValides, &QCheckBox::toggled, this, &ApercuImportCsv::MetAJourBoutons);
  // Both import buttons have the accept role, so the box's accepted() signal would not tell which
  // was pressed; each click is connected on its own.
  connect(BoutonRemplir, &QPushButton::clicked, this, [this] { Choisit(ModeImport::RemplirVides); });
  connect(BoutonRemplacer, &QPushButton::clicked, this, [this] { Choisit(ModeImport::Remplacer); });
  connect(BoutonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  // Called once by hand, as toggled() has not fired yet; it has to come after the check box and
  // both buttons exist.
  MetAJourBoutons();
}

void ApercuImportCsv::MetAJourBoutons() {
  // With refused lines, both import buttons stay disabled until the box is ticked.
  const bool permis = m_plan.refus.empty() || CaseLignesValides->isChecked();
  BoutonRemplir->setEnabled(permis && !m_plan.aRemplir.empty());
  // Replacing also fills empty days, so either list is enough: 4 days to fill and none changed
  // allow both buttons, none to fill and 3 changed allow this one alone.
  BoutonRemplacer->setEnabled(permis && !(m_plan.aRemplir.empty() && m_plan.aChanger.empty()));
}

void ApercuImportCsv::Choisit(ModeImport mode) {
  // Stored before accept(), which closes the dialog and emits its signals, so a receiver already
  // finds the choice. Cancelling leaves m_choix as it was.
  m_choix = mode;
  accept();
}
