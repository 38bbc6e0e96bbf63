/*
 * Checks the page that shows the photo of the selected day: still pictures, animated GIFs, missing
 * or unreadable files, and large photos scaled to the area. The pictures are made at the start in
 * a temporary folder, under names built from the date. Each test then makes a page on its own
 * settings, selects a day in the application state and calls AfficheImageJour, which does the
 * search and the display. The checks look at which of the two labels is visible and at what the
 * image label holds.
 */
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QtTest>

#include "document/EtatApplication.h"
#include "entry/fenetres/PageImageJour.h"
#include "tests/Essais.h"

namespace {

// Qt writes no GIF: a small animated one is encoded here, one colour per frame, with
// uncompressed LZW codes (a clear code every two pixels keeps the codes 3 bits wide).
QByteArray GifAnime(int largeur, int hauteur, const QList<int>& couleurs) {
  // Colours are indexes into the table of four entries written below, so they must stay within 0
  // to 3; a 4 would be read as a clear code.
  QByteArray gif("GIF89a");
  // GIF stores its 16-bit numbers low byte first: 300 is written as 44 then 1.
  auto mot = [&gif](int v) {
    gif.append(char(v & 0xff));
    gif.append(char(v >> 8));
  };
  mot(largeur);
  mot(hauteur);
  gif.append(char(0xF1)).append(char(0)).append(char(0));
  gif.append(
      QByteArray::fromHex("ff0000"
                          "00ff00"
                          "0000ff"
                          "ffffff"));
  // Loop for ever.
  gif.append(QByteArray::fromHex("21ff0b"))
      .append("NETSCAPE2.0")
      .append(QByteArray::fromHex("0301000000"));
  for (const int couleur : couleurs) {
    gif.append(QByteArray::fromHex("21f904000a000000"));
    gif.append(char(0x2C));
    mot(0);
    mot(0);
    mot(largeur);
    mot(hauteur);
    // The second byte is the LZW code size, 2 bits for four colours. It makes 4 the clear code and
    // 5 the end code, and sets the first codes at 3 bits.
    gif.append(char(0)).append(char(2));
    QByteArray donnees;
    quint32 tampon = 0;
    int bits = 0;
    // Codes are packed from the lowest bit up. For colour 1 the codes 4, 1, 1 give 4 + 8 + 64 =
    // 76: that byte goes out and one bit waits for the next code.
    auto code = [&](int c) {
      tampon |= quint32(c) << bits;
      bits += 3;
      while (bits >= 8) {
        donnees.append(char(tampon & 0xff));
        tampon >>= 8;
        bits -= 8;
      }
    };
    for (int i = 0; i < largeur * hauteur; ++i) {
      if (i % 2 == 0) code(4);
      code(couleur);
    }
    code(5);
    // Writes the bits left over. A 6 x 4 frame has 12 clear codes, 24 pixels and an end code: 37
    // codes, 111 bits, so 13 full bytes and 7 bits.
    if (bits > 0) donnees.append(char(tampon & 0xff));
    // The length of a block is held in one byte, so the data is cut into pieces of at most 255
    // bytes. The zero byte after them ends the frame's data.
    for (int i = 0; i < donnees.size(); i += 255) {
      const QByteArray bloc = donnees.mid(i, 255);
      gif.append(char(bloc.size())).append(bloc);
    }
    gif.append(char(0));
  }
  gif.append(char(0x3B));
  return gif;
}

}  // namespace

