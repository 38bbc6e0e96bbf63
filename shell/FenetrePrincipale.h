#pragma once

#include <QMainWindow>

class QTabWidget;

class FenetrePrincipale : public QMainWindow {
  Q_OBJECT
 public:
  explicit FenetrePrincipale(QWidget* parent = nullptr);

 private:
  QTabWidget* PageControl = nullptr;
};
