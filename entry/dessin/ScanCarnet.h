#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QBuffer;
class QPdfDocument;

// One scanned notebook file, read whole through the file layer and decoded from memory:
// a picture (one page) or a PDF (its pages). Each page is decoded at the size it is shown,
// never at the size of the scan.
class ScanCarnet {
 public:
  ScanCarnet();
  ~ScanCarnet();
  ScanCarnet(const ScanCarnet&) = delete;
  ScanCarnet& operator=(const ScanCarnet&) = delete;

  // False, with the French cause in `erreur`, for a file refused by the file layer or
  // that is not a picture or PDF that can be read.
  bool Charge(const QString& chemin, QString* erreur);
  bool Charge() const { return m_pages > 0; }
  int NombrePages() const { return m_pages; }
  // The page's own proportions: pixels of a picture, points of a PDF page.
  QSize TailleNaturelle(int page) const;
  // The page drawn to fit `taille` with its proportions kept; a picture is never made
  // larger than it is (the view enlarges what it is given).
  QImage Decode(int page, const QSize& taille) const;

 private:
  QByteArray m_octets;
  QSize m_tailleImage;
  int m_pages = 0;
  std::unique_ptr<QBuffer> m_tampon;
  std::unique_ptr<QPdfDocument> m_pdf;
};
