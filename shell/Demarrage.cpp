/*
 * Offers the start-up choice between opening an existing record and creating a new one, and
 * reports it by a signal. The dialog neither does the job nor closes itself on OK: whoever is
 * connected to OuvrirChoisi and NouveauChoisi acts on the choice.
 */
#include "shell/Demarrage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// CustomizeWindowHint drops the default title-bar buttons, so the title shows without a close box.
Demarrage::Demarrage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Bienvenue dans Le Nimbolet météo"));

  auto* bienvenue = new QLabel(QStringLiteral("Bienvenue dans \"Le Nimbolet météo\" !"), this);
  QFont gras = bienvenue->font();
  gras.setBold(true);
  // Relative to the platform's font: 10 points become 13.
  gras.setPointSizeF(gras.pointSizeF() * 1.3);
  bienvenue->setFont(gras);
  bienvenue->setStyleSheet(QStringLiteral("color: navy;"));
  auto* consigne = new QLabel(QStringLiteral("Pour commencer, vous avez le choix entre : "), this);

  auto* choix = new QGroupBox(this);
  ChoixOuvrir = new QRadioButton(QStringLiteral("Ouvrir un relevé existant"), choix);
  ChoixNouveau = new QRadioButton(QStringLiteral("Créer un nouveau relevé"), choix);
  ChoixOuvrir->setChecked(true);
  auto* listeChoix = new QVBoxLayout(choix);
  listeChoix->addWidget(ChoixOuvrir);
  listeChoix->addWidget(ChoixNouveau);

  BoutonOK = new QPushButton(QStringLiteral("OK"), this);
  BoutonOK->setDefault(true);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BoutonOK);

  auto* mise = new QVBoxLayout(this);
  mise->addWidget(bienvenue);
  mise->addWidget(consigne);
  mise->addWidget(choix);
  mise->addLayout(boutons);
  // Taken once the layout is filled; at least 360 wide, while the height of 0 sets no minimum.
  setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

  connect(BoutonOK, &QPushButton::clicked, this, [this] {
    if (ChoixNouveau->isChecked())
      emit NouveauChoisi();
    else
      emit OuvrirChoisi();
  });
}
