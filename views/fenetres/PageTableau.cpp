/*
 * Shows one month of the record as a grid with a column per day, a row of month buttons below it,
 * and prints or exports either that grid or a climatological table. Clicks leave as the signals
 * MoisChoisi and JourChoisi, while changes in EtatApplication come back through its own signals
 * and refill the grid, check the month's button and move the current cell. The month last filled,
 * m_moisGrille, decides whether a change needs a refill and which month is printed. Days count
 * from 1 and model columns from 0, because the headings, column 0 of the table, live in the
 * vertical header.
 */
#include "views/fenetres/PageTableau.h"

#include <QButtonGroup>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "bilan/AnneesDossier.h"
#include "bilan/fenetres/OutilsBilan.h"
#include "bilan/fenetres/StationOuverte.h"
#include "document/EtatApplication.h"
#include "export/fenetres/GroupeExportation.h"
#include "ini/Reglages.h"
#include "views/TableauMois.h"
#include "views/dessin/ImpressionClimatologique.h"
#include "views/dessin/ImpressionReleve.h"
#include "views/fenetres/ModeleGrille.h"

namespace {

const QString kTypeTableauPdf = QStringLiteral("Document PDF (*.pdf)");
// ExportePdf compares the chosen filter with this very text to pick the table to write, so the
// dialog and the test must share the constant.
const QString kTypeClimatologiquePdf = QStringLiteral("Tableau climatologique mensuel (*.pdf)");

// Object names of the month buttons in calendar order: index 0 is January, matching the button
// ids.
const std::array<const char*, 12> kNomsBoutonsMois = {
    "BtnJanvier", "BtnFevrier", "BtnMars",      "BtnAvril",   "BtnMai",      "BtnJuin",
    "BtnJuillet", "BtnAout",    "BtnSeptembre", "BtnOctobre", "BtnNovembre", "BtnDecembre"};

QColor Couleur(CouleurRgb c) { return QColor(c.r, c.g, c.b); }

// A narrow face where the system has one: more of each heading fits its cell.
QFont PoliceEtroite(const QFont& base) {
  QFont police(base);
  police.setStretch(QFont::Condensed);
  return police;
}

QFont PoliceGrille(const QFont& base) {
  QFont police = PoliceEtroite(base);
  police.setPointSize(8);
  police.setBold(true);
  return police;
}

// Paints one cell of the table by the colour rule: background, text at the
// bottom, centred, word-wrapped; or the picture centred both ways.
void PeintCellule(QPainter* p, const QRect& zone, int ligne, int colonne, bool selectionnee,
                  const QString& texte, const QPixmap* image, const QFont& base) {
  // Column 0 stands for the headings here, so callers pass the day number and not the model's
  // column.
  const StyleCaseGrille style = GrlReleveGetCellColor(ligne, colonne, selectionnee, texte);
  p->fillRect(zone, Couleur(style.fond));
  if (image) {
    // The size is in logical pixels: a 32-pixel picture with a device ratio of 2 takes 16, so it
    // keeps its apparent size on a dense screen.
    const QSize taille = image->deviceIndependentSize().toSize();
    // The shift between the two centres places the picture: a 20 x 20 picture has its centre at
    // (9, 9), so in a cell centred on (50, 30) it starts at (41, 21).
    p->drawPixmap(
        QRect(QPoint(), taille).translated(zone.center() - QRect(QPoint(), taille).center()),
        *image);
    return;
  }
  QFont police = PoliceGrille(base);
  police.setItalic(style.italique);
  p->setFont(police);
  p->setPen(Couleur(style.texte));
  p->drawText(zone.adjusted(3, 1, -3, -3), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
              texte);
}

// Keeps a reference to the picture list, not a copy; the list must stay alive as long as cells are
// painted.
class DelegueGrille : public QStyledItemDelegate {
 public:
  DelegueGrille(const ListeImagesGrille& images, QObject* parent)
      : QStyledItemDelegate(parent), m_images(images) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // A cell without a picture number gets SansImage, and a number outside 0..NbImages - 1 falls
    // back to the text, so the list is never indexed out of range.
    const QVariant numero = index.data(ModeleGrille::RoleImage);
    const int image = numero.isValid() ? numero.toInt() : Grille::SansImage;
    const bool valide = image >= 0 && image < Grille::NbImages;
    // PeintCellule leaves its own font and pen on the painter; saving and restoring keeps them
    // from reaching whatever the view paints next.
    p->save();
    PeintCellule(p, option.rect, index.row(), index.column() + 1,
                 option.state.testFlag(QStyle::State_Selected), index.data().toString(),
                 valide ? &m_images[image] : nullptr, option.font);
    p->restore();
  }

