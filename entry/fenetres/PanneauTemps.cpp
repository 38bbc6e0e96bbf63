/*
 * Builds the weather choices of the selected day and keeps them in step with its record. A click
 * runs a rule from within the day's writing call; the rule changes the day and answers whether the
 * rare pictograms should unfold, fold or stay. Plie applies that answer, then Montre reads the
 * recorded code back and sets the red frame and the check box. The controls thus follow what was
 * recorded rather than what was clicked.
 */
#include "entry/fenetres/PanneauTemps.h"

#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/EtatApplication.h"
#include "entry/fenetres/ControlesSaisie.h"
#include "entry/fenetres/SaisieJour.h"
#include "fenetres/PanneauRepliable.h"
#include "records/Vocabulaire.h"

using namespace Edition;

namespace {

// Pictogram rows: six to a row, 45 pixels apart, rows 39 pixels apart; the red
// frame lies 2 pixels outside the pictogram.
constexpr int kPasPictos = 45;
constexpr int kHautRang = 2, kPasRangs = 39;
// The column comes from the code and the row from its group: groups 1 and 3 use the first row, 2
// and 4 the second. Code 8 gives x = 2 + 2 * 45 = 92, and group 2 gives y = 2 + 39 = 41. The code
// must belong to one of the groups 1 to 4.
QPoint PositionPicto(int code) {
  const int rang = (GroupeTemps(code) - 1) % 2;
  return {2 + (code % 6) * kPasPictos, kHautRang + rang * kPasRangs};
}
// 2 + 5 * 45 = 227 is the left edge of the sixth column; the last 4 pixels leave room for the
// frame.
constexpr int kLargeurPanneau = 2 + 5 * kPasPictos + Pictogramme::Cote + 4, kHauteurPanneau = 80;

}  // namespace

PanneauTemps::PanneauTemps(SaisieJour& saisie, QWidget* parent) : QFrame(parent), m_saisie(saisie) {
  FaitZone(this, "ZoneTemps");
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(4, 3, 4, 3);
  colonne->setSpacing(3);
  for (Moment m : kMoments) colonne->addWidget(Construit(m));
  colonne->addStretch(1);
}

QWidget* PanneauTemps::Construit(Moment m) {
  DemiJournee& d = m_demi[Indice(m)];
  auto* zone = new QWidget;
  auto* colonne = new QVBoxLayout(zone);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);
  d.cbTemps = new QCheckBox(m == Moment::Mat ? QStringLiteral("Temps du matin")
                                             : QStringLiteral("Temps de l'après-midi"));
  d.cbTemps->setObjectName(QStringLiteral("CBTps") + Suffixe(m));
  // clicked comes only from the person, unlike toggled, which would also answer the setChecked
  // made in Montre.
  connect(d.cbTemps, &QCheckBox::clicked, this, [this, m](bool c) { CBTpsClick(m, c); });
  m_saisie.Surveille(d.cbTemps);
  colonne->addWidget(d.cbTemps);

  // The fold-out panel's caption bar lies just above the fixed panel; unfolded,
  // the fold-out panel covers it.
  auto* conteneur = new QWidget;
  d.cpTps = new PanneauRepliable(QStringLiteral("Plus de pictogrammes..."), conteneur);
  d.cpTps->setObjectName(QStringLiteral("CPTps") + Suffixe(m));
  // The bar's own height decides where the fixed panel starts, so the caption remains visible
  // above it.
  const int barre = d.cpTps->minimumSizeHint().height();
  d.cpTps->setGeometry(0, 0, kLargeurPanneau, barre + kHauteurPanneau);
  d.cpTps->Replie();
  d.panelTps = new QWidget(conteneur);
  d.panelTps->setObjectName(QStringLiteral("PanelTps") + Suffixe(m));
  d.panelTps->setGeometry(0, barre, kLargeurPanneau, kHauteurPanneau);
  d.panelTps->setAutoFillBackground(true);
  Colore(d.panelTps, QPalette::Window, Qt::white);
  // The fixed panel was created later and would otherwise lie on top.
  d.cpTps->raise();
  // Unfolded, the panel covers the usual pictograms: hidden, they leave the Tab
  // order and Space cannot choose one the person does not see.
  connect(d.cpTps, &PanneauRepliable::PliChange, d.panelTps, &QWidget::setVisible);
  // The two panels are placed by hand, without a layout, so the container needs an explicit size.
  // As it never changes, unfolding does not push the controls below.
  conteneur->setFixedSize(kLargeurPanneau, barre + kHauteurPanneau);
  colonne->addWidget(conteneur);

  const QString sel = QStringLiteral("Sel") + Suffixe(m);
  for (int groupe = 1; groupe <= 4; ++groupe) {
    QWidget* panneau = groupe <= 2 ? d.panelTps : d.cpTps->Contenu();
    // A frame is placed in the coordinates of its parent, so it needs the same parent as the
    // pictograms of its group.
    d.cadres[groupe - 1] = new CadreSelection(panneau);
    d.cadres[groupe - 1]->setObjectName(groupe == 1 ? sel : sel + QString::number(groupe));
  }
  m_ordre << d.cbTemps << d.cpTps->findChild<QToolButton*>(QStringLiteral("BoutonRepli"));
  // Fold-out pictograms first: their caption bar comes first on the screen.
  for (int code :
       {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    QWidget* panneau = GroupeTemps(code) <= 2 ? d.panelTps : d.cpTps->Contenu();
    auto* picto = new Pictogramme(code, panneau);
    picto->setObjectName(QStringLiteral("Img") + Suffixe(m) +
                         QString::fromUtf8(CodeTemps[code].pictogramme));
    // The afternoon light snow showers pictogram has no hint.
    if (!(m == Moment::Apm && code == 15)) picto->setToolTip(IndiceTemps(code));
    picto->move(PositionPicto(code));
    connect(picto, &Pictogramme::clicked, this, [this, m, code] { ImgClick(m, code); });
    m_saisie.Surveille(picto);
    // Indexed by code: 0 to 22 fill the 23 places, which Montre relies on.
    d.pictos[code] = picto;
    m_ordre << picto;
  }
  return zone;
}

