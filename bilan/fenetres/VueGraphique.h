#pragma once

#include <QRectF>
#include <QSize>
#include <QWidget>
#include <functional>

class QPainter;

// A chart drawn on screen by the same function that prints and exports it.
class VueGraphique : public QWidget {
  Q_OBJECT
 public:
  using Dessin = std::function<void(QPainter&, const QRectF&)>;
  explicit VueGraphique(QWidget* parent = nullptr);
  void DefinitDessin(Dessin dessin);
  const Dessin& DessinCourant() const { return m_dessin; }

 protected:
  void paintEvent(QPaintEvent* evenement) override;

 private:
  Dessin m_dessin;
};

// Writes the drawing as a picture at `chemin`: SVG for a name ending in .svg,
// PNG otherwise, `taille` pixels on a white ground; false with the French
// message in `erreur` when it cannot be written.
bool ExporteImage(const QString& chemin, const QSize& taille, const VueGraphique::Dessin& dessin,
                  const QString& titre, QString* erreur);
