#pragma once

#include <QDialog>
#include <functional>

#include "ini/Reglages.h"

class Questions;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Options pour  Le Nimbolet météo": the settings a user can change.
class Options : public QDialog {
  Q_OBJECT
 public:
  Options(Reglages reglages, Questions& questions, QWidget* parent = nullptr);

  // Fills the controls from the settings (done at every showing).
  void Remplit();
  void OKBtnClick();
  void ButtonAppliquerClick();

  QButtonGroup* RadioGroupFenAct = nullptr;
  QCheckBox* CheckTpr = nullptr;
  QCheckBox* CheckPrec = nullptr;
  QCheckBox* CheckHautNeige = nullptr;
  QCheckBox* CheckVent = nullptr;
  QCheckBox* CheckPression = nullptr;
  QCheckBox* CheckTemps = nullptr;
  QCheckBox* CheckBoxAujourdhui = nullptr;
  QCheckBox* CheckBoxComment = nullptr;
  QLineEdit* RepOuvRel = nullptr;
  QLineEdit* RepEnrRel = nullptr;
  QPushButton* BoutonRepOuv = nullptr;
  QPushButton* BoutonRepEnr = nullptr;
  QCheckBox* CheckBoxPhotojour = nullptr;
  QLabel* LabelType = nullptr;
  QComboBox* ComboBoxType = nullptr;
  QLabel* LabelEmplacement = nullptr;
  QLineEdit* LabelEmpPhotos = nullptr;
  QPushButton* BoutonEmplacement = nullptr;
  QPushButton* BoutonAppliquer = nullptr;
  QPushButton* BoutonOK = nullptr;
  QPushButton* BoutonAnnuler = nullptr;

 signals:
  // Written with "Appliquer": the main window applies the settings now.
  void Applique();

 protected:
  void showEvent(QShowEvent* evenement) override;

 private:
  void ActivePhoto(bool actif);
  void Modifier(QLineEdit* champ);
  void Ecrit();
  QCheckBox* CaseGroupe(GroupeStats groupe) const;

  Reglages m_reglages;
  Questions& m_questions;
};
