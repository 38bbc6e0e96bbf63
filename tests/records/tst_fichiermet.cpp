/*
 * Checks the .met record format in both directions: records written to bytes and files, and bytes
 * and files read back into records. The helpers build a valid file line by line; the cases vary or
 * spoil one part of it, then compare the record, the bytes or the refusal text. Reading goes
 * straight from bytes with LitContenuMet or from disk with ChargeReleve, and writing uses
 * ContenuMet or EnregistreReleve in the same way. Several refused reads are compared with a fresh
 * ReleveRempli to show that the caller's record was not touched.
 */
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "ini/Cp1252.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"

namespace {

// Expected for each refused content in the table except the wrong version. The comparison is
// exact, so this text and the reader's must change together.
const QString kSignatureRefus =
    QStringLiteral("Ce fichier n'est pas un fichier météo compatible. Il est peut être erroné.");

// Every line gets the ending, the last one included, and the text goes out in Windows-1252, one
// byte per character.
QByteArray Fichier(const QStringList& lignes, const char* fin = "\r\n") {
  QByteArray octets;
  for (const QString& l : lignes) octets += Cp1252::Encode(l) + fin;
  return octets;
}

QStringList LignesVides(const QString& lieu, int annee) {
  // Four header lines then 12 x 31 = 372 day lines, 376 in all. Every month has 31 places, so the
  // index of a day's line is 4 + 31 x (month - 1) + (day - 1): 6 February is 4 + 31 + 5 = 40.
  QStringList lignes{QStringLiteral("Fichier météo Le Nimbolet"), QStringLiteral("v7.2"), lieu,
                     QString::number(annee)};
  for (int i = 0; i < 372; ++i) lignes << QStringLiteral("12;8;12;8;24;24;-;-;-;-;-;-;");
  return lignes;
}

// Built anew on each call, so a test can hand one copy to the reader and compare it with another.
// The values sit at the edges: a leap day, codes at 0, a decimal comma, and 31 April, a date that
// does not exist but has its place in the file.
TReleve ReleveRempli() {
  TReleve r;
  r.Lieu = QStringLiteral("Saint-Étienne-en-Dévoluy");
  r.Longitude = -6;
  r.Latitude = 44;
  r.Annee = 2004;
  TJour& j = r.Jour(2, 29);
  j.DirVentMat = 0;
  j.ForceVentMat = 1;
  j.DirVentApm = 5;
  j.ForceVentApm = 2;
  j.TempsMat = 0;
  j.TempsApm = 3;
  j.TprMat = QStringLiteral("5,5");
  j.TprApm = QStringLiteral("12");
  j.PressMat = QStringLiteral("1015");
  j.PressApm = QStringLiteral("1012");
  j.Precipitations = QStringLiteral("0");
  j.Commentaire = QStringLiteral("Belle journée");
  // A euro sign is one byte in Windows-1252 and three in UTF-8, and 100 characters is the longest
  // comment kept on reading.
  r.Jour(12, 31).Commentaire = QString(100, QChar(0x20AC));  // euro signs, 100 of them
  r.Jour(4, 31).TempsApm = 99;  // out-of-table codes are kept
  return r;
}

}  // namespace

