#pragma once

#include <QDialog>

#include "records/Releve.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Vérifier le relevé...": every finding of the year, one line each (date, or
// month, or year; field; text; the rule's name and why). The list follows the
// record each time the window is shown, activated or refreshed; a double-click
// asks for the day, or the first day concerned.
class FenetreVerification : public QDialog {
  Q_OBJECT
 public:
  explicit FenetreVerification(const TReleve& releve, QWidget* parent = nullptr);

  void Actualise();

  QTreeWidget* ListeAnomalies = nullptr;
  QLabel* LabelResume = nullptr;
  QPushButton* BoutonActualiser = nullptr;
  QPushButton* BoutonFermer = nullptr;

 signals:
  void JourChoisi(int mois, int jour);

 protected:
  void showEvent(QShowEvent* evenement) override;
  void changeEvent(QEvent* evenement) override;

 private:
  void LigneChoisie(QTreeWidgetItem* ligne);

  const TReleve& m_releve;
};
