#include <QProcess>
#include <QtTest>
#include <cstdio>

#include "document/Recuperation.h"
#include "document/VerrouReleve.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// A recovery copy restored after a crash is saved over its record's file only
// as an open record would be: the lock of the record is taken (another Meteo
// that has it open is said), and the first save asks before writing over a file
// that another program changed since the copy was made.
//
// The other Meteo is this test started again as a child that holds the record's
// lock until its standard input closes.

namespace {

int EnfantVerrouRestauration(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  bool occupe = false;
  const std::unique_ptr<QLockFile> verrou =
      VerrouReleve::Prend(QString::fromLocal8Bit(argv[2]), &occupe);
  std::puts(verrou ? "verrou" : "refus");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}

}  // namespace

class TestRestaurationCopie : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  QStringList m_textes;
  QMessageBox::StandardButton m_dejaOuvert = QMessageBox::Yes;
  bool m_ecraser = false;

  QString Ini() const { return m_banc.Ini(); }
  QString CopieSecours() const { return Recuperation::Chemin(Ini()); }

  std::unique_ptr<FenetrePrincipale> DemarreRestauration(const QStringList& arguments = {}) {
    auto f = std::make_unique<FenetrePrincipale>(Reglages(Ini()), m_banc.Demandes);
    f->DelaiRecuperationMs = 50;
    f->DefinitLigneDeCommande(arguments);
    f->show();
    f->CreeDialogues();
    f->ProposeRecuperation();
    return f;
  }

  QString ReleveRestauration(const QString& nom,
                             const QString& commentaire = QStringLiteral("enregistré")) {
    TReleve r;
    r.Lieu = QStringLiteral("Concarneau");
    r.Annee = 2007;
    r.Jour(7, 14).Commentaire = commentaire;
    return m_banc.Ecrit(nom, r);
  }

  static QString CommentaireDuFichier(const QString& chemin) {
    TReleve r;
    return ChargeReleve(chemin, r, nullptr) ? r.Jour(7, 14).Commentaire.texte()
                                            : QStringLiteral("?");
  }

  static QByteArray OctetsRestauration(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Types in the record, waits for the copy and its fingerprint, then "dies":
  // the window goes without being closed, and its locks with it.
  void ModifieEtMeurtRestauration(const QString& fichier, const QString& commentaire) {
    auto f = DemarreRestauration({fichier});
    f->TravailActivation();
    f->Etat().ModifieJour(7, 14, [&](TJour& j) { j.Commentaire = commentaire; });
    f->Etat().SetModifie(true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Recuperation::CheminEmpreinte(CopieSecours())), 30000);
    QVERIFY(QFile::exists(CopieSecours()));
  }

  int NombreEcraser() const { return m_banc.Demandes->Nombre(QuestionsEssai::Genre::Ecraser); }

  // Another program writes the record's file, as `meteo-cli importe ... --sortie` would.
  void EcritParUnAutre(const QString& fichier) {
    TReleve r;
    QVERIFY(ChargeReleve(fichier, r, nullptr));
    r.Jour(7, 14).Commentaire = QStringLiteral("de l'autre programme");
    QVERIFY(EnregistreReleve(fichier, r, nullptr));
  }

  // Starts the other Meteo, holding the lock of `fichier` until `enfant` is closed.
  static void LanceAutreMeteo(QProcess& enfant, const QString& fichier) {
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(Essais::Courant()), QStringLiteral("--verrou"), fichier});
    QVERIFY(enfant.waitForStarted());
    QByteArray ligne;
    while (!ligne.contains('\n') && enfant.waitForReadyRead(60000))
      ligne += enfant.readAllStandardOutput();
    QCOMPARE(ligne.trimmed(), QByteArray("verrou"));
  }

  static void ArreteAutreMeteo(QProcess& enfant) {
    enfant.closeWriteChannel();
    QVERIFY(enfant.waitForFinished(60000));
  }

 private slots:
  void initTestCase() {
    m_banc.Demandes->Repondeur = [this](const QString&, const QString& texte,
                                        QMessageBox::StandardButtons boutons) {
      m_textes << texte;
      // Only "Écraser" is asked with these two.
      if (boutons == (QMessageBox::Yes | QMessageBox::Cancel))
        return m_ecraser ? QMessageBox::Yes : QMessageBox::Cancel;
      if (texte.contains(QStringLiteral("déjà ouvert"))) return m_dejaOuvert;
      return QMessageBox::Yes;
    };
  }
  void init() {
    m_textes.clear();
    m_banc.Demandes->Posees.clear();
    m_dejaOuvert = QMessageBox::Yes;
    m_ecraser = false;
    for (const QString& copie :
         QDir(m_banc.Dossier.path()).entryList({QStringLiteral("Meteo.recup*")}))
      QFile::remove(m_banc.Dossier.filePath(copie));
  }

  // {file changed since the copy, file open in another Meteo, file unchanged,
  // copy without its fingerprint} → {question at the save, warning at the
  // restore, silent save}.
  void restaureEtEnregistre_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("avertissement");
    QTest::addColumn<QString>("question");  // asked by the first save; none when empty
    QTest::newRow("fichier changé depuis la copie") << "changé" << false << "modifié sur le disque";
    QTest::newRow("fichier changé après la restauration")
        << "changé après" << false << "modifié sur le disque";
    QTest::newRow("fichier supprimé depuis la copie")
        << "supprimé" << false << "supprimé ou déplacé";
    QTest::newRow("fichier ouvert dans un autre Meteo") << "ouvert ailleurs" << true << "";
    QTest::newRow("fichier inchangé") << "inchangé" << false << "";
    QTest::newRow("copie sans empreinte")
        << "sans empreinte" << false << "ne dit pas ce que contenait";
  }
  void restaureEtEnregistre() {
    QFETCH(QString, situation);
    QFETCH(bool, avertissement);
    QFETCH(QString, question);
    const QString fichier = ReleveRestauration(
        QStringLiteral("restaure-%1.met").arg(QString(situation).replace(u' ', u'-')));
    ModifieEtMeurtRestauration(fichier, QStringLiteral("Orage de la copie"));

    QProcess autreMeteo;
    if (situation == QStringLiteral("changé")) EcritParUnAutre(fichier);
    if (situation == QStringLiteral("supprimé")) QVERIFY(QFile::remove(fichier));
    if (situation == QStringLiteral("sans empreinte"))
      QVERIFY(QFile::remove(Recuperation::CheminEmpreinte(CopieSecours())));
    if (situation == QStringLiteral("ouvert ailleurs")) LanceAutreMeteo(autreMeteo, fichier);

    auto f = DemarreRestauration();
    QCOMPARE(f->Etat().NomFichier(), fichier);
    QCOMPARE(f->Etat().Releve().Jour(7, 14).Commentaire.texte(),
             QStringLiteral("Orage de la copie"));
    QVERIFY(f->Etat().Modifie());
    // Never removed by its own restore: a crash right after it loses nothing.
    QVERIFY(QFile::exists(CopieSecours()));
    const bool averti = m_textes.size() == 2 && m_textes[1].contains(QStringLiteral("déjà ouvert"));
    QVERIFY2(averti == avertissement && m_textes.size() == (avertissement ? 2 : 1),
             qPrintable(m_textes.join(u'|')));
    if (situation == QStringLiteral("changé après")) EcritParUnAutre(fichier);

    const QByteArray avant = OctetsRestauration(fichier);
    if (question.isEmpty()) {
      QVERIFY(f->Enregistrer());
      QCOMPARE(NombreEcraser(), 0);
    } else {
      // "Annuler": nothing written, the record still modified, the copy kept.
      QVERIFY(!f->Enregistrer());
      QCOMPARE(NombreEcraser(), 1);
      QVERIFY2(m_textes.last().contains(question), qPrintable(m_textes.last()));
      QVERIFY2(m_textes.last().contains(QDir::toNativeSeparators(fichier)),
               qPrintable(m_textes.last()));
      QCOMPARE(OctetsRestauration(fichier), avant);
      QCOMPARE(QFile::exists(fichier), situation != QStringLiteral("supprimé"));
      QVERIFY(f->Etat().Modifie());
      QVERIFY(QFile::exists(CopieSecours()));
      // Asked again until written; "Écraser" writes.
      m_ecraser = true;
      QVERIFY(f->Enregistrer());
      QCOMPARE(NombreEcraser(), 2);
    }
    QCOMPARE(CommentaireDuFichier(fichier), QStringLiteral("Orage de la copie"));
    QVERIFY(!f->Etat().Modifie());
    QVERIFY(!QFile::exists(CopieSecours()));
    QVERIFY(!QFile::exists(Recuperation::CheminEmpreinte(CopieSecours())));

    // Once written, the record's saves ask no more than those of an opened one.
    f->Etat().ModifieJour(7, 15, [](TJour& j) { j.Commentaire = QStringLiteral("ensuite"); });
    f->Etat().SetModifie(true);
    QVERIFY(f->Enregistrer());
    QCOMPARE(NombreEcraser(), question.isEmpty() ? 0 : 2);
    if (situation == QStringLiteral("ouvert ailleurs")) ArreteAutreMeteo(autreMeteo);
  }

  // "Non" to « déjà ouvert »: nothing restored, the copy kept for the next start,
  // offered again once the other Meteo is gone.
  void dejaOuvertNonGardeLaCopie() {
    const QString fichier = ReleveRestauration(QStringLiteral("garde.met"));
    ModifieEtMeurtRestauration(fichier, QStringLiteral("Orage gardé"));
    const QByteArray copie = OctetsRestauration(CopieSecours());
    QProcess autreMeteo;
    LanceAutreMeteo(autreMeteo, fichier);
    m_dejaOuvert = QMessageBox::No;
    {
      auto f = DemarreRestauration();
      QCOMPARE(m_textes.size(), 2);
      QVERIFY(m_textes[1].contains(QStringLiteral("déjà ouvert")));
      QCOMPARE(f->Etat().Releve().Annee, 0);
      QVERIFY(!f->Etat().Modifie());
      QCOMPARE(OctetsRestauration(CopieSecours()), copie);
      QVERIFY(QFile::exists(Recuperation::CheminEmpreinte(CopieSecours())));
    }
    ArreteAutreMeteo(autreMeteo);
    m_textes.clear();
    auto f = DemarreRestauration();
    QCOMPARE(m_textes.size(), 1);
    QCOMPARE(f->Etat().Releve().Jour(7, 14).Commentaire.texte(), QStringLiteral("Orage gardé"));
  }

  // The restored record holds its file's lock as an opened one does.
  void restaurationPrendLeVerrou() {
    const QString fichier = ReleveRestauration(QStringLiteral("verrou.met"));
    ModifieEtMeurtRestauration(fichier, QStringLiteral("Orage verrouillé"));
    {
      bool occupe = false;
      QVERIFY(VerrouReleve::Prend(fichier, &occupe));
    }
    auto f = DemarreRestauration();
    QCOMPARE(f->Etat().NomFichier(), fichier);
    bool occupe = false;
    QVERIFY(!VerrouReleve::Prend(fichier, &occupe));
    QVERIFY(occupe);
  }

  // A restored record that crashes again before its first save keeps what the
  // first copy knew of the file: the change made before is still seen.
  void secondArretGardeLEmpreinte() {
    const QString fichier = ReleveRestauration(QStringLiteral("deux-arrets.met"));
    ModifieEtMeurtRestauration(fichier, QStringLiteral("Orage une fois"));
    EcritParUnAutre(fichier);
    {
      auto f = DemarreRestauration();
      QCOMPARE(f->Etat().NomFichier(), fichier);
      // Both written again by this instance.
      Recuperation::Efface(CopieSecours());
      f->Etat().ModifieJour(7, 16, [](TJour& j) { j.Commentaire = QStringLiteral("deux fois"); });
      f->Etat().SetModifie(true);
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Recuperation::CheminEmpreinte(CopieSecours())), 30000);
    }
    auto f = DemarreRestauration();
    QCOMPARE(f->Etat().Releve().Jour(7, 16).Commentaire.texte(), QStringLiteral("deux fois"));
    const QByteArray avant = OctetsRestauration(fichier);
    QVERIFY(!f->Enregistrer());
    QCOMPARE(NombreEcraser(), 1);
    QCOMPARE(OctetsRestauration(fichier), avant);
  }

  // "Enregistrer sous" onto the record's own file asks as "Enregistrer" does.
  void enregistrerSousLeMemeFichier() {
    const QString fichier = ReleveRestauration(QStringLiteral("sous.met"));
    ModifieEtMeurtRestauration(fichier, QStringLiteral("Orage sous"));
    EcritParUnAutre(fichier);
    auto f = DemarreRestauration();
    m_banc.Demandes->Enregistrer = [fichier](const QuestionsEssai::Demande&) { return fichier; };
    const QByteArray avant = OctetsRestauration(fichier);
    QVERIFY(!f->EnregistrerSous());
    m_banc.Demandes->Enregistrer = nullptr;
    QCOMPARE(NombreEcraser(), 1);
    QCOMPARE(OctetsRestauration(fichier), avant);
    QVERIFY(f->Etat().Modifie());
  }
};

namespace {
int PrincipalRestaurationCopie(int argc, char* argv[]) {
  if (argc == 3 && qstrcmp(argv[1], "--verrou") == 0) return EnfantVerrouRestauration(argc, argv);
  QApplication application(argc, argv);
  TestRestaurationCopie test;
  return QTest::qExec(&test, argc, argv);
}
}  // namespace
ESSAI_PRINCIPAL(PrincipalRestaurationCopie)

#include "tst_restaurationcopie_ui.moc"
