#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>

#include "bilan/fenetres/FenetreComparaison.h"
#include "fenetres/Boites.h"
#include "ini/Questions.h"
#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "fenetres/Traductions.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "verification/fenetres/FenetreVerification.h"

// Meteo under a real window manager (openbox on an Xvfb screen of its own, 1280 x
// 800 shown at 150 %): frames within the screen, what stays shown and what stays
// above what. The offscreen platform has no frames, no stacking and no
// minimising, so none of this can be seen there.
namespace {

constexpr int kPasDeGestionnaire = 77;  // ctest: skipped

// The real boxes, except the Open dialog, which names the file given.
class BoitesOuvrant : public Boites {
 public:
  QString Fichier;
  QString OuvreFichier(QObject*, const QString&, const QString&, const QString&) override {
    return Fichier;
  }
};

}  // namespace

class TestGestionnaire : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  static QMargins Bords(const QWidget* w) {
    const QRect cadre = w->frameGeometry(), interieur = w->geometry();
    return {interieur.left() - cadre.left(), interieur.top() - cadre.top(),
            cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom()};
  }

  // Waits until the window manager has framed the window.
  static bool Encadree(const QWidget* w) { return Bords(w).top() > 0; }

  // The window manager handles events in order: once it has framed a window
  // shown now, it has answered every request made before, and Qt has been told.
  static void AttendGestionnaire() {
    QWidget temoin;
    temoin.setWindowTitle(QStringLiteral("témoin"));
    temoin.resize(40, 30);
    temoin.show();
    QTRY_VERIFY_WITH_TIMEOUT(Encadree(&temoin), 20000);
  }

  static void DansLEcran(const QWidget* w) {
    const QRect dispo = w->screen()->availableGeometry();
    QVERIFY2(dispo.contains(w->frameGeometry()),
             qPrintable(QStringLiteral("%1 : cadre %2,%3 %4x%5 hors de %6x%7")
                            .arg(w->windowTitle())
                            .arg(w->frameGeometry().x())
                            .arg(w->frameGeometry().y())
                            .arg(w->frameGeometry().width())
                            .arg(w->frameGeometry().height())
                            .arg(dispo.width())
                            .arg(dispo.height())));
  }

  QString Exemple(const QString& nom) {
    const QString chemin = m_dossier.filePath(nom);
    QFile::remove(chemin);
    if (!QFile::copy(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), chemin)) qFatal("copie impossible");
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
    return chemin;
  }

  std::unique_ptr<FenetrePrincipale> Ouvre(const QString& chemin, std::shared_ptr<Questions> questions) {
    auto f = std::make_unique<FenetrePrincipale>(
        Reglages(m_dossier.filePath(QStringLiteral("Meteo-%1.ini").arg(quintptr(questions.get())))),
        questions);
    f->DefinitLigneDeCommande(chemin.isEmpty() ? QStringList() : QStringList{chemin});
    f->show();
    f->CreeDialogues();
    f->TravailActivation();
    return f;
  }

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    AttendGestionnaire();
  }

  // The frame, title bar included, fits the screen: the bottom buttons are not cut.
  void cadresDansLEcran() {
    auto f = Ouvre(Exemple(QStringLiteral("cadre.met")), std::make_shared<QuestionsEssai>());
    QTRY_VERIFY_WITH_TIMEOUT(Encadree(f.get()), 20000);
    AttendGestionnaire();
    QTRY_VERIFY_WITH_TIMEOUT(f->screen()->availableGeometry().contains(f->frameGeometry()), 20000);
    DansLEcran(f.get());

    f->MenuComparer->trigger();
    FenetreComparaison* c = f->Comparaison;
    QTRY_VERIFY_WITH_TIMEOUT(Encadree(c), 20000);
    AttendGestionnaire();
    QTRY_VERIFY_WITH_TIMEOUT(c->screen()->availableGeometry().contains(c->frameGeometry()), 20000);
    DansLEcran(c);
  }

  // Choosing a line of the check list shows its day: the main window stays shown,
  // whatever becomes of the list.
  void verificationGardeLaFenetre() {
    auto f = Ouvre(Exemple(QStringLiteral("verification.met")), std::make_shared<QuestionsEssai>());
    f->Etat().ModifieJour(3, 10, [](TJour& j) { j.TprMat = QStringLiteral("85"); });
    f->MenuVerifier->trigger();
    FenetreVerification* v = f->Verification;
    QTRY_VERIFY_WITH_TIMEOUT(Encadree(v), 20000);
    AttendGestionnaire();
    // The list is made again each time it comes back to the front: its lines are
    // taken once it is there.
    v->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(v->isActiveWindow(), 20000);
    QTreeWidgetItem* ligne = nullptr;
    for (int i = 0; i < v->ListeAnomalies->topLevelItemCount() && !ligne; ++i)
      if (v->ListeAnomalies->topLevelItem(i)->text(0).contains(QStringLiteral("10/03"))) ligne = v->ListeAnomalies->topLevelItem(i);
    QVERIFY(ligne);
    v->ListeAnomalies->scrollToItem(ligne);
    const QRect place = v->ListeAnomalies->visualItemRect(ligne);
    QSignalSpy choisi(v, &FenetreVerification::JourChoisi);
    // A double-click, as the platform sends it: a click, then the second press.
    QTest::mouseClick(v->ListeAnomalies->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(v->ListeAnomalies->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(choisi.size(), 1);
    AttendGestionnaire();
    QVERIFY(!f->isMinimized());
    QVERIFY(f->isVisible());
    QVERIFY(!(f->windowHandle()->windowStates() & Qt::WindowMinimized));
    QCOMPARE(f->Etat().MoisCourant(), 3);
    // The day is shown in the main window, which has the keyboard.
    QTRY_VERIFY_WITH_TIMEOUT(f->isActiveWindow(), 20000);
    // Beside the window when there is room, else out of its way.
    QVERIFY(v->isMinimized() || !v->frameGeometry().intersects(f->frameGeometry()));
  }

  // The questions the welcome box leads to are shown above it, not under it.
  void bienvenueSousSesQuestions() {
    const QString chemin = Exemple(QStringLiteral("bienvenue.met"));
    auto autre = Ouvre(chemin, std::make_shared<QuestionsEssai>());  // holds the record
    auto boites = std::make_shared<BoitesOuvrant>();
    boites->Fichier = chemin;
    auto f = Ouvre(QString(), boites);
    QVERIFY(f->DemarrageBox->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(Encadree(f->DemarrageBox), 20000);
    AttendGestionnaire();

    bool vue = false;
    QString dessus, ouCommun;
    QTimer minuterie;
    minuterie.setInterval(0);
    connect(&minuterie, &QTimer::timeout, this, [&] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!question || !question->isVisible() || !Encadree(question)) return;
      minuterie.stop();
      AttendGestionnaire();
      const auto titre = [](QWidget* w) { return w ? w->windowTitle() : QStringLiteral("rien"); };
      dessus = titre(QApplication::topLevelAt(question->frameGeometry().center()));
      // Where the two overlap, the question is the one seen.
      const QRect commun = question->frameGeometry().intersected(f->DemarrageBox->frameGeometry());
      ouCommun = commun.isEmpty() ? question->windowTitle() : titre(QApplication::topLevelAt(commun.center()));
      vue = true;
      question->reject();
    });
    minuterie.start();
    f->DemarrageBox->ChoixOuvrir->setChecked(true);
    f->DemarrageBox->BoutonOK->click();
    minuterie.stop();
    QVERIFY(vue);
    QCOMPARE(dessus, kTitreProgramme);
    QCOMPARE(ouCommun, kTitreProgramme);
  }
};

