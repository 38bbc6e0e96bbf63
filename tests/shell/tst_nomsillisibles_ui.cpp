#include <QtTest>

#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/FichiersBruts.h"

// A record whose name is not UTF-8, named on Meteo's command line or picked in a
// dialog: Qt sees it as "�.met", the name of another file. The name is refused in
// French with its bytes; that other file is never read nor written.
class TestNomsIllisiblesFenetre : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  const QString kRemplace = QString(QChar::ReplacementCharacter);

  QByteArray Brut(const QByteArray& nom) const {
    return FichiersBruts::Octets(m_banc.Dossier.path()) + '/' + nom;
  }

  static QByteArray ContenuReleve(const QString& lieu, int annee) {
    TReleve r;
    r.Lieu = lieu;
    r.Annee = annee;
    return ContenuMet(r);
  }

  std::unique_ptr<FenetrePrincipale> Fenetre(const QList<QByteArray>& octets) {
    m_banc.Boites.clear();
    m_banc.Demandes->Enregistrer = nullptr;
    m_banc.Demandes->Ouvrir = nullptr;
    auto f = std::make_unique<FenetrePrincipale>(m_banc.ReglagesPrives(), m_banc.Demandes);
    f->DefinitLigneDeCommandeBrute(octets);
    f->show();
    f->CreeDialogues();
    f->TravailActivation();
    return f;
  }

 private slots:
  void cleanupTestCase() { FichiersBruts::Vide(FichiersBruts::Octets(m_banc.Dossier.path())); }

  void initTestCase() {
    QVERIFY(FichiersBruts::Ecrit(Brut("\xfe.met"), ContenuReleve(QStringLiteral("Paris"), 2003)));
    // "�.met" written in UTF-8: the file Qt's decoding of the name above reaches.
    QVERIFY(FichiersBruts::Ecrit(Brut("\xef\xbf\xbd.met"),
                                 ContenuReleve(QStringLiteral("Brest"), 2011)));
    QVERIFY(FichiersBruts::CreeDossier(Brut("seul")));
    QVERIFY(FichiersBruts::Ecrit(Brut("seul/\xef\xbf\xbd.met"),
                                 ContenuReleve(QStringLiteral("Nice"), 2004)));
  }

  void ligneDeCommande_data() {
    QTest::addColumn<QList<QByteArray>>("octets");
    QTest::addColumn<QString>("texte");
    QTest::newRow("octet seul")
        << QList<QByteArray>{Brut("\xfe.met")}
        << QStringLiteral(
               "Nom de fichier illisible (octets : %1/\\xfe.met) : il n'est pas en UTF-8.")
               .arg(m_banc.Dossier.path());
    QTest::newRow("latin-1, absent")
        << QList<QByteArray>{Brut("\xe9t\xe9.met")}
        << QStringLiteral(
               "Nom de fichier illisible (octets : %1/\\xe9t\\xe9.met) : il n'est pas en UTF-8.")
               .arg(m_banc.Dossier.path());
    // A path with blanks given without quotes arrives in pieces.
    QTest::newRow("en morceaux")
        << QList<QByteArray>{Brut("mon"), QByteArray("\xfe.met")}
        << QStringLiteral(
               "Nom de fichier illisible (octets : %1/mon \\xfe.met) : il n'est pas en UTF-8.")
               .arg(m_banc.Dossier.path());
  }

  // The window starts without a record, as for a file that cannot be read.
  void ligneDeCommande() {
    QFETCH(QList<QByteArray>, octets);
    QFETCH(QString, texte);
    const QByteArray avant = FichiersBruts::Lit(Brut("\xef\xbf\xbd.met"));
    auto f = Fenetre(octets);
    QCOMPARE(m_banc.Titres(), QStringList{FenetrePrincipale::Titre});
    QCOMPARE(m_banc.Textes(), QStringList{texte});
    QCOMPARE(f->Etat().Releve().Annee, 0);
    QVERIFY(!f->PageControl->isEnabled());
    QVERIFY(!f->Etat().Modifie());
    QCOMPARE(FichiersBruts::Lit(Brut("\xef\xbf\xbd.met")), avant);
  }

  // The name truly written "�.met" in UTF-8 is opened, when nothing else can be meant.
  void vraiNom() {
    auto f = Fenetre({Brut("seul/\xef\xbf\xbd.met")});
    QCOMPARE(m_banc.Textes(), QStringList());
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Nice"));
  }

  // Picked in the Open dialog, the name arrives decoded: refused on the bytes of the
  // entry it may stand for, and the record shown stays.
  void dialogueOuvrir() {
    auto f = Fenetre({Brut("seul/\xef\xbf\xbd.met")});
    const QString decode = m_banc.Dossier.filePath(kRemplace + QStringLiteral(".met"));
    m_banc.Demandes->Ouvrir = [decode](const QuestionsEssai::Demande&) { return decode; };
    f->MenuOuvrir->trigger();
    QCOMPARE(
        m_banc.Textes(),
        QStringList{QStringLiteral(
                        "Nom de fichier illisible (octets : %1/\\xfe.met) : il n'est pas en UTF-8.")
                        .arg(m_banc.Dossier.path())});
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Nice"));
  }

  // Chosen in the Save dialog: refused before any question, nothing written.
  void dialogueEnregistrerSous() {
    auto f = Fenetre({Brut("seul/\xef\xbf\xbd.met")});
    const QString decode = m_banc.Dossier.filePath(kRemplace + QStringLiteral(".met"));
    const QByteArray avantIllisible = FichiersBruts::Lit(Brut("\xfe.met"));
    const QByteArray avantAutre = FichiersBruts::Lit(Brut("\xef\xbf\xbd.met"));
    m_banc.Demandes->Enregistrer = [decode](const QuestionsEssai::Demande&) { return decode; };
    QVERIFY(!f->EnregistrerSous());
    QCOMPARE(
        m_banc.Textes(),
        QStringList{QStringLiteral(
                        "Nom de fichier illisible (octets : %1/\\xfe.met) : il n'est pas en UTF-8.")
                        .arg(m_banc.Dossier.path())});
    QCOMPARE(FichiersBruts::Lit(Brut("\xfe.met")), avantIllisible);
    QCOMPARE(FichiersBruts::Lit(Brut("\xef\xbf\xbd.met")), avantAutre);
  }
};

ESSAI_MAIN(TestNomsIllisiblesFenetre)
#include "tst_nomsillisibles_ui.moc"
