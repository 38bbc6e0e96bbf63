#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <memory>

#include "entry/PagesCarnet.h"
#include "fenetres/PanneauRepliable.h"

class EtatApplication;
class QLabel;
class QToolButton;
class ScanCarnet;

// The scanned page, shown whole at zoom 1: dragged with the mouse, zoomed with the
// wheel, turned by quarters. The page is decoded again at the size shown whenever that
// size changes.
class VuePageCarnet : public QWidget {
  Q_OBJECT
 public:
  explicit VuePageCarnet(QWidget* parent = nullptr);

  void Montre(const ScanCarnet* scan, int page);
  const VueCarnet& Vue() const { return m_vue; }
  void DefinitVue(const VueCarnet& vue);
  void Zoome(double facteur);
  void Tourne();
  void Ajuste();
  // The page as last decoded for the screen (empty before it is first drawn).
  const QImage& ImageDecodee() const { return m_image; }

 signals:
  // The person changed the view (zoom, turn, move): it is worth keeping.
  void VueChangee();

 protected:
  void paintEvent(QPaintEvent* evenement) override;
  void mousePressEvent(QMouseEvent* evenement) override;
  void mouseMoveEvent(QMouseEvent* evenement) override;
  void mouseReleaseEvent(QMouseEvent* evenement) override;
  void wheelEvent(QWheelEvent* evenement) override;

 private:
  // The page's size on the screen, before it is turned.
  QSize TailleAffichee() const;

  const ScanCarnet* m_scan = nullptr;
  int m_page = 0;
  VueCarnet m_vue;
  QImage m_image;
  QSize m_tailleDemandee;
  QPoint m_prise;
  bool m_deplace = false;
};

// « Page du carnet » on the Edition page: the scans of the selected month of the open
// record, found by their names beside it. Its view is kept per record in Meteo.ini.
class PanneauCarnet : public PanneauRepliable {
  Q_OBJECT
 public:
  PanneauCarnet(EtatApplication& etat, QWidget* parent = nullptr);
  ~PanneauCarnet() override;

  // The record's file or the month changed: the pages are looked for again.
  void Actualise();
  bool PagesPresentes() const { return !m_feuilles.isEmpty(); }
  // Each page shown in turn: a file, and the page of it (a PDF holds several).
  struct Feuille {
    QString chemin;
    int page = 0;
  };
  const QList<Feuille>& Feuilles() const { return m_feuilles; }
  int FeuilleCourante() const { return m_courante; }
  void MontreFeuille(int indice);
  VuePageCarnet* Vue() const { return m_vuePage; }
  // What the panel says instead of a page; empty while a page is shown.
  QString Message() const;

 signals:
  // The month has pages or has none any more.
  void PresenceChangee(bool presentes);

 private:
  void MetAJourBoutons();
  void GardeVue();

  EtatApplication& m_etat;
  QString m_releve;
  int m_mois = 0;
  QList<Feuille> m_feuilles;
  int m_courante = -1;
  std::unique_ptr<ScanCarnet> m_scan;
  QString m_cheminScan;
  VuePageCarnet* m_vuePage = nullptr;
  QLabel* m_message = nullptr;
  QLabel* m_numero = nullptr;
  QToolButton* m_precedente = nullptr;
  QToolButton* m_suivante = nullptr;
  QList<QToolButton*> m_outils;
};