namespace {

// Starts an Xvfb screen and openbox on it, runs the class there, and ends both.
int SousGestionnaire(int argc, char** argv) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (xvfb.isEmpty() || openbox.isEmpty()) {
    fprintf(stderr, "SKIP : Xvfb et openbox sont nécessaires (scripts/installe.sh --essais)\n");
    return kPasDeGestionnaire;
  }
  QProcess ecran;
  ecran.setProgram(xvfb);
  ecran.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
  ecran.setProcessChannelMode(QProcess::SeparateChannels);
  ecran.start();
  QByteArray numero;
  while (!numero.contains('\n') && ecran.waitForReadyRead(30000)) numero += ecran.readAllStandardOutput();
  if (!numero.contains('\n')) {
    fprintf(stderr, "Xvfb n'a pas démarré : %s\n", ecran.readAllStandardError().constData());
    return 1;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(numero.trimmed()));
  QProcess gestionnaire;
  gestionnaire.setProcessEnvironment(env);
  gestionnaire.setProgram(openbox);
  // openbox runs its start-up command once it manages the screen.
  gestionnaire.setArguments({QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                             QStringLiteral("echo pret")});
  gestionnaire.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  gestionnaire.start();
  QByteArray sortie;
  while (!sortie.contains("pret") && gestionnaire.waitForReadyRead(30000))
    sortie += gestionnaire.readAllStandardOutput();
  if (!sortie.contains("pret")) {
    fprintf(stderr, "openbox n'a pas démarré\n");
    return 1;
  }

  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
  env.insert(QStringLiteral("METEO_SOUS_GESTIONNAIRE"), QStringLiteral("1"));
  QProcess essai;
  essai.setProcessEnvironment(env);
  essai.setProcessChannelMode(QProcess::ForwardedChannels);
  QStringList arguments{QString::fromLocal8Bit(Essais::Courant())};
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  essai.start(QStringLiteral("/proc/self/exe"), arguments);
  essai.waitForFinished(-1);
  const int code = essai.exitStatus() == QProcess::NormalExit ? essai.exitCode() : 1;
  gestionnaire.terminate();
  gestionnaire.waitForFinished(10000);
  ecran.terminate();
  ecran.waitForFinished(10000);
  return code;
}

int PrincipalGestionnaire(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("METEO_SOUS_GESTIONNAIRE")) return SousGestionnaire(argc, argv);
  QApplication application(argc, argv);
  ChargeTraductions(application);
  TestGestionnaire test;
  QTest::setMainSourcePath(__FILE__);
  return QTest::qExec(&test, argc, argv);
}

}  // namespace
ESSAI_PRINCIPAL(PrincipalGestionnaire)

#include "tst_gestionnaire_ui.moc"
