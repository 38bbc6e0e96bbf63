#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A panel with a caption bar and a minimise/restore button: folded, only the
// bar shows and what lies under the panel is visible again.
class PanneauRepliable : public QWidget {
  Q_OBJECT
 public:
  PanneauRepliable(const QString& titre, QWidget* parent = nullptr);

  QWidget* Contenu() const { return m_contenu; }
  bool EstReplie() const { return m_replie; }
  void Replie();
  void Deplie();

 signals:
  // Folded or unfolded, by the button or by the program.
  void PliChange(bool replie);

 protected:
  void resizeEvent(QResizeEvent* evenement) override;

 private:
  void Bascule();

  QWidget* m_barre = nullptr;
  QLabel* m_titre = nullptr;
  QToolButton* m_bouton = nullptr;
  QWidget* m_contenu = nullptr;
  bool m_replie = false;
  int m_hauteurDepliee = 0;
};
