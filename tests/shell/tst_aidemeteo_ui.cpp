/*
 * Runs the built Meteo program as a child process and judges it from outside, by its exit status,
 * exit code, output and the file it leaves. One data-driven test asks for the help or version
 * text; the other has a copied sample record opened and a picture written, or refused. Each row
 * starts its own process with its own environment, so nothing carries over between rows.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/Essais.h"

// Meteo --help and --version answer on stdout without a display: a platform that
// cannot open (xcb without DISPLAY) would end the program if a window were built.
class TestAideMeteo : public QObject {
  Q_OBJECT

 private slots:
  void sansEcran_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("debut");
    QTest::newRow("--help") << "--help" << "Usage : nimbolet-meteo [RELEVÉ.met]\n";
    QTest::newRow("-h") << "-h" << "Usage : nimbolet-meteo [RELEVÉ.met]\n";
    // The expected text is only a prefix, so what follows it, here after the name, can change
    // without touching this row.
    QTest::newRow("--version") << "--version" << "Le Nimbolet météo ";
  }
  void sansEcran() {
    QFETCH(QString, option);
    QFETCH(QString, debut);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(METEO_BIN_DIR "/Meteo"), {option});
    QVERIFY(p.waitForFinished(30000));
    // Checked before the code, because exitCode() means nothing after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(sortie.startsWith(debut), qPrintable(sortie));
    // Any warning on stderr fails the row, even when the text and the code are right.
    QCOMPARE(p.readAllStandardError(), QByteArray());
  }

  // METEO_CAPTURE: a picture of the screen a few seconds after start, written
  // through the file layer; a place that cannot be written is named, status 1.
  void capture_data() {
    QTest::addColumn<bool>("possible");
    QTest::newRow("écrite") << true;
    QTest::newRow("impossible") << false;
  }
  void capture() {
    QFETCH(bool, possible);
    QTemporaryDir dossier;
    const QString releve = dossier.filePath(QStringLiteral("Rennes-2026.met"));
    QVERIFY(QFile::copy(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), releve));
    // Nobody can create a folder under /proc, root included, so this path fails whoever runs the
    // test.
    const QString image = possible ? dossier.filePath(QStringLiteral("capture.png"))
                                   : QStringLiteral("/proc/interdit/capture.png");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier.path());
    env.insert(QStringLiteral("METEO_SANS_PAUSES"), QStringLiteral("1"));
    env.insert(QStringLiteral("METEO_CAPTURE"), image);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(METEO_BIN_DIR "/Meteo"), {releve});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString erreur = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), possible ? 0 : 1);
    if (possible) {
      QFile f(image);
      QVERIFY(f.open(QIODevice::ReadOnly));
      // These eight bytes open every PNG file, so a file that is merely present or empty does not
      // pass.
      QVERIFY(f.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
    } else {
      QVERIFY2(erreur.contains(image + QStringLiteral(" : ")), qPrintable(erreur));
    }
  }
};

ESSAI_GUILESS_MAIN(TestAideMeteo)
#include "tst_aidemeteo_ui.moc"
