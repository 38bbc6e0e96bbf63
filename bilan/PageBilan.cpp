/*
 * Shows the open year's balance as a table, prints it and exports it. A change of the record or of
 * the folder's other years clears `m_aJour`; `Recalcule` then rebuilds the table, at once if the
 * page is visible, else when it is next shown, printed or exported. Printing and export both work
 * from `m_table`, so they give what the last calculation put on screen.
 */
#include "bilan/PageBilan.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bilan/AnneesDossier.h"
#include "bilan/ClasseurBilan.h"
#include "bilan/DessinBilan.h"
#include "bilan/OutilsBilan.h"
#include "bilan/StationOuverte.h"
#include "shell/EtatApplication.h"
#include "shell/Reglages.h"

namespace {

// "2 lectures illisibles écartées : 12/01 TprMat « abc », ..."
QString TexteIllisibles(const std::vector<Illisible>& illisibles) {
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

PageBilan::PageBilan(EtatApplication& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
  LabelTitre = new QLabel(this);
  QFont titre = LabelTitre->font();
  titre.setBold(true);
  titre.setPointSize(11);
  LabelTitre->setFont(titre);
  LabelTitre->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
  TableauBilan = new QTableWidget(this);
  TableauBilan->setObjectName(QStringLiteral("TableauBilan"));
  TableauBilan->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableauBilan->setAlternatingRowColors(true);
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

  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelIllisibles, 1);
  bas->addWidget(ButtonExporter);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(LabelTitre);
  colonne->addWidget(TableauBilan, 1);
  colonne->addLayout(bas);

  // `ExporteBilan` asks for its path through this member instead of opening the dialog itself.
  DialogueEnregistrer = [this](const QString& dossier, const QString& nomPropose) {
    return DialogueClasseur(this, dossier, nomPropose);
  };
  // Every change of the record announces itself: the table is redone at once
  // when shown, otherwise the next time it is shown.
  connect(&m_etat, &EtatApplication::ModifieChange, this, &PageBilan::SuitModifications);
  // The folder's other years bring the normals and the departures.
  connect(&StationOuverte(m_etat), &AnneesDossier::Change, this, &PageBilan::SuitModifications);
}

// The flag falls before the visibility test, so a change made while the page is hidden is
// remembered without paying for a calculation.
void PageBilan::SuitModifications() {
  m_aJour = false;
  if (isVisible()) Recalcule();
}

void PageBilan::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  if (!m_aJour) Recalcule();
}

void PageBilan::Recalcule() {
  BilanAnnee bilan = CalculeBilan(m_etat.Releve);
  const AnneesDossier& station = StationOuverte(m_etat);
  // Cleared first: with no other years, nothing of an earlier comparison may remain.
  m_comparaison = {};
  if (station.Vide()) {
    m_table = TableMois(bilan);
  } else {
    // A copy, because the open year is appended to it and the station's own list must not grow.
    std::vector<BilanAnnee> annees = station.Lecture().Bilans;
    annees.push_back(bilan);
    // `bilan` was copied into the list, so it stays usable after the list is moved away.
    m_comparaison = CompareAnnees(std::move(annees));
    // The open year is taken back from the compared list, matched by year, so that the table is
    // made from its compared form and not from the one calculated above.
    for (const BilanAnnee& a : m_comparaison.Annees)
      if (a.Annee == bilan.Annee) bilan = a;
    m_table = TableMois(bilan, &m_comparaison.Normales);
  }
  m_bilan = bilan;
  LabelTitre->setText(m_table.Titre);
  RemplitTable(TableauBilan, m_table);
  LabelIllisibles->setText(TexteIllisibles(bilan.Illisibles));
  // Set last, once title, table and label all match the record.
  m_aJour = true;
}

void PageBilan::ImprimePage(QPrinter* imprimante) {
  // Full-page mode puts the painter's origin at the corner of the paper, hence the paper rectangle
  // moved back to (0, 0) below.
  imprimante->setFullPage(true);
  QPainter peintre(imprimante);
  const QRectF zone = ZonePage(imprimante->paperRect(QPrinter::DevicePixel).translated(
      -imprimante->paperRect(QPrinter::DevicePixel).topLeft()));
  // The title's height sets where the table starts: with a zone 1000 high and a title of 80, the
  // table begins 80 + 20 = 100 below the top of the zone.
  const double titre = DessineTitre(peintre, zone, m_table.Titre, kLegendeBilan);
  DessineTable(peintre, zone.adjusted(0, titre + zone.height() * 0.02, 0, 0), m_table);
}

void PageBilan::Imprime() {
  // `ImprimePage` draws `m_table` as it stands, so it has to be brought up to date before the
  // preview.
  if (!m_aJour) Recalcule();
  ApercuImpression(this, m_table.Titre, [this](QPrinter* p) { ImprimePage(p); });
}

void PageBilan::ExporteBilan() {
  if (!m_aJour) Recalcule();
  const TReleve& r = m_etat.Releve;
  const QString chemin =
      DialogueEnregistrer(DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
                          NomClasseurBilan(r.Lieu, r.Annee, r.Annee));
  // An empty path means no file was chosen: nothing is written.
  if (chemin.isEmpty()) return;
  ExporteTables(this, chemin, {m_table});
}