 private:
  const ListeImagesGrille& m_images;
};

// Column 0 of the table: the headings, painted by the same rule as the cells.
class EnteteLignes : public QHeaderView {
 public:
  explicit EnteteLignes(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

 protected:
  void paintSection(QPainter* p, const QRect& zone, int ligne) const override {
    PeintCellule(p, zone, ligne, 0, false, Grille::Entete(ligne), nullptr, font());
    // The view draws its grid lines only around its own cells, so the header adds the right and
    // bottom edges in the same colour.
    p->setPen(Couleur(CouleursGrille::Lignes));
    p->drawLine(zone.topRight(), zone.bottomRight());
    p->drawLine(zone.bottomLeft(), zone.bottomRight());
  }
};

}  // namespace

PageTableau::PageTableau(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QWidget(parent), m_etat(etat), m_questions(questions), m_images(ImageListGrid()) {
  GrlReleve = new QTableView(this);
  GrlReleve->setObjectName(QStringLiteral("GrlReleve"));
  m_modele = new ModeleGrille(GrlReleve);
  GrlReleve->setModel(m_modele);
  GrlReleve->setFont(PoliceGrille(GrlReleve->font()));
  GrlReleve->setItemDelegate(new DelegueGrille(m_images, GrlReleve));
  GrlReleve->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrlReleve->setSelectionMode(QAbstractItemView::ContiguousSelection);
  GrlReleve->setSelectionBehavior(QAbstractItemView::SelectItems);
  GrlReleve->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The bar is permanent because its height is part of the fixed height computed below; the
  // vertical one can stay off since that height holds all the rows.
  GrlReleve->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  GrlReleve->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GrlReleve->setWordWrap(true);
  GrlReleve->setStyleSheet(
      QStringLiteral("QTableView { gridline-color: %1; background-color: %2; }")
          .arg(Couleur(CouleursGrille::Lignes).name(), Couleur(CouleursGrille::Fond).name()));

  GrlReleve->horizontalHeader()->hide();
  GrlReleve->horizontalHeader()->setMinimumSectionSize(10);
  GrlReleve->horizontalHeader()->setDefaultSectionSize(Grille::LargeurJour);
  GrlReleve->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  auto* entetes = new EnteteLignes(GrlReleve);
  // The model is already set at this point, so the header has its sections and the resizeSection
  // calls below can take effect.
  GrlReleve->setVerticalHeader(entetes);
  entetes->setFont(GrlReleve->font());
  entetes->setFixedWidth(Grille::LargeurEntete);
  entetes->setSectionsClickable(false);
  entetes->setMinimumSectionSize(10);
  entetes->setDefaultSectionSize(Grille::HauteurLigne);
  entetes->setSectionResizeMode(QHeaderView::Fixed);
  // Sums the real row heights, since picture rows and text rows differ.
  int hauteur = 0;
  for (int ligne = 0; ligne < Grille::NbLignes; ++ligne) {
    const int h = Grille::LigneImage(ligne) ? Grille::HauteurImage : Grille::HauteurLigne;
    entetes->resizeSection(ligne, h);
    hauteur += h;
  }
  GrlReleve->setFixedHeight(hauteur + 2 * GrlReleve->frameWidth() +
                            GrlReleve->horizontalScrollBar()->sizeHint().height());
  connect(GrlReleve, &QTableView::clicked, this, [this](const QModelIndex& index) {
    GrlReleveClickCell(index.row(), index.column() + 1);
  });

  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(2);
  GroupeBoutonsMois = new QButtonGroup(this);
  GroupeBoutonsMois->setExclusive(true);
  for (int i = 0; i < 12; ++i) {
    auto* bouton = new QPushButton(NomMoisCapitale(i + 1), this);
    bouton->setObjectName(QString::fromLatin1(kNomsBoutonsMois[i]));
    bouton->setCheckable(true);
    bouton->setFont(PoliceEtroite(bouton->font()));
    bouton->setMinimumWidth(10);
    bouton->setChecked(i == 0);
    // The id is the month less one; BtnMoisClick and MontreMois both rely on it.
    GroupeBoutonsMois->addButton(bouton, i);
    boutons->addWidget(bouton);
  }
  // idClicked comes from a user's click and not from setChecked, so MontreMois can check a button
  // without starting another month change.
  connect(GroupeBoutonsMois, &QButtonGroup::idClicked, this, [this] { BtnMoisClick(); });

  Exportation = new GroupeExportation(m_etat, questions, this);
  // The year export walks the months of the daily-entry tab as a month button would.
  connect(Exportation, &GroupeExportation::MoisDemande, this, &PageTableau::MoisChoisi);

  auto* page = new QVBoxLayout(this);
  // Tight enough for the whole page within the window's fixed size.
  page->setContentsMargins(6, 4, 6, 2);
  page->setSpacing(3);
  page->addWidget(GrlReleve);
  page->addLayout(boutons);
  page->addSpacing(2);
  page->addWidget(Exportation);
  page->addStretch();

  // The table follows the document: its month, its day, its contents.
  connect(&m_etat, &EtatApplication::ReleveChange, this, [this] { RemplitGrille(m_etat.MoisCourant()); });
  // A change in a month that is not on display needs no refill: RemplitGrille reads the record
  // afresh when that month is shown.
  connect(&m_etat, &EtatApplication::JourModifie, this, [this](int mois, int) {
    if (mois == m_moisGrille) RemplitGrille(mois);
  });
  // The month goes first: ColonneCourante checks the day against the columns of the grid as
  // MontreMois leaves it.
  connect(&m_etat, &EtatApplication::SelectionChange, this, [this](int mois, int jour) {
    DefinitMoisExport(NomMoisCapitale(mois));
    MontreMois(mois);
    ColonneCourante(jour);
  });
}

void PageTableau::RemplitGrille(int mois) {
  m_moisGrille = mois;
  m_modele->Definit(ContenuGrille(m_etat.Releve(), mois, m_etat.JoursParMois()));
}

// The cell (ligne, jour - 1), current and selected as a click would make it.
void PageTableau::PlaceCourante(int ligne, int colonne) {
  GrlReleve->setCurrentIndex(m_modele->index(ligne, colonne));
}

void PageTableau::BtnMoisClick() {
  // Keeps the row and returns to day 1. With no current cell the row is -1, which becomes 1; row 0
  // is never made current here.
  PlaceCourante(std::max(GrlReleve->currentIndex().row(), 1), 0);
  const int i = GroupeBoutonsMois->checkedId();
  if (i >= 0) emit MoisChoisi(i + 1);
  // Refills from the state's month rather than from the button's, so the grid shows what the
  // document holds once the signal has been handled.
  RemplitGrille(m_etat.MoisCourant());
}

void PageTableau::MontreMois(int mois) {
  // A month outside 1..12 has no button, and the grid is then left as it is.
  QAbstractButton* bouton = GroupeBoutonsMois->button(mois - 1);
  if (!bouton) return;
  bouton->setChecked(true);
  if (mois != m_moisGrille) RemplitGrille(mois);
}

void PageTableau::ColonneCourante(int jour) {
  // NombreColonnes counts the headings too: with 31 day columns it gives 32, so day 31 is accepted
  // and goes to model column 30, while day 32 is ignored.
  if (jour >= 1 && jour < NombreColonnes())
    PlaceCourante(std::max(GrlReleve->currentIndex().row(), 1), jour - 1);
}

void PageTableau::DefinitMoisExport(const QString& mois) { Exportation->DefinitMoisExport(mois); }

void PageTableau::GrlReleveClickCell(int, int colonne) {
  // Column 0 would be a heading, not a day. The current cell is not moved here; that follows from
  // SelectionChange.
  if (colonne > 0) emit JourChoisi(colonne);
}

int PageTableau::NombreColonnes() const { return m_modele->columnCount() + 1; }

void PageTableau::ImprimePages(QPagedPaintDevice* appareil) {
  // Only a QPrinter has this mode, hence the cast; any other paged device goes on unchanged. It is
  // set before Pages starts on the device.
  if (auto* imprimante = dynamic_cast<QPrinter*>(appareil)) imprimante->setFullPage(true);
  Pages pages(*appareil);
  // The list holds the single month on display, or January while m_moisGrille is still below 1.
  ImprimeTableauMois(pages, m_etat.Releve(), m_etat.JoursParMois(), {std::max(1, m_moisGrille)});
}

void PageTableau::Imprime() {
  ApercuImpression(this, TitreTableauMois(m_etat.Releve(), std::max(1, m_moisGrille)),
                   [this](QPrinter* p) { ImprimePages(p); });
}

void PageTableau::ExportePdf() {
  const TReleve& r = m_etat.Releve();
  // Taken once, so that the proposed name and the document title speak of the same month.
  const int mois = std::max(1, m_moisGrille);
  QString type;
  const QString chemin = m_questions.EnregistreFichier(
      this,
      {.titre = QStringLiteral("Exporter en PDF"),
       .dossier = DossierExistantOuMaison(m_etat.Settings().RepertoireEnregistrement()),
       .nomPropose = QStringLiteral("%1 %2 %3.pdf").arg(r.Lieu.trimmed()).arg(r.Annee).arg(NomMois(mois)),
       .filtres = {kTypeTableauPdf, kTypeClimatologiquePdf},
       .nomObjet = QStringLiteral("DialogueExportPdf")},
      &type);
  // An empty path means no file was chosen, and nothing is written.
  if (chemin.isEmpty()) return;
  if (type == kTypeClimatologiquePdf) {
    // Computed before the writing starts, since Climat may have to wait. The callback holds it by
    // reference, so it must run before this block ends.
    const ClimatAnnee climat = Climat();
    EcritPdf(
        this, m_questions, chemin, TitreTableauClimatologique(r, mois),
        [&](QPagedPaintDevice& appareil) { ImprimePagesClimatologiques(&appareil, climat); }, false);
  } else {
    EcritPdf(this, m_questions, chemin, TitreTableauMois(r, mois),
             [this](QPagedPaintDevice& appareil) { ImprimePages(&appareil); });
  }
}

// Gives the year's climate figures, waiting first if the station is still being read. The wait
// runs a nested event loop until the next Change signal, so the application goes on handling
// events meanwhile and callers must expect a delay. The record and the station's results are read
// only after it.
ClimatAnnee PageTableau::Climat() {
  AnneesDossier& station = StationOuverte(m_etat);
  if (station.EnCours()) {
    QEventLoop attente;
    connect(&station, &AnneesDossier::Change, &attente, &QEventLoop::quit);
    attente.exec();
  }
  return CalculeClimat(m_etat.Releve(), station.Lecture().Bilans);
}

// Receives figures already computed, so that no wait happens while a page is being painted.
void PageTableau::ImprimePagesClimatologiques(QPagedPaintDevice* appareil,
                                              const ClimatAnnee& climat) {
  if (auto* imprimante = dynamic_cast<QPrinter*>(appareil)) imprimante->setFullPage(true);
  Pages pages(*appareil);
  ImprimeTableauClimatologique(pages, m_etat.Releve(), climat, {std::max(1, m_moisGrille)});
}

void PageTableau::ImprimeClimatologique() {
  // This local outlives the preview call, whose callback refers to it each time it paints; the
  // figures therefore stay the same for the whole preview.
  const ClimatAnnee climat = Climat();
  ApercuImpression(
      this, TitreTableauClimatologique(m_etat.Releve(), std::max(1, m_moisGrille)),
      [this, &climat](QPrinter* p) { ImprimePagesClimatologiques(p, climat); }, false);
}
