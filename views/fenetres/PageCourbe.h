#pragma once

#include <QWidget>
#include <map>

#include "views/CourbeTemperatures.h"

class EtatApplication;
class QGraphicsSimpleTextItem;
class QChart;
class QLineSeries;
class QPainter;
class QPagedPaintDevice;
class Questions;
class QPushButton;
class QValueAxis;
class VueCourbe;

// Tab "Evolution des températures": the temperature chart.
class PageCourbe : public QWidget {
  Q_OBJECT
 public:
  explicit PageCourbe(EtatApplication& etat, QWidget* parent = nullptr);

  void DefinitTitre(const QString& titre);  // TitreCourbe
  // A record was loaded or created: its title and series, the window back to
  // January, positioned on the daily-entry tab's month at the next drawing.
  void PrendReleve();
  void VideSeries();
  void TraceCourbe();
  void SetIndexMoisCourbe(int index);
  void Imprime();  // print preview of the chart

  // Moves the visible window by all the steps of that sender at once; the chart
  // is drawn once, at the next paint.
  void AnimatedScroll(SourceDefilement source, int decalage);
  // The first drawing positions the chart on the month of the daily-entry tab.
  void Chart1AfterDraw();
  // The month the chart is at (1..12), as printed.
  int MoisImprime() const;
  // The printed chart of that month, fitted into `cible`.
  void DessineCourbe(QPainter& peintre, const QRectF& cible);
  // The page of the print preview or of a PDF: the chart within the print margins.
  void ImprimePage(QPagedPaintDevice* appareil);
  // « Exporter en PDF… » of the printed page.
  void ExportePdf(Questions& questions);

  const NavigationCourbe& Navigation() const { return m_navigation; }

  QChart* Chart1 = nullptr;
  QLineSeries* Series1 = nullptr;  // "Matin"
  QLineSeries* Series2 = nullptr;  // "Après-Midi"
  // The lines of a moment, one per run of days with a value, in date order;
  // the first is Series1 or Series2.
  std::vector<QLineSeries*> Troncons(Moment moment) const;

 protected:
  void showEvent(QShowEvent* evenement) override;

 private:
  void SuitReleve();

  void Clic(SourceDefilement bouton);
  void AppliqueFenetre();
  void EtiquettesAxe();
  void ActiveBoutons();
  void EchelleGauche();
  void PlaceTroncons(QLineSeries* serie, std::vector<QLineSeries*>& suite,
                     const std::vector<PointCourbe>& points);
  int NombrePoints() const;

  EtatApplication& m_etat;
  // The series follow the record; drawn again when the tab is shown.
  bool m_aJour = false;
  NavigationCourbe m_navigation;
  VueCourbe* m_vue = nullptr;
  QValueAxis* m_axeGauche = nullptr;
  QValueAxis* m_axeBas = nullptr;
  std::array<QGraphicsSimpleTextItem*, PointsParPage> m_etiquettes{};
  std::vector<PointCourbe> m_points1, m_points2;
  // The runs after the first of each moment.
  std::vector<QLineSeries*> m_suiteMat, m_suiteApm;
  std::map<SourceDefilement, QPushButton*> m_boutons;
};
