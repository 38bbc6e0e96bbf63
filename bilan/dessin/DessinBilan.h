#pragma once

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>

#include "bilan/TableauBilan.h"

class QPagedPaintDevice;

// The printed pages of a document, on a printer or a PDF writer alike: one
// painter for all of them, and the printable area of each page.
class Pages {
 public:
  // The painter starts on the first page, whose origin is the paper's corner.
  explicit Pages(QPagedPaintDevice& appareil);
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;

  QPainter& Peintre() { return m_peintre; }
  // The whole sheet, and its part within margins of 5 %.
  QRectF Page() const { return m_page; }
  QRectF Zone() const { return m_zone; }
  // Device pixels per typographic point: lines and gaps are measured in points,
  // so that a page prints alike at any resolution.
  double Point() const { return m_point; }
  // The next drawing starts on a new page, unless nothing was drawn on this one.
  void Nouvelle();
  // Something was drawn on the current page.
  void Entamee() { m_entamee = true; }

 private:
  QPagedPaintDevice& m_appareil;
  QPainter m_peintre;
  QRectF m_page;
  QRectF m_zone;
  double m_point = 1;
  bool m_entamee = false;
};

// A table over as many pages as it needs, its text at 8 points: the rows sized
// to their text; the rows that do not fit a page go to the next one under the
// repeated headings, the columns that do not fit its width to a following page
// with the row headings repeated. Each page gets the title (and `sousTitre`).
// Starts on a new page when the current one is used.
void ImprimeTable(Pages& pages, const TableBilan& table, const QString& titre,
                  const QString& sousTitre = QString());

// A page title in the program's navy; returns the height used.
double DessineTitre(QPainter& peintre, const QRectF& zone, const QString& titre,
                    const QString& sousTitre = QString());

// The printable area of a page: margins of 5 % around.
QRectF ZonePage(const QRectF& page);

// A whole A4 PDF document in memory, drawn by `dessine`, ready for the file layer.
QByteArray DocumentPdf(const QString& titre, bool paysage,
                       const std::function<void(QPagedPaintDevice&)>& dessine);
