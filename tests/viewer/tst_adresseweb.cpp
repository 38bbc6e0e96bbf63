/*
 * Checks how a text becomes an address the viewer may open, and how addresses are shown to the
 * person. AdresseWeb::Lit() gives either an address or an error, and the tests follow both
 * outcomes: an accepted address must also pass Autorisee(), a refused one must be quoted in its
 * error as Abregee() shortens it. The rest covers display: the length of the refusal message, the
 * escaping of markup in the tooltip, and the form in which a host is written. The tests keep no
 * state and do not depend on their order.
 */
#include <QTextDocument>
#include <QtTest>

#include "tests/Essais.h"
#include "viewer/AdresseWeb.h"

// Which addresses the viewer opens, whatever they come from: the settings and
// favourites give texts without a scheme, the pages give addresses.
class TestAdresseWeb : public QObject {
  Q_OBJECT

 private slots:
  // What passes is http and https with a host, and about:blank; the other schemes listed are
  // refused, and so is any other about: page. A text without a scheme gets http.
  void lecture_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("url");  // empty: refused
    QTest::newRow("sans schéma") << "www.meteo-spatiale.fr/quickNoaa/"
                                 << "http://www.meteo-spatiale.fr/quickNoaa/";
    QTest::newRow("hôte et port") << "127.0.0.1:8080/page"
                                  << "http://127.0.0.1:8080/page";
    QTest::newRow("http") << "http://exemple.fr/a"
                          << "http://exemple.fr/a";
    // The scheme and the host come back in lower case.
    QTest::newRow("https") << "HTTPS://Exemple.fr/a"
                           << "https://exemple.fr/a";
    QTest::newRow("blanche") << "about:blank"
                             << "about:blank";
    QTest::newRow("file") << "file:///etc/passwd" << QString();
    QTest::newRow("chemin local") << "/etc/passwd" << QString();
    QTest::newRow("data") << "data:text/html,<form><input type=password></form>" << QString();
    QTest::newRow("javascript") << "javascript:alert(1)" << QString();
    QTest::newRow("qrc") << "qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png" << QString();
    QTest::newRow("view-source") << "view-source:http://exemple.fr/" << QString();
    QTest::newRow("ftp") << "ftp://exemple.fr/a" << QString();
    QTest::newRow("about autre") << "about:config" << QString();
    QTest::newRow("http sans hôte") << "http://" << QString();
    QTest::newRow("illisible") << "~/a" << QString();
  }
  void lecture() {
    QFETCH(QString, texte);
    QFETCH(QString, url);
    const AdresseWeb::Lecture lecture = AdresseWeb::Lit(texte, "Lien3");
    // A refused address is an empty QUrl, whose text is empty too, so one comparison serves for
    // both kinds of row.
    QCOMPARE(lecture.url.toString(), url);
    if (url.isEmpty()) {
      QVERIFY2(lecture.erreur.contains(AdresseWeb::Abregee(texte)), qPrintable(lecture.erreur));
    } else {
      QVERIFY(lecture.erreur.isEmpty());
      QVERIFY(AdresseWeb::Autorisee(lecture.url));
    }
  }

  void adresseVideNommeLaCle() {
    // Spaces alone count as an empty address. There is nothing to quote in that case, so the error
    // names the settings key passed as the second argument.
    const AdresseWeb::Lecture lecture = AdresseWeb::Lit("  ", "Lien4");
    QVERIFY(lecture.url.isEmpty());
    QVERIFY2(lecture.erreur.contains("« Lien4 »"), qPrintable(lecture.erreur));
  }

  // A data address as long as a page may make it stays readable in a message.
  void messageAbrege() {
    // The address is 5015 characters long and the whole message must stay under 400, yet keep the
    // beginning, where the scheme shows what was refused.
    const QString longue = "data:text/html," + QString(5000, 'x');
    const QString message = AdresseWeb::MessageRefus(longue);
    QVERIFY(message.size() < 400);
    QVERIFY(message.contains("data:text/html,xxx"));
  }

  void infoBulleEnTexte() {
    const QString bulle = AdresseWeb::InfoBulle("a.fr/<font color=red size=6>x</font><img src=/y>");
    // The tooltip must be recognised as rich text, or Qt would show the escapes such as &lt; as
    // they stand. As it is rich text, the markup inside the address has to be escaped, or it would
    // be rendered.
    QVERIFY(Qt::mightBeRichText(bulle));
    QVERIFY(bulle.contains("&lt;font color=red size=6&gt;"));
    QVERIFY(!bulle.contains("<img"));
  }

  // A host reads in Unicode only when all of it is in Latin letters: no host
  // can pass for another with letters of another script.
  void hoteAffiche_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("hote");
    QTest::addColumn<QString>("affichee");
    QTest::newRow("ascii") << "http://exemple.fr/a" << "exemple.fr"
                           << "http://exemple.fr/a";
    // The encoded host is decoded for display; the next row types the accents directly and must
    // give the same host.
    QTest::newRow("accents") << "http://xn--mto-bmab.fr/radar" << "météo.fr"
                             << "http://météo.fr/radar";
    QTest::newRow("accents tapés") << "http://météo.fr/" << "météo.fr"
                                   << "http://météo.fr/";
    QTest::newRow("a cyrillique") << "http://xn--pple-43d.com/" << "xn--pple-43d.com"
                                  << "http://xn--pple-43d.com/";
    QTest::newRow("mélange cyrillique") << "http://xn--le-6kc8da.com/" << "xn--le-6kc8da.com"
                                        << "http://xn--le-6kc8da.com/";
    // A host wholly in one script stays encoded too when that script is not Latin, so the rule is
    // not merely about mixtures.
    QTest::newRow("tout cyrillique") << "http://xn--e1afmkfd.xn--p1ai/" << "xn--e1afmkfd.xn--p1ai"
                                     << "http://xn--e1afmkfd.xn--p1ai/";
    // One label alone could be shown as météo, but the Greek ending keeps the whole host encoded:
    // the decision is made for the host, not label by label.
    QTest::newRow("grec dans un domaine latin")
        << "http://xn--mto-bmab.xn--qxam/" << "xn--mto-bmab.xn--qxam"
        << "http://xn--mto-bmab.xn--qxam/";
    // Only the host changes its form: the user name, port, path, query and fragment must come
    // through untouched.
    QTest::newRow("utilisateur et port") << "http://anne@xn--mto-bmab.fr:8080/x?y#z"
                                         << "météo.fr"
                                         << "http://anne@météo.fr:8080/x?y#z";
    QTest::newRow("adresse IP") << "http://127.0.0.1:8080/p" << "127.0.0.1"
                                << "http://127.0.0.1:8080/p";
  }
  void hoteAffiche() {
    QFETCH(QString, adresse);
    QFETCH(QString, hote);
    QFETCH(QString, affichee);
    const QUrl url(adresse);
    // The host alone and the host within the full address are both checked, so the two displays
    // cannot disagree on a row.
    QCOMPARE(AdresseWeb::HoteAffiche(url), hote);
    QCOMPARE(AdresseWeb::Affichee(url), affichee);
  }
};

ESSAI_GUILESS_MAIN(TestAdresseWeb)
#include "tst_adresseweb.moc"
