#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/ini/DisqueReduit.h"

// A save never leaves a damaged record file: the previous file stays whole when
// the disk fills up, the folder cannot be written, the target is a folder, or the
// process dies in the middle of the save.
class TestEnregistrementSur : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  static TReleve Releve(int annee, const QString& commentaire) {
    TReleve r;
    r.Lieu = QStringLiteral("Morlaix");
    r.Annee = annee;
    for (auto& mois : r.Jours)
      for (TJour& j : mois) j.Commentaire = commentaire;
    return r;
  }

  static QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  // A save smaller than the write buffer on a disk with little or no room: the
  // failure comes when the buffer is pushed out, and must stop the rename.
  void petitEnregistrementDisquePlein_data() {
    QTest::addColumn<qint64>("libre");
    QTest::newRow("0 Ko libres") << qint64(0);
    QTest::newRow("8 Ko libres") << qint64(8192);
  }
  void petitEnregistrementDisquePlein() {
    QFETCH(qint64, libre);
    DisqueReduit disque;
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QString chemin = disque.Chemin(QStringLiteral("a.met"));
    QVERIFY(EnregistreReleve(chemin, Releve(2003, QStringLiteral("ancien")), nullptr));
    const QByteArray avant = Octets(chemin);
    QVERIFY(avant.size() > 8192 && avant.size() < 16384);
    QVERIFY(disque.Remplit(libre));

    QString erreur;
    QVERIFY(!EnregistreReleve(chemin, Releve(2004, QStringLiteral("nouveau")), &erreur));
    QCOMPARE(erreur, QStringLiteral("Disque plein"));
    QCOMPARE(Octets(chemin), avant);
    QCOMPARE(QDir(disque.Chemin(QStringLiteral("."))).entryList(QDir::Files).size(), 2);
  }

  void disquePlein() {
    const QString chemin = m_dossier.filePath(QStringLiteral("plein.met"));
    QVERIFY(EnregistreReleve(chemin, Releve(2003, QStringLiteral("court")), nullptr));
    const QByteArray avant = Octets(chemin);

    // A file size limit smaller than the new content: writes fail as on a full disk.
    rlimit ancienne{};
    getrlimit(RLIMIT_FSIZE, &ancienne);
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = ancienne;
    limite.rlim_cur = static_cast<rlim_t>(avant.size() + 1000);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString erreur;
    const bool ecrit = EnregistreReleve(chemin, Releve(2004, QString(90, QLatin1Char('x'))), &erreur);
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancienSignal);

    QVERIFY(!ecrit);
    QCOMPARE(erreur, QStringLiteral("Disque plein"));
    QCOMPARE(Octets(chemin), avant);
    QCOMPARE(QDir(m_dossier.path()).entryList(QDir::Files).filter(QStringLiteral("plein")).size(), 1);
  }

  void dossierEnLectureSeule() {
    if (geteuid() == 0) QSKIP("root écrit dans tous les dossiers");
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("lecture.met"));
    QVERIFY(EnregistreReleve(chemin, Releve(2003, QString()), nullptr));
    const QByteArray avant = Octets(chemin);
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString erreur;
    QVERIFY(!EnregistreReleve(chemin, Releve(2004, QString()), &erreur));
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(erreur, QStringLiteral("Accès au fichier refusé"));
    QCOMPARE(Octets(chemin), avant);
  }

  void cibleDossier() {
    const QString chemin = m_dossier.filePath(QStringLiteral("dossier.met"));
    QVERIFY(QDir(m_dossier.path()).mkdir(QStringLiteral("dossier.met")));
    QString erreur;
    QVERIFY(!EnregistreReleve(chemin, Releve(2004, QString()), &erreur));
    QCOMPARE(erreur, QStringLiteral("Accès au fichier refusé"));
    QVERIFY(QFileInfo(chemin).isDir());
  }

  // A child process saves again and again and is killed at various moments: the
  // file always holds one of the two whole records, never a piece.
  void tueEnPleinEnregistrement() {
    const QString chemin = m_dossier.filePath(QStringLiteral("tue.met"));
    const TReleve ancien = Releve(2003, QStringLiteral("ancien"));
    const TReleve nouveau = Releve(2004, QString(100, QLatin1Char('n')));
    QVERIFY(EnregistreReleve(chemin, ancien, nullptr));
    const QByteArray octetsAncien = ContenuMet(ancien);
    const QByteArray octetsNouveau = ContenuMet(nouveau);
    for (int essai = 0; essai < 12; ++essai) {
      const pid_t enfant = fork();
      QVERIFY(enfant >= 0);
      if (enfant == 0) {
        for (;;) EnregistreReleve(chemin, (essai % 2) ? nouveau : ancien, nullptr);
      }
      usleep(2000 + 1500 * essai);
      kill(enfant, SIGKILL);
      waitpid(enfant, nullptr, 0);
      const QByteArray lu = Octets(chemin);
      QVERIFY2(lu == octetsAncien || lu == octetsNouveau, qPrintable(QStringLiteral("essai %1").arg(essai)));
      TReleve charge;
      QVERIFY(ChargeReleve(chemin, charge, nullptr));
    }
  }
};

ESSAI_GUILESS_MAIN(TestEnregistrementSur)
#include "tst_enregistrementsur.moc"
