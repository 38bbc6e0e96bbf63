#include <QtTest>

#include <QLineEdit>
#include <csignal>
#include <cstdio>

#include "document/Recuperation.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// The session ends (SIGTERM at shutdown, SIGHUP when the log-in goes) while a
// day has changes that are neither saved nor yet in the recovery copy: the copy
// is written before the program ends, and the next start offers it. The program
// that gets the signal is this test started again as a child, set up as Meteo
// sets itself up.

namespace {

const QString kCommentaireFinSession = QStringLiteral("Averses de grele au coucher du soleil");

QString IniFinSession(const QString& dossier) { return QDir(dossier).filePath(QStringLiteral("Meteo.ini")); }

int EnfantFinSession(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const QString dossier = QString::fromLocal8Bit(argv[2]);
  FenetrePrincipale fenetre(Reglages(IniFinSession(dossier)));
  // No copy on its own before the signal: only the end of the session writes it.
  fenetre.DelaiRecuperationMs = 3600 * 1000;
  fenetre.DefinitLigneDeCommande({QString::fromLocal8Bit(argv[3])});
  fenetre.show();
  fenetre.CreeDialogues();
  fenetre.ProposeRecuperation();
  fenetre.SuitFinDeSession();
  if (!QTest::qWaitForWindowActive(&fenetre) || !fenetre.Etat().InitFaite()) fenetre.TravailActivation();
  auto* commentaire = fenetre.findChild<QLineEdit*>(QStringLiteral("EditComment"));
  if (!commentaire) return 2;
  commentaire->setFocus();
  QTest::keyClicks(commentaire, kCommentaireFinSession);
  if (!fenetre.Etat().Modifie() || QFile::exists(Recuperation::Chemin(IniFinSession(dossier)))) return 3;
  std::printf("pret %d %d\n", fenetre.Etat().MoisCourant(), fenetre.Etat().JourCourant());
  std::fflush(stdout);
  return QApplication::exec();  // until the signal
}

}  // namespace

class TestFinDeSession : public QObject {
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
  void init() { m_questions.clear(); }

  void signalPuisRestauration_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
  }

  void signalPuisRestauration() {
    QFETCH(int, signal);
    QTemporaryDir dossier;
    QByteArray avant;
    const QString fichier = CopieExemple(dossier.path(), avant);
    QVERIFY(!avant.isEmpty());
    QFile original(fichier);

    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(Essais::Courant()), QStringLiteral("--enfant"), dossier.path(),
                  fichier});
    QVERIFY(enfant.waitForStarted());
    QByteArray ligne;
    QTRY_VERIFY_WITH_TIMEOUT((ligne += enfant.readAllStandardOutput()).contains('\n') ||
                                 enfant.state() == QProcess::NotRunning,
                             60000);
    const QList<QByteArray> mots = ligne.trimmed().split(' ');
    QCOMPARE(mots.value(0), QByteArray("pret"));
    QCOMPARE(mots.size(), 3);

    ::kill(pid_t(enfant.processId()), signal);
    QVERIFY(enfant.waitForFinished(60000));
    QCOMPARE(enfant.exitStatus(), QProcess::NormalExit);
    QCOMPARE(enfant.exitCode(), 0);

    // The record's own file is untouched; the copy holds the change.
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), avant);
    QVERIFY(QFile::exists(Recuperation::Chemin(IniFinSession(dossier.path()))));

    FenetrePrincipale fenetre(Reglages(IniFinSession(dossier.path())), m_demandes);
    fenetre.show();
    fenetre.CreeDialogues();
    fenetre.ProposeRecuperation();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Récupération du relevé")});
    QCOMPARE(fenetre.Etat().Releve().Jour(mots[1].toInt(), mots[2].toInt()).Commentaire.texte(), kCommentaireFinSession);
    QCOMPARE(fenetre.Etat().NomFichier(), fichier);
    QVERIFY(fenetre.Etat().Modifie());
  }

  // An X11 session manager asks the program to save before the session ends: the
  // recovery copy is written, no question asked, and the program goes on (the end
  // of the session may be called off).
  void demandeDuGestionnaireDeSession() {
    QTemporaryDir dossier;
    QByteArray avant;
    const QString fichier = CopieExemple(dossier.path(), avant);
    QVERIFY(!avant.isEmpty());
    QFile original(fichier);
    const QString copie = Recuperation::Chemin(IniFinSession(dossier.path()));

    FenetrePrincipale fenetre(Reglages(IniFinSession(dossier.path())), m_demandes);
    fenetre.DelaiRecuperationMs = 3600 * 1000;
    fenetre.DefinitLigneDeCommande({fichier});
    fenetre.show();
    fenetre.CreeDialogues();
    fenetre.ProposeRecuperation();
    fenetre.SuitFinDeSession();
    if (!QTest::qWaitForWindowActive(&fenetre) || !fenetre.Etat().InitFaite()) fenetre.TravailActivation();
    auto* commentaire = fenetre.findChild<QLineEdit*>(QStringLiteral("EditComment"));
    QVERIFY(commentaire);
    commentaire->setFocus();
    QTest::keyClicks(commentaire, kCommentaireFinSession);
    QVERIFY(fenetre.Etat().Modifie());
    QVERIFY(!QFile::exists(copie));

    fenetre.SauveAvantFinDeSession();
    QVERIFY(QFile::exists(copie));
    QVERIFY(m_questions.isEmpty());
    QVERIFY(fenetre.isVisible());
    QVERIFY(fenetre.Etat().Modifie());
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), avant);
    original.close();

    const std::optional<Recuperation::Copie> lue = Recuperation::Lit(copie);
    QVERIFY(lue);
    QCOMPARE(lue->nomFichier, fichier);
    const int mois = fenetre.Etat().MoisCourant(), jour = fenetre.Etat().JourCourant();
    QCOMPARE(lue->releve.Jour(mois, jour).Commentaire.texte(), kCommentaireFinSession);
  }
};

namespace {
int PrincipalFinDeSession(int argc, char* argv[]) {
  if (argc == 4 && qstrcmp(argv[1], "--enfant") == 0) return EnfantFinSession(argc, argv);
  QApplication application(argc, argv);
  TestFinDeSession test;
  return QTest::qExec(&test, argc, argv);
}
}  // namespace
ESSAI_PRINCIPAL(PrincipalFinDeSession)

#include "tst_findesession_ui.moc"
