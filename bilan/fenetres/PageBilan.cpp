/*
 * Shows the summary of the open record: a monthly table, two charts and a table of seasons and
 * indices, each in its tab. A change in the record or in the folder's other years goes through
 * SuitModifications, which marks the page out of date and recalculates at once only if it is
 * visible. Recalcule rebuilds the tables, the comparison and the charts; m_aJour tells whether
 * they are current. Printing and the exports call it first when needed, then work from these same
 * results.
 */
#include "bilan/fenetres/PageBilan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "bilan/AnneesDossier.h"
#include "bilan/ClasseurBilan.h"
#include "bilan/RoseVents.h"
#include "bilan/TableauIndices.h"
#include "bilan/dessin/DessinBilan.h"
#include "bilan/dessin/DessinGraphiques.h"
#include "bilan/dessin/ImpressionBilan.h"
#include "bilan/fenetres/ModeleTableBilan.h"
#include "bilan/fenetres/OutilsBilan.h"
#include "bilan/fenetres/StationOuverte.h"
#include "bilan/fenetres/VueGraphique.h"
#include "document/EtatApplication.h"
#include "ini/Questions.h"
#include "ini/Reglages.h"

namespace {

// "2 lectures illisibles écartées : 12/01 TprMat « abc », ..."
QString TexteIllisibles(const std::vector<Illisible>& illisibles) {
  // An empty text clears the label once no reading is unreadable any more.
  if (illisibles.empty()) return {};
  QStringList details;
  for (const Illisible& i : illisibles)
    details << QStringLiteral("%1 %2 « %3 »").arg(i.Date.TexteCourt(), i.Champ, i.Texte);
  const QString debut = illisibles.size() == 1
                            ? QStringLiteral("1 lecture illisible écartée : ")
                            : QStringLiteral("%1 lectures illisibles écartées : ").arg(illisibles.size());
  return debut + details.join(QStringLiteral(", "));
}

}  // namespace

// Only builds and connects the widgets; the figures come later, from showEvent or a change
// signalled while the page is visible.
PageBilan::PageBilan(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QWidget(parent), m_etat(etat), m_questions(questions) {
  LabelTitre = new QLabel(this);
  QFont titre = LabelTitre->font();
  titre.setBold(true);
  titre.setPointSize(11);
  LabelTitre->setFont(titre);
  LabelTitre->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
  TableauBilan = VueTableBilan(this);
  TableauBilan->setObjectName(QStringLiteral("TableauBilan"));
  TableauBilan->verticalHeader()->setDefaultSectionSize(22);
  QFont entetes = TableauBilan->horizontalHeader()->font();
  entetes.setBold(true);
  TableauBilan->horizontalHeader()->setFont(entetes);
  TableauBilan->verticalHeader()->setFont(entetes);
  LabelIllisibles = new QLabel(this);
  LabelIllisibles->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
  LabelIllisibles->setWordWrap(true);
  ButtonExporter = new QPushButton(QStringLiteral("Exporter le bilan..."), this);
  connect(ButtonExporter, &QPushButton::clicked, this, &PageBilan::ExporteBilan);

  CaseDecades = new QCheckBox(QStringLiteral("&Décades"), this);
  CaseDecades->setToolTip(
      QStringLiteral("Sous chaque mois, ses décades : du 1er au 10, du 11 au 20, du 21 à la fin."));
  connect(CaseDecades, &QCheckBox::toggled, this, &PageBilan::Recalcule);

  ButtonImage = new QPushButton(QStringLiteral("Exporter l'ima&ge..."), this);
  connect(ButtonImage, &QPushButton::clicked, this, &PageBilan::ExporteImage);

  Ombrothermique = new VueGraphique(this);
  Ombrothermique->setObjectName(QStringLiteral("Ombrothermique"));
  Rose = new VueGraphique(this);
  Rose->setObjectName(QStringLiteral("Rose"));
  ChoixMoisRose = new QComboBox(this);
  ChoixMoisRose->addItem(QStringLiteral("Année entière"));
  for (int m = 1; m <= 12; ++m) ChoixMoisRose->addItem(NomMoisCapitale(m));
  // Connected after the items are added, so that filling the list does not start a drawing. Index
  // 0 is the whole year and 1 to 12 are the months, the very numbers DessineGraphiques passes on.
  connect(ChoixMoisRose, &QComboBox::currentIndexChanged, this, &PageBilan::DessineGraphiques);
  auto* pageRose = new QWidget(this);
  auto* choix = new QHBoxLayout;
  auto* etiquette = new QLabel(QStringLiteral("Pé&riode :"), pageRose);
  etiquette->setBuddy(ChoixMoisRose);
  choix->addWidget(etiquette);
  choix->addWidget(ChoixMoisRose);
  choix->addStretch(1);
  auto* colonneRose = new QVBoxLayout(pageRose);
  colonneRose->setContentsMargins(0, 4, 0, 0);
  colonneRose->addLayout(choix);
  colonneRose->addWidget(Rose, 1);
  Vues = new QTabWidget(this);
  Vues->setObjectName(QStringLiteral("VuesBilan"));
  Vues->setDocumentMode(true);
  // The order of the tabs is fixed by the code below, which tests their index: 0 the monthly
  // table, 1 the ombrothermic chart, 2 the wind rose, 3 the seasons and indices. A tab inserted
  // among them means revising those tests.
  Vues->addTab(TableauBilan, QStringLiteral("Tableau"));
  Vues->addTab(Ombrothermique, QStringLiteral("Diagramme ombrothermique"));
  Vues->addTab(pageRose, QStringLiteral("Rose des vents"));
  TableauIndices = VueTableBilan(this);
  TableauIndices->setObjectName(QStringLiteral("TableauIndices"));
  TableauIndices->horizontalHeader()->setFont(entetes);
  TableauIndices->verticalHeader()->setFont(entetes);
  Vues->addTab(TableauIndices, QStringLiteral("Saisons et indices"));
  // Only the two charts are pictures.
  connect(Vues, &QTabWidget::currentChanged, this,
          [this](int vue) { ButtonImage->setEnabled(vue == 1 || vue == 2); });
  // The first tab, a table, is already current and the signal was connected after the tabs were
  // added, so the starting state is set by hand.
  ButtonImage->setEnabled(false);

  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelIllisibles, 1);
  bas->addWidget(CaseDecades);
  bas->addWidget(ButtonImage);
  bas->addWidget(ButtonExporter);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(LabelTitre);
  colonne->addWidget(Vues, 1);
  colonne->addLayout(bas);

  // Every change of the record announces itself: the table is redone at once
  // when shown, otherwise the next time it is shown.
  connect(&m_etat, &EtatApplication::JourModifie, this, &PageBilan::SuitModifications);
  connect(&m_etat, &EtatApplication::ReleveChange, this, &PageBilan::SuitModifications);
  // The folder's other years bring the normals and the departures.
  connect(&StationOuverte(m_etat), &AnneesDossier::Change, this, &PageBilan::SuitModifications);
}

