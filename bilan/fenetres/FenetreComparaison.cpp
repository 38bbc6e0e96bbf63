/*
 * Runs the window that compares several yearly records of one place. The two choosers collect file
 * paths and hand them to Compare, which has the files compared, keeps the outcome in m_comparaison
 * and calls Affiche to redraw the window from it. The tables, the chart, the printed pages, the
 * PDF and the workbook are derived from that one member, so a new comparison replaces what they
 * show together. The quantity drawn, on screen as on paper, is the combo box's index into
 * kGrandeurs. With no year compared, the tabs and the output buttons are disabled.
 */
#include "bilan/fenetres/FenetreComparaison.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "bilan/ClasseurBilan.h"
#include "bilan/Graduations.h"
#include "bilan/dessin/DessinBilan.h"
#include "bilan/dessin/ImpressionBilan.h"
#include "bilan/fenetres/ModeleTableBilan.h"
#include "bilan/fenetres/OutilsBilan.h"
#include "document/EtatApplication.h"
#include "ini/Questions.h"
#include "ini/Reglages.h"
#include "records/FichierMet.h"
#include "records/SaisieControle.h"
#include "records/Vocabulaire.h"

namespace {

// The combo box is filled in this order and its index reads this array back in TraceCourbe and
// ImprimePages, so an entry added or moved here needs no other change.
constexpr GrandeurCourbe kGrandeurs[] = {GrandeurCourbe::TnMoy, GrandeurCourbe::TxMoy,
                                         GrandeurCourbe::TmMoy, GrandeurCourbe::RrTotal};

// Distinct colours for the years, taken in turn.
const QColor kCouleurs[] = {QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(0, 128, 0),
                            QColor(128, 0, 128), QColor(255, 128, 0), QColor(0, 128, 128),
                            QColor(128, 64, 0),  QColor(255, 0, 255), QColor(100, 100, 100),
                            QColor(0, 0, 128)};

}  // namespace

// Builds a new chart at each call and keeps no state. The chart has no parent: the caller owns it
// until it is handed to a view, as TraceCourbe does.
QChart* CourbeComparaison(const ComparaisonAnnees& c, GrandeurCourbe g) {
  auto* courbe = new QChart;
  courbe->setTitle(QStringLiteral("%1 à %2").arg(NomGrandeur(g), c.Lieu));
  QFont titre = courbe->titleFont();
  titre.setBold(true);
  courbe->setTitleFont(titre);
  courbe->setTitleBrush(QColor(0, 0, 128));
  courbe->legend()->setAlignment(Qt::AlignRight);

  QStringList mois;
  for (int m = 1; m <= 12; ++m) mois << AbregeMois(m);
  // Categories sit at positions 0 to 11, January at x = 0, which is why the points are appended at
  // m - 1.
  auto* axeMois = new QBarCategoryAxis;
  axeMois->append(mois);
  auto* axeValeurs = new QValueAxis;
  axeValeurs->setTitleText(NomGrandeur(g));
  courbe->addAxis(axeMois, Qt::AlignBottom);
  courbe->addAxis(axeValeurs, Qt::AlignLeft);

  // Range of the values drawn, normals included. `premier` lets the first value set both ends, so
  // that the initial 0 does not widen the range: values from 12 to 25 give 12 and 25, not 0 and
  // 25. Without a value both stay at 0.
  double bas = 0, haut = 0;
  bool premier = true;
  // A month without a value is a gap in its line: each run of months with a
  // value is a series of its own, the first one alone named in the legend.
  const auto ajoute = [&](const QString& nom, const QPen& stylo, auto valeur) {
    QLineSeries* serie = nullptr;
    // True while the previous month had a value, so that the next one continues the same line.
    bool suite = false;
    // Starts a run of months. The order matters: the series must be in the chart before an axis
    // can be attached to it and before the legend has a marker for it.
    const auto nouvelle = [&] {
      const bool premiere = serie == nullptr;
      serie = new QLineSeries;
      serie->setName(nom);
      serie->setPen(stylo);
      // A run of a single month has no segment to draw; its point alone makes it visible.
      serie->setPointsVisible(true);
      courbe->addSeries(serie);
      serie->attachAxis(axeMois);
      serie->attachAxis(axeValeurs);
      if (!premiere)
        for (QLegendMarker* marque : courbe->legend()->markers(serie)) marque->setVisible(false);
    };
    // Made before looking at the values, so a year without a single one still has its name in the
    // legend.
    nouvelle();
    for (int m = 1; m <= 12; ++m) {
      const std::optional<double> v = valeur(m);
      if (!v) {
        suite = false;
        continue;
      }
      // A gap opens a new series only if the current one has points. Values in January, February
      // and April give one series at x = 0 and 1, then a second at x = 3; a year starting in March
      // simply uses the first series, still empty.
      if (!suite && serie->count() > 0) nouvelle();
      suite = true;
      serie->append(m - 1, *v);
      bas = premier ? *v : std::min(bas, *v);
      haut = premier ? *v : std::max(haut, *v);
      premier = false;
    }
  };
  // The index wraps around the ten colours: the eleventh year has i = 10, and 10 % 10 = 0 gives it
  // the blue of the first.
  size_t i = 0;
  for (const BilanAnnee& a : c.Annees)
    ajoute(QString::number(a.Annee), QPen(kCouleurs[i++ % std::size(kCouleurs)], 2),
           [&a, g](int m) { return ValeurMois(a.Mois[m - 1], g); });
  ajoute(QStringLiteral("Normale"), QPen(Qt::black, 3, Qt::DashLine),
         [&c, g](int m) { return ValeurNormale(c.Normales[m - 1], g); });
  // Round steps, written with the system's decimal separator.
  const Graduations axe = GraduationsRondes(bas, haut, 8);
  QLocale locale;
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  courbe->setLocalizeNumbers(true);
  courbe->setLocale(locale);
  axeValeurs->setRange(axe.mini, axe.maxi);
  axeValeurs->setTickCount(axe.Nombre());
  axeValeurs->setMinorTickCount(0);
  // The decimals go into a printf format: 1 gives "%.1f". arg replaces %1 alone and leaves the
  // "%." before it as written.
  axeValeurs->setLabelFormat(QStringLiteral("%.%1f").arg(axe.decimales));
  return courbe;
}

