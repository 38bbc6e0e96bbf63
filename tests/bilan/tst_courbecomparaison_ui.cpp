#include <QDate>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QtTest>

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include "bilan/fenetres/FenetreComparaison.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"

// The years' chart speaks French: month abbreviations, the system's decimal
// separator, round steps on the value axis.
class TestCourbeComparaison : public QObject {
  Q_OBJECT

  static ComparaisonAnnees DeuxAnnees() {
    std::vector<BilanAnnee> annees;
    for (int annee : {2003, 2004}) {
      TReleve r;
      r.Lieu = QStringLiteral("Rennes");
      r.Annee = annee;
      EffaceReleve(r);
      for (int m = 1; m <= 12; ++m) {
        // Between -4 and 18 degrees, as in the comparison that showed odd steps.
        // Every day of the month, so that no mean is left out for missing days.
        for (int j = 1; j <= QDate(annee, m, 1).daysInMonth(); ++j) {
          r.Jour(m, j).TprMat = QString::number(-4.0 + 22.0 * (m - 1) / 11.0 + (annee - 2003) * 0.3, 'f', 1);
          r.Jour(m, j).TprApm = QStringLiteral("20");
        }
      }
      annees.push_back(CalculeBilan(r));
    }
    return CompareAnnees(std::move(annees));
  }

 private slots:
  void axes_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("separateur");
    QTest::newRow("français") << "fr_FR" << QChar(u',');
    QTest::newRow("C") << "C" << QChar(u'.');
  }
  void axes() {
    QFETCH(QString, locale);
    QFETCH(QChar, separateur);
    QLocale::setDefault(QLocale(locale));
    std::unique_ptr<QChart> courbe(CourbeComparaison(DeuxAnnees(), GrandeurCourbe::TnMoy));
    auto* mois = qobject_cast<QBarCategoryAxis*>(courbe->axes(Qt::Horizontal).first());
    QVERIFY(mois);
    QCOMPARE(mois->categories().first(), QStringLiteral("janv."));
    QCOMPARE(mois->categories().at(3), QStringLiteral("avr."));
    QCOMPARE(mois->categories().last(), QStringLiteral("déc."));
    auto* valeurs = qobject_cast<QValueAxis*>(courbe->axes(Qt::Vertical).first());
    QVERIFY(valeurs);
    const double pas = (valeurs->max() - valeurs->min()) / (valeurs->tickCount() - 1);
    const double puissance = std::pow(10.0, std::floor(std::log10(pas)));
    const double facteur = pas / puissance;
    QVERIFY2(qFuzzyCompare(facteur, 1.0) || qFuzzyCompare(facteur, 2.0) || qFuzzyCompare(facteur, 2.5) ||
                 qFuzzyCompare(facteur, 5.0),
             qPrintable(QString::number(pas)));
    QVERIFY(valeurs->min() <= -4 && valeurs->max() >= 18);
    QVERIFY(courbe->localizeNumbers());
    QCOMPARE(courbe->locale().decimalPoint(), QString(separateur));

    // The labels as drawn.
    QChartView vue(courbe.get());
    vue.resize(700, 450);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QStringList textes;
    for (QGraphicsItem* item : vue.scene()->items())
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) textes << t->toPlainText();
    vue.setChart(new QChart);  // the chart stays ours
    QVERIFY2(textes.contains(QStringLiteral("févr.")), qPrintable(textes.join(u'|')));
    for (const QString& t : textes)
      QVERIFY2(!t.contains(separateur == u',' ? u'.' : u',') || t.endsWith(u'.'), qPrintable(t));
    QLocale::setDefault(QLocale::c());
  }

  // Months without a value are a gap in their year's line, not a straight line
  // across it; the legend still names each year once.
  void moisSansValeur() {
    ComparaisonAnnees c = DeuxAnnees();
    c.Annees[0].Mois[3].TnMoy.reset();
    c.Annees[0].Mois[4].TnMoy.reset();
    c.Annees[0].Mois[11].TnMoy.reset();
    QChartView vue(CourbeComparaison(c, GrandeurCourbe::TnMoy));
    QChart* courbe = vue.chart();
    vue.resize(700, 450);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QList<QList<QPointF>> annee2003;
    QStringList legende;
    for (QAbstractSeries* serie : courbe->series()) {
      if (serie->name() == QStringLiteral("2003"))
        annee2003 << static_cast<QLineSeries*>(serie)->points();
      for (QLegendMarker* marque : courbe->legend()->markers(serie))
        if (marque->isVisible()) legende << marque->label();
    }
    QCOMPARE(annee2003.size(), 2);
    QCOMPARE(annee2003[0].size(), 3);  // January to March
    QCOMPARE(annee2003[0].last().x(), 2.0);
    QCOMPARE(annee2003[1].first().x(), 5.0);  // from June
    QCOMPARE(annee2003[1].last().x(), 10.0);  // to November
    QCOMPARE(legende, (QStringList{"2003", "2004", "Normale"}));
  }
};

ESSAI_MAIN(TestCourbeComparaison)
#include "tst_courbecomparaison_ui.moc"
