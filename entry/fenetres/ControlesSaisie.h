#pragma once

#include <QAbstractButton>
#include <QListWidget>
#include <QSpinBox>
#include <QWidget>
#include <array>

// Small controls of the daily-entry tab. They only show and report; the rules
// that decide what a click does live in entry/ReglesSaisie.

// A compass label ("N", "NE"...): plain navy, or red bold when it is the
// recorded direction. Reachable with Tab and pressed with Space.
class EtiquetteVent : public QAbstractButton {
  Q_OBJECT
 public:
  EtiquetteVent(int code, QWidget* parent);
  int Code() const { return m_code; }
  bool Surligne() const { return m_surligne; }
  void SetSurligne(bool surligne);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int m_code;
  bool m_surligne = false;
};

// The compass rose of one half-day: our own drawing with the eight labels
// placed clockwise around it, N at the top.
class RoseVents : public QWidget {
  Q_OBJECT
 public:
  explicit RoseVents(QWidget* parent);
  EtiquetteVent* Etiquette(int code) const { return m_etiquettes.at(code); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  std::array<EtiquetteVent*, 8> m_etiquettes{};
};

// Force list: the selection shows the record only; a click or a key reports
// the line the user chose (LigneChoisie) and leaves the decision to the page.
// The arrows only pass over the lines (LignePassee): a line passed over is
// confirmed (LigneConfirmee) when the person stays on it, by Enter, Space,
// or by leaving the list there. Space never clears the recorded line.
class ListeForces : public QListWidget {
  Q_OBJECT
 public:
  explicit ListeForces(QWidget* parent);
  void MontreLigne(int ligne);  // -1: no line
  QSize sizeHint() const override;

 signals:
  void LigneChoisie(int ligne);
  void LignePassee(int ligne);
  void LigneConfirmee(int ligne);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override {}
  void mouseDoubleClickEvent(QMouseEvent*) override {}
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Confirme();

  int m_ligne = -1;  // the line shown as chosen
  bool m_enPassage = false;  // m_ligne was reached by the arrows and not confirmed yet
};

// One weather pictogram, clickable and reachable with Tab (Space chooses it).
class Pictogramme : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int Cote = 37;
  Pictogramme(int code, QWidget* parent);
  int Code() const { return m_code; }
  QSize sizeHint() const override { return {Cote, Cote}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int m_code;
};

// The red frame drawn behind the chosen pictogram; mouse clicks go through it.
class CadreSelection : public QWidget {
  Q_OBJECT
 public:
  static constexpr int Cote = 41;
  explicit CadreSelection(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The day field: a day typed past the end of the month ends on its last day, as
// the arrows do.
class ChampJour : public QSpinBox {
  Q_OBJECT
 public:
  using QSpinBox::QSpinBox;

 protected:
  QValidator::State validate(QString& texte, int& position) const override;
};
