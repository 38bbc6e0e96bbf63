#pragma once

#include <QDialog>
#include <QFrame>

// The presentation panel shared by the About box and the splash box.
class Presentation : public QFrame {
  Q_OBJECT
 public:
  static inline const QString Courriel = QStringLiteral("contact@nimbolet.fr");
  static inline const QString SiteWeb = QStringLiteral("https://www.nimbolet.fr/");

  explicit Presentation(QWidget* parent = nullptr);

  void Mail2Click();
  void Web2Click();
};

// "A propos": the panel and an OK button.
class APropos : public QDialog {
  Q_OBJECT
 public:
  explicit APropos(QWidget* parent = nullptr);
};

// Shown while the main window builds itself, with its progress bar.
class EcranDemarrage : public QDialog {
  Q_OBJECT
 public:
  explicit EcranDemarrage(QWidget* parent = nullptr);
  // Twenty steps of the bar, each after a pause of `pauseMs` milliseconds.
  void Avance(int pauseMs);
  int Progression() const;

 private:
  class QProgressBar* Gauge1 = nullptr;
};
