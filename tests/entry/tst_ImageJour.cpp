/*
 * Checks how the photo of a day is looked up from the settings: the folder, the extension and a
 * file name made of the day, month and year. Each case writes a new settings file in one temporary
 * folder, runs the search, then compares the path and the presence flag. The photos are empty
 * files, since the search is judged on names alone.
 */
#include <QtTest>

#include "entry/ImageJour.h"
#include "ini/Reglages.h"
#include "tests/Essais.h"

// The temporary folder lives as long as the test object, so all the slots share the same photos.
class TestImageJour : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dossier;

  // The old settings file is removed first, or an extension written by an earlier row would still
  // be there. An empty extension is not written at all, which lets the row on the default
  // extension find the key missing.
  Reglages ReglagesAvec(const QString& util, const QString& extension) {
    const QString ini = m_dossier.filePath(QStringLiteral("Meteo.ini"));
    QFile::remove(ini);
    const Reglages reglages(ini);
    reglages.Ecrit(Section::PhotoDuJour, Cle::Util, util);
    if (!extension.isEmpty()) reglages.Ecrit(Section::PhotoDuJour, Cle::Extension, extension);
    return reglages;
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    QVERIFY(QDir(m_dossier.path()).mkpath(QStringLiteral("photos")));
    // Three spellings of the extension, each on its own date, so that no two names differ only by
    // case, which some file systems would merge.
    for (const char* nom : {"photos/07032003.jpg", "photos/12032003.JPG", "photos/13032003.Jpg"}) {
      QFile photo(m_dossier.filePath(QString::fromLatin1(nom)));
      QVERIFY(photo.open(QIODevice::WriteOnly));
    }
  }

  void cherche_data() {
    QTest::addColumn<QString>("util");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("presente");
    QTest::newRow("trouvée") << "photos"
                             << "jpg" << QDate(2003, 3, 7) << "07032003.jpg" << true;
    QTest::newRow("extension par défaut") << "photos"
                                          << "" << QDate(2003, 3, 7) << "07032003.jpg" << true;
    QTest::newRow("dossier terminé par /") << "photos/"
                                           << "jpg" << QDate(2003, 3, 7) << "07032003.jpg" << true;
    // A missing photo still gives a path, built from the date and the extension asked for: 8 March
    // 2003 gives 08032003.jpg.
    QTest::newRow("autre jour") << "photos"
                                << "jpg" << QDate(2003, 3, 8) << "08032003.jpg" << false;
    QTest::newRow("mauvaise extension") << "photos"
                                        << "gif" << QDate(2003, 3, 7) << "07032003.gif" << false;
    QTest::newRow("autre année") << "photos"
                                 << "jpg" << QDate(2004, 3, 7) << "07032004.jpg" << false;
    // The case of the file name plays no part.
    QTest::newRow("extension en capitales")
        << "photos"
        << "jpg" << QDate(2003, 3, 12) << "12032003.JPG" << true;
    QTest::newRow("extension mêlée") << "photos"
                                     << "jpg" << QDate(2003, 3, 13) << "13032003.Jpg" << true;
    // When the file exists, the path carries the name as it is on disk: the setting "JPG" finds
    // 07032003.jpg.
    QTest::newRow("réglage en capitales") << "photos"
                                          << "JPG" << QDate(2003, 3, 7) << "07032003.jpg" << true;
    QTest::newRow("capitales, autre extension")
        << "photos"
        << "gif" << QDate(2003, 3, 12) << "12032003.gif" << false;
  }
  void cherche() {
    QFETCH(QString, util);
    QFETCH(QString, extension);
    QFETCH(QDate, date);
    QFETCH(QString, nom);
    QFETCH(bool, presente);
    const QString dossier = m_dossier.filePath(util);
    const ImageJour image = ChercheImageJour(ReglagesAvec(dossier, extension), date);
    // The expected path has a single slash after the folder, also for the row whose setting
    // already ends with one.
    QCOMPARE(image.CheminImageJour, m_dossier.filePath(QStringLiteral("photos/")) + nom);
    QCOMPARE(image.ImageJourPresente, presente);
  }

  void fonctionArretee() {
    // "Non" switches the feature off, whatever files exist.
    const ImageJour image = ChercheImageJour(
        ReglagesAvec(QStringLiteral("Non"), QStringLiteral("jpg")), QDate(2003, 3, 7));
    QVERIFY(!image.ImageJourPresente);
  }

  void sansReglages() {
    // This settings file is never written, so the search runs without any folder setting and must
    // find nothing.
    const Reglages reglages(m_dossier.filePath(QStringLiteral("absent.ini")));
    QVERIFY(!ChercheImageJour(reglages, QDate(2003, 3, 7)).ImageJourPresente);
  }
};

ESSAI_GUILESS_MAIN(TestImageJour)
#include "tst_ImageJour.moc"
