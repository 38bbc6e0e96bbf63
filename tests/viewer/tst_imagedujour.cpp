/*
 * Drives the viewer window against a local server that stands in for both picture services. Each
 * test writes the address to open in the settings, opens the window, waits for its page, then
 * clicks the buttons and compares the address, the date label or the width of the picture. Pages
 * load asynchronously, so results are awaited through the PagePrete signal or the
 * NbTelechargements counter, which is 1 after the first page and grows with each further one.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEngineView>

#include "ini/HotesSatellite.h"
#include "tests/viewer/BancNetbox.h"

// The day's pictures: the page said when the service has none, the
// neighbouring days, the picture fitted to the window, reload.
class TestImageDuJour : public QObject, public BancNetbox {
  Q_OBJECT

  QString BaseNOAA() const { return m_serveur.Adresse(Satellite::CheminNOAA); }
  QString BaseMeteosat() const { return m_serveur.Adresse(Satellite::CheminMeteosat); }

  // Opens the window on an address and returns once its first page is ready, so the counter starts
  // from a known value in the tests that use it. The address must be written before Ouvre().
  std::unique_ptr<TNetbox> OuvreSur(const QString& adresse) {
    Ecrit(Cle::Request, adresse);
    auto fenetre = Ouvre();
    QSignalSpy prete(fenetre.get(), &TNetbox::PagePrete);
    // On failure the macro does a bare return, which this function cannot do since it returns a
    // value; the lambda gives it a void function to leave. The window is then returned all the
    // same, with the failure recorded.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(prete.count(), 1, kAttente); }();
    return fenetre;
  }
  // The result of a script in the page shown.
  static QVariant Evalue(TNetbox& fenetre, const QString& script) {
    QVariant resultat;
    bool fini = false;
    // The answer comes through the event loop. The flag tells an answer not yet received from a
    // script whose result is empty.
    fenetre.WebBrowser1->page()->runJavaScript(script, [&](const QVariant& v) {
      resultat = v;
      fini = true;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(fini, kAttente); }();
    return resultat;
  }
  static int LargeurImage(TNetbox& fenetre) {
    return Evalue(fenetre, "document.images[0].getBoundingClientRect().width").toInt();
  }

 private slots:
  void initTestCase() {
    Demarre();
    const auto image = m_serveur.Contenu("/image.png");
    // The two days on each side of a year's end share one picture, so a width measured on one can
    // be expected on the other.
    m_serveur.Ajoute(Satellite::CheminMeteosat + "/25123112.jpg", image);
    m_serveur.Ajoute(Satellite::CheminMeteosat + "/26010112.jpg", image);
  }
  void init() {
    Nouveau();
    Ecrit(Cle::HoteNOAA, m_serveur.Adresse(QString()));
    Ecrit(Cle::HoteMeteosat, m_serveur.Adresse(QString()));
  }

  // No picture on the server for that day: a French page with the date and the
  // address, which stays the one shown.
  void imageAbsente_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("raison");
    QTest::newRow("jour passé") << QDate(2003, 12, 31) << "n'a pas publié";
    // Two days ahead, not one: if midnight passes during the run, the date is still to come.
    QTest::newRow("date à venir") << QDate::currentDate().addDays(2) << "pas encore";
  }
  void imageAbsente() {
    QFETCH(QDate, date);
    QFETCH(QString, raison);
    const QString adresse = Satellite::AdresseNOAA(BaseNOAA(), date);
    auto fenetre = OuvreSur(adresse);
    AttendTitre(*fenetre, "Image absente");
    const QString texte = Evalue(*fenetre, "document.body.innerText").toString();
    QVERIFY2(texte.contains("Pas d'image NOAA France pour le " +
                            QLocale(QLocale::French).toString(date, "dddd d MMMM yyyy")),
             qPrintable(texte));
    QVERIFY2(texte.contains(raison), qPrintable(texte));
    QVERIFY(texte.contains(adresse));
    // The address shown remains the one asked for, although the page displayed is the viewer's
    // own.
    AttendAdresse(*fenetre, "http://" + adresse);
    // A day without a picture must not block the way to the next one.
    QVERIFY(fenetre->JourSuivant->isEnabled());
  }

  // The next and previous day across a year's end, built as Meteo builds them;
  // the date is shown.
  void joursVoisins() {
    auto fenetre = OuvreSur(BaseMeteosat() + "/25123112.jpg");
    QCOMPARE(fenetre->lblJour->text(), "mer. 31 déc. 2025");
    QTest::mouseClick(fenetre->JourSuivant, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 2, kAttente);
    QCOMPARE(fenetre->WebBrowser1->url().path(), Satellite::CheminMeteosat + "/26010112.jpg");
    QCOMPARE(fenetre->lblJour->text(), "jeu. 1 janv. 2026");
    QTest::mouseClick(fenetre->JourPrecedent, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 3, kAttente);
    QCOMPARE(fenetre->WebBrowser1->url().path(), Satellite::CheminMeteosat + "/25123112.jpg");
  }

  // Every date has room between its two buttons in the smallest window.
  void dateALaPlace() {
    Ecrit(Cle::Request, m_serveur.Adresse(Satellite::CheminMeteosat + "/25123112.jpg"));
    auto fenetre = Ouvre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!fenetre->lblJour->text().isEmpty(), kAttente);
    const QLabel* date = fenetre->lblJour;
    // When METEO_CAPTURE names a folder, a picture of the window is saved there to be looked at.
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      fenetre->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/visualiseur-date.png");
    QVERIFY(date->geometry().right() < fenetre->JourSuivant->geometry().left());
    QVERIFY(date->geometry().left() > fenetre->JourPrecedent->geometry().right());
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 24; jour <= 30; ++jour) {
        // Seven days in a row cover each weekday name beside a two-digit number. February 2026 has
        // 28 days, so there 29 and 30 fall back on 28.
        const QDate jourDuMois(2026, mois, std::min(jour, QDate(2026, mois, 1).daysInMonth()));
        QVERIFY2(date->fontMetrics().horizontalAdvance(DateCourte(jourDuMois)) <=
                     date->contentsRect().width(),
                 qPrintable(DateCourte(jourDuMois)));
      }
  }

  void autrePageSansJour() {
    auto fenetre = OuvreSur(m_serveur.Adresse("/page1"));
    QVERIFY(!fenetre->JourPrecedent->isEnabled());
    QVERIFY(!fenetre->JourSuivant->isEnabled());
    QVERIFY(fenetre->lblJour->text().isEmpty());
    QVERIFY(!fenetre->Ajuster->isEnabled());
  }

  // A picture fitted to the window and back to its size, also on the next picture.
  void ajuster() {
    auto fenetre = OuvreSur(BaseMeteosat() + "/25123112.jpg");
    QVERIFY(fenetre->Ajuster->isEnabled());
    // The natural width of the served picture, the reference for the return to normal size at the
    // end.
    QCOMPARE(LargeurImage(*fenetre), 64);
    QTest::mouseClick(fenetre->Ajuster, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(LargeurImage(*fenetre) > 300, kAttente);
    // Created after the first page is ready, so it counts the next day's load alone.
    QSignalSpy prete(fenetre.get(), &TNetbox::PagePrete);
    QTest::mouseClick(fenetre->JourSuivant, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(prete.count(), 1, kAttente);
    // The fit carries over to the next picture without another click.
    QTRY_VERIFY_WITH_TIMEOUT(LargeurImage(*fenetre) > 300, kAttente);
    QTest::mouseClick(fenetre->Ajuster, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(LargeurImage(*fenetre), 64, kAttente);
  }

  void actualiser() {
    auto fenetre = OuvreSur(m_serveur.Adresse("/page3"));
    // Counted from what the server has already logged: reloading must ask it exactly once more,
    // not show a kept copy.
    const int avant = m_serveur.Requetes().count("/page3");
    QTest::keySequence(fenetre.get(), QKeySequence::Refresh);
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 2, kAttente);
    QCOMPARE(m_serveur.Requetes().count("/page3"), avant + 1);
  }
};

MAIN_NETBOX(TestImageDuJour)
#include "tst_imagedujour.moc"
