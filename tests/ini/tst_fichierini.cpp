/*
 * Checks the settings file at three levels: the Cp1252 coding, the reading and writing of single
 * values by FichierIni, and the typed settings of Reglages on top of it. The tests share one path,
 * m_chemin, which init() clears, so they start without a file unless they write one with Pose().
 * Writes are mostly judged on the exact bytes of the file, since comments, order and line ends
 * must survive; reads are judged on the value or the default returned. The last tests go through
 * Reglages alone, first with no file, then with values it has written itself.
 */
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "ini/Cp1252.h"
#include "ini/FichierIni.h"
#include "ini/Reglages.h"
#include "tests/Essais.h"

class TestFichierIni : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  QString m_chemin;

  // Gives the raw bytes, undecoded, and nothing if the file is absent or cannot be opened.
  QByteArray Contenu() const {
    QFile f(m_chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Replaces the whole file. The bytes are written as given, so accented text must go through
  // Cp1252::Encode first.
  void Pose(const QByteArray& octets) {
    QFile f(m_chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
  }

 private slots:
  // Runs before each row. QFile::remove does not delete a folder, so a test that makes one at this
  // path must remove it itself.
  void init() {
    m_chemin = m_dossier.filePath(QStringLiteral("Meteo.ini"));
    QFile::remove(m_chemin);
  }

  void cp1252AllerRetour() {
    QByteArray tous;
    // All 256 values, including the few that Windows-1252 leaves undefined: those must survive the
    // round trip too.
    for (int b = 0; b < 256; ++b) tous.append(static_cast<char>(b));
    QCOMPARE(Cp1252::Encode(Cp1252::Decode(tous)), tous);
    // 0x80 and 0x9C are where Windows-1252 departs from Latin-1, which has control characters
    // there.
    QCOMPARE(Cp1252::Decode("\x80\xE9\x9C"), QStringLiteral("€éœ"));
    QVERIFY(!Cp1252::PeutCoder(QStringLiteral("ĉ")));
    // A character without a code becomes one "?", so Encode loses it without failing; PeutCoder
    // tells beforehand.
    QCOMPARE(Cp1252::Encode(QStringLiteral("a☃b")), QByteArray("a?b"));
  }

  void fichierAbsent() {
    QCOMPARE(FichierIni::Lit(m_chemin, QStringLiteral("Divers"), QStringLiteral("Aujourd'hui"),
                             QStringLiteral("Aller")),
             QStringLiteral("Aller"));
    // Reading must not create the file.
    QVERIFY(!QFile::exists(m_chemin));
  }

  void premiereEcritureCreeLeFichier() {
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("Démarrage"), QStringLiteral("Fenêtre active"),
                              QStringLiteral("Statistiques")));
    // The first section starts at the top with no blank line before it, lines end in CRLF and
    // accents take one byte.
    QCOMPARE(Contenu(), Cp1252::Encode(QStringLiteral("[Démarrage]\r\nFenêtre active=Statistiques\r\n")));
  }

  void ecritureGardeLeReste() {
    Pose("; commentaire\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("20")));
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("4")));
    QVERIFY(FichierIni::Ecrit(m_chemin, QStringLiteral("C"), QStringLiteral("v"), QStringLiteral("5")));
    // y changes in place, w goes after the last key of [A] and before the blank line, and [C] is
    // added at the end after a blank line of its own. The comment and [B] do not move.
    QCOMPARE(Contenu(), QByteArray("; commentaire\r\n[A]\r\nx=1\r\ny=20\r\nw=4\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nv=5\r\n"));
  }

  void nomsSansCasse() {
    // Lines ending in a bare LF are read as well.
    Pose(Cp1252::Encode(QStringLiteral("[statistiques]\nPRESSION=Ne pas calculer\n")));
    QCOMPARE(FichierIni::Lit(m_chemin, QStringLiteral("Statistiques"), QStringLiteral("Pression"), QString()),
             QStringLiteral("Ne pas calculer"));
  }

  void lignesQuelconquesIgnorees() {
    // The length is given because the first byte is a NUL, where a plain C string would end.
    QByteArray bruit("\x00\xff=\r\n[[[\r\n=sans cle\r\n]\r\n[Divers]\r\nligne sans egal\r\n", 45);
    // The key comes after the noise and must still belong to [Divers]: bad lines are skipped
    // without closing the section.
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
    // The order of choice: a writable program folder wins, then a file already present there, even
    // with XDG set, then the XDG folder, then .config under the home folder.
    QTest::newRow("dossier écrivable") << true << false << "" << "/opt/meteo/Meteo.ini";
    QTest::newRow("copie portable") << false << true << "/x" << "/opt/meteo/Meteo.ini";
    QTest::newRow("installé") << false << false << "" << "/home/jo/.config/nimbolet/Meteo.ini";
    QTest::newRow("XDG") << false << false << "/cfg" << "/cfg/nimbolet/Meteo.ini";
    // A relative XDG path is ignored, as if it were not set.
    QTest::newRow("XDG relatif") << false << false << "cfg" << "/home/jo/.config/nimbolet/Meteo.ini";
  }
  void emplacement() {
    QFETCH(bool, ecrivable);
    QFETCH(bool, present);
    QFETCH(QString, xdg);
    QFETCH(QString, attendu);
    // The state of the disk is passed in as arguments, so these paths need not exist.
    QCOMPARE(FichierIni::EmplacementIni(QStringLiteral("/opt/meteo"), ecrivable, present, xdg,
                                       QStringLiteral("/home/jo")),
             attendu);
  }

  void ecritureCreeLeDossier() {
    // Two levels of folder are missing here, and the write makes both.
    const QString chemin = m_dossier.filePath(QStringLiteral("config/nimbolet/Meteo.ini"));
    QVERIFY(FichierIni::Ecrit(chemin, QStringLiteral("Internet"), QStringLiteral("Request"), QStringLiteral("x")));
    QCOMPARE(FichierIni::Lit(chemin, QStringLiteral("Internet"), QStringLiteral("Request"), QString()),
             QStringLiteral("x"));
  }

  // A settings file that cannot be read whole reads as defaults, at once, and is
  // never rewritten from what was read: every write fails and its bytes stay.
  void illisibleJamaisReecrit_data() {
    QTest::addColumn<QString>("sorte");
    QTest::newRow("plus de 4 Mo") << "gros";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("dossier") << "dossier";
    if (geteuid() != 0) QTest::newRow("sans droit de lecture") << "illisible";  // root reads all
  }
  void illisibleJamaisReecrit() {
    QFETCH(QString, sorte);
    QByteArray avant = "[Internet]\r\nIntitule3=Radar\r\n[Démarrage]\r\nFenêtre active=Statistiques\r\n";
    // 4 MiB of ";" on top of the real lines puts the file just over the limit, with valid settings
    // still at its start.
    if (sorte == QLatin1String("gros")) avant += QByteArray(4 * 1024 * 1024, ';');
    // Opening a FIFO to read normally waits for a writer. None ever comes here, so a reader that
    // did not check the kind of file would hang.
    if (sorte == QLatin1String("fifo")) QCOMPARE(mkfifo(QFile::encodeName(m_chemin).constData(), 0600), 0);
    else if (sorte == QLatin1String("dossier")) QVERIFY(QDir(m_dossier.path()).mkdir(QStringLiteral("Meteo.ini")));
    else Pose(avant);
    // Writing stays allowed, so only the failed read can hold back the write.
    if (sorte == QLatin1String("illisible")) QFile::setPermissions(m_chemin, QFileDevice::WriteOwner);

    // "Radar" is in the first lines of the oversized file; getting the default shows that no
    // partial read is used.
    QCOMPARE(FichierIni::Lit(m_chemin, QStringLiteral("Internet"), QStringLiteral("Intitule3"), QStringLiteral("défaut")),
             QStringLiteral("défaut"));
    QVERIFY(!FichierIni::Ecrit(m_chemin, QStringLiteral("Internet"), QStringLiteral("Request"), QStringLiteral("x")));
    QVERIFY(!Reglages(m_chemin).Ecrit({{Section::Divers, Cle::Aujourdhui, Valeur::Aller}}));
    const QFileInfo info(m_chemin);
    if (sorte == QLatin1String("fifo")) {
      QVERIFY(!info.isFile() && info.exists());
    } else if (sorte == QLatin1String("dossier")) {
      QVERIFY(info.isDir());
    } else {
      // Reading is allowed again so that Contenu() can compare the bytes.
      QFile::setPermissions(m_chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      QCOMPARE(Contenu(), avant);
    }
    // One of these two calls clears the path, whichever sort was made. A folder left there would
    // stop the next test from writing its file.
    QFile::remove(m_chemin);
    QDir(m_dossier.path()).rmdir(QStringLiteral("Meteo.ini"));
  }

  // Nor is a file written that could not be read back.
  void ecritureTropGrosseRefusee() {
    Pose("[Internet]\r\nIntitule3=Radar\r\n");
    // 5 MiB in one value is over the 4 MiB that a read accepts; the old file must stay as it was.
    QVERIFY(!FichierIni::Ecrit(m_chemin, QStringLiteral("Internet"), QStringLiteral("Lien3"),
                               QString(5 * 1024 * 1024, QLatin1Char('a'))));
    QCOMPARE(Contenu(), QByteArray("[Internet]\r\nIntitule3=Radar\r\n"));
  }

  // Several values in one read and one write: all of them land, the rest stays.
  void plusieursValeurs() {
    Pose("; mes reglages\r\n[Divers]\r\nCommentaires=Afficher\r\n");
    // The two values for [Divers] are not next to each other in the list, yet they land in the
    // same section: Commentaires is replaced where it stands, Aujourd'hui is added below it, and
    // [Statistiques] is created at the end.
    QVERIFY(Reglages(m_chemin).Ecrit({{Section::Divers, Cle::Aujourdhui, Valeur::NePasAller},
                                      {Section::Statistiques, Cle::Vent, Valeur::NePasCalculer},
                                      {Section::Divers, Cle::Commentaires, Valeur::NePasAfficher}}));
    QCOMPARE(Contenu(), Cp1252::Encode(QStringLiteral("; mes reglages\r\n[Divers]\r\nCommentaires=Ne pas afficher\r\n"
                                                      "Aujourd'hui=Ne pas aller\r\n\r\n[Statistiques]\r\nVent=Ne pas calculer\r\n")));
  }

  void reglagesParDefaut() {
    // init() has removed the file, so what follows comes from the defaults.
    const Reglages r(m_chemin);
    QCOMPARE(r.FenetreActive(), QStringLiteral("Edition graphique"));
    QCOMPARE(r.RepertoireOuverture(), QStringLiteral("C:\\Mes Documents"));
    QCOMPARE(r.RepertoireEnregistrement(), QStringLiteral("C:\\Mes Documents"));
    for (GroupeStats g : kGroupesStats) QVERIFY(r.GroupeCalcule(g));
    QVERIFY(r.AllerAujourdhui());
    QCOMPARE(r.Commentaires(), QStringLiteral("Afficher"));
    QVERIFY(!r.PhotoActive());
    QCOMPARE(r.PhotoExtension(), QStringLiteral("jpg"));
    // The default title is built from the number, while the link has no default.
    QCOMPARE(r.IntituleFavori(3), QStringLiteral("Favori3"));
    QCOMPARE(r.IntituleFavori(4), QStringLiteral("Favori4"));
    QCOMPARE(r.LienFavori(3), QString());
  }

  void reglagesLus() {
    const Reglages r(m_chemin);
    // "calculer" in lower case does not count as on: values are matched with their case, unlike
    // section and key names.
    r.Ecrit(Section::Statistiques, Cle::Pression, QStringLiteral("calculer"));
    r.Ecrit(Section::PhotoDuJour, Cle::Util, QString());
    r.Ecrit(Section::Divers, Cle::Aujourdhui, QStringLiteral("aller"));
    QVERIFY(!r.GroupeCalcule(GroupeStats::Pression));
    // Vent was not written, so it keeps its default although its section now exists.
    QVERIFY(r.GroupeCalcule(GroupeStats::Vent));
    QVERIFY(r.PhotoActive());  // empty folder still means "on"
    QCOMPARE(r.PhotoUtil(), QString());
    QVERIFY(!r.AllerAujourdhui());
  }
};

ESSAI_GUILESS_MAIN(TestFichierIni)
#include "tst_fichierini.moc"