// Qt::Window makes this a window of its own although it has a parent. The widgets must all exist
// before the final Affiche, which fills the tables and the chart and sets what is enabled.
FenetreComparaison::FenetreComparaison(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QWidget(parent, Qt::Window), m_etat(etat), m_questions(questions) {
  setWindowTitle(QStringLiteral("Comparer les années"));
  resize(790, 540);

  LabelLieu = new QLabel(
      QStringLiteral("Choisissez les relevés d'un même lieu, un par année, ou le dossier qui les "
                     "contient."),
      this);
  QFont gras = LabelLieu->font();
  gras.setBold(true);
  LabelLieu->setFont(gras);
  LabelLieu->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
  LabelLieu->setWordWrap(true);
  ButtonFichiers = new QPushButton(QStringLiteral("Choisir des &relevés..."), this);
  ButtonDossier = new QPushButton(QStringLiteral("Choisir un &dossier..."), this);
  connect(ButtonFichiers, &QPushButton::clicked, this, &FenetreComparaison::ChoisitFichiers);
  connect(ButtonDossier, &QPushButton::clicked, this, &FenetreComparaison::ChoisitDossier);

  TableauAnnees = VueTableBilan(this);
  TableauRecords = VueTableBilan(this);
  TableauNormales = VueTableBilan(this);
  ChoixGrandeur = new QComboBox(this);
  // Filled before currentIndexChanged is connected: the first item moves the index from -1 to 0,
  // which would otherwise call TraceCourbe while VueCourbe does not exist yet.
  for (GrandeurCourbe g : kGrandeurs) ChoixGrandeur->addItem(NomGrandeur(g));
  VueCourbe = new QChartView(this);
  VueCourbe->setRenderHint(QPainter::Antialiasing);
  connect(ChoixGrandeur, &QComboBox::currentIndexChanged, this, &FenetreComparaison::TraceCourbe);
  auto* pageCourbe = new QWidget(this);
  auto* choix = new QHBoxLayout;
  choix->addWidget(new QLabel(QStringLiteral("&Grandeur :"), pageCourbe));
  static_cast<QLabel*>(choix->itemAt(0)->widget())->setBuddy(ChoixGrandeur);
  choix->addWidget(ChoixGrandeur);
  choix->addStretch(1);
  auto* colonneCourbe = new QVBoxLayout(pageCourbe);
  colonneCourbe->addLayout(choix);
  colonneCourbe->addWidget(VueCourbe, 1);

  Onglets = new QTabWidget(this);
  Onglets->addTab(TableauAnnees, QStringLiteral("Années"));
  Onglets->addTab(TableauRecords, QStringLiteral("Records"));
  Onglets->addTab(TableauNormales, QStringLiteral("Normales"));
  Onglets->addTab(pageCourbe, QStringLiteral("Courbe"));

  ButtonImprimer = new QPushButton(QStringLiteral("&Imprimer..."), this);
  ButtonPdf = new QPushButton(QStringLiteral("Exporter en &PDF…"), this);
  ButtonExporter = new QPushButton(QStringLiteral("&Exporter le bilan..."), this);
  ButtonFermer = new QPushButton(QStringLiteral("Fermer"), this);
  ButtonFermer->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(ButtonImprimer, &QPushButton::clicked, this, &FenetreComparaison::Imprime);
  connect(ButtonPdf, &QPushButton::clicked, this, &FenetreComparaison::ExportePdf);
  // Ctrl+I prints here as in the main window.
  auto* imprimer = new QAction(this);
  imprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  addAction(imprimer);
  connect(imprimer, &QAction::triggered, this, [this] {
    if (ButtonImprimer->isEnabled()) Imprime();
  });
  connect(ButtonExporter, &QPushButton::clicked, this, &FenetreComparaison::ExporteBilan);
  connect(ButtonFermer, &QPushButton::clicked, this, &QWidget::close);

  auto* haut = new QHBoxLayout;
  haut->addWidget(LabelLieu, 1);
  haut->addWidget(ButtonFichiers);
  haut->addWidget(ButtonDossier);
  auto* bas = new QHBoxLayout;
  bas->addStretch(1);
  bas->addWidget(ButtonImprimer);
  bas->addWidget(ButtonPdf);
  bas->addWidget(ButtonExporter);
  bas->addWidget(ButtonFermer);
  auto* colonne = new QVBoxLayout(this);
  colonne->addLayout(haut);
  colonne->addWidget(Onglets, 1);
  colonne->addLayout(bas);

  Affiche();
}

// Where the choosers start: the folder last chosen, else the open record's, else
// the folder of the open dialogs.
QString FenetreComparaison::DossierDepart() const {
  if (!m_dossier.isEmpty()) return m_dossier;
  // A record whose file has since been moved or deleted fails isFile, and the folder from the
  // settings is used instead.
  if (m_etat.NomFichier() != EtatApplication::SansTitre && QFileInfo(m_etat.NomFichier()).isFile())
    return QFileInfo(m_etat.NomFichier()).absolutePath();
  return m_etat.Settings().RepertoireOuverture();
}

// Cancelling leaves both the remembered folder and the current comparison as they are.
void FenetreComparaison::ChoisitFichiers() {
  const QString depart = DossierDepart();
  const QStringList chemins = m_questions.OuvreFichiers(this, QStringLiteral("Relevés à comparer"),
                                                        DossierExistantOuMaison(depart), kFiltreMet);
  if (chemins.isEmpty()) return;
  m_dossier = QFileInfo(chemins.first()).absolutePath();
  Compare(chemins);
}

void FenetreComparaison::ChoisitDossier() {
  const QString depart = DossierDepart();
  const QString dossier = m_questions.ChoisitDossier(
      this, QStringLiteral("Dossier des relevés à comparer"), DossierExistantOuMaison(depart));
  if (dossier.isEmpty()) return;
  // Remembered even if the folder turns out to hold no record, so the next choice starts from
  // there.
  m_dossier = dossier;
  QStringList chemins;
  const QDir d(dossier);
  for (const QString& nom : RelevesDossier(dossier)) chemins << d.filePath(nom);
  if (chemins.isEmpty()) {
    m_questions.Information(this, windowTitle(),
                        QStringLiteral("Le dossier %1 ne contient aucun relevé (*.met).")
                            .arg(QDir::toNativeSeparators(dossier)));
    return;
  }
  Compare(chemins);
}

// Replaces the previous comparison rather than adding to it. The window is redrawn before the
// message box opens, so the refusals are read over the new result. If no file is accepted, Annees
// is empty and Affiche disables the tabs and the outputs.
void FenetreComparaison::Compare(const QStringList& chemins) {
  QStringList noms;
  for (const QString& chemin : chemins) noms << QFileInfo(chemin).fileName();
  ResultatComparaison r = CompareFichiers(chemins, noms);
  m_comparaison = std::move(r.Comparaison);
  Affiche();
  if (r.Refus.empty()) return;
  QStringList messages;
  for (const RefusComparaison& refus : r.Refus) messages << refus.Message;
  const QString suite = m_comparaison.Annees.empty()
                            ? QStringLiteral("Aucun relevé n'est comparé.")
                            : QStringLiteral("Les autres relevés sont comparés.");
  m_questions.Erreur(this, windowTitle(),
                 QStringLiteral("Ces relevés ne sont pas comparés :\n\n%1\n\n%2")
                     .arg(messages.join(QLatin1Char('\n')), suite));
}

void FenetreComparaison::Affiche() {
  const bool vide = m_comparaison.Annees.empty();
  // front() and back() need at least one year.
  if (!vide) {
    const BilanAnnee& premiere = m_comparaison.Annees.front();
    const BilanAnnee& derniere = m_comparaison.Annees.back();
    LabelLieu->setText(QStringLiteral("%1 : %2 années, de %3 à %4")
                           .arg(m_comparaison.Lieu)
                           .arg(m_comparaison.Annees.size())
                           .arg(premiere.Annee)
                           .arg(derniere.Annee));
  }
  // Redone even with no year, so that the views follow the new comparison and not the one before.
  const std::vector<TableBilan> tables = Tables();
  RemplitTable(TableauAnnees, tables[0]);
  RemplitTable(TableauRecords, tables[1]);
  RemplitTable(TableauNormales, tables[2]);
  TraceCourbe();
  for (QWidget* w : {static_cast<QWidget*>(Onglets), static_cast<QWidget*>(ButtonImprimer),
                     static_cast<QWidget*>(ButtonPdf), static_cast<QWidget*>(ButtonExporter)})
    w->setEnabled(!vide);
}

// The order is relied on: Affiche pairs indexes 0, 1 and 2 with its three views, and ExporteBilan
// replaces index 2.
std::vector<TableBilan> FenetreComparaison::Tables() const {
  std::vector<TableBilan> tables = {TableAnnees(m_comparaison), TableRecords(m_comparaison),
                                    TableNormales(m_comparaison)};
  return tables;
}

// setChart gives the new chart to the view and leaves the old one to the caller, who must delete
// it. Deleting after the swap keeps the view from holding a destroyed chart. An index of -1, when
// nothing is selected, falls back on the first quantity.
void FenetreComparaison::TraceCourbe() {
  const GrandeurCourbe g = kGrandeurs[std::max(0, ChoixGrandeur->currentIndex())];
  QChart* ancienne = VueCourbe->chart();
  VueCourbe->setChart(CourbeComparaison(m_comparaison, g));
  delete ancienne;
}

// Serves the preview and the PDF alike. On a QPrinter, full-page mode makes coordinates start at
// the edge of the paper instead of the printable area, and it is set before Pages takes the
// device. Another paged device skips that step.
void FenetreComparaison::ImprimePages(QPagedPaintDevice* appareil) {
  if (auto* imprimante = dynamic_cast<QPrinter*>(appareil)) imprimante->setFullPage(true);
  Pages pages(*appareil);
  ImprimeComparaison(pages, m_comparaison,
                     {kGrandeurs[std::max(0, ChoixGrandeur->currentIndex())]});
}

// The proposed name needs a first and a last year, hence the early return; 1991 to 2020 gives
// "1991-2020" after the place. The leading :: reaches the free function, which this method of the
// same name would otherwise hide.
void FenetreComparaison::ExportePdf() {
  if (m_comparaison.Annees.empty()) return;
  ::ExportePdf(this, m_questions,
               DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
               QStringLiteral("%1 %2-%3 comparaison.pdf")
                   .arg(m_comparaison.Lieu)
                   .arg(m_comparaison.Annees.front().Annee)
                   .arg(m_comparaison.Annees.back().Annee),
               TitreComparaison(m_comparaison),
               [this](QPagedPaintDevice& appareil) { ImprimePages(&appareil); });
}

void FenetreComparaison::Imprime() {
  ApercuImpression(this, windowTitle(), [this](QPrinter* p) { ImprimePages(p); });
}

// Writes more than the window shows: the three comparison tables, then one monthly table per year,
// so three years give six tables. Cancelling the dialog writes nothing.
void FenetreComparaison::ExporteBilan() {
  if (m_comparaison.Annees.empty()) return;
  const QString chemin = DialogueClasseur(
      this, m_questions, DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
      NomClasseurBilan(m_comparaison.Lieu, m_comparaison.Annees.front().Annee,
                       m_comparaison.Annees.back().Annee));
  if (chemin.isEmpty()) return;
  std::vector<TableBilan> tables = Tables();
  // The workbook also tells how many years each normal rests on.
  tables[2] = TableNormales(m_comparaison, QLocale(), true);
  for (const BilanAnnee& a : m_comparaison.Annees) tables.push_back(TableMois(a));
  ExporteTables(this, m_questions, chemin, tables);
}