// Several changes made while the page is hidden cost a single calculation, the next time it is
// shown.
void PageBilan::SuitModifications() {
  m_aJour = false;
  if (isVisible()) Recalcule();
}

void PageBilan::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  if (!m_aJour) Recalcule();
}

// Rebuilds the results in the order they depend on one another: the open record's summary, its
// comparison with the other years, the tables, then the charts, which read m_bilan and
// m_comparaison. m_aJour is set last, once the widgets have been filled.
void PageBilan::Recalcule() {
  BilanAnnee bilan = CalculeBilan(m_etat.Releve());
  const AnneesDossier& station = StationOuverte(m_etat);
  // Emptied first, so that the normals of an earlier folder do not remain when there are no other
  // years; DessineGraphiques takes an empty Annees to mean no normals.
  m_comparaison = {};
  if (station.Vide()) {
    m_table = TableMois(bilan, nullptr, QLocale(), CaseDecades->isChecked());
  } else {
    // A copy: the open record's year is added to it and it is then moved into CompareAnnees, while
    // the station keeps its own list untouched.
    std::vector<BilanAnnee> annees = station.Lecture().Bilans;
    annees.push_back(bilan);
    m_comparaison = CompareAnnees(std::move(annees));
    // The open year is taken back from the comparison, so the tables and charts use the summary as
    // CompareAnnees returned it and not the one computed before. Without a match, the first one
    // stays.
    for (const BilanAnnee& a : m_comparaison.Annees)
      if (a.Annee == bilan.Annee) bilan = a;
    m_table = TableMois(bilan, &m_comparaison.Normales, QLocale(), CaseDecades->isChecked());
  }
  m_bilan = bilan;
  m_tableIndices = ::TableIndices(m_etat.Releve(), bilan, station.Lecture().Releves,
                                  station.Lecture().Bilans);
  RemplitTable(TableauIndices, m_tableIndices);
  DessineGraphiques();
  LabelTitre->setText(m_table.Titre);
  RemplitTable(TableauBilan, m_table);
  LabelIllisibles->setText(TexteIllisibles(bilan.Illisibles));
  m_aJour = true;
}

// Gives each view a function that it can call later, for the screen, the printer or an image.
// Those functions therefore capture copies: references to these locals would dangle, and a copy
// keeps a drawing consistent until the next one is defined. Changing the month of the rose comes
// straight here, without recalculating the summary.
void PageBilan::DessineGraphiques() {
  const BilanAnnee bilan = m_bilan;
  const std::optional<std::array<NormaleMois, 12>> normales =
      m_comparaison.Annees.empty() ? std::nullopt : std::optional(m_comparaison.Normales);
  // The pointer to the normals refers to the copy held by the function itself, so it is valid for
  // the whole drawing; null stands for no normals.
  Ombrothermique->DefinitDessin([bilan, normales](QPainter& peintre, const QRectF& zone) {
    DessineOmbrothermique(peintre, zone, bilan, normales ? &*normales : nullptr);
  });
  const int mois = std::max(0, ChoixMoisRose->currentIndex());
  const RoseVents rose = CalculeRose(m_etat.Releve(), mois);
  const QString titre = TitreRose(m_etat.Releve().Lieu.trimmed(), m_etat.Releve().Annee, mois);
  Rose->DefinitDessin([rose, titre](QPainter& peintre, const QRectF& zone) {
    DessineRose(peintre, zone, rose, titre);
  });
}

