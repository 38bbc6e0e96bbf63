/*
 * Exercises the viewer's main window from the outside: opening the address in the settings, the
 * service and favourite buttons, going back, zoom, layout and saving. Tests write settings keys,
 * open the window and wait on NbTelechargements, which counts finished loads, before they look at
 * the page. Some keys are rewritten while the window is open, to show when it reads them again.
 * The server's log of requests proves what was asked for, remote hosts included.
 */
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

#include "tests/viewer/BancNetbox.h"

class TestNetbox : public QObject, public BancNetbox {
  Q_OBJECT

 private slots:
  void initTestCase() { Demarre(); }
  // QtTest calls this before each test function and again for each data row. sansMeteoIni depends
  // on it, as it must start with no settings file.
  void init() { Nouveau(); }

  void ouvreLaRequete() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    // Kept to show at the end that opening and loading a page leaves the settings file unchanged,
    // byte for byte.
    const QByteArray avant = Contenu(Ini());
    auto fenetre = Ouvre();
    QCOMPARE(fenetre->windowTitle(), "Le Nimbolet météo - Visualiseur d'images satellites ");
    QCOMPARE(fenetre->AdresseDemandee, m_serveur.Adresse("/page1"));
    AttendTitre(*fenetre, "Première page");
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page1"));
    QVERIFY(!fenetre->Precedent->isEnabled());
    // The bar returns to zero after loading instead of staying full.
    QCOMPARE(fenetre->ProgressBar->value(), 0);
    QCOMPARE(Contenu(Ini()), avant);
  }

  // Each button reads its key when it is clicked, so an address written while the
  // viewer is open is the one it opens.
  void boutons_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("libelle");
    // The number is the button's place in the array that boutons() builds, so the two orders must
    // stay the same.
    QTest::newRow("NOAA") << 0 << Cle::NOAA << "Image sat NOAA";
    QTest::newRow("Meteosat") << 1 << Cle::Meteosat << "Image sat Meteosat";
    QTest::newRow("favori 3") << 2 << Cle::Lien3 << "Radar";
    // No caption is written for this favourite, so its button is expected to be blank.
    QTest::newRow("favori 4") << 3 << Cle::Lien4 << QString();
  }
  void boutons() {
    QFETCH(int, bouton);
    QFETCH(QString, cle);
    QFETCH(QString, libelle);
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    Ecrit(Cle::Intitule3, "Radar");
    auto fenetre = Ouvre();
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    // Written once the window is open and its first page loaded: only a button that reads its key
    // at the click can find it.
    Ecrit(cle, m_serveur.Adresse("/page2"));
    QToolButton* boutons[] = {fenetre->SBFav1, fenetre->SBFav2, fenetre->SBFav3, fenetre->SBFav4};
    QCOMPARE(boutons[bouton]->text(), libelle);
    QCOMPARE(boutons[bouton]->size(), QSize(170, 22));
    QTest::mouseClick(boutons[bouton], Qt::LeftButton);
    // Checked straight after the click, with no wait: the label shows the address asked for before
    // the page arrives, then the final one with its scheme.
    QCOMPARE(fenetre->lblurl->text(), m_serveur.Adresse("/page2"));
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 2, kAttente);
    QCOMPARE(fenetre->WebBrowser1->title(), "Deuxième page");
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page2"));
  }

  void pagePrecedente() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    Ecrit(Cle::Lien3, m_serveur.Adresse("/page3"));
    auto fenetre = Ouvre();
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    QVERIFY(!fenetre->Precedent->isEnabled());
    QTest::mouseClick(fenetre->SBFav3, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 2, kAttente);
    QCOMPARE(fenetre->WebBrowser1->title(), "Troisième page");
    QVERIFY(fenetre->Precedent->isEnabled());
    QTest::mouseClick(fenetre->Precedent, Qt::LeftButton);
    // Going back is a load like the others and raises the counter to 3.
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 3, kAttente);
    QCOMPARE(fenetre->WebBrowser1->title(), "Première page");
    QCOMPARE(fenetre->lblurl->text(), "http://" + m_serveur.Adresse("/page1"));
    // The button stays enabled on the first page, since a page was opened after it; this is how
    // the message below can be reached.
    QVERIFY(fenetre->Precedent->isEnabled());
    // Nothing before the first page: said in French, the window stays as it is.
    // (Alt+Left is the button's key.)
    fenetre->activateWindow();
    // A shortcut acts only in the active window, so the key must wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    QTest::keySequence(fenetre.get(), QKeySequence::Back);
    // Waited for, because the shortcut's click takes effect a moment after the key.
    QTRY_COMPARE(m_messages, QStringList{"Il n'y a pas de page précédente."});
    QCOMPARE(fenetre->WebBrowser1->title(), "Première page");
  }

  // No settings file: the NOAA service's host, seen asked without the network;
  // empty captions for the favourites; and no file is created.
  void sansMeteoIni() {
    // Nothing is written before opening, so the viewer falls back on its built-in addresses.
    auto fenetre = Ouvre();
    QCOMPARE(fenetre->AdresseDemandee, "www.meteo-spatiale.fr");
    // A remote host appears in the server's log under its whole address, while local pages are
    // logged by path alone.
    QTRY_VERIFY_WITH_TIMEOUT(m_serveur.Requetes().contains("http://www.meteo-spatiale.fr/"),
                             kAttente);
    AttendTitre(*fenetre, "Service distant");
    QVERIFY(fenetre->SBFav3->text().isEmpty());
    QVERIFY(fenetre->SBFav4->text().isEmpty());
    QTest::mouseClick(fenetre->SBFav2, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_serveur.Requetes().contains("http://www.meteocat.com/previsio/resum/imatge"), kAttente);
    // Reading defaults must not create the file, even after a button has been used.
    QVERIFY(!QFile::exists(Ini()));
  }

  // The captions of the favourites are read again each time the window becomes active.
  void intitulesALActivation() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    Ecrit(Cle::Intitule3, "Radar");
    Ecrit(Cle::Intitule4, "Pluie & neige à 3 jours");
    auto fenetre = Ouvre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QCOMPARE(fenetre->SBFav3->text(), "Radar");
    // The "&" is shown, not taken as the mark of a shortcut letter.
    QVERIFY(QKeySequence::mnemonic(fenetre->SBFav4->text()).isEmpty());
    // The button's text holds a doubled "&", which Qt draws as a single one; undoing this gives
    // back the caption as written.
    QCOMPARE(fenetre->SBFav4->text().replace("&&", "&"), "Pluie & neige à 3 jours");
    Ecrit(Cle::Intitule3, "Neige");
    // Another window has to take the focus first: activating a window that is already active would
    // send no event, and the caption would not be read again.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&autre));
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    QCOMPARE(fenetre->SBFav3->text(), "Neige");
  }

  // A long favourite title keeps its button's size: it ends with "…", and the
  // tooltip holds it whole.
  void intituleLong() {
    QString titre;
    while (titre.size() < 220) titre += "Radar des précipitations & orages ";
    // The phrase has 34 characters, so the loop stops at 238 after seven turns; the cut gives
    // exactly 220.
    titre = titre.left(220);
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    Ecrit(Cle::Intitule3, titre);
    auto fenetre = Ouvre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    const QString texte = fenetre->SBFav3->text().replace("&&", "&");
    QVERIFY2(texte.endsWith(QChar(0x2026)), qPrintable(texte));
    // Without its last character, the "…", the text must be the exact beginning of the title, not
    // a reworded one.
    QVERIFY(titre.startsWith(texte.chopped(1)));
    QVERIFY(texte.startsWith("Radar des"));
    // 170 is the button's width, which the shortened text must stay under.
    QVERIFY(fenetre->SBFav3->fontMetrics().horizontalAdvance(texte) < 170);
    QCOMPARE(fenetre->SBFav3->size(), QSize(170, 22));
    QCOMPARE(fenetre->SBFav3->toolTip(), titre);
    QVERIFY(QKeySequence::mnemonic(fenetre->SBFav3->text()).isEmpty());
  }

  // Ctrl++ and Ctrl+− change the zoom of the page by steps, with their buttons
  // on each side of "Ajuster".
  void zoomParPas() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    auto fenetre = Ouvre();
    AttendTitre(*fenetre, "Première page");
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    // A button's shortcut clicks it as the eye can follow: its effect comes a moment later.
    QTest::keyClick(fenetre.get(), Qt::Key_Plus, Qt::ControlModifier);
    // The steps are a tenth: 1.0 to 1.1, back to 1.0, down to 0.9, then up to 1.0 with the button.
    QTRY_COMPARE(fenetre->WebBrowser1->zoomFactor(), 1.1);
    QTest::keyClick(fenetre.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTRY_COMPARE(fenetre->WebBrowser1->zoomFactor(), 1.0);
    QTest::keyClick(fenetre.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTRY_COMPARE(fenetre->WebBrowser1->zoomFactor(), 0.9);
    QTest::mouseClick(fenetre->ZoomPlus, Qt::LeftButton);
    // A mouse click acts at once, unlike the shortcuts above, so no wait is needed.
    QCOMPARE(fenetre->WebBrowser1->zoomFactor(), 1.0);
    QVERIFY(fenetre->ZoomMoins->geometry().right() < fenetre->Ajuster->geometry().left());
    QVERIFY(fenetre->ZoomPlus->geometry().left() > fenetre->Ajuster->geometry().right());
  }

  // The window fits the smallest screen the program accepts; its caption is
  // exactly the viewer's.
  void tientDans800x600() {
    Ecrit(Cle::Request, m_serveur.Adresse("/page1"));
    auto fenetre = Ouvre();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    // The smallest size the layout accepts is checked apart from the actual size: a wider minimum
    // would keep the window from fitting the screen. The width is printed on failure.
    QVERIFY2(fenetre->minimumSizeHint().width() <= 800,
             qPrintable(QString::number(fenetre->minimumSizeHint().width())));
    QVERIFY(fenetre->minimumSizeHint().height() <= 600);
    QCOMPARE(fenetre->size(), QSize(800, 600));
    const QRect dedans = fenetre->rect();
    for (QWidget* controle : std::initializer_list<QWidget*>{
             fenetre->SBFav4, fenetre->Sauve, fenetre->Retour, fenetre->Precedent,
             fenetre->ProgressBar, fenetre->JourPrecedent, fenetre->JourSuivant, fenetre->Ajuster,
             fenetre->ZoomMoins, fenetre->ZoomPlus, fenetre->Actualiser}) {
      // A control's position is relative to its parent, so it is converted to the window's
      // coordinates before the comparison with the window's own rectangle.
      const QRect place(controle->mapTo(fenetre.get(), QPoint(0, 0)), controle->size());
      QVERIFY2(dedans.contains(place), qPrintable(controle->objectName() + controle->toolTip()));
    }
    // The save button stands on a lower row than the favourites.
    QVERIFY(fenetre->Sauve->y() > fenetre->SBFav1->y());
    QCOMPARE(fenetre->windowTitle(), "Le Nimbolet météo - Visualiseur d'images satellites ");
    // On some platforms Qt adds the application's display name to the caption when one is set; the
    // viewer's caption must stay as it is.
    QVERIFY(QGuiApplication::applicationDisplayName() == QGuiApplication::applicationName());
  }

  void enregistre_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("titre");
    // An empty title marks a file to compare byte for byte; a page is only searched for its title,
    // because its saved form may differ from what the server sent.
    QTest::newRow("image") << "/image.png"
                           << "satellite.png" << QString();
    QTest::newRow("page") << "/page2"
                          << "page.html"
                          << "Deuxième page";
  }
  void enregistre() {
    QFETCH(QString, adresse);
    QFETCH(QString, fichier);
    QFETCH(QString, titre);
    Ecrit(Cle::Request, m_serveur.Adresse(adresse));
    auto fenetre = Ouvre();
    QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente);
    // Connected before saving starts, so the end cannot be missed however quickly it comes.
    QSignalSpy termine(fenetre.get(), &TNetbox::EnregistrementTermine);
    const QString chemin = m_dossier->filePath(fichier);
    fenetre->EnregistreSous(chemin);
    QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, kAttente);
    // The signal carries the path first, then whether the saving succeeded.
    QCOMPARE(termine.at(0).at(0).toString(), chemin);
    QVERIFY(termine.at(0).at(1).toBool());
    if (titre.isEmpty())
      QCOMPARE(Contenu(chemin), m_serveur.Contenu(adresse).contenu);
    else
      QVERIFY(QString::fromUtf8(Contenu(chemin)).contains(titre));
  }
};

MAIN_NETBOX(TestNetbox)
#include "tst_netbox.moc"
