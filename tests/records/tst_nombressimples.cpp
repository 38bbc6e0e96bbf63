// Plain decimals are read without the locale: every text must give exactly
// the number the locale's reading gives, or none when it gives none.
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

#include "records/Conversions.h"
#include "tests/Essais.h"

namespace {

// The reading by the locale alone, as numbers were always read.
std::optional<float> NombreParLaLocale(const QString& texte) {
  QString nu = texte.trimmed();
  // Commas and points are counted together, so "1.2.3" and "1,2.3" both give none, while a single
  // mark of either kind is taken as the decimal one.
  if (nu.count(QLatin1Char(',')) + nu.count(QLatin1Char('.')) > 1) return std::nullopt;
  nu.replace(QLatin1Char(','), QLatin1Char('.'));
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double d = c.toDouble(nu, &ok);
  // Texts such as "inf" and "nan" can parse as numbers, so finiteness is tested apart from ok. The
  // range test has to come before the narrowing: "3.4e39" is a finite double but lies above the
  // largest float, about 3.4e38, and gives none.
  if (!ok || nu.isEmpty() || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return std::nullopt;
  // The text is rounded to a double first and to a float second. Rounding straight to a float
  // could differ in the last bit, which the comparison below would notice.
  return float(d);
}

// A failed check returns from this helper alone, so a caller that loops has to ask whether the
// test has failed.
void CompareAuxNombresDeLaLocale(const QString& texte) {
  const std::optional<float> lu = EssaieNombre(texte), attendu = NombreParLaLocale(texte);
  QVERIFY2(lu.has_value() == attendu.has_value(), qPrintable(texte));
  if (!lu) return;
  // Bit for bit: -0 stays -0.
  QVERIFY2(std::memcmp(&*lu, &*attendu, sizeof(float)) == 0, qPrintable(texte));
}

}  // namespace

class TestNombresSimples : public QObject {
  Q_OBJECT

 private slots:
  void commeLaLocale_data() {
    QTest::addColumn<QString>("texte");
    for (const char* texte : {"0",
                              "-0",
                              "7",
                              "12.5",
                              "12,5",
                              "-6.6",
                              "0.1",
                              "0,05",
                              "999999999999999",
                              "9999999999999999",
                              "0.000000000000001",
                              "123456789.123456",
                              "1.",
                              ".5",
                              "-.5",
                              "+1.5",
                              "007",
                              "-007.5",
                              "0.0",
                              "00",
                              "1e3",
                              "1E-2",
                              " 12.5 ",
                              "12.5\t",
                              "1.2.3",
                              "1,2.3",
                              "-",
                              "",
                              "mq",
                              "inf",
                              "-inf",
                              "nan",
                              "1 000",
                              "3.4e39",
                              "--1",
                              "1-",
                              "٣",
                              "0x10"})
      QTest::newRow(texte) << QString::fromUtf8(texte);
  }
  void commeLaLocale() {
    QFETCH(QString, texte);
    CompareAuxNombresDeLaLocale(texte);
  }

  void decimalesAuHasard() {
    // The fixed seed gives the same 20000 texts on each run, so a failure can be repeated.
    QRandomGenerator hasard(36);
    for (int essai = 0; essai < 20000; ++essai) {
      QString texte;
      if (hasard.bounded(3) == 0) texte += u'-';
      // The upper bounds are excluded: 1 to 8 digits before the mark and 0 to 8 after it.
      const int avant = hasard.bounded(1, 9), apres = hasard.bounded(0, 9);
      // A whole part of several digits starts with 1 to 9; leading zeros such as "007" are left to
      // the fixed table above.
      for (int i = 0; i < avant; ++i)
        texte += QChar(u'0' + hasard.bounded(i == 0 && avant > 1 ? 1 : 0, 10));
      if (apres > 0) texte += hasard.bounded(2) ? u'.' : u',';
      for (int i = 0; i < apres; ++i) texte += QChar(u'0' + hasard.bounded(10));
      CompareAuxNombresDeLaLocale(texte);
      if (QTest::currentTestFailed()) return;
    }
  }
};

ESSAI_GUILESS_MAIN(TestNombresSimples)
#include "tst_nombressimples.moc"