// Prints the tab being shown: the chart's current drawing for tabs 1 and 2, otherwise one of the
// two tables. It does not check m_aJour, so Imprime and ExportePdf bring the results up to date
// beforehand.
void PageBilan::ImprimePage(QPagedPaintDevice* appareil) {
  if (auto* imprimante = dynamic_cast<QPrinter*>(appareil)) imprimante->setFullPage(true);
  Pages pages(*appareil);
  if (Vues->currentIndex() == 1) return ImprimeGraphique(pages, Ombrothermique->DessinCourant());
  if (Vues->currentIndex() == 2) return ImprimeGraphique(pages, Rose->DessinCourant());
  const TableBilan& table = Vues->currentIndex() == 3 ? m_tableIndices : m_table;
  ImprimeTable(pages, table, table.Titre, kLegendeBilan);
}

void PageBilan::ExportePdf() {
  if (!m_aJour) Recalcule();
  const TReleve& r = m_etat.Releve();
  // The proposed file name follows the tab; both tables give "bilan".
  const QString vue = Vues->currentIndex() == 1   ? QStringLiteral("diagramme ombrothermique")
                      : Vues->currentIndex() == 2 ? QStringLiteral("rose des vents")
                                                  : QStringLiteral("bilan");
  ::ExportePdf(this, m_questions,
               DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
               QStringLiteral("%1 %2 %3.pdf").arg(r.Lieu.trimmed()).arg(r.Annee).arg(vue),
               m_table.Titre, [this](QPagedPaintDevice& appareil) { ImprimePage(&appareil); });
}

void PageBilan::ExporteImage() {
  if (!m_aJour) Recalcule();
  const bool rose = Vues->currentIndex() == 2;
  // ButtonImage is enabled on the two chart tabs only, so from there a picture that is not the
  // rose is the ombrothermic chart.
  if (Vues->currentIndex() == 0) return;
  const TReleve& r = m_etat.Releve();
  // The rose's name ends with the month chosen, and with nothing when the index is 0, the whole
  // year.
  const QString nom = rose ? QStringLiteral("%1 %2 rose des vents%3.png")
                                 .arg(r.Lieu.trimmed())
                                 .arg(r.Annee)
                                 .arg(ChoixMoisRose->currentIndex() > 0
                                          ? QStringLiteral(" ") + NomMois(ChoixMoisRose->currentIndex())
                                          : QString())
                           : QStringLiteral("%1 %2 diagramme ombrothermique.png").arg(r.Lieu.trimmed()).arg(r.Annee);
  const QString chemin = m_questions.EnregistreFichier(
      this, {.titre = QStringLiteral("Exporter l'image"),
             .dossier = DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
             .nomPropose = nom,
             .filtres = {QStringLiteral("Image PNG (*.png)"), QStringLiteral("Dessin SVG (*.svg)")}});
  if (chemin.isEmpty()) return;
  const VueGraphique* vue = rose ? Rose : Ombrothermique;
  QString erreur;
  // DessinCourant hands over the same drawing as on screen, here laid out at a fixed size that
  // does not depend on the window's.
  if (!::ExporteImage(chemin, rose ? QSize(900, 760) : QSize(1100, 700), vue->DessinCourant(),
                      rose ? TitreRose(r.Lieu.trimmed(), r.Annee, ChoixMoisRose->currentIndex())
                           : TitreOmbrothermique(r.Lieu.trimmed(), r.Annee),
                      &erreur))
    m_questions.Erreur(this, QStringLiteral("Exporter l'image"),
                   QStringLiteral("L'image n'a pas pu être écrite dans %1 :\n%2")
                       .arg(QDir::toNativeSeparators(chemin), erreur));
}

// Recalculated first, because the preview's title is read from m_table as well as its pages.
void PageBilan::Imprime() {
  if (!m_aJour) Recalcule();
  ApercuImpression(this, m_table.Titre, [this](QPrinter* p) { ImprimePage(p); });
}

// Writes the monthly table whichever tab is shown, with its ten-day rows if CaseDecades is ticked,
// since m_table was built that way. One year is concerned, so it is given as both the first and
// the last for the file name.
void PageBilan::ExporteBilan() {
  if (!m_aJour) Recalcule();
  const TReleve& r = m_etat.Releve();
  const QString chemin =
      DialogueClasseur(this, m_questions, DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
                       NomClasseurBilan(r.Lieu, r.Annee, r.Annee));
  if (chemin.isEmpty()) return;
  ExporteTables(this, m_questions, chemin, {m_table});
}
