// meteo-cli under a French locale, where the C library writes "0,1": the
// workbook holds the same bytes as under the C locale.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

#include "tests/Essais.h"

// Reads the exported parts as text out of the zip, so the comparison covers the cells and styles
// and not the container around them.
class TestLocaleNumerique : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  // Tries the locale in this process, then puts the former one back. The name is copied into a
  // std::string first, because a later setlocale may overwrite the buffer it points to.
  static bool LocalePresente(const char* nom) {
    const std::string avant = std::setlocale(LC_ALL, nullptr);
    const bool presente = std::setlocale(LC_ALL, nom) != nullptr;
    std::setlocale(LC_ALL, avant.c_str());
    return presente;
  }

  // Exports under `locale` (LC_ALL) and returns the first sheet and the styles.
  QString Exporte(const QStringList& periode, const QString& locale) {
    // The locale is part of the file name, so the two exports of one row never share a workbook.
    const QString sortie = m_dossier.filePath(locale + QStringLiteral(".xlsx"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL wins over LANG and the other LC_ variables. Only the child gets this environment; the
    // test itself keeps its own locale.
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(METEO_BIN_DIR "/meteo-cli"),
            QStringList{QStringLiteral("exporte"), QStringLiteral(SAMPLES_DIR "/Rennes-2026.met")} + periode +
                QStringList{QStringLiteral("--sortie"), sortie});
    // A timeout or a non-zero exit code gives an empty string, which the caller must tell from a
    // real export.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QString parties;
    for (const char* partie : {"xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
      QProcess unzip;
      unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), sortie, QLatin1String(partie)});
      if (!unzip.waitForFinished(10000)) return {};
      parties += QString::fromUtf8(unzip.readAllStandardOutput());
    }
    return parties;
  }

 private slots:
  void memesOctets_data() {
    QTest::addColumn<QStringList>("periode");
    QTest::newRow("mars") << QStringList{"--mois", "3"};
    QTest::newRow("année") << QStringList{"--annee"};
  }

  void memesOctets() {
    QFETCH(QStringList, periode);
    // Without that locale installed, a program asking for it stays in the C locale, and the
    // comparison would pass without testing anything.
    if (!LocalePresente("fr_FR.UTF-8"))
      QSKIP("la locale fr_FR.UTF-8 n'est pas installée (scripts/installe.sh la génère)");
    const QString c = Exporte(periode, QStringLiteral("C.UTF-8"));
    const QString fr = Exporte(periode, QStringLiteral("fr_FR.UTF-8"));
    // Checked before the comparison, since two failed exports are both empty and would compare
    // equal.
    QVERIFY(!c.isEmpty());
    // Readings such as 0.1 and margins such as 0.7 are there, with a point.
    QVERIFY(c.contains(QRegularExpression(QStringLiteral("<v>-?\\d+\\.\\d+</v>"))));
    QVERIFY(c.contains(QRegularExpression(QStringLiteral("left=\"0\\.\\d+\""))));
    QCOMPARE(fr, c);
  }
};

ESSAI_GUILESS_MAIN(TestLocaleNumerique)
#include "tst_localenumerique.moc"
