#pragma once

#include <QDialog>

class QRadioButton;
class QPushButton;

// Welcome dialog: open an existing record or create a new one.
class Demarrage : public QDialog {
  Q_OBJECT
 public:
  explicit Demarrage(QWidget* parent = nullptr);

  QRadioButton* ChoixOuvrir = nullptr;
  QRadioButton* ChoixNouveau = nullptr;
  QPushButton* BoutonOK = nullptr;

 signals:
  void OuvrirChoisi();
  void NouveauChoisi();
};
