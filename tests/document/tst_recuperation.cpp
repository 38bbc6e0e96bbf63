/*
 * Checks that a recovery copy remembers the state of the record's own file and that a later change
 * to that file is noticed. OrigineDe takes that state, Ecrit stores it next to the copy, Lit
 * brings both back, and FichierChange compares the stored state with the disk. A state that is
 * unknown is kept apart from a file known to be absent, and counts as a change. The tests share
 * one temporary folder, so file names are chosen to keep cases apart.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QCryptographicHash>
#include <QtTest>
#include <cerrno>

#include "document/Recuperation.h"
#include "ini/CoucheFichier.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"

// What a recovery copy keeps of the record's own file, beside it: size, time
// and digest, compared at the first save of a restored copy.
class TestRecuperation : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  // Files stay in this folder from one test to the next until the object is destroyed.
  QString CheminEssai(const QString& nom) const { return m_dossier.filePath(nom); }

  // True only if every byte was accepted. The QFile closes on return, so the next reader finds the
  // content on disk.
  static bool EcritOctetsOrigine(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
  }

  // Puts back a file's modification time, as a copy that keeps times would.
  static bool RemetDateOrigine(const QString& chemin, qint64 ns) {
    // UTIME_OMIT leaves the access time alone. The nanoseconds are split, 1700000000000000000
    // giving 1700000000 s and 0 ns; ns must not be negative, or the remainder would be too and the
    // call would be refused.
    const struct timespec temps[2] = {{0, UTIME_OMIT},
                                      {time_t(ns / 1000000000), long(ns % 1000000000)}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), temps, 0) == 0;
  }

  // The year is a leap one because the comment goes on 29 February; that comment is what tells one
  // test record from another.
  static TReleve ReleveOrigine(const QString& commentaire) {
    TReleve r;
    r.Lieu = QStringLiteral("Morlaix");
    r.Annee = 2024;
    r.Jour(2, 29).Commentaire = commentaire;
    return r;
  }

 private slots:
  // Runs after each test function and data row, even a failed one, so an installed failure cannot
  // reach the next.
  void cleanup() { PanneFichier::Retire(); }

  void origineDuFichier() {
    const QString chemin = CheminEssai(QStringLiteral("origine.met"));
    const QByteArray octets = "RELEVE\r\nquelques octets\r\n";
    QVERIFY(EcritOctetsOrigine(chemin, octets));
    const std::optional<Recuperation::Origine> origine = Recuperation::OrigineDe(chemin);
    QVERIFY(origine);
    QVERIFY(origine->existe);
    QCOMPARE(origine->taille, octets.size());
    QCOMPARE(origine->modifieNs, Empreinte(chemin).modifieNs);
    QCOMPARE(origine->sha256, QCryptographicHash::hash(octets, QCryptographicHash::Sha256));

    // No file: known, and known to be absent.
    const std::optional<Recuperation::Origine> absent =
        Recuperation::OrigineDe(CheminEssai(QStringLiteral("rien.met")));
    QVERIFY(absent);
    QVERIFY(!absent->existe);

    // What cannot be read whole is not known.
    const QString tube = CheminEssai(QStringLiteral("tube.met"));
    // A pipe exists but has no size or content to digest, and a plain open for reading would wait
    // for a writer. OrigineDe has to give up on it without hanging.
    QVERIFY(::mkfifo(QFile::encodeName(tube).constData(), 0600) == 0);
    QVERIFY(!Recuperation::OrigineDe(tube));
    QVERIFY(Recuperation::FichierChange(Recuperation::OrigineDe(tube), tube));
  }

  void fichierChange_data() {
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("change");
    QTest::newRow("rien") << "rien" << false;
    QTest::newRow("même contenu, même taille, même date") << "même contenu" << false;
    // Size and time agree here, so only the digest can reveal the change.
    QTest::newRow("autre contenu, même taille, même date") << "autre contenu" << true;
    QTest::newRow("autre taille") << "autre taille" << true;
    // The time alone is enough, even with identical bytes.
    QTest::newRow("autre date") << "autre date" << true;
    QTest::newRow("supprimé") << "supprimé" << true;
    QTest::newRow("absent et toujours absent") << "toujours absent" << false;
    QTest::newRow("absent puis créé") << "créé" << true;
    QTest::newRow("origine inconnue") << "inconnue" << true;
  }
  void fichierChange() {
    QFETCH(QString, changement);
    QFETCH(bool, change);
    // The row's name goes into the file name, so no row finds another's file. Commas become
    // underscores: "absent puis créé" is unchanged, while "même contenu, même taille" would give
    // "même contenu_ même taille".
    const QString chemin = CheminEssai(
        QStringLiteral("change-%1.met").arg(QTest::currentDataTag()).replace(u',', u'_'));
    const QByteArray octets = "0123456789abcdef";
    // These rows start without a file, which OrigineDe still reports as a known state.
    const bool absentAuDepart =
        changement == QStringLiteral("toujours absent") || changement == QStringLiteral("créé");
    if (!absentAuDepart) QVERIFY(EcritOctetsOrigine(chemin, octets));
    std::optional<Recuperation::Origine> origine = Recuperation::OrigineDe(chemin);
    QVERIFY(origine);
    // Used only by the branches whose file existed at the start.
    const qint64 date = origine->modifieNs;

    if (changement == QStringLiteral("même contenu")) {
      QVERIFY(EcritOctetsOrigine(chemin, octets));
      // Rewriting moved the modification time; without putting it back, this row would report a
      // change of date.
      QVERIFY(RemetDateOrigine(chemin, date));
    } else if (changement == QStringLiteral("autre contenu")) {
      // Still 16 bytes, with only the case of the letters changed.
      QVERIFY(EcritOctetsOrigine(chemin, "0123456789ABCDEF"));
      QVERIFY(RemetDateOrigine(chemin, date));
    } else if (changement == QStringLiteral("autre taille")) {
      // 17 bytes instead of 16, with the time put back so that it plays no part.
      QVERIFY(EcritOctetsOrigine(chemin, octets + "!"));
      QVERIFY(RemetDateOrigine(chemin, date));
    } else if (changement == QStringLiteral("autre date")) {
      // One second earlier, expressed in nanoseconds; the content is not touched.
      QVERIFY(RemetDateOrigine(chemin, date - 1000000000));
    } else if (changement == QStringLiteral("supprimé")) {
      QVERIFY(QFile::remove(chemin));
    } else if (changement == QStringLiteral("créé")) {
      QVERIFY(EcritOctetsOrigine(chemin, octets));
    } else if (changement == QStringLiteral("inconnue")) {
      // The file itself is untouched: it is the missing origin that must count as a change.
      origine.reset();
    }
    QCOMPARE(Recuperation::FichierChange(origine, chemin), change);
  }

  // The fingerprint goes beside the copy, never inside it: the copy stays a
  // record file any reader opens, and its two lines are as they were.
  void copieEtEmpreinte_data() {
    QTest::addColumn<bool>("fichierPresent");
    QTest::newRow("fichier présent") << true;
    QTest::newRow("fichier absent") << false;
  }
  void copieEtEmpreinte() {
    QFETCH(bool, fichierPresent);
    const QString copie = CheminEssai(QStringLiteral("Meteo.recup.met"));
    const QString releve = CheminEssai(fichierPresent ? QStringLiteral("Morlaix.met")
                                                      : QStringLiteral("Nulle part.met"));
    if (fichierPresent)
      QVERIFY(EnregistreReleve(releve, ReleveOrigine(QStringLiteral("sur le disque")), nullptr));
    const std::optional<Recuperation::Origine> origine = Recuperation::OrigineDe(releve);
    QVERIFY(origine);
    QCOMPARE(origine->existe, fichierPresent);

    QString erreur;
    QVERIFY2(Recuperation::Ecrit(copie, ReleveOrigine(QStringLiteral("Grêle")), releve, origine,
                                 &erreur),
             qPrintable(erreur));
    QCOMPARE(Recuperation::CheminEmpreinte(copie), copie + QStringLiteral(".empreinte"));
    QVERIFY(QFile::exists(Recuperation::CheminEmpreinte(copie)));

    QFile f(copie);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = f.readAll().split('\n');
    // 376 lines of record, the two lines added to the copy, and the piece that split gives after
    // the last newline.
    QCOMPARE(lignes.size(), 376 + 2 + 1);
    QVERIFY(lignes[376].startsWith("Fichier:"));
    QVERIFY(lignes[377].startsWith("Copie:"));
    TReleve lu;
    QVERIFY(ChargeReleve(copie, lu, nullptr));
    QCOMPARE(lu.Jour(2, 29).Commentaire.texte(), QStringLiteral("Grêle"));

    const std::optional<Recuperation::Copie> relue = Recuperation::Lit(copie);
    QVERIFY(relue);
    QCOMPARE(relue->nomFichier, releve);
    // For the absent file this also shows that "known to be absent" survives the round trip and
    // does not come back as an unknown origin.
    QCOMPARE(relue->origine, origine);

    Recuperation::Efface(copie);
    QVERIFY(!QFile::exists(copie));
    QVERIFY(!QFile::exists(Recuperation::CheminEmpreinte(copie)));
  }

  // Anything but a whole fingerprint is none: the restore takes the file for changed.
  void empreinteIllisible_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("present");
    // The 64 hexadecimal digits stand for the 32 bytes of a SHA-256 digest, so each pair "aa"
    // reads back as 0xaa.
    const QByteArray bonne =
        QByteArray("Taille:12\r\nModification:1700000000000000000\r\nSHA-256:") +
        QByteArray(64, 'a') + "\r\n";
    QTest::newRow("bonne") << bonne << true;
    // Here no fingerprint file is written at all; the next row writes an empty one.
    QTest::newRow("absente") << QByteArray() << false;
    QTest::newRow("vide") << QByteArray("") << true;
    // The cut falls inside the second line: 11 bytes of size line, 13 of "Modification:", then six
    // digits of the time.
    QTest::newRow("tronquée") << bonne.left(30) << true;
    // replace() works in place, so each row alters its own copy of the good fingerprint.
    QTest::newRow("empreinte courte")
        << QByteArray(bonne).replace(QByteArray(64, 'a'), "abc") << true;
    QTest::newRow("pas de l'hexadécimal")
        << QByteArray(bonne).replace(QByteArray(64, 'a'), QByteArray(64, 'z')) << true;
    QTest::newRow("taille négative")
        << QByteArray(bonne).replace("Taille:12", "Taille:-12") << true;
    QTest::newRow("ligne de plus") << bonne + "Absent\r\n" << true;
  }
  void empreinteIllisible() {
    QFETCH(QByteArray, contenu);
    QFETCH(bool, present);
    const QString copie = CheminEssai(QStringLiteral("Meteo.recup-3.met"));
    // Written without an origin, so any fingerprint found later is the one this test puts there.
    // The order matters, since such a write also removes an existing fingerprint.
    QVERIFY(Recuperation::Ecrit(copie, ReleveOrigine(QStringLiteral("Neige")),
                                CheminEssai(QStringLiteral("x.met")), std::nullopt));
    QVERIFY(!QFile::exists(Recuperation::CheminEmpreinte(copie)));
    if (present) QVERIFY(EcritOctetsOrigine(Recuperation::CheminEmpreinte(copie), contenu));
    const std::optional<Recuperation::Copie> lue = Recuperation::Lit(copie);
    QVERIFY(lue);
    // A bad fingerprint costs only the origin; the recovered record must still be readable.
    QCOMPARE(lue->releve.Jour(2, 29).Commentaire.texte(), QStringLiteral("Neige"));
    if (QTest::currentDataTag() == QStringLiteral("bonne")) {
      QVERIFY(lue->origine);
      QCOMPARE(lue->origine->taille, 12);
      QCOMPARE(lue->origine->sha256, QByteArray(32, '\xaa'));
    } else {
      QVERIFY(!lue->origine);
    }
    Recuperation::Efface(copie);
  }

  // A copy written again drops a fingerprint it was not written with, keeps one
  // it was; one that cannot be written leaves the copy without any.
  void empreinteRemplacee() {
    const QString copie = CheminEssai(QStringLiteral("Meteo.recup-4.met"));
    const QString releve = CheminEssai(QStringLiteral("Brest.met"));
    QVERIFY(EnregistreReleve(releve, ReleveOrigine(QStringLiteral("un")), nullptr));
    const std::optional<Recuperation::Origine> premiere = Recuperation::OrigineDe(releve);
    QVERIFY(Recuperation::Ecrit(copie, ReleveOrigine(QStringLiteral("a")), releve, premiere));
    QCOMPARE(Recuperation::Lit(copie)->origine, premiere);

    // The other comment changes the bytes, so the two origins differ by digest even if both saves
    // were given the same time.
    QVERIFY(EnregistreReleve(releve, ReleveOrigine(QStringLiteral("deux, plus long")), nullptr));
    const std::optional<Recuperation::Origine> seconde = Recuperation::OrigineDe(releve);
    QVERIFY(seconde != premiere);
    QVERIFY(Recuperation::Ecrit(copie, ReleveOrigine(QStringLiteral("b")), releve, seconde));
    QCOMPARE(Recuperation::Lit(copie)->origine, seconde);

    // The fingerprint of the previous write is still on disk here. Left in place, it would be read
    // as the origin of this new copy.
    QVERIFY(Recuperation::Ecrit(copie, ReleveOrigine(QStringLiteral("c")), releve, std::nullopt));
    QVERIFY(!QFile::exists(Recuperation::CheminEmpreinte(copie)));

    const QString cote = Recuperation::CheminEmpreinte(copie);
    // Only writes to the fingerprint fail, as on a full disk; for other paths and steps 0 lets the
    // operation go on, so the copy itself is written.
    PanneFichier::Installe([cote](PanneFichier::Etape etape, const QString& chemin) {
      return chemin == cote && etape == PanneFichier::Etape::Ecriture ? ENOSPC : 0;
    });
    QString erreur;
    // Ecrit still succeeds: losing the fingerprint must not lose the copy.
    QVERIFY2(
        Recuperation::Ecrit(copie, ReleveOrigine(QStringLiteral("d")), releve, premiere, &erreur),
        qPrintable(erreur));
    const std::optional<Recuperation::Copie> lue = Recuperation::Lit(copie);
    QVERIFY(lue);
    QCOMPARE(lue->releve.Jour(2, 29).Commentaire.texte(), QStringLiteral("d"));
    // With no origin, FichierChange answers true, so the doubt leads to the file being treated as
    // changed.
    QVERIFY(!lue->origine);
    Recuperation::Efface(copie);
  }
};

ESSAI_GUILESS_MAIN(TestRecuperation)
#include "tst_recuperation.moc"
