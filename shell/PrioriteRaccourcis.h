#pragma once

#include <QObject>

class QWidget;

// The window's shortcuts work wherever the focus is: a text field would otherwise keep
// some of their keys for itself (Ctrl+E is "end of line" in a line edit). Ctrl+A stays
// "select all" inside a text field, as everywhere on the desktop.
class PrioriteRaccourcis : public QObject {
 public:
  // Watches the key presses of the application for the widgets of `fenetre`.
  explicit PrioriteRaccourcis(QWidget* fenetre);

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  QWidget* m_fenetre;
};
