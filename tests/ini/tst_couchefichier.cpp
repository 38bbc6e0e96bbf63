/*
 * Checks the file layer on real files in a temporary folder, with failures brought on by a hook.
 * PanneFichier calls the installed function with the step and the path; the errno it returns makes
 * that step fail, and 0 lets it pass. The write tests put down an old file first, install the
 * hook, and then compare the bytes, the message and sometimes the folder's listing with what was
 * there before. The hook must be taken away again before a normal write, and cleanup() does so
 * between tests. The other tests need no hook: they use folders, a device, oversized files and
 * links.
 */
#include <QtTest>

#include <cerrno>
#include <unistd.h>

#include "ini/CoucheFichier.h"
#include "tests/Essais.h"

// The file layer: a write that fails at any step leaves the old file whole and
// names the cause; reads refuse what is not a regular file of a sensible size;
// an output is compared with its inputs as files, not as typed paths.
class TestCoucheFichier : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }
  // A file that cannot be opened reads as empty, so the expected contents in these tests are never
  // empty.
  static QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Hidden files count too: a temporary file left behind by a failed write would show up even
  // under a name starting with a dot.
  QStringList Fichiers() const { return QDir(m_dossier.path()).entryList(QDir::Files | QDir::Hidden); }

 private slots:
  // Qt Test runs this after each row, even one that stopped at a failed check, so a hook never
  // reaches the next row.
  void cleanup() { PanneFichier::Retire(); }

  void panne_data() {
    QTest::addColumn<int>("etape");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("message");
    using E = PanneFichier::Etape;
    const std::pair<const char*, E> etapes[] = {{"ouverture", E::Ouverture},
                                                {"écriture", E::Ecriture},
                                                {"vidage", E::Vidage},
                                                {"renommage", E::Remplacement}};
    // Five causes but two messages: ENOSPC and EDQUOT both mean there is no room left, the other
    // three read as a refused access.
    const std::tuple<const char*, int, const char*> causes[] = {
        {"disque plein", ENOSPC, "Disque plein"},
        {"quota", EDQUOT, "Disque plein"},
        {"lecture seule", EROFS, "Accès au fichier refusé"},
        {"droits", EACCES, "Accès au fichier refusé"},
        {"entrée-sortie", EIO, "Accès au fichier refusé"}};
    // Crosses the 4 steps with the 5 causes, which makes 20 rows such as "ouverture, quota".
    for (const auto& [nomEtape, etape] : etapes)
      for (const auto& [nomCause, numero, message] : causes)
        QTest::addRow("%s, %s", nomEtape, nomCause) << int(etape) << numero << QString::fromUtf8(message);
  }

  // Whatever step fails, small or large content, the old file keeps every byte.
  void panne() {
    QFETCH(int, etape);
    QFETCH(int, numero);
    QFETCH(QString, message);
    const QString chemin = Chemin(QStringLiteral("panne.met"));
    // Written before the hook is installed, so it succeeds in each row and resets the file to 5000
    // bytes.
    QVERIFY(EcritFichierSur(chemin, QByteArray(5000, 'a')).isEmpty());
    const QByteArray avant = Octets(chemin);
    const QStringList fichiers = Fichiers();
    QStringList vus;
    // Fails only the step of this row and notes the paths it is asked about.
    PanneFichier::Installe([&](PanneFichier::Etape e, const QString& c) {
      vus << c;
      return int(e) == etape ? numero : 0;
    });
    // One size is below the old file's 5000 bytes and one above, so a partial overwrite would show
    // in either case.
    for (const qsizetype taille : {qsizetype(100), qsizetype(40000)}) {
      QString erreur;
      QVERIFY(!EcritFichierEntier(chemin, QByteArray(taille, 'b'), &erreur));
      QCOMPARE(erreur, message);
      QCOMPARE(Octets(chemin), avant);
      QCOMPARE(Fichiers(), fichiers);
    }
    // Proves that the hook was asked about this very file.
    QVERIFY(vus.contains(chemin));
    PanneFichier::Retire();
    // The same file can be written once the hook is gone, so the failures left nothing in the way.
    QVERIFY(EcritFichierSur(chemin, "c").isEmpty());
    QCOMPARE(Octets(chemin), QByteArray("c"));
  }

  void brouillon() {
    const QString chemin = Chemin(QStringLiteral("classeur.xlsx"));
    QVERIFY(EcritFichierSur(chemin, "ancien").isEmpty());
    QString erreur;
    // The draft could not be made on a disk with room: the old file stays, and
    // the message names the draft's folder, not a full disk.
    QVERIFY(!EcritParBrouillon(chemin, [](const QString&) { return false; }, &erreur));
    // Only the start is compared, because the folder named after it depends on the machine.
    QVERIFY2(erreur.startsWith(QStringLiteral("Le classeur temporaire n'a pas pu être écrit dans le dossier « ")),
             qPrintable(erreur));
    QVERIFY(!erreur.contains(QStringLiteral("Disque plein")));
    QCOMPARE(Octets(chemin), QByteArray("ancien"));
    // The copy of the draft fails when pushed to the disk.
    PanneFichier::Installe([](PanneFichier::Etape e, const QString&) {
      return e == PanneFichier::Etape::Vidage ? ENOSPC : 0;
    });
    // Returns true only when all 7 bytes of "nouveau" are written, so a failure below comes from
    // the copy and not from the draft.
    const auto genere = [](const QString& brouillon) {
      QFile f(brouillon);
      return f.open(QIODevice::WriteOnly) && f.write("nouveau") == 7;
    };
    QVERIFY(!EcritParBrouillon(chemin, genere, &erreur));
    QCOMPARE(erreur, QStringLiteral("Disque plein"));
    QCOMPARE(Octets(chemin), QByteArray("ancien"));
    PanneFichier::Retire();
    QVERIFY(EcritParBrouillon(chemin, genere, &erreur));
    QCOMPARE(Octets(chemin), QByteArray("nouveau"));
    // A wrong name is told as such, not as a full disk.
    QVERIFY(!EcritParBrouillon(Chemin(QStringLiteral("absent/x.xlsx")), genere, &erreur));
    QCOMPARE(erreur, QStringLiteral("Nom de fichier incorrect"));
  }

  void lecture_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("message");
    QTest::newRow("absent") << Chemin(QStringLiteral("absent.met")) << "Fichier introuvable";
    // The folder and the device exist but are not regular files. Reading /dev/zero to its end
    // would never finish.
    QTest::newRow("dossier") << m_dossier.path() << "Accès au fichier refusé";
    QTest::newRow("périphérique") << "/dev/zero" << "Accès au fichier refusé";
    // A missing folder makes the name itself wrong, while a missing file in a folder that exists
    // is "introuvable".
    QTest::newRow("dossier absent") << Chemin(QStringLiteral("non/a.met")) << "Nom de fichier incorrect";
    QTest::newRow("vide") << QString() << "Nom de fichier incorrect";
  }
  void lecture() {
    QFETCH(QString, chemin);
    QFETCH(QString, message);
    // Filled beforehand to show that a refused read leaves the caller's buffer as it was.
    QByteArray contenu = "inchangé";
    QString erreur;
    QVERIFY(!LitFichier(chemin, GenreFichier::Releve, &contenu, &erreur));
    QCOMPARE(erreur, message);
    QCOMPARE(contenu, QByteArray("inchangé"));
  }

  void tailleParGenre() {
    const QString chemin = Chemin(QStringLiteral("gros.met"));
    // One byte over the limit for Recuperation. The same file is then accepted as a Releve, so the
    // limit goes with the kind of file, not with its name.
    QVERIFY(EcritFichierSur(chemin, QByteArray(TailleMax(GenreFichier::Recuperation) + 1, 'x')).isEmpty());
    QString erreur;
    QVERIFY(!LitFichier(chemin, GenreFichier::Recuperation, nullptr, &erreur));
    QCOMPARE(erreur, QStringLiteral("Accès au fichier refusé"));
    QByteArray contenu;
    QVERIFY(LitFichier(chemin, GenreFichier::Releve, &contenu, &erreur));
    QCOMPARE(contenu.size(), TailleMax(GenreFichier::Recuperation) + 1);
  }

  // Readers that read by themselves only get regular files.
  void peutLire() {
    QString erreur;
    QVERIFY(!PeutLire(QStringLiteral("/dev/zero"), GenreFichier::Image, &erreur));
    QCOMPARE(erreur, QStringLiteral("Accès au fichier refusé"));
    QVERIFY(!PeutLire(m_dossier.path(), GenreFichier::Image, &erreur));
    QVERIFY(!PeutLire(Chemin(QStringLiteral("absent.jpg")), GenreFichier::Image, &erreur));
    QCOMPARE(erreur, QStringLiteral("Fichier introuvable"));
    QVERIFY(EcritFichierSur(Chemin(QStringLiteral("photo.jpg")), "jpeg").isEmpty());
    // The error argument may be left out.
    QVERIFY(PeutLire(Chemin(QStringLiteral("photo.jpg")), GenreFichier::Image));
  }

  void sortieEgaleEntree_data() {
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<bool>("refusee");
    QTest::newRow("même chemin") << "r.met" << true;
    QTest::newRow("./") << "./r.met" << true;
    QTest::newRow("absolu") << Chemin(QStringLiteral("r.met")) << true;
    QTest::newRow("lien symbolique") << "lien.met" << true;
    QTest::newRow("lien physique") << "physique.met" << true;
    // "par" is a link to the folder itself, so par/r.met leads back to r.met.
    QTest::newRow("dossier lié") << "par/r.met" << true;
    QTest::newRow("autre fichier") << "x.csv" << false;
    QTest::newRow("absent") << "nouveau.xlsx" << false;
  }
  void sortieEgaleEntree() {
    QFETCH(QString, sortie);
    QFETCH(bool, refusee);
    // The relative names in the rows, and those created below, are resolved from this folder.
    QVERIFY(QDir::setCurrent(m_dossier.path()));
    // The first row creates the files and links and later rows reuse them; creating a link twice
    // would fail.
    if (!QFile::exists(QStringLiteral("r.met"))) {
      QVERIFY(EcritFichierSur(QStringLiteral("r.met"), "r").isEmpty());
      QVERIFY(EcritFichierSur(QStringLiteral("x.csv"), "x").isEmpty());
      QVERIFY(QFile::link(QStringLiteral("r.met"), QStringLiteral("lien.met")));
      // A hard link has neither a target to follow nor a path in common with r.met; only the
      // identity of the file gives it away.
      QCOMPARE(::link("r.met", "physique.met"), 0);
      QVERIFY(QFile::link(m_dossier.path(), QStringLiteral("par")));
    }
    const QString refus = RefusSortie(sortie, {QStringLiteral("r.met")});
    // An empty refusal means that the output is accepted.
    QCOMPARE(!refus.isEmpty(), refusee);
    if (refusee) QVERIFY2(refus.contains(QStringLiteral("Rien n'est écrit")), qPrintable(refus));
  }
};

ESSAI_GUILESS_MAIN(TestCoucheFichier)
#include "tst_couchefichier.moc"
