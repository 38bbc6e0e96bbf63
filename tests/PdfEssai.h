#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
#include <algorithm>

// Reads a PDF back as a reader sees it: its pages and the words with their
// boxes in points, taken from the PDF's own text positions by pdftotext
// (poppler-utils). Tests skip with a message when it is absent.

struct MotPdf {
  int page = 0;  // from 1
  QString texte;
  QRectF boite;  // in points, from the top left corner of the page
  // The size of the font in points: DejaVu Sans boxes are 1.163 times it.
  double Points() const { return boite.height() / 1.163; }
};

inline bool PdftotextPresent() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

#define SAUTE_SANS_PDFTOTEXT()                                                               \
  if (!PdftotextPresent())                                                                   \
  QSKIP(                                                                                     \
      "pdftotext absent (paquet poppler-utils, scripts/installe.sh --essais) : tailles non " \
      "lues")

inline int PagesPdf(const QByteArray& pdf) {
  return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"));
}

inline QList<MotPdf> MotsPdf(const QByteArray& pdf) {
  QList<MotPdf> mots;
  QTemporaryFile fichier;
  if (!fichier.open()) return mots;
  fichier.write(pdf);
  fichier.flush();
  QProcess lecteur;
  lecteur.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), fichier.fileName(), QStringLiteral("-")});
  if (!lecteur.waitForFinished(60000)) return mots;
  const QString html = QString::fromUtf8(lecteur.readAllStandardOutput());
  static const QRegularExpression balise(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                     "yMax=\"([0-9.]+)\">([^<]*)</word>"));
  int page = 0;
  for (auto it = balise.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0) == QLatin1String("<page ")) {
      ++page;
      continue;
    }
    QString texte = m.captured(5);
    texte.replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    mots.append({page, texte,
                 QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return mots;
}

// The words of one page, or those of every page saying `texte`.
inline QList<MotPdf> MotsDeLaPage(const QList<MotPdf>& mots, int page) {
  QList<MotPdf> choisis;
  std::copy_if(mots.begin(), mots.end(), std::back_inserter(choisis),
               [page](const MotPdf& m) { return m.page == page; });
  return choisis;
}
inline QList<MotPdf> MotsDisant(const QList<MotPdf>& mots, const QString& texte) {
  QList<MotPdf> choisis;
  std::copy_if(mots.begin(), mots.end(), std::back_inserter(choisis),
               [&](const MotPdf& m) { return m.texte == texte; });
  return choisis;
}
