#include <QProcess>
#include <QTest>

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
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(sortie.startsWith(debut), qPrintable(sortie));
    QCOMPARE(p.readAllStandardError(), QByteArray());
  }
};

QTEST_GUILESS_MAIN(TestAideMeteo)
#include "tst_aidemeteo_ui.moc"
