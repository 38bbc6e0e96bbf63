/*
 * Writes damaged, unreadable or unusually ended .met files to the bench's folder and feeds them to
 * the window and to meteo-cli. The data functions make the files while they add their rows, and a
 * row carries the path and, for a refusal, the expected title and text. refuses_data() and
 * finsDeLigne_data() are each shared by three tests, one per way in, so a new row is tried on all
 * three. The window tests read the messages from m_banc.Boites, while the meteo-cli tests look at
 * its status, error text and JSON.
 */
#include <QtTest>

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTabWidget>
#include <sys/stat.h>
#include <unistd.h>

#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/cli/LanceCli.h"

// Files that are no record, given to every way in: the Open command, the command
// line and meteo-cli. Each is refused with its French message, and what was in
// memory stays as it was.
class TestFichiersHostiles : public QObject {
  Q_OBJECT
  BancFenetre m_banc;

  QString Chemin(const QString& nom) const { return m_banc.Chemin(nom); }

  // Stops the whole run if the file cannot be written in full, since a row with a truncated file
  // would test something else. The file is closed when f goes out of scope, before a test opens
  // the path.
  QString Ecrit(const QString& nom, const QByteArray& octets) const {
    QFile f(Chemin(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) qFatal("écriture impossible");
    return f.fileName();
  }

  // Latin-1 maps each byte to one character, so Joint() restores the bytes that were split here. A
  // test can thus change one line and leave the others exact. Index 2 is the place line and index
  // 3 the year.
  static QStringList Lignes(const TReleve& r) {
    return QString::fromLatin1(ContenuMet(r)).split(QStringLiteral("\r\n"));
  }
  static QByteArray Joint(const QStringList& lignes) {
    return lignes.join(QStringLiteral("\r\n")).toLatin1();
  }

  // Activation is left on here, so the tests look at the outcome right after this call. Ouvrir is
  // not cleared: a test that uses the Open command sets its own handler first.
  std::unique_ptr<FenetrePrincipale> Fenetre(const QStringList& arguments) {
    m_banc.Demandes->Enregistrer = nullptr;
    return m_banc.Fenetre(arguments);
  }

 private slots:

  // Runs again for each of the tests that share it. If the folder, the FIFO or the link is already
  // there, the call that makes it fails and leaves it as it is. Regular files with bad content
  // expect the "Impossible d'ouvrir" box, and paths that cannot be read as a file expect "Accès au
  // fichier refusé".
  void refuses_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");
    const QString impossible = QStringLiteral("Impossible d'ouvrir");
    const QString incompatible =
        QStringLiteral("Ce fichier n'est pas un fichier météo compatible. Il est peut être erroné.");
    const QString systeme = QStringLiteral("Le Nimbolet météo");
    const QString refuse = QStringLiteral("Accès au fichier refusé");

    TReleve bon;
    bon.Lieu = QStringLiteral("Brest");
    bon.Annee = 2011;
    const QStringList lignes = Lignes(bon);

    QTest::newRow("vide") << Ecrit(QStringLiteral("vide.met"), {}) << impossible << incompatible;
    QDir(m_banc.Dossier.path()).mkdir(QStringLiteral("dossier.met"));
    QTest::newRow("dossier") << Chemin(QStringLiteral("dossier.met")) << systeme << refuse;
    // The size is 52,428,800 bytes, filled as 13,107,200 numbers of 4 bytes. The fixed seed gives
    // the same bytes in each run, so a failure can be repeated.
    QByteArray hasard(50 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator graine(1234);
    graine.fillRange(reinterpret_cast<quint32*>(hasard.data()), hasard.size() / 4);
    QTest::newRow("50 Mo au hasard") << Ecrit(QStringLiteral("hasard.met"), hasard) << impossible << incompatible;
    hasard.clear();
    QStringList nul = lignes;
    // A day line with twelve values and a comment. The NUL in the middle of the comment is what
    // sets it apart from a good line.
    nul[10] = QStringLiteral("12;8;12;8;24;24;-;-;-;-;-;-;avant") + QChar(0) + QStringLiteral("après;");
    QTest::newRow("octet nul") << Ecrit(QStringLiteral("nul.met"), Joint(nul)) << impossible << incompatible;
    QTest::newRow("375 lignes") << Ecrit(QStringLiteral("court.met"), Joint(lignes.mid(0, 375))) << impossible
                                << incompatible;
    QStringList longue = lignes;
    // The comment alone is 1,048,576 characters long, in a line that otherwise has the normal
    // form.
    longue[30] = QStringLiteral("12;8;12;8;24;24;-;-;-;-;-;-;") + QString(1024 * 1024, QLatin1Char('x')) + ';';
    QTest::newRow("ligne d'un Mo") << Ecrit(QStringLiteral("long.met"), Joint(longue)) << impossible << incompatible;
    QStringList longitude = lignes;
    // 99999999999 is beyond the 32-bit limit of 2,147,483,647, so the number must be refused, not
    // cut down to one that fits.
    longitude[2] = QStringLiteral("Brest; Lon:99999999999|Lat:48");
    QTest::newRow("longitude") << Ecrit(QStringLiteral("lon.met"), Joint(longitude)) << impossible << incompatible;
    QStringList annee = lignes;
    annee[3] = QStringLiteral("-5");
    QTest::newRow("année -5") << Ecrit(QStringLiteral("annee.met"), Joint(annee)) << impossible << incompatible;
    // What is no regular file is refused before it is opened: reading a FIFO
    // would wait for a writer for ever, a device might never end.
    const QString fifo = Chemin(QStringLiteral("fifo.met"));
    mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QTest::newRow("FIFO") << fifo << systeme << refuse;
    // The link has a .met name like the others, so the check has to look at what it points to.
    QFile::link(QStringLiteral("/dev/zero"), Chemin(QStringLiteral("zero.met")));
    QTest::newRow("lien vers /dev/zero") << Chemin(QStringLiteral("zero.met")) << systeme << refuse;
    if (geteuid() != 0) {  // root reads every file
      const QString illisible = Ecrit(QStringLiteral("illisible.met"), Joint(lignes));
      // The content is a good record, so the missing read permission is the one reason to refuse
      // it.
      QFile::setPermissions(illisible, QFileDevice::WriteOwner);
      QTest::newRow("illisible") << illisible << systeme << refuse;
    }
  }

  // Open, from a window that shows a record.
  void refuses() {
    QFETCH(QString, fichier);
    QFETCH(QString, titre);
    QFETCH(QString, texte);
    TReleve r;
    r.Lieu = QStringLiteral("Vannes");
    r.Annee = 2008;
    r.Jour(2, 3).Commentaire = QStringLiteral("Verglas");
    const QString bon = Chemin(QStringLiteral("bon.met"));
    QVERIFY(EnregistreReleve(bon, r, nullptr));
    auto f = Fenetre({bon});
    const TReleve avant = f->Etat().Releve();
    const QString legende = f->windowTitle();
    // Cleared once the window is up, so that the count below covers the Open command alone.
    m_banc.Boites.clear();
    m_banc.Demandes->Ouvrir = [fichier](const QuestionsEssai::Demande&) { return fichier; };
    f->MenuOuvrir->trigger();
    QCOMPARE(m_banc.Boites.size(), 1);
    QCOMPARE(m_banc.Boites[0].titre, titre);
    QCOMPARE(m_banc.Boites[0].texte, texte);
    // The loaded record has a place, a year and a comment of its own, so a partial overwrite would
    // show in this comparison.
    QCOMPARE(f->Etat().Releve(), avant);
    QCOMPARE(f->Etat().NomFichier(), bon);
    QCOMPARE(f->windowTitle(), legende);
    QVERIFY(!f->Etat().Modifie());
  }

  // Given on the command line: the window starts without a record.
  void refuses_ligneDeCommande_data() { refuses_data(); }
  void refuses_ligneDeCommande() {
    QFETCH(QString, fichier);
    QFETCH(QString, titre);
    QFETCH(QString, texte);
    // Cleared before the window is built, not after as in refuses(), because the message comes up
    // during the start.
    m_banc.Boites.clear();
    auto f = Fenetre({fichier});
    QCOMPARE(m_banc.Boites.size(), 1);
    QCOMPARE(m_banc.Boites[0].titre, titre);
    QCOMPARE(m_banc.Boites[0].texte, texte);
    QCOMPARE(f->Etat().Releve().Annee, 0);
    QVERIFY(!f->PageControl->isEnabled());
    QVERIFY(!f->Etat().Modifie());
  }

  // Line ends other editors and mail transfers make: every way in reads them alike.
  void finsDeLigne_data() {
    // The same record is written with four kinds of line end, and the tests expect the same values
    // from each. The accented comment and the negative decimal show that the text comes through
    // unchanged.
    QTest::addColumn<QString>("fichier");
    TReleve r;
    r.Lieu = QStringLiteral("Morlaix");
    r.Longitude = 4;
    r.Latitude = 49;
    r.Annee = 2009;
    r.Jour(3, 8).Commentaire = QStringLiteral("Grêle");
    r.Jour(3, 8).TprMat = QStringLiteral("-1,5");
    QByteArray lf = ContenuMet(r);
    lf.replace("\r\n", "\n");
    QByteArray crcrlf = ContenuMet(r);
    crcrlf.replace("\r\n", "\r\r\n");
    // A CR not followed by LF is dropped from its line.
    QByteArray crSeul = ContenuMet(r);
    crSeul.replace("Grêle;", "Gr\rêle;").replace("v7.2", "v7\r.2").replace("Morlaix;", "Mor\rlaix;");
    QTest::newRow("CR LF") << Ecrit(QStringLiteral("crlf.met"), ContenuMet(r));
    QTest::newRow("LF") << Ecrit(QStringLiteral("lf.met"), lf);
    QTest::newRow("CR CR LF") << Ecrit(QStringLiteral("crcrlf.met"), crcrlf);
    QTest::newRow("CR seul") << Ecrit(QStringLiteral("crseul.met"), crSeul);
  }
  void finsDeLigne() {
    QFETCH(QString, fichier);
    m_banc.Boites.clear();
    auto f = Fenetre({});
    m_banc.Demandes->Ouvrir = [fichier](const QuestionsEssai::Demande&) { return fichier; };
    f->MenuOuvrir->trigger();
    // No box at all: an unusual line end is accepted without a warning.
    QCOMPARE(m_banc.Boites.size(), 0);
    QCOMPARE(f->Etat().NomFichier(), fichier);
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Morlaix"));
    QCOMPARE(f->Etat().Releve().Jour(3, 8).Commentaire.texte(), QStringLiteral("Grêle"));
    QCOMPARE(f->Etat().Releve().Jour(3, 8).TprMat.texte(), QStringLiteral("-1,5"));
  }
  void finsDeLigne_ligneDeCommande_data() { finsDeLigne_data(); }
  void finsDeLigne_ligneDeCommande() {
    QFETCH(QString, fichier);
    m_banc.Boites.clear();
    auto f = Fenetre({fichier});
    QCOMPARE(m_banc.Boites.size(), 0);
    QCOMPARE(f->Etat().Releve().Jour(3, 8).Commentaire.texte(), QStringLiteral("Grêle"));
    QVERIFY(f->PageControl->isEnabled());
  }
  void finsDeLigne_cli_data() { finsDeLigne_data(); }
  void finsDeLigne_cli() {
    QFETCH(QString, fichier);
    const SortieCli s = LanceCli({QStringLiteral("lire"), fichier});
    QCOMPARE(s.statut, 0);
    QCOMPARE(s.json.value(QStringLiteral("Lieu")).toString(), QStringLiteral("Morlaix"));
    QCOMPARE(s.json.value(QStringLiteral("Latitude")).toInt(), 49);
    // JSON arrays count from 0, so at(2) and at(7) give 8 March, the day set as Jour(3, 8).
    const QJsonObject jour = s.json.value(QStringLiteral("Jours")).toArray().at(2).toArray().at(7).toObject();
    QCOMPARE(jour.value(QStringLiteral("Commentaire")).toString(), QStringLiteral("Grêle"));
    QCOMPARE(jour.value(QStringLiteral("TprMat")).toString(), QStringLiteral("-1,5"));
  }

  // meteo-cli: an error status and the same French text.
  void refuses_cli_data() { refuses_data(); }
  // The title column is not fetched, as a command line has no box to show it. The text is searched
  // for within the error output, so other words may stand around it.
  void refuses_cli() {
    QFETCH(QString, fichier);
    QFETCH(QString, texte);
    const SortieCli s = LanceCli({QStringLiteral("lire"), fichier});
    QCOMPARE(s.statut, 1);
    QVERIFY2(s.erreur.contains(texte), qPrintable(s.erreur));
    // A refused file must give no JSON, so that a calling script cannot take part of a record for
    // a result.
    QVERIFY(s.json.isEmpty());
  }
};

ESSAI_MAIN(TestFichiersHostiles)
#include "tst_fichiershostiles_ui.moc"
