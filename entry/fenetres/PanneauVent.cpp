/*
 * Builds the wind controls of both half-days and turns what is done in them into writes of the
 * selected day. The handlers share one path: the change goes through SaisieJour::Ecrit, then
 * Montre reads the day back, so the controls show what was recorded and not merely what was
 * clicked. The modified mark comes from the watch that Surveille puts on each control, except in
 * ForceConfirmee, which can also set it itself.
 */
#include "entry/fenetres/PanneauVent.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "document/EtatApplication.h"
#include "entry/ReglesSaisie.h"
#include "entry/fenetres/ControlesSaisie.h"
#include "entry/fenetres/SaisieJour.h"
#include "records/Vocabulaire.h"

using namespace Edition;

PanneauVent::PanneauVent(SaisieJour& saisie, QWidget* parent) : QFrame(parent), m_saisie(saisie) {
  FaitZone(this, "ZoneVent");
  auto* grille = new QGridLayout(this);
  grille->setContentsMargins(4, 2, 4, 2);
  grille->setHorizontalSpacing(4);
  grille->setVerticalSpacing(0);
  grille->addWidget(Legende(QStringLiteral("Direction des vents:")), 0, 0);
  grille->addWidget(Legende(QStringLiteral("Force :")), 0, 1);
  for (Moment m : kMoments) {
    Vent& v = m_vent[Indice(m)];
    const QString nom =
        m == Moment::Mat ? QStringLiteral("Le matin") : QStringLiteral("L'après-midi");
    v.rose = new RoseVents(this);
    v.rose->setObjectName(QStringLiteral("Rose") + Suffixe(m));
    for (int code = 0; code < kNbDirVent; ++code) {
      EtiquetteVent* etiquette = v.rose->Etiquette(code);
      etiquette->setObjectName(QStringLiteral("Lbl") + Suffixe(m) +
                               QString::fromUtf8(CodeDirVent[code]));
      connect(etiquette, &EtiquetteVent::clicked, this,
              [this, m, code] { EtiquetteClick(m, code); });
      // Each label is registered on its own, since the watch recognises a press only on an object
      // it has been given.
      m_saisie.Surveille(etiquette);
    }
    v.cbDirVent = new QCheckBox(nom);
    v.cbDirVent->setObjectName(QStringLiteral("CBDirVent") + Suffixe(m));
    connect(v.cbDirVent, &QCheckBox::clicked, this, [this, m](bool c) { CBDirVentClick(m, c); });
    m_saisie.Surveille(v.cbDirVent);
    v.force = new ListeForces(this);
    v.force->setObjectName(QStringLiteral("Force") + Suffixe(m));
    v.force->setFixedSize(v.force->sizeHint());
    connect(v.force, &ListeForces::LigneChoisie, this, [this, m](int l) { ForceClick(m, l); });
    connect(v.force, &ListeForces::LignePassee, this, [this, m](int l) { ForcePassee(m, l); });
    connect(v.force, &ListeForces::LigneConfirmee, this,
            [this, m](int l) { ForceConfirmee(m, l); });
    m_saisie.Surveille(v.force);
    v.cbForceVent = new QCheckBox(nom);
    v.cbForceVent->setObjectName(QStringLiteral("CBForceVent") + Suffixe(m));
    connect(v.cbForceVent, &QCheckBox::clicked, this,
            [this, m](bool c) { CBForceVentClick(m, c); });
    m_saisie.Surveille(v.cbForceVent);

    // Row 0 holds the captions. The morning (index 0) takes rows 1 and 2, the afternoon (index 1)
    // rows 3 and 4, with the check boxes under the rose and the list.
    const int rang = 1 + 2 * Indice(m);
    grille->addWidget(v.rose, rang, 0, Qt::AlignHCenter);
    grille->addWidget(v.cbDirVent, rang + 1, 0, Qt::AlignHCenter);
    grille->addWidget(v.force, rang, 1, Qt::AlignBottom);
    grille->addWidget(v.cbForceVent, rang + 1, 1);
    v.rose->setFixedSize(v.rose->sizeHint());
    // The Tab order is the order of these appends: the labels by code, the direction box, the
    // list, then the force box, with the morning before the afternoon.
    for (int code = 0; code < kNbDirVent; ++code) m_ordre << v.rose->Etiquette(code);
    m_ordre << v.cbDirVent << v.force << v.cbForceVent;
  }
}

void PanneauVent::Affiche() {
  for (Moment m : kMoments) {
    // Showing also writes: the direction already recorded is chosen again, with true as its last
    // argument, before the controls are refreshed.
    m_saisie.Ecrit([m](TJour& jour) { ChoisitDirVent(jour, m, DirVent(jour, m), true); });
    Montre(m);
  }
}

void PanneauVent::Montre(Moment m) {
  Vent& v = m_vent[Indice(m)];
  const int dir = DirVent(m_saisie.Jour(), m);
  const int force = ForceVent(m_saisie.Jour(), m);
  for (int code = 0; code < kNbDirVent; ++code) v.rose->Etiquette(code)->SetSurligne(code == dir);
  // A force outside 0..kNbForcesVent-1 counts as none: the list gets -1 and its box is unchecked.
  // A direction out of range likewise highlights no label.
  const bool avecForce = force >= 0 && force < kNbForcesVent;
  v.force->MontreLigne(avecForce ? force : -1);
  const QSignalBlocker s1(v.cbDirVent), s2(v.cbForceVent);
  v.cbDirVent->setChecked(dir >= 0 && dir < kNbDirVent);
  v.cbForceVent->setChecked(avecForce);
}

void PanneauVent::EtiquetteClick(Moment m, int code) {
  // Read before the write and captured by value, so the change works with the setting as it stood
  // at the click.
  const bool forcage = m_saisie.Etat().ForcageChoix();
  m_saisie.Ecrit([=](TJour& jour) { CliqueDirVent(jour, m, code, forcage); });
  Montre(m);
}

void PanneauVent::CBDirVentClick(Moment m, bool coche) {
  m_saisie.Ecrit([=](TJour& jour) { CocheDirVent(jour, m, coche); });
  // The box has already toggled itself by now; this sets it again from the stored day.
  Montre(m);
}

void PanneauVent::ForceClick(Moment m, int ligne) {
  const bool forcage = m_saisie.Etat().ForcageChoix();
  m_saisie.Ecrit([=](TJour& jour) { ChoisitForceVent(jour, m, ligne, forcage); });
  Montre(m);
}

void PanneauVent::ForcePassee(Moment m, int ligne) {
  m_saisie.Ecrit([=](TJour& jour) { PasseForceVent(jour, m, ligne); });
  Montre(m);
}

void PanneauVent::ForceConfirmee(Moment m, int ligne) {
  // Taken before the write, because the comparison below needs the direction as it was.
  const int direction = DirVent(m_saisie.Jour(), m);
  m_saisie.Ecrit([=](TJour& jour) { ChoisitForceVent(jour, m, ligne, true); });
  // Leaving the list after a save may still clear the direction: that is a change.
  if (DirVent(m_saisie.Jour(), m) != direction) m_saisie.Etat().SetModifie(true);
  Montre(m);
}

void PanneauVent::CBForceVentClick(Moment m, bool coche) {
  m_saisie.Ecrit([=](TJour& jour) { CocheForceVent(jour, m, coche); });
  Montre(m);
}
