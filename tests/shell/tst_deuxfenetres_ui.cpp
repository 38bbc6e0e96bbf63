#include <QtTest>

#include <QAction>

#include "document/VerrouReleve.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// Two windows on one record file: opening it a second time says so, and a save
// that would write over what the other window saved asks first.
class TestDeuxFenetres : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  QStringList m_questions;
  QList<QMessageBox::StandardButtons> m_boutons;
  QMessageBox::StandardButton m_reponse = QMessageBox::Cancel;

  QString Ini() const { return m_banc.Ini(); }

  QString Exemple(const QString& nom) {
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = 2026;
    return m_banc.Ecrit(nom, r);
  }

  std::unique_ptr<FenetrePrincipale> Ouvre(const QString& chemin) {
    m_banc.Demandes->Ouvrir = [chemin](const QuestionsEssai::Demande&) { return chemin; };
    m_banc.Demandes->Enregistrer = nullptr;
    auto f = m_banc.Fenetre({}, {.activation = false});
    if (!f->Etat().InitFaite()) f->TravailActivation();
    f->MenuOuvrir->trigger();
    return f;
  }

  static void Tape(FenetrePrincipale& f, const QString& commentaire) {
    f.Etat().ModifieJour(1, 1, [&](TJour& j) { j.Commentaire = commentaire; });
    f.Etat().SetModifie(true);
  }

  static QString Lu(const QString& chemin) {
    TReleve r;
    return ChargeReleve(chemin, r, nullptr) ? r.Jour(1, 1).Commentaire.texte() : QStringLiteral("?");
  }

 private slots:
  void initTestCase() {
    m_banc.Demandes->Repondeur = [this](const QString&, const QString& texte, QMessageBox::StandardButtons b) {
      m_questions << texte;
      m_boutons << b;
      return m_reponse;
    };
  }
  void init() {
    m_questions.clear();
    m_boutons.clear();
  }

  void ouvertAilleurs_data() {
    QTest::addColumn<QString>("autreChemin");
    QTest::addColumn<bool>("continuer");
    QTest::newRow("même chemin, non") << "" << false;
    QTest::newRow("même chemin, oui") << "" << true;
    QTest::newRow("par un lien, non") << "lien" << false;
  }

  // B opens the file A has open: the person is told and chooses.
  void ouvertAilleurs() {
    QFETCH(QString, autreChemin);
    QFETCH(bool, continuer);
    const QString chemin = Exemple(QStringLiteral("commun.met"));
    QString cheminB = chemin;
    if (!autreChemin.isEmpty()) {
      cheminB = m_banc.Dossier.filePath(QStringLiteral("lien.met"));
      QFile::remove(cheminB);
      QVERIFY(QFile::link(chemin, cheminB));
    }
    auto a = Ouvre(chemin);
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(a->Etat().NomFichier(), chemin);

    m_reponse = continuer ? QMessageBox::Yes : QMessageBox::No;
    auto b = Ouvre(cheminB);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions[0].contains(QStringLiteral("déjà ouvert")), qPrintable(m_questions[0]));
    QCOMPARE(m_boutons[0], QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(b->Etat().NomFichier() == cheminB, continuer);

    // Once A has closed the record, it opens without a question.
    a.reset();
    m_questions.clear();
    auto c = Ouvre(chemin);
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(c->Etat().NomFichier(), chemin);
  }

  // A left over by a program that no longer runs does not count.
  void verrouAbandonne() {
    const QString chemin = Exemple(QStringLiteral("abandon.met"));
    const QString verrou = VerrouReleve::Chemin(chemin);
    QDir().mkpath(QFileInfo(verrou).absolutePath());
    QFile f(verrou);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("999999999\nMeteo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    auto a = Ouvre(chemin);
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(a->Etat().NomFichier(), chemin);
  }

  // A has unsaved edits, B opens the same file, types and saves; A saves: it
  // asks "Écraser" or "Annuler" instead of wiping out B's work.
  void enregistrementApresUnAutre_data() {
    QTest::addColumn<bool>("ecraser");
    QTest::newRow("Annuler") << false;
    QTest::newRow("Écraser") << true;
  }
  void enregistrementApresUnAutre() {
    QFETCH(bool, ecraser);
    const QString chemin = Exemple(QStringLiteral("deux.met"));
    auto a = Ouvre(chemin);
    Tape(*a, QStringLiteral("de A"));
    m_reponse = QMessageBox::Yes;
    auto b = Ouvre(chemin);
    QCOMPARE(m_questions.size(), 1);
    Tape(*b, QStringLiteral("de B"));
    QVERIFY(b->Enregistrer());
    QCOMPARE(m_questions.size(), 1);  // B's own file had not changed
    QCOMPARE(Lu(chemin), QStringLiteral("de B"));

    m_reponse = ecraser ? QMessageBox::Yes : QMessageBox::Cancel;
    QCOMPARE(a->Enregistrer(), ecraser);
    QCOMPARE(m_questions.size(), 2);
    QVERIFY2(m_questions[1].contains(QStringLiteral("modifié sur le disque")), qPrintable(m_questions[1]));
    QCOMPARE(m_boutons[1], QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(Lu(chemin), ecraser ? QStringLiteral("de A") : QStringLiteral("de B"));
    QCOMPARE(a->Etat().Modifie(), !ecraser);

    // A's own saves do not ask again.
    if (ecraser) {
      Tape(*a, QStringLiteral("encore A"));
      QVERIFY(a->Enregistrer());
      QCOMPARE(m_questions.size(), 2);
    }
  }

  // The file removed under the window: the save says so before writing it again.
  void fichierSupprime() {
    const QString chemin = Exemple(QStringLiteral("supprime.met"));
    auto a = Ouvre(chemin);
    Tape(*a, QStringLiteral("de A"));
    QVERIFY(QFile::remove(chemin));
    m_reponse = QMessageBox::Cancel;
    QVERIFY(!a->Enregistrer());
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(!QFile::exists(chemin));
    m_reponse = QMessageBox::Yes;
    QVERIFY(a->Enregistrer());
    QCOMPARE(Lu(chemin), QStringLiteral("de A"));
  }
};

ESSAI_MAIN(TestDeuxFenetres)
#include "tst_deuxfenetres_ui.moc"
