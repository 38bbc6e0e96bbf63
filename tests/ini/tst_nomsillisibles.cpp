#include <QtTest>

#include "ini/CoucheFichier.h"
#include "tests/Essais.h"
#include "tests/FichiersBruts.h"

// Names that are not UTF-8: Qt decodes their bytes to "�", which names another
// file. They are found on their bytes, shown as bytes, and refused by every
// reading and writing of the file layer; a name that truly holds "�" stays usable.
class TestNomsIllisiblesCouche : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  const QString kRemplace = QString(QChar::ReplacementCharacter);

  QByteArray Brut(const QByteArray& nom) const {
    return FichiersBruts::Octets(m_dossier.path()) + '/' + nom;
  }
  QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }

 private slots:
  void cleanupTestCase() { FichiersBruts::Vide(FichiersBruts::Octets(m_dossier.path())); }

  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    // "\xfe.met" is not UTF-8; "\xef\xbf\xbd.met" is "�.met" written in UTF-8, the
    // file that Qt's decoding of the first one names.
    QVERIFY(FichiersBruts::Ecrit(Brut("\xfe.met"), "illisible"));
    QVERIFY(FichiersBruts::Ecrit(Brut("\xef\xbf\xbd.met"), "autre"));
    QVERIFY(FichiersBruts::CreeDossier(Brut("d\xfe")));
    QVERIFY(FichiersBruts::Ecrit(Brut("d\xfe/a.met"), "dans un dossier illisible"));
    QVERIFY(FichiersBruts::CreeDossier(Brut("seul")));
    QVERIFY(FichiersBruts::Ecrit(Brut("seul/\xef\xbf\xbd.met"), "vraiment nommé ainsi"));
  }

  void utf8_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("valide");
    QTest::newRow("ascii") << QByteArray("a.met") << true;
    QTest::newRow("accents") << QByteArray("\xc3\xa9t\xc3\xa9.met") << true;
    QTest::newRow("quatre octets") << QByteArray("\xf0\x9f\x8c\xa7.met") << true;
    QTest::newRow("remplacement écrit en UTF-8") << QByteArray("\xef\xbf\xbd.met") << true;
    QTest::newRow("vide") << QByteArray() << true;
    QTest::newRow("octet seul") << QByteArray("\xfe.met") << false;
    QTest::newRow("latin-1") << QByteArray("\xe9t\xe9.met") << false;
    QTest::newRow("suite coupée") << QByteArray("a\xc3") << false;
    QTest::newRow("suite sans début") << QByteArray("\x80.met") << false;
    QTest::newRow("forme trop longue") << QByteArray("\xc0\xaf.met") << false;
    QTest::newRow("forme trop longue de trois") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("demi-caractère UTF-16") << QByteArray("\xed\xa0\x80.met") << false;
    QTest::newRow("au-delà de U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
  }
  void utf8() {
    QFETCH(QByteArray, octets);
    QFETCH(bool, valide);
    QCOMPARE(EstUtf8(octets), valide);
    QCOMPARE(RefusNomOctets(octets).isEmpty(), valide);
  }

  void octetsLisibles_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");
    QTest::newRow("octet seul") << QByteArray("\xfe.met") << QStringLiteral("\\xfe.met");
    QTest::newRow("latin-1") << QByteArray("\xe9t\xe9.met") << QStringLiteral("\\xe9t\\xe9.met");
    QTest::newRow("accents gardés")
        << QByteArray("\xc3\xa9t\xc3\xa9\xff.met") << QStringLiteral("été\\xff.met");
    QTest::newRow("contrôle") << QByteArray("a\x01\x7f\xfe") << QStringLiteral("a\\x01\\x7f\\xfe");
    QTest::newRow("barre oblique inverse")
        << QByteArray("a\\xfe\xfe") << QStringLiteral("a\\\\xfe\\xfe");
  }
  void octetsLisibles() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    QCOMPARE(OctetsLisibles(octets), texte);
  }

  void message() {
    QCOMPARE(
        RefusNomOctets("\xfe.met"),
        QStringLiteral("Nom de fichier illisible (octets : \\xfe.met) : il n'est pas en UTF-8."));
    QCOMPARE(RefusNomOctets("a.met"), QString());
  }

  // A decoded name with "�" is refused when its folder holds an entry that is not
  // UTF-8 and decodes to it; the message shows that entry's bytes.
  void nomDecode() {
    QCOMPARE(RefusNomDecode(Chemin(kRemplace + ".met")), MessageNomIllisible(Brut("\xfe.met")));
    QCOMPARE(RefusNomDecode(Chemin("d" + kRemplace + "/a.met")),
             MessageNomIllisible(Brut("d\xfe/a.met")));
    QVERIFY(RefusNomDecode(Chemin(QStringLiteral("a.met"))).isEmpty());
    QVERIFY(RefusNomDecode(Chemin(QStringLiteral("absent/") + kRemplace + ".met")).isEmpty());
    // Only the file truly named so: nothing else it could be.
    QVERIFY(RefusNomDecode(Chemin(QStringLiteral("seul/") + kRemplace + ".met")).isEmpty());
  }

  // Relative names are looked for from the working folder, as the system opens them.
  void nomRelatif() {
    const QString avant = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dossier.path()));
    const QString refus = RefusNomDecode(kRemplace + ".met");
    const QString refusDossier = RefusNomDecode("./d" + kRemplace + "/a.met");
    QVERIFY(QDir::setCurrent(avant));
    QCOMPARE(refus, MessageNomIllisible("\xfe.met"));
    QCOMPARE(refusDossier, MessageNomIllisible("./d\xfe/a.met"));
  }

  // Every reading and writing of the file layer refuses such a name and leaves
  // both files as they were.
  void coucheFichier() {
    const QString nom = Chemin(kRemplace + ".met");
    const QString attendu = MessageNomIllisible(Brut("\xfe.met"));
    QByteArray contenu;
    QString erreur;
    QVERIFY(!LitFichier(nom, GenreFichier::Releve, &contenu, &erreur));
    QCOMPARE(erreur, attendu);
    QVERIFY(contenu.isEmpty());
    QCOMPARE(LitFichierEntier(nom, 1000, &contenu), Lecture::NomIllisible);
    QFile flux;
    QCOMPARE(OuvreFichierFlux(nom, 1000, flux), Lecture::NomIllisible);
    QVERIFY(!flux.isOpen());
    erreur.clear();
    QVERIFY(!PeutLire(nom, GenreFichier::Image, &erreur));
    QCOMPARE(erreur, attendu);
    QCOMPARE(EcritFichierSur(nom, "écrit"), attendu);
    erreur.clear();
    QVERIFY(!EcritParBrouillon(
        nom, [](const QString&) { return true; }, &erreur));
    QCOMPARE(erreur, attendu);
    QCOMPARE(RefusEnregistrement(nom), attendu);
    QCOMPARE(FichiersBruts::Lit(Brut("\xfe.met")), QByteArray("illisible"));
    QCOMPARE(FichiersBruts::Lit(Brut("\xef\xbf\xbd.met")), QByteArray("autre"));

    // The file truly named "�.met", alone in its folder, is read and written.
    const QString vrai = Chemin(QStringLiteral("seul/") + kRemplace + ".met");
    QVERIFY(LitFichier(vrai, GenreFichier::Releve, &contenu, &erreur));
    QCOMPARE(contenu, QByteArray("vraiment nommé ainsi"));
    QCOMPARE(EcritFichierSur(vrai, "réécrit"), QString());
    QCOMPARE(FichiersBruts::Lit(Brut("seul/\xef\xbf\xbd.met")), QByteArray("réécrit"));
  }
};

ESSAI_GUILESS_MAIN(TestNomsIllisiblesCouche)
#include "tst_nomsillisibles.moc"