class TestPageImageJour : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dossier;

  QString Photos() const { return m_dossier.filePath(QStringLiteral("photos")); }

  // A page on a fresh record of 2003 and a fresh settings file.
  struct Banc {
    // The state comes before the page, which is built on it and must be destroyed first.
    EtatApplication etat;
    PageImageJour page;
    QLabel* image;
    QLabel* pasPhoto;
    explicit Banc(const Reglages& reglages) : etat(reglages), page(etat) {
      etat.ModifieReleve([&](TReleve& r) { r.Annee = 2003; });
      image = page.findChild<QLabel*>(QStringLiteral("ImgeJour"));
      pasPhoto = page.findChild<QLabel*>(QStringLiteral("LabelPasPhoto"));
      // A child counts as visible only when its parents are shown, so the visibility checks need
      // the page on screen.
      page.show();
    }
    // The month goes first, because the day is then selected in the month that has become current.
    void Choisit(int mois, int jour) {
      etat.SelectionneMois(mois);
      etat.SelectionneJour(etat.MoisCourant(), jour);
    }
  };

  // Starts from an empty settings file, so no key from an earlier test is left.
  Reglages ReglagesAvec(const QString& util, const QString& extension) {
    const QString ini = m_dossier.filePath(QStringLiteral("Meteo.ini"));
    QFile::remove(ini);
    const Reglages reglages(ini);
    reglages.Ecrit(Section::PhotoDuJour, Cle::Util, util);
    reglages.Ecrit(Section::PhotoDuJour, Cle::Extension, extension);
    return reglages;
  }

  void Ecrit(const QString& nom, const QByteArray& contenu) {
    QFile f(QDir(Photos()).filePath(nom));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }

 private slots:
  // Days 7, 9, 10 and 11 of March 2003 get a file here. Day 8 has none, and pasDePhoto depends on
  // that.
  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    QVERIFY(QDir(m_dossier.path()).mkpath(QStringLiteral("photos")));
    QImage photo(100, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QVERIFY(photo.save(QDir(Photos()).filePath(QStringLiteral("07032003.jpg")), "JPEG"));
    QVERIFY(photo.save(QDir(Photos()).filePath(QStringLiteral("09032003.bmp")), "BMP"));
    QImage grande(800, 600, QImage::Format_RGB32);
    grande.fill(Qt::blue);
    QVERIFY(grande.save(QDir(Photos()).filePath(QStringLiteral("10032003.jpg")), "JPEG"));
    Ecrit(QStringLiteral("07032003.gif"), GifAnime(6, 4, {0, 1, 2}));
    // Plain text under a .jpg name: the search finds the file but no image can be decoded from it.
    Ecrit(QStringLiteral("11032003.jpg"), QByteArray("ceci n'est pas une image"));
  }

  void photoTrouvee() {
    Banc banc(ReglagesAvec(Photos(), QStringLiteral("jpg")));
    banc.Choisit(3, 7);
    banc.page.AfficheImageJour();
    QVERIFY(banc.image->isVisible());
    QVERIFY(!banc.pasPhoto->isVisible());
    QCOMPARE(banc.image->pixmap().size(), QSize(100, 80));
  }

  void pasDePhoto() {
    Banc banc(ReglagesAvec(Photos(), QStringLiteral("jpg")));
    banc.Choisit(3, 8);
    banc.page.AfficheImageJour();
    QVERIFY(!banc.image->isVisible());
    QVERIFY(banc.pasPhoto->isVisible());
    QCOMPARE(banc.pasPhoto->text(), QStringLiteral("Pas de photo ce jour !"));
  }

  void fonctionArretee() {
    Banc banc(ReglagesAvec(QStringLiteral("Non"), QStringLiteral("jpg")));
    banc.Choisit(3, 7);
    banc.page.AfficheImageJour();
    // There is a photo for this day, so only the "Non" setting can account for the missing-photo
    // label.
    QVERIFY(banc.pasPhoto->isVisible());
    QVERIFY(!banc.page.Image().ImageJourPresente);
  }

  void gifAnime() {
    // Qt's own reader checks the hand-made GIF first, so a fault in the encoder is not blamed on
    // the page.
    QImageReader lecteur(QDir(Photos()).filePath(QStringLiteral("07032003.gif")));
    QCOMPARE(lecteur.imageCount(), 3);
    Banc banc(ReglagesAvec(Photos(), QStringLiteral("gif")));
    banc.Choisit(3, 7);
    banc.page.AfficheImageJour();
    QVERIFY(banc.image->isVisible());
    QVERIFY(banc.image->movie() != nullptr);
    QCOMPARE(banc.image->movie()->state(), QMovie::Running);
    QCOMPARE(banc.image->movie()->frameCount(), 3);
  }

  void bmp() {
    Banc banc(ReglagesAvec(Photos(), QStringLiteral("bmp")));
    banc.Choisit(3, 9);
    banc.page.AfficheImageJour();
    QCOMPARE(banc.image->pixmap().size(), QSize(100, 80));
  }

  // A photo larger than the area is scaled down whole, proportions kept; the area
  // is at most 640 x 480 and never leaves the page.
  void grandePhotoReduite_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("page");
    // Too tall for the tab, whose height is 452, so even a photo of the largest area size has to
    // shrink.
    QTest::newRow("640 x 480 dans l'onglet")
        << "14032003.jpg" << QSize(640, 480) << QSize(789, 452);
    // The page has room to spare here, so the 640 x 480 limit is what reduces the photo.
    QTest::newRow("800 x 600, grande page")
        << "10032003.jpg" << QSize(800, 600) << QSize(1000, 700);
    // Here the height decides, and the width must shrink with it rather than fill the area.
    QTest::newRow("haute et étroite") << "15032003.jpg" << QSize(200, 900) << QSize(789, 452);
  }
  void grandePhotoReduite() {
    QFETCH(QString, nom);
    QFETCH(QSize, photo);
    QFETCH(QSize, page);
    QImage image(photo, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(QDir(Photos()).filePath(nom), "JPEG"));
    Banc banc(ReglagesAvec(Photos(), QStringLiteral("jpg")));
    // As a tab, the page gets the size it is given, whatever its contents ask for.
    banc.page.setMinimumSize(1, 1);
    banc.page.resize(page);
    // The first two characters of the name are the day: "14032003.jpg" selects 14 March.
    banc.Choisit(3, nom.left(2).toInt());
    banc.page.AfficheImageJour();
    const QSize montree = banc.image->pixmap().size();
    const QRect zone = banc.image->contentsRect();
    QVERIFY2(montree.width() <= zone.width() && montree.height() <= zone.height(),
             qPrintable(QStringLiteral("%1x%2 dans %3x%4")
                            .arg(montree.width())
                            .arg(montree.height())
                            .arg(zone.width())
                            .arg(zone.height())));
    // One side must touch the area, otherwise the photo was reduced more than needed.
    QVERIFY2(montree.width() == zone.width() || montree.height() == zone.height(),
             qPrintable(QStringLiteral("%1x%2 dans %3x%4")
                            .arg(montree.width())
                            .arg(montree.height())
                            .arg(zone.width())
                            .arg(zone.height())));
    QVERIFY(zone.width() <= 640 && zone.height() <= 480);
    // Rounding to whole pixels shifts the ratio a little: 200 x 900 is 0.2222, and reduced to 89 x
    // 400 it would be 0.2225.
    QVERIFY(qAbs(double(montree.width()) / montree.height() -
                 double(photo.width()) / photo.height()) < 0.02);
    // The area is in the label's own coordinates and has to be moved into the page's before the
    // two are compared.
    const QRect dansLaPage(banc.image->mapTo(&banc.page, zone.topLeft()), zone.size());
    QVERIFY(banc.page.rect().contains(dansLaPage));
  }

  void fichierIllisible() {
    // The file exists, so the area is shown, but it stays empty and no message appears.
    Banc banc(ReglagesAvec(Photos(), QStringLiteral("jpg")));
    banc.Choisit(3, 11);
    banc.page.AfficheImageJour();
    QVERIFY(banc.image->isVisible());
    QVERIFY(banc.image->pixmap().isNull());
    // Neither a picture nor an animation is set, so nothing from a failed load is left on the
    // label.
    QVERIFY(banc.image->movie() == nullptr);
    QVERIFY(!banc.pasPhoto->isVisible());
  }

  void pasDeRechargementPourLaMemeDate() {
    Banc banc(ReglagesAvec(Photos(), QStringLiteral("jpg")));
    banc.Choisit(3, 8);
    banc.page.AfficheImageJour();
    QVERIFY(banc.pasPhoto->isVisible());
    // A photo added while the same date stays selected shows only after another date.
    QImage photo(50, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString chemin = QDir(Photos()).filePath(QStringLiteral("08032003.jpg"));
    QVERIFY(photo.save(chemin, "JPEG"));
    // The date has not changed since the last call, so the new file is not looked for and the
    // label stays.
    banc.page.AfficheImageJour();
    QVERIFY(banc.pasPhoto->isVisible());
    // Going through another day makes the page forget the 8th, so the next call searches again.
    banc.Choisit(3, 7);
    banc.page.AfficheImageJour();
    banc.Choisit(3, 8);
    banc.page.AfficheImageJour();
    QCOMPARE(banc.image->pixmap().size(), QSize(50, 40));
    // Day 8 has to stay without a photo for pasDePhoto, which uses the same folder.
    QFile::remove(chemin);
  }
};

ESSAI_MAIN(TestPageImageJour)
#include "tst_PageImageJour_ui.moc"
