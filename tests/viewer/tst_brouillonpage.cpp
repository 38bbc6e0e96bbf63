#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#include "ini/CoucheFichier.h"
#include "tests/Essais.h"
#include "viewer/BrouillonPage.h"

// A whole page put in place of an old one: the old page and its folder of
// pictures moved aside, the new ones moved in, the old ones removed; a move
// that fails puts everything back.
class TestBrouillonPage : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_racine;

  QString Chemin(const QString& nom) const { return m_racine->filePath(nom); }
  void EcritEssai(const QString& nom, const QByteArray& contenu) {
    QVERIFY(QDir().mkpath(QFileInfo(Chemin(nom)).absolutePath()));
    QVERIFY(EcritFichierSur(Chemin(nom), contenu).isEmpty());
  }
  static QByteArray LitEssai(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(absent)");
  }
  // Every file under that folder with its content, as "name=content".
  QStringList Etat(const QString& dossier) const {
    QStringList etat;
    QDirIterator parcours(Chemin(dossier), QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
    while (parcours.hasNext()) {
      const QString chemin = parcours.next();
      etat << QDir(Chemin(dossier)).relativeFilePath(chemin) + "=" + LitEssai(chemin);
    }
    etat.sort();
    return etat;
  }

 private slots:
  void init() {
    m_racine = std::make_unique<QTemporaryDir>();
    QVERIFY(m_racine->isValid());
    for (const char* dossier : {"page", "nouveau", "cote"})
      QVERIFY(QDir(m_racine->path()).mkdir(dossier));
  }
  void cleanup() { PanneFichier::Retire(); }

  // The new page and its folder take the place of the old ones, whichever were
  // there; what is not of the page stays.
  void remplace_data() {
    QTest::addColumn<QStringList>("anciens");
    QTest::addColumn<QStringList>("nouveaux");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("rien avant") << QStringList{} << QStringList{"R.html", "R_files/a.png"}
                                << QStringList{"R.html=neuf", "R_files/a.png=neuf"};
    QTest::newRow("page seule avant")
        << QStringList{"R.html"} << QStringList{"R.html", "R_files/a.png"}
        << QStringList{"R.html=neuf", "R_files/a.png=neuf"};
    QTest::newRow("page et dossier avant")
        << QStringList{"R.html", "R_files/a.png", "R_files/b.png", "autre.txt"}
        << QStringList{"R.html", "R_files/a.png"}
        << QStringList{"R.html=neuf", "R_files/a.png=neuf", "autre.txt=vieux"};
    QTest::newRow("page sans images")
        << QStringList{"R.mht"} << QStringList{"R.mht"} << QStringList{"R.mht=neuf"};
  }
  void remplace() {
    QFETCH(QStringList, anciens);
    QFETCH(QStringList, nouveaux);
    QFETCH(QStringList, attendu);
    for (const QString& nom : anciens) EcritEssai("page/" + nom, "vieux");
    for (const QString& nom : nouveaux) EcritEssai("nouveau/" + nom, "neuf");
    QCOMPARE(RemplaceEntrees(Chemin("nouveau"), Chemin("cote"), Chemin("page")), QString());
    QCOMPARE(Etat("page"), attendu);
    QCOMPARE(EntreesDossier(Chemin("nouveau")), QStringList());
    QCOMPARE(EntreesDossier(Chemin("cote")), QStringList());
  }

  // A move that fails, at any step: the old page and its folder are back, the
  // new ones stay in the draft, the cause is said.
  void remetEnPlace_data() {
    QTest::addColumn<QString>("enPanne");  // the move whose destination fails
    QTest::newRow("page mise de côté") << "cote/R.html";
    QTest::newRow("dossier mis de côté") << "cote/R_files";
    QTest::newRow("page mise en place") << "page/R.html";
    QTest::newRow("dossier mis en place") << "page/R_files";
  }
  void remetEnPlace() {
    QFETCH(QString, enPanne);
    const QStringList anciens{"R.html=vieux", "R_files/a.png=vieux", "R_files/b.png=vieux"};
    for (const QString& entree : anciens) EcritEssai("page/" + entree.section('=', 0, 0), "vieux");
    EcritEssai("nouveau/R.html", "neuf");
    EcritEssai("nouveau/R_files/a.png", "neuf");
    const QString panne = Chemin(enPanne);
    // Once: putting the old entry back goes to the same place.
    PanneFichier::Installe([panne, fois = 0](PanneFichier::Etape etape,
                                             const QString& chemin) mutable {
      return etape == PanneFichier::Etape::Remplacement && chemin == panne && fois++ == 0 ? ENOSPC
                                                                                          : 0;
    });
    QCOMPARE(RemplaceEntrees(Chemin("nouveau"), Chemin("cote"), Chemin("page")),
             MessageFichier::DisquePlein);
    QCOMPARE(Etat("page"), anciens);
    QCOMPARE(Etat("nouveau"), (QStringList{"R.html=neuf", "R_files/a.png=neuf"}));
    QCOMPARE(EntreesDossier(Chemin("cote")), QStringList());
  }

  // An old page that cannot even be put back is not lost: where it is is said.
  void ancienneGardeeQuandRienNeVaPlus() {
    EcritEssai("page/R.html", "vieux");
    EcritEssai("nouveau/R.html", "neuf");
    EcritEssai("nouveau/R_files/a.png", "neuf");
    const QString enPlace = Chemin("page/R_files"), remise = Chemin("page/R.html");
    int passages = 0;
    PanneFichier::Installe([&](PanneFichier::Etape, const QString& chemin) {
      if (chemin == enPlace) return EACCES;
      // The page is moved in, then back out, then the old one cannot come back.
      return chemin == remise && ++passages == 2 ? EIO : 0;
    });
    const QString erreur = RemplaceEntrees(Chemin("nouveau"), Chemin("cote"), Chemin("page"));
    QVERIFY2(erreur.startsWith(MessageFichier::AccesRefuse) &&
                 erreur.contains("L'ancienne page est gardée dans le dossier « " +
                                 QDir::toNativeSeparators(Chemin("cote")) + " »"),
             qPrintable(erreur));
    QCOMPARE(Etat("cote"), QStringList{"R.html=vieux"});
    QCOMPARE(EntreesDossier(Chemin("page")), QStringList());
  }

  // The draft is a hidden folder beside the file chosen; the engine writes the
  // page there under the name chosen; nothing of it stays, whatever the end.
  void brouillonACoteEtRetire() {
    const QString chemin = Chemin("page/R.html");
    EcritEssai("page/R.html", "vieux");
    {
      BrouillonPage brouillon(chemin);
      QCOMPARE(brouillon.Prepare(), QString());
      const QFileInfo ecrit(brouillon.CheminEcrit());
      QCOMPARE(ecrit.fileName(), "R.html");
      const QString dossier = QFileInfo(ecrit.absolutePath()).absolutePath();
      QCOMPARE(QFileInfo(dossier).absolutePath(), Chemin("page"));
      QVERIFY(QFileInfo(dossier).fileName().startsWith(".R.html."));
      QVERIFY(!brouillon.DisquePlein());
      // The engine wrote nothing: the old page stays.
      QCOMPARE(brouillon.MetEnPlace(), MessageFichier::Introuvable);
      QVERIFY(QFile(brouillon.CheminEcrit()).open(QIODevice::WriteOnly));
    }
    QCOMPARE(EntreesDossier(Chemin("page")), QStringList{"R.html"});
    QCOMPARE(LitEssai(chemin), "vieux");

    BrouillonPage brouillon(chemin);
    QCOMPARE(brouillon.Prepare(), QString());
    QVERIFY(EcritFichierSur(brouillon.CheminEcrit(), "neuf").isEmpty());
    QCOMPARE(brouillon.MetEnPlace(), QString());
    brouillon.Retire();
    QCOMPARE(EntreesDossier(Chemin("page")), QStringList{"R.html"});
    QCOMPARE(LitEssai(chemin), "neuf");
  }

  // A draft that cannot be made says why, and leaves nothing.
  void brouillonImpossible() {
    BrouillonPage absent(Chemin("absent/R.html"));
    QCOMPARE(absent.Prepare(), MessageFichier::NomIncorrect);
    QVERIFY(QDir(Chemin("page")).mkdir("protege"));
    if (::geteuid() == 0) return;  // root writes in every folder
    QFile::setPermissions(Chemin("page/protege"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    BrouillonPage protege(Chemin("page/protege/R.html"));
    QCOMPARE(protege.Prepare(), MessageFichier::AccesRefuse);
    QCOMPARE(EntreesDossier(Chemin("page/protege")), QStringList());
  }
};

ESSAI_GUILESS_MAIN(TestBrouillonPage)
#include "tst_brouillonpage.moc"
