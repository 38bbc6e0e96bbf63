#pragma once

#include <QDialog>

#include "ini/Reglages.h"

class QLabel;
class Questions;
class QLineEdit;
class QPushButton;

// "Edition des favoris": names and addresses of the favourites 3 and 4, shared by
// the main window's satellite commands and the viewer's buttons. Created once,
// shown modally on demand; the fields are read again at every showing so that a
// cancelled edit does not survive.
class TEditfav : public QDialog {
  Q_OBJECT
 public:
  TEditfav(Reglages reglages, Questions& questions, QWidget* parent = nullptr);

  QLineEdit* EditIntitule1 = nullptr;
  QLineEdit* EditLien1 = nullptr;
  QLineEdit* EditIntitule2 = nullptr;
  QLineEdit* EditLien2 = nullptr;
  QLineEdit* EditIntitule3 = nullptr;
  QLineEdit* EditLien3 = nullptr;
  QLineEdit* EditIntitule4 = nullptr;
  QLineEdit* EditLien4 = nullptr;
  QPushButton* Valid = nullptr;
  QPushButton* Cancel = nullptr;
  // Says which typed characters were refused: Meteo.ini cannot hold them.
  QLabel* LabelRefus = nullptr;

 signals:
  // After a save: the new captions of the favourite items 3 and 4.
  void FavorisEnregistres(const QString& intitule3, const QString& intitule4);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  void ValidClick();
  void Refuse(const QStringList& caracteres);

  Reglages m_reglages;
  Questions& m_questions;
};
