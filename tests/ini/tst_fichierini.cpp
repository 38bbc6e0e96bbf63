#include <QtTest>

#include "ini/Cp1252.h"
#include "ini/FichierIni.h"
#include "shell/Reglages.h"

class TestFichierIni : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  QString m_chemin;

  QByteArray Contenu() const {
    QFile f(m_chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Pose(const QByteArray& octets) {
    QFile f(m_chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
  }

 private slots:
  void init() {
    m_chemin = m_dossier.filePath(QStringLiteral("Meteo.ini"));
    QFile::remove(m_chemin);
  }

  void cp1252AllerRetour() {
    QByteArray tous;
    for (int b = 0; b < 256; ++b) tous.append(static_cast<char>(b));
    QCOMPARE(Cp1252::Encode(Cp1252::Decode(tous)), tous);
    QCOMPARE(Cp1252::Decode("\x80\xE9\x9C"), QStringLiteral("€éœ"));
    QVERIFY(!Cp1252::PeutCoder(QStringLiteral("ĉ")));
    QCOMPARE(Cp1252::Encode(QStringLiteral("a☃b")), QByteArray("a?b"));
  }

  void fichierAbsent() {
    QCOMPARE(FichierIni::Lit(m_chemin, QStringLiteral("Divers"), QStringLiteral("Aujourd'hui"),
                             QStringLiteral("Aller")),
             QStringLiteral("Aller"));
    QVERIFY(!QFile::exists(m_chemin));
  }

  void premiereEcritureCreeLeFichier() {
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("Démarrage"), QStringLiteral("Fenêtre active"),
                              QStringLiteral("Statistiques")));
    QCOMPARE(Contenu(), Cp1252::Encode(QStringLiteral("[Démarrage]\r\nFenêtre active=Statistiques\r\n")));
  }

  void ecritureGardeLeReste() {
    Pose("; commentaire\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("20")));
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("4")));
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("C"), QStringLiteral("v"), QStringLiteral("5")));
    QCOMPARE(Contenu(), QByteArray("; commentaire\r\n[A]\r\nx=1\r\ny=20\r\nw=4\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nv=5\r\n"));
  }

  void nomsSansCasse() {
    Pose(Cp1252::Encode(QStringLiteral("[statistiques]\nPRESSION=Ne pas calculer\n")));
    QCOMPARE(FichierIni::Lit(m_chemin, QStringLiteral("Statistiques"), QStringLiteral("Pression"), QString()),
             QStringLiteral("Ne pas calculer"));
  }

  void lignesQuelconquesIgnorees() {
    QByteArray bruit("\x00\xff=\r\n[[[\r\n=sans cle\r\n]\r\n[Divers]\r\nligne sans egal\r\n", 45);
    bruit += QByteArray(1000, '\xfe') + "\r\nCommentaires=Ne pas afficher\r\n";
    Pose(bruit);
    QCOMPARE(FichierIni::Lit(m_chemin, QStringLiteral("Divers"), QStringLiteral("Commentaires"), QString()),
             QStringLiteral("Ne pas afficher"));
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("Divers"), QStringLiteral("Aujourd'hui"), QStringLiteral("Aller")));
    QCOMPARE(FichierIni::Lit(m_chemin, QStringLiteral("Divers"), QStringLiteral("Aujourd'hui"), QString()),
             QStringLiteral("Aller"));
  }

  void emplacement_data() {
    QTest::addColumn<bool>("ecrivable");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("dossier écrivable") << true << false << "" << "/opt/meteo/Meteo.ini";
    QTest::newRow("copie portable") << false << true << "/x" << "/opt/meteo/Meteo.ini";
    QTest::newRow("installé") << false << false << "" << "/home/jo/.config/nimbolet/Meteo.ini";
    QTest::newRow("XDG") << false << false << "/cfg" << "/cfg/nimbolet/Meteo.ini";
    QTest::newRow("XDG relatif") << false << false << "cfg" << "/home/jo/.config/nimbolet/Meteo.ini";
  }
  void emplacement() {
    QFETCH(bool, ecrivable);
    QFETCH(bool, present);
    QFETCH(QString, xdg);
    QFETCH(QString, attendu);
    QCOMPARE(FichierIni::EmplacementIni(QStringLiteral("/opt/meteo"), ecrivable, present, xdg,
                                       QStringLiteral("/home/jo")),
             attendu);
  }

  void ecritureCreeLeDossier() {
    const QString chemin = m_dossier.filePath(QStringLiteral("config/nimbolet/Meteo.ini"));
    QVERIFY(FichierIni::Ecrit(chemin, QStringLiteral("Internet"), QStringLiteral("Request"), QStringLiteral("x")));
    QCOMPARE(FichierIni::Lit(chemin, QStringLiteral("Internet"), QStringLiteral("Request"), QString()),
             QStringLiteral("x"));
  }

  void reglagesParDefaut() {
    const Reglages r(m_chemin);
    QCOMPARE(r.FenetreActive(), QStringLiteral("Edition graphique"));
    QCOMPARE(r.RepertoireOuverture(), QStringLiteral("C:\\Mes Documents"));
    QCOMPARE(r.RepertoireEnregistrement(), QStringLiteral("C:\\Mes Documents"));
    for (GroupeStats g : kGroupesStats) QVERIFY(r.GroupeCalcule(g));
    QVERIFY(r.AllerAujourdhui());
    QCOMPARE(r.Commentaires(), QStringLiteral("Afficher"));
    QVERIFY(!r.PhotoActive());
    QCOMPARE(r.PhotoExtension(), QStringLiteral("jpg"));
    QCOMPARE(r.IntituleFavori(3), QStringLiteral("Favori3"));
    QCOMPARE(r.IntituleFavori(4), QStringLiteral("Favori4"));
    QCOMPARE(r.LienFavori(3), QString());
  }

  void reglagesLus() {
    const Reglages r(m_chemin);
    r.Ecrit(Section::Statistiques, Cle::Pression, QStringLiteral("calculer"));
    r.Ecrit(Section::PhotoDuJour, Cle::Util, QString());
    r.Ecrit(Section::Divers, Cle::Aujourdhui, QStringLiteral("aller"));
    QVERIFY(!r.GroupeCalcule(GroupeStats::Pression));
    QVERIFY(r.GroupeCalcule(GroupeStats::Vent));
    QVERIFY(r.PhotoActive());  // empty folder still means "on"
    QCOMPARE(r.PhotoUtil(), QString());
    QVERIFY(!r.AllerAujourdhui());
  }
};

QTEST_GUILESS_MAIN(TestFichierIni)
#include "tst_fichierini.moc"
