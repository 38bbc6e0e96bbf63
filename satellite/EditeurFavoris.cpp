/*
 * Dialog that shows four favourites, of which the last two can be edited and saved. The
 * constructor builds the fields from a table of groups, FormActivate fills the editable ones from
 * the settings on show, and ValidClick writes them back, then announces the new captions and
 * closes. Cancelling writes nothing.
 */
#include "satellite/EditeurFavoris.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "satellite/AdressesSatellite.h"
#include "shell/Boites.h"

namespace {

// Shown in place of an address for the daily pictures, whose links depend on the date.
const QString kVariable = QStringLiteral("(Variable, change chaque jour)");

// A group of the dialog: a caption field and an address field.
struct Groupe {
  QString titre;
  // References to the dialog's own pointers: the loop in the constructor creates the widgets and
  // stores them in the members through these, even though the group itself is const.
  QLineEdit*& intitule;
  QLineEdit*& lien;
  QString texteIntitule;  // fixed texts of the two daily pictures
  QString texteLien;
};

}  // namespace

TEditfav::TEditfav(Reglages reglages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_reglages(std::move(reglages)) {
  setWindowTitle(QStringLiteral("Le Nimbolet - Edition des favoris "));
  setModal(true);

  auto* titre = new QLabel(QStringLiteral("Edition des favoris pour le visualiseur d'images satellites"));
  QFont grand = titre->font();
  grand.setBold(true);
  grand.setPointSizeF(grand.pointSizeF() * 1.5);
  titre->setFont(grand);
  titre->setAlignment(Qt::AlignCenter);

  auto* colonne = new QVBoxLayout(this);
  // The dialog takes the size its layout asks for and cannot be resized.
  colonne->setSizeConstraint(QLayout::SetFixedSize);
  colonne->addWidget(titre);
  colonne->addSpacing(6);

  const Groupe groupes[] = {
      {QStringLiteral("1er lien (non modifiable)"), EditIntitule1, EditLien1,
       QStringLiteral("Image satellite NOAA France"), kVariable},
      {QStringLiteral("2ème lien (non modifiable)"), EditIntitule2, EditLien2,
       QStringLiteral("Image satellite Meteosat Europe"), kVariable},
      {QStringLiteral("3ème lien"), EditIntitule3, EditLien3, {}, {}},
      {QStringLiteral("4ème lien"), EditIntitule4, EditLien4, {}, {}},
  };
  for (const Groupe& g : groupes) {
    auto* boite = new QGroupBox(g.titre);
    auto* champs = new QFormLayout(boite);
    g.intitule = new QLineEdit(g.texteIntitule);
    g.lien = new QLineEdit(g.texteLien);
    g.lien->setMinimumWidth(420);
    // A group is fixed when the table gives it a caption text, so an editable group must leave
    // that text empty.
    const bool fixe = !g.texteIntitule.isEmpty();
    g.intitule->setEnabled(!fixe);
    g.lien->setEnabled(!fixe);
    champs->addRow(QStringLiteral("Intitulé :"), g.intitule);
    champs->addRow(QStringLiteral("Lien :"), g.lien);
    colonne->addWidget(boite);
  }

  Valid = new QPushButton(QStringLiteral("Enregistrer"));
  Valid->setDefault(true);
  Cancel = new QPushButton(QStringLiteral("Annuler"));
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(Valid);
  boutons->addWidget(Cancel);
  colonne->addSpacing(6);
  colonne->addLayout(boutons);

  // ValidClick calls accept itself, so that a failed write can keep the dialog open.
  connect(Valid, &QPushButton::clicked, this, &TEditfav::ValidClick);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditfav::showEvent(QShowEvent* event) {
  // Loading here rather than in the constructor lets a reopened dialog show what is stored,
  // dropping edits that were cancelled.
  FormActivate();
  QDialog::showEvent(event);
}

void TEditfav::FormActivate() {
  const Satellite::FavorisLibres favoris = Satellite::LitFavoris(m_reglages);
  EditIntitule3->setText(favoris.Intitule3);
  EditLien3->setText(favoris.Lien3);
  EditIntitule4->setText(favoris.Intitule4);
  EditLien4->setText(favoris.Lien4);
  EditIntitule3->setFocus();
}

void TEditfav::ValidClick() {
  // The order must follow FavorisLibres: its four fields are of one type, so swapped texts would
  // compile unnoticed.
  const Satellite::FavorisLibres favoris{EditIntitule3->text(), EditLien3->text(),
                                         EditIntitule4->text(), EditLien4->text()};
  if (!Satellite::EcritFavoris(m_reglages, favoris)) {
    Boites::Erreur(this, QGuiApplication::applicationDisplayName(),
                   Satellite::MessageReglagesNonEcrits(m_reglages.Chemin()));
    return;
  }
  // Sent once the write has succeeded, so listeners get captions that are already stored.
  emit FavorisEnregistres(favoris.Intitule3, favoris.Intitule4);
  accept();
}
