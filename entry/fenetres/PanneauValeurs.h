#pragma once

#include <QFrame>
#include <QList>
#include <array>

#include "records/Releve.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class SaisieJour;

// The six measured values of the selected day (temperatures, precipitation, snow,
// pressures), each a field with its check box, in four frames. A field writes the
// day at every change; leaving it puts back what stands for "nothing typed", and
// the fields whose reading looks wrong are framed.
class PanneauValeurs : public QFrame {
  Q_OBJECT
 public:
  explicit PanneauValeurs(SaisieJour& saisie, QWidget* parent = nullptr);

  // Shows the day's values again.
  void Affiche(const TJour& jour);
  // Frames the value fields whose reading looks wrong; never refuses anything.
  void Signale();
  const QList<QWidget*>& Ordre() const { return m_ordre; }

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  struct ChampValeur {
    QLineEdit* edit = nullptr;
    QCheckBox* cb = nullptr;
    // The field shows what the program put there for "nothing typed yet" ("-",
    // the "0" of a ticked box): the next typed text replaces it.
    bool remplace = false;
  };

  void EditValeurChange(int champ, const QString& texte);
  void CBValeurClick(int champ, bool coche);
  void EditExit();
  // A key (none: a context menu) in a value field that shows the program's "-" or "0".
  void RemplaceTexteAffiche(QObject* edit, const QKeyEvent* touche);

  SaisieJour& m_saisie;
  std::array<ChampValeur, 6> m_valeurs;
  QList<QWidget*> m_ordre;
};
