#include "shell/FenetrePrincipale.h"

#include <QTabWidget>

FenetrePrincipale::FenetrePrincipale(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Le Nimbolet "));
  PageControl = new QTabWidget(this);
  for (const char* titre : {"Edition graphique", "Visualisation par tableau", "Statistiques",
                            "Evolution des températures"})
    PageControl->addTab(new QWidget, QString::fromUtf8(titre));
  setCentralWidget(PageControl);
  setFixedSize(795, 550);
}
