#include <QChart>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>

#include "shell/EtatApplication.h"
#include "views/PageCourbe.h"

class TestPageCourbe : public QObject {
  Q_OBJECT

  EtatApplication* m_etat = nullptr;
  PageCourbe* m_page = nullptr;

  QPushButton* Bouton(const char* nom) {
    return m_page->findChild<QPushButton*>(QLatin1String(nom));
  }
  double DebutAxe() {
    return qobject_cast<QValueAxis*>(m_page->Chart1->axes(Qt::Horizontal).first())->min() + 0.5;
  }
  // Shows the page and lets its first drawing run to its end.
  void PremierAffichage() {
    m_page->resize(795, 480);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->grab();
    QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void init() {
    m_etat = new EtatApplication;
    m_etat->Releve.Annee = 2026;
    m_etat->Releve.Lieu = QStringLiteral("Rennes");
    m_etat->RebatJoursParMois();
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 1; jour <= m_etat->JoursParMois[mois]; ++jour) {
        m_etat->Releve.Jour(mois, jour).TprMat = QString::number(mois);
        m_etat->Releve.Jour(mois, jour).TprApm = QString::number(mois + 10);
      }
    m_page = new PageCourbe(*m_etat);
  }
  void cleanup() {
    delete m_page;
    delete m_etat;
  }

  void seriesATrous() {
    m_etat->Releve.Jour(1, 2).TprMat = QStringLiteral("-");
    m_etat->Releve.Jour(1, 3).TprMat = QStringLiteral("-100");
    m_etat->Releve.Jour(1, 4).TprApm = QStringLiteral("doux");
    m_page->TraceCourbe();
    QCOMPARE(m_page->Series1->count(), 363);
    QCOMPARE(m_page->Series2->count(), 364);
    QCOMPARE(m_page->Series1->at(1), QPointF(1, 1));   // 4 January at position 1
    QCOMPARE(m_page->Series2->at(3), QPointF(3, 11));  // 5 January at position 3
    QCOMPARE(m_page->Series1->name(), QStringLiteral("Matin"));
    QCOMPARE(m_page->Series2->name(), QStringLiteral("Après-Midi"));
    QCOMPARE(m_page->Series1->pen().color(), QColor(Qt::blue));
    QCOMPARE(m_page->Series2->pen().width(), 2);
    m_page->VideSeries();
    m_page->TraceCourbe();
    QCOMPARE(m_page->Series1->count(), 363);
  }

  void titre() {
    QVERIFY(m_page->Chart1->title().isEmpty());
    m_page->DefinitTitre(QStringLiteral("Variation des températures à Rennes en 2026"));
    m_page->DefinitTitre(QStringLiteral("Variation des températures à Brest en 2025"));
    QCOMPARE(m_page->Chart1->title(), QStringLiteral("Variation des températures à Brest en 2025"));
  }

  void premierAffichageEnMai() {
    m_etat->MoisCourant = 5;
    m_page->TraceCourbe();
    PremierAffichage();
    QCOMPARE(m_page->Navigation().IndexMoisCourbe, 4);
    QCOMPARE(DebutAxe(), 120.0);
    QVERIFY(Bouton("PremJour")->isEnabled());
    QVERIFY(Bouton("MoisPrec")->isEnabled());
    // The series are rebuilt on each visit; the window stays.
    m_page->VideSeries();
    m_page->TraceCourbe();
    m_page->grab();
    QCoreApplication::processEvents();
    QCOMPARE(DebutAxe(), 120.0);
  }

  void premierAffichageEnJanvier() {
    m_page->TraceCourbe();
    PremierAffichage();
    QCOMPARE(DebutAxe(), 0.0);
    QVERIFY(!Bouton("PremJour")->isEnabled());
    QVERIFY(!Bouton("MoisPrec")->isEnabled());
    QVERIFY(Bouton("MoisSuivant")->isEnabled());
    QVERIFY(Bouton("DernJour")->isEnabled());
  }

  void trenteJoursEnArriereDepuisUn() {
    m_page->TraceCourbe();
    PremierAffichage();
    Bouton("MoisSuivant")->click();
    QCOMPARE(m_page->Navigation().IndexMoisCourbe, 1);
    QCOMPARE(DebutAxe(), 30.0);
    QVERIFY(Bouton("MoisPrec")->isEnabled());
    Bouton("MoisPrec")->click();
    QCOMPARE(m_page->Navigation().IndexMoisCourbe, 0);
    QCOMPARE(DebutAxe(), 0.0);
    QVERIFY(!Bouton("MoisPrec")->isEnabled());
    QVERIFY(!Bouton("PremJour")->isEnabled());
  }

  void decembrePuisJanvier() {
    m_page->TraceCourbe();
    PremierAffichage();
    Bouton("JourSuivant")->click();
    Bouton("DernJour")->click();
    QCOMPARE(DebutAxe(), 331.0);
    QVERIFY(!Bouton("DernJour")->isEnabled());
    QVERIFY(!Bouton("MoisSuivant")->isEnabled());
    Bouton("PremJour")->click();
    QCOMPARE(DebutAxe(), 1.0);  // day steps are not undone
    QVERIFY(Bouton("JourPrec")->isEnabled());
  }

  // The printed page holds the chart within its margins and nothing outside.
  void impression() {
    m_page->DefinitTitre(QStringLiteral("Variation des températures à Rennes en 2026"));
    m_page->TraceCourbe();
    PremierAffichage();
    QImage page(1100, 850, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      QPainter peintre(&page);
      m_page->DessineCourbe(peintre, ZoneImpression(page.rect()));
    }
    const QRect zone = ZoneImpression(page.rect()).toAlignedRect();
    int dedans = 0, dehors = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixel(x, y) != qRgb(255, 255, 255)) ++(zone.contains(x, y) ? dedans : dehors);
    QCOMPARE(dehors, 0);
    QVERIFY(dedans > zone.width() * zone.height() / 4);

    QTemporaryDir dossier;
    const auto Pdf = [&](const QString& nom, bool courbe) {
      QPrinter imprimante(QPrinter::HighResolution);
      imprimante.setOutputFormat(QPrinter::PdfFormat);
      imprimante.setOutputFileName(dossier.filePath(nom));
      if (courbe) {
        m_page->ImprimePage(&imprimante);
      } else {
        QPainter vide(&imprimante);
      }
      return QFileInfo(dossier.filePath(nom)).size();
    };
    const qint64 vide = Pdf(QStringLiteral("vide.pdf"), false);
    const qint64 courbe = Pdf(QStringLiteral("courbe.pdf"), true);
    QVERIFY2(courbe > vide + 5000, qPrintable(QStringLiteral("%1 / %2").arg(courbe).arg(vide)));
  }
};

QTEST_MAIN(TestPageCourbe)
#include "tst_pagecourbe_ui.moc"