// The tests share one temporary folder but write under different names, so none depends on what
// another left there.
class TestFichierMet : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  // f closes when the function returns, which flushes the bytes before the caller opens the path.
  // An existing file of that name is overwritten, and a failed open ends the program, since the
  // test would have nothing to read.
  QString Ecrit(const QString& nom, const QByteArray& octets) {
    const QString chemin = m_dossier.filePath(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) qFatal("écriture impossible");
    f.write(octets);
    return chemin;
  }

 private slots:
  void extraitChamp_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("champ");
    QTest::newRow("premier") << "1;2;3" << 0 << "1";
    QTest::newRow("second") << "1;2;3" << 1 << "2";
    // A field counts only when a ';' closes it, so the last 3 is not returned.
    QTest::newRow("non fermé") << "1;2;3" << 2 << "";
    QTest::newRow("au-delà") << "1;2;3;" << 7 << "";
    QTest::newRow("vide") << ";;x;" << 1 << "";
    // Numbering starts at 0 and the comment is field 12; a ';' typed inside the comment ends it
    // there.
    QTest::newRow("commentaire coupé") << "12;8;12;8;24;24;-;-;-;-;-;-;Pluie; vent;" << 12 << "Pluie";
  }
  void extraitChamp() {
    QFETCH(QString, ligne);
    QFETCH(int, n);
    QFETCH(QString, champ);
    QCOMPARE(ExtraitChamp(ligne, n), champ);
  }

  void releveVideOctetParOctet() {
    TReleve r;
    r.Lieu = QStringLiteral("Paris");
    r.Annee = 2004;
    // The coordinates were not set: -2 and 48 are what a new record starts with, as are the codes
    // and dashes of each day line.
    QCOMPARE(ContenuMet(r), Fichier(LignesVides(QStringLiteral("Paris; Lon:-2|Lat:48"), 2004)));
  }

  void ligneDeJour() {
    const QByteArray contenu = ContenuMet(ReleveRempli());
    // The line ends on both sides make the search match a whole line. The field left unset on that
    // day comes out as '-'.
    QVERIFY(contenu.contains(Cp1252::Encode(
        QStringLiteral("\r\n0;1;5;2;0;3;5,5;12;1015;1012;0;-;Belle journée;\r\n"))));
  }

  void allerRetour() {
    const TReleve r = ReleveRempli();
    const QString chemin = m_dossier.filePath(QStringLiteral("aller.met"));
    QString erreur;
    QVERIFY(EnregistreReleve(chemin, r, &erreur));
    TReleve lu;
    QVERIFY(ChargeReleve(chemin, lu, nullptr));
    QCOMPARE(lu, r);
    // Written again, the bytes are the same.
    const QString copie = m_dossier.filePath(QStringLiteral("retour.met"));
    QVERIFY(EnregistreReleve(copie, lu, &erreur));
    QFile a(chemin), b(copie);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
  }

  void exemple() {
    TReleve r;
    QVERIFY(ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), r, nullptr));
    QCOMPARE(r.Lieu, QStringLiteral("Rennes"));
    QCOMPARE(r.Annee, 2026);
    QCOMPARE(r.Longitude, 2);
  }

  void ligneDeLieu_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("lieu");
    QTest::addColumn<int>("lon");
    QTest::addColumn<int>("lat");
    QTest::newRow("sans coordonnées") << "Brest" << "Brest" << -2 << 48;
    QTest::newRow("Nice") << "Nice; Lon:-7|Lat:43" << "Nice" << -7 << 43;
    QTest::newRow("accents") << "Besançon; Lon:-6|Lat:47" << "Besançon" << -6 << 47;
  }
  void ligneDeLieu() {
    QFETCH(QString, ligne);
    QFETCH(QString, lieu);
    QFETCH(int, lon);
    QFETCH(int, lat);
    TReleve r;
    // Starting from 10 shows that a line without coordinates sets -2 and 48 rather than leaving
    // the old values.
    r.Longitude = 10;
    r.Latitude = 10;
    QVERIFY(LitContenuMet(Fichier(LignesVides(ligne, 2003)), r, nullptr));
    QCOMPARE(r.Lieu, lieu);
    QCOMPARE(r.Longitude, lon);
    QCOMPARE(r.Latitude, lat);
  }

  void commentaires() {
    QStringList lignes = LignesVides(QStringLiteral("Paris"), 2003);
    lignes[4] = QStringLiteral("12;8;12;8;24;24;-;-;-;-;-;-;Pluie; vent;");
    // Texts that are too long are cut, not refused: 120 characters become 100 here, and 1234567
    // becomes 123456 on the next line.
    lignes[5] = QStringLiteral("12;8;12;8;24;24;-;-;-;-;-;-;") + QString(120, QLatin1Char('a')) + ';';
    lignes[6] = QStringLiteral("12;8;12;8;24;24;1234567;-;-;-;-;-;");
    TReleve r;
    QVERIFY(LitContenuMet(Fichier(lignes), r, nullptr));
    QCOMPARE(r.Jour(1, 1).Commentaire.texte(), QStringLiteral("Pluie"));
    QCOMPARE(r.Jour(1, 2).Commentaire.texte(), QString(100, QLatin1Char('a')));
    QCOMPARE(r.Jour(1, 3).TprMat.texte(), QStringLiteral("123456"));
    QCOMPARE(r.Jour(1, 4).Commentaire.texte(), QString());
  }

  // The file-opening path reads every line end alike: LF, CR LF, CR CR LF; a CR
  // not followed by LF is dropped from its line.
  void finsDeLigne_data() {
    QTest::addColumn<QByteArray>("contenu");
    QStringList lignes = LignesVides(QStringLiteral("Nice; Lon:-7|Lat:43"), 2003);
    lignes[40] = QStringLiteral("1;2;3;4;5;6;7,5;-;-;-;-;-;Brume;");
    QTest::newRow("CR LF") << Fichier(lignes);
    QTest::newRow("LF") << Fichier(lignes, "\n");
    QTest::newRow("CR CR LF") << Fichier(lignes, "\r\r\n");
    // The CR inside v7.2 must vanish too, or the version would not match and the file would be
    // refused.
    QTest::newRow("CR seul") << Fichier(lignes).replace("Brume", "Br\rume").replace("v7.2", "v\r7.2");
  }
  void finsDeLigne() {
    QFETCH(QByteArray, contenu);
    TReleve r;
    RefusFichier refus;
    QVERIFY2(ChargeReleve(Ecrit(QStringLiteral("fins.met"), contenu), r, &refus), qPrintable(refus.texte));
    QCOMPARE(r.Lieu, QStringLiteral("Nice"));
    QCOMPARE(r.Longitude, -7);
    QCOMPARE(r.Annee, 2003);
    QCOMPARE(r.Jour(2, 6).Commentaire.texte(), QStringLiteral("Brume"));
    QCOMPARE(r.Jour(2, 6).TprMat.texte(), QStringLiteral("7,5"));
    QCOMPARE(r.Jour(2, 6).TempsApm, 6);
  }

  // Refused contents leave the record as it was.
  void refus_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("titre");
    const QStringList bon = LignesVides(QStringLiteral("Paris; Lon:-2|Lat:48"), 2003);
    // Copies the valid lines and changes one, so each refusal built this way has a single cause.
    auto change = [&bon](int i, const QString& l) {
      QStringList c = bon;
      c[i] = l;
      return Fichier(c);
    };
    const QString impossible = QStringLiteral("Impossible d'ouvrir");
    QTest::newRow("signature sans accent") << change(0, QStringLiteral("Fichier meteo Le Nimbolet")) << impossible;
    QTest::newRow("signature avec blanc") << change(0, QStringLiteral("Fichier météo Le Nimbolet ")) << impossible;
    QTest::newRow("version") << change(1, QStringLiteral("v7.1")) << QStringLiteral("Version incompatible");
    QTest::newRow("vide") << QByteArray() << impossible;
    // Keeps 375 of the 376 lines: only the one for 31 December is gone.
    QTest::newRow("tronqué") << Fichier(bon.mid(0, 375)) << impossible;
    QTest::newRow("lettres dans un code") << change(20, QStringLiteral("a;8;12;8;24;24;-;-;-;-;-;-;")) << impossible;
    QTest::newRow("code manquant") << change(20, QStringLiteral("1;2;3")) << impossible;
    QTest::newRow("année en lettres") << change(3, QStringLiteral("deux mille")) << impossible;
    QTest::newRow("année négative") << change(3, QStringLiteral("-5")) << impossible;
    QTest::newRow("longitude démesurée") << change(2, QStringLiteral("Paris; Lon:99999999999|Lat:48")) << impossible;
    QTest::newRow("latitude en lettres") << change(2, QStringLiteral("Paris; Lon:2|Lat:nord")) << impossible;
    // The explicit length 9 keeps the nul byte and the m after it; without it the array would stop
    // after "Fichier".
    QTest::newRow("octet nul") << QByteArray("Fichier\0m", 9) << impossible;
    QTest::newRow("octet nul dans un commentaire")
        << change(20, QStringLiteral("1;2;3;4;5;6;-;-;-;-;-;-;avant") + QChar(0) + QStringLiteral("après;")) << impossible;
    // A line this long is refused outright, unlike the 120-character comment, which is cut.
    const QString megaOctet(1024 * 1024, QLatin1Char('x'));
    QTest::newRow("lieu d'un mégaoctet") << change(2, megaOctet + QStringLiteral("; Lon:2|Lat:48")) << impossible;
    QTest::newRow("jour d'un mégaoctet")
        << change(20, QStringLiteral("1;2;3;4;5;6;-;-;-;-;-;-;") + megaOctet + QLatin1Char(';')) << impossible;
  }
  void refus() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, titre);
    TReleve r = ReleveRempli();
    RefusFichier refus;
    QVERIFY(!LitContenuMet(contenu, r, &refus));
    QCOMPARE(refus.titre, titre);
    QCOMPARE(r, ReleveRempli());
    if (titre == QStringLiteral("Impossible d'ouvrir")) QCOMPARE(refus.texte, kSignatureRefus);
    else
      QCOMPARE(refus.texte, QStringLiteral("Ce fichier n'est pas compatible avec cette version.\n\r"
                                           "Utilisez le convertisseur pour l'utiliser avec cette verion."));
  }

  void erreursDeFichier() {
    TReleve r = ReleveRempli();
    RefusFichier refus;
    // Three causes give three messages: a missing file in a folder that exists, a path that is
    // itself a folder, and a path whose folders do not exist.
    QVERIFY(!ChargeReleve(m_dossier.filePath(QStringLiteral("absent.met")), r, &refus));
    QCOMPARE(refus.texte, QStringLiteral("Fichier introuvable"));
    QVERIFY(!ChargeReleve(m_dossier.path(), r, &refus));
    QCOMPARE(refus.texte, QStringLiteral("Accès au fichier refusé"));
    QVERIFY(!ChargeReleve(m_dossier.filePath(QStringLiteral("pas/de/dossier.met")), r, &refus));
    QCOMPARE(refus.texte, QStringLiteral("Nom de fichier incorrect"));
    QCOMPARE(r, ReleveRempli());
  }

  void fichierIllisible() {
    if (geteuid() == 0) QSKIP("root lit tous les fichiers");
    const QString chemin = Ecrit(QStringLiteral("illisible.met"), ContenuMet(ReleveRempli()));
    // The content is valid, so only the missing read permission can cause the refusal. Root
    // bypasses permissions, hence the skip above.
    QFile::setPermissions(chemin, QFileDevice::WriteOwner);
    TReleve r;
    RefusFichier refus;
    QVERIFY(!ChargeReleve(chemin, r, &refus));
    QCOMPARE(refus.texte, QStringLiteral("Accès au fichier refusé"));
  }

  void grosFichierQuelconque() {
    // 50 MB without any line end: no record.
    QByteArray octets(50 * 1024 * 1024, 'x');
    const QString chemin = Ecrit(QStringLiteral("gros.met"), octets);
    octets.clear();
    TReleve r = ReleveRempli();
    RefusFichier refus;
    QVERIFY(!ChargeReleve(chemin, r, &refus));
    QCOMPARE(refus.titre, QStringLiteral("Impossible d'ouvrir"));
    QCOMPARE(r, ReleveRempli());
  }

  void enregistrementRate() {
    const TReleve r = ReleveRempli();
    QString erreur;
    QVERIFY(!EnregistreReleve(m_dossier.path(), r, &erreur));
    QCOMPARE(erreur, QStringLiteral("Accès au fichier refusé"));
    QVERIFY(!EnregistreReleve(m_dossier.filePath(QStringLiteral("x/y.met")), r, &erreur));
    QCOMPARE(erreur, QStringLiteral("Nom de fichier incorrect"));
  }

  void enregistrementRateGardeLAncien() {
    if (geteuid() == 0) QSKIP("root écrit partout");
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("ancien.met"));
    TReleve ancien;
    ancien.Annee = 2003;
    QVERIFY(EnregistreReleve(chemin, ancien, nullptr));
    // Only the folder loses write permission; the old file itself stays writable. The save must
    // still fail, which a save writing straight into the existing file would not do.
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString erreur;
    QVERIFY(!EnregistreReleve(chemin, ReleveRempli(), &erreur));
    QCOMPARE(erreur, QStringLiteral("Accès au fichier refusé"));
    // Write permission returns so that the temporary folder can delete its content when it is
    // destroyed.
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TReleve lu;
    QVERIFY(ChargeReleve(chemin, lu, nullptr));
    QCOMPARE(lu, ancien);
  }
};

ESSAI_GUILESS_MAIN(TestFichierMet)
#include "tst_fichiermet.moc"
