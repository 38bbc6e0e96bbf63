/*
 * Loads one file into memory and hands its pages out as images. Charge has to succeed before there
 * is a page to ask for: it keeps the bytes, opens a buffer over them, and holds either a PDF
 * document reading from that buffer or a picture's size. Decode then takes the page's natural
 * size, fits it to the request and draws it.
 */
#include "entry/dessin/ScanCarnet.h"

#include <QBuffer>
#include <QImageReader>
#include <QPdfDocument>
#include <algorithm>

#include "entry/PagesCarnet.h"
#include "ini/CoucheFichier.h"

namespace {
// Beyond this a decoded page would take more memory than any screen can show.
constexpr int kCoteDecodeMax = 4096;

// A 1000x2000 page asked for at 6000x10000 first fits as 5000x10000, is cut to 4096x4096, then is
// refitted to 2048x4096 so that its proportions survive the cut.
QSize Ajuste(const QSize& naturelle, const QSize& taille) {
  if (naturelle.isEmpty() || taille.isEmpty()) return {};
  QSize voulue = naturelle.scaled(taille, Qt::KeepAspectRatio);
  voulue = voulue.boundedTo(QSize(kCoteDecodeMax, kCoteDecodeMax));
  return naturelle.scaled(voulue, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}
}  // namespace

ScanCarnet::ScanCarnet() = default;
ScanCarnet::~ScanCarnet() = default;

bool ScanCarnet::Charge(const QString& chemin, QString* erreur) {
  // The document reads from the buffer and the buffer from the bytes, so they are released in that
  // order.
  m_pages = 0;
  m_pdf.reset();
  m_tampon.reset();
  m_octets.clear();
  const QString illisible =
      QStringLiteral("La page du carnet %1 ne peut pas être lue.").arg(chemin);
  if (!LitFichier(chemin, GenreFichier::Image, &m_octets, erreur)) return false;
  m_tampon = std::make_unique<QBuffer>(&m_octets);
  m_tampon->open(QIODevice::ReadOnly);
  if (PagesCarnet::EstPdf(chemin)) {
    m_pdf = std::make_unique<QPdfDocument>();
    m_pdf->load(m_tampon.get());
    if (m_pdf->status() != QPdfDocument::Status::Ready || m_pdf->pageCount() < 1) {
      m_pdf.reset();
      if (erreur) *erreur = illisible;
      return false;
    }
    m_pages = m_pdf->pageCount();
    return true;
  }
  // Only the header is read here: the picture itself is decoded at the size shown.
  QImageReader lecteur(m_tampon.get());
  m_tailleImage = lecteur.size();
  if (!lecteur.canRead() || m_tailleImage.isEmpty()) {
    if (erreur) *erreur = illisible;
    return false;
  }
  m_pages = 1;
  return true;
}

QSize ScanCarnet::TailleNaturelle(int page) const {
  if (page < 0 || page >= m_pages) return {};
  if (m_pdf) return m_pdf->pagePointSize(page).toSize().expandedTo(QSize(1, 1));
  return m_tailleImage;
}

QImage ScanCarnet::Decode(int page, const QSize& taille) const {
  const QSize naturelle = TailleNaturelle(page);
  if (naturelle.isEmpty()) return {};
  if (m_pdf) {
    const QSize voulue = Ajuste(naturelle, taille);
    return voulue.isEmpty() ? QImage() : m_pdf->render(page, voulue);
  }
  // Bounding the request by the picture's size prevents enlargement; the PDF branch has no such
  // bound.
  const QSize voulue = Ajuste(naturelle, taille.boundedTo(naturelle));
  if (voulue.isEmpty()) return {};
  // An earlier read may have left the buffer further on.
  m_tampon->seek(0);
  QImageReader lecteur(m_tampon.get());
  lecteur.setScaledSize(voulue);
  return lecteur.read();
}