void PanneauTemps::Affiche() {
  for (Moment m : kMoments) {
    // The lambda fills this by reference and it is read right after Ecrit, which therefore has to
    // run the lambda before returning.
    Pli pli = Pli::Inchange;
    m_saisie.Ecrit([m, &pli](TJour& jour) { pli = AfficheTemps(jour, m, Temps(jour, m)); });
    Plie(m, pli);
    Montre(m);
  }
}

void PanneauTemps::Plie(Moment m, Pli pli) {
  PanneauRepliable* panneau = m_demi[Indice(m)].cpTps;
  if (pli == Pli::Deplie) panneau->Deplie();
  // With Pli::Inchange neither line acts, and the panel stays as the person left it.
  if (pli == Pli::Replie) panneau->Replie();
}

void PanneauTemps::Montre(Moment m) {
  DemiJournee& d = m_demi[Indice(m)];
  const int code = Temps(m_saisie.Jour(), m);
  const int groupe = GroupeTemps(code);
  for (CadreSelection* cadre : d.cadres) cadre->hide();
  // Group 0 means that no pictogram stands for the code: no frame is shown, the box is unticked,
  // and the code is not used as an index.
  if (groupe > 0) {
    CadreSelection* cadre = d.cadres[groupe - 1];
    // The frame starts two pixels up and to the left: for a pictogram at (92, 41) it goes to (90,
    // 39). It is then lowered so that it lies behind the pictograms.
    cadre->move(d.pictos[code]->pos() - QPoint(2, 2));
    cadre->show();
    cadre->lower();
  }
  const QSignalBlocker silence(d.cbTemps);
  d.cbTemps->setChecked(groupe > 0);
}

void PanneauTemps::ImgClick(Moment m, int code) {
  const bool forcage = m_saisie.Etat().ForcageChoix();
  Pli pli = Pli::Inchange;
  m_saisie.Ecrit([=, &pli](TJour& jour) { pli = CliqueTemps(jour, m, code, forcage); });
  Plie(m, pli);
  // Read from the record, so the frame is right even if the rule did not keep the clicked code.
  Montre(m);
}

// Qt has already switched the box when this runs; Montre sets it again from the record, whatever
// the rule decided.
void PanneauTemps::CBTpsClick(Moment m, bool coche) {
  Pli pli = Pli::Inchange;
  m_saisie.Ecrit([=, &pli](TJour& jour) { pli = CocheTemps(jour, m, coche); });
  Plie(m, pli);
  Montre(m);
}
