#include <QtTest>

#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

#include "document/Recuperation.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// A program killed outright (SIGKILL) while a day has unsaved changes: the next
// start offers the recovery copy and the change is back. The program that is
// killed is this test started again as a child: it opens the record as Meteo
// does, types a comment in the day's field and waits there to be killed.

namespace {

const QString kCommentaireArret = QStringLiteral("Orage violent sur la ville");

QString IniArret(const QString& dossier) { return QDir(dossier).filePath(QStringLiteral("Meteo.ini")); }

int EnfantArret(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const QString dossier = QString::fromLocal8Bit(argv[2]);
  FenetrePrincipale fenetre(Reglages(IniArret(dossier)));
  fenetre.DelaiRecuperationMs = 100;
  fenetre.DefinitLigneDeCommande({QString::fromLocal8Bit(argv[3])});
  fenetre.show();
  fenetre.CreeDialogues();
  fenetre.ProposeRecuperation();
  if (!QTest::qWaitForWindowActive(&fenetre) || !fenetre.Etat().InitFaite()) fenetre.TravailActivation();
  auto* commentaire = fenetre.findChild<QLineEdit*>(QStringLiteral("EditComment"));
  if (!commentaire) return 2;
  commentaire->setFocus();
  QTest::keyClicks(commentaire, kCommentaireArret);
  // The recovery copy appears in the settings' folder a moment after the key.
  const QString copie = Recuperation::Chemin(IniArret(dossier));
  QFileSystemWatcher surveillance({QFileInfo(copie).absolutePath()});
  QEventLoop attente;
  QObject::connect(&surveillance, &QFileSystemWatcher::directoryChanged, &attente, [&] {
    if (QFile::exists(copie)) attente.quit();
  });
  QTimer::singleShot(20000, &attente, &QEventLoop::quit);  // never written: the test fails below
  if (!QFile::exists(copie)) attente.exec();
  if (!QFile::exists(copie)) return 3;
  std::printf("copie %d %d\n", fenetre.Etat().MoisCourant(), fenetre.Etat().JourCourant());
  std::fflush(stdout);
  return QApplication::exec();  // until killed
}

}  // namespace

class TestArretBrutal : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  QStringList m_questions;

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_demandes->Repondeur = [this](const QString& titre, const QString&, QMessageBox::StandardButtons) {
      m_questions << titre;
      return QMessageBox::Yes;
    };
  }

  void tueEtRestaure() {
    QTemporaryDir dossier;
    QByteArray avant;
    const QString fichier = CopieExemple(dossier.path(), avant);
    QVERIFY(!avant.isEmpty());
    QFile original(fichier);

    QProcess enfant;
    QList<QByteArray> mots;
    LanceEnfant(enfant, dossier.path(), fichier, &mots);
    QCOMPARE(mots.size(), 3);

    // While that program runs, another one started from the same folder neither
    // offers its copy nor removes it.
    {
      FenetrePrincipale autre(Reglages(IniArret(dossier.path())), m_demandes);
      autre.show();
      autre.CreeDialogues();
      autre.ProposeRecuperation();
      QVERIFY(m_questions.isEmpty());
      autre.Etat().SetModifie(true);
      autre.Etat().SetModifie(false);
      QVERIFY(QFile::exists(Recuperation::Chemin(IniArret(dossier.path()))));
    }

    enfant.kill();  // SIGKILL: no close, no save, no clean-up
    QVERIFY(enfant.waitForFinished());
    QCOMPARE(enfant.exitStatus(), QProcess::CrashExit);

    // The record's own file was never written; the copy holds the change.
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), avant);
    QVERIFY(QFile::exists(Recuperation::Chemin(IniArret(dossier.path()))));

    FenetrePrincipale fenetre(Reglages(IniArret(dossier.path())), m_demandes);
    fenetre.show();
    fenetre.CreeDialogues();
    fenetre.ProposeRecuperation();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Récupération du relevé")});
    QCOMPARE(fenetre.Etat().Releve().Jour(mots[1].toInt(), mots[2].toInt()).Commentaire.texte(), kCommentaireArret);
    QCOMPARE(fenetre.Etat().NomFichier(), fichier);
    QVERIFY(fenetre.Etat().Modifie());
  }

 private:
  // Starts this test again as a program that types a change and waits; `mots` gets
  // "copie", the month and the day once its recovery copy is written.
  static void LanceEnfant(QProcess& enfant, const QString& dossier, const QString& fichier,
                          QList<QByteArray>* mots) {
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(Essais::Courant()), QStringLiteral("--enfant"), dossier, fichier});
    QVERIFY(enfant.waitForStarted());
    QByteArray ligne;
    QTRY_VERIFY_WITH_TIMEOUT((ligne += enfant.readAllStandardOutput()).contains('\n') ||
                                 enfant.state() == QProcess::NotRunning,
                             60000);
    *mots = ligne.trimmed().split(' ');
    QCOMPARE(mots->value(0), QByteArray("copie"));
  }
};

namespace {
int PrincipalArretBrutal(int argc, char* argv[]) {
  if (argc == 4 && qstrcmp(argv[1], "--enfant") == 0) return EnfantArret(argc, argv);
  QApplication application(argc, argv);
  TestArretBrutal test;
  return QTest::qExec(&test, argc, argv);
}
}  // namespace
ESSAI_PRINCIPAL(PrincipalArretBrutal)

#include "tst_arretbrutal_ui.moc"
