#pragma once

#include <QWidget>

class EtatApplication;

// Tab "Evolution des températures": the temperature chart.
class PageCourbe : public QWidget {
  Q_OBJECT
 public:
  explicit PageCourbe(EtatApplication& etat, QWidget* parent = nullptr);

  void DefinitTitre(const QString& titre);  // TitreCourbe, set by a load only
  void VideSeries();
  void TraceCourbe();
  void SetIndexMoisCourbe(int index);
  void Imprime();  // print preview of the chart

 private:
  EtatApplication& m_etat;
};
