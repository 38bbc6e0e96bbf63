#pragma once

#include <QDialog>

class QLineEdit;
class Questions;
class QPushButton;

// "Créer un nouveau relevé": place and four-digit year. Not modal, stays above
// the other windows, keeps what was typed from one use to the next.
class NouveauReleve : public QDialog {
  Q_OBJECT
 public:
  explicit NouveauReleve(Questions& questions, QWidget* parent = nullptr);

  QLineEdit* TexteLieu = nullptr;
  QLineEdit* TexteAnnee = nullptr;  // mask "9999;_"
  QPushButton* BoutonOK = nullptr;
  QPushButton* BoutonAnnuler = nullptr;

 signals:
  // OK with a valid year; the receiver builds the record and closes the dialog.
  void Valide(int annee, const QString& lieu);
  // "Annuler" (not the close box).
  void Annule();

 protected:
  void keyPressEvent(QKeyEvent* evenement) override;

 private:
  void TexteLieuChange();
  void OKClick();

  Questions& m_questions;
};
