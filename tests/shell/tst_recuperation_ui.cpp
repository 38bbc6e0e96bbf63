#include <QtTest>

#include <QTabWidget>

#include "document/Recuperation.h"
#include "fenetres/Boites.h"
#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// A program that ends without closing its window (killed, power cut) leaves a
// recovery copy of the unsaved changes; the next start offers to restore it.
class TestRecuperation : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  QMessageBox::StandardButton m_reponse = QMessageBox::Yes;
  QStringList m_questions;
  QStringList m_textes;

  QString Ini() const { return m_banc.Ini(); }
  QString Copie() const { return Recuperation::Chemin(Ini()); }

  std::unique_ptr<FenetrePrincipale> Demarre(const QStringList& arguments = {},
                                             std::shared_ptr<Questions> questions = nullptr) {
    auto f = std::make_unique<FenetrePrincipale>(Reglages(Ini()), questions ? questions : m_banc.Demandes);
    f->DelaiRecuperationMs = 50;
    f->DefinitLigneDeCommande(arguments);
    f->show();
    f->CreeDialogues();
    f->ProposeRecuperation();
    return f;
  }

  QString Releve() {
    TReleve r;
    r.Lieu = QStringLiteral("Quimper");
    r.Annee = 2005;
    return m_banc.Ecrit(QStringLiteral("Quimper 2005.met"), r);
  }

  QString Releve(const QString& lieu) {
    TReleve r;
    r.Lieu = lieu;
    r.Annee = 2006;
    return m_banc.Ecrit(lieu + QStringLiteral(".met"), r);
  }

  QByteArray ContenuCopie() const {
    QFile f(Copie());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Changes a day and waits for the copy.
  std::unique_ptr<FenetrePrincipale> Modifie(const QString& fichier, const QString& commentaire) {
    auto f = Demarre({fichier});
    f->TravailActivation();
    f->Etat().ModifieJour(7, 14, [&](TJour& j) { j.Commentaire = commentaire; });
    f->Etat().SetModifie(true);
    return f;
  }

  // Changes a day, waits for the copy, then "dies": the window goes without being
  // closed, and its lock with it, as the lock of a killed program no longer counts.
  void ModifieEtMeurt(const QString& fichier) {
    auto f = Modifie(fichier, QStringLiteral("Orage violent"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Copie()), 30000);
  }

 private slots:
  void initTestCase() {
    m_banc.Demandes->Repondeur = [this](const QString& titre, const QString& texte, QMessageBox::StandardButtons) {
      m_questions << titre;
      m_textes << texte;
      return m_reponse;
    };
  }
  void init() {
    m_questions.clear();
    m_textes.clear();
    for (const QString& copie : QDir(m_banc.Dossier.path()).entryList({QStringLiteral("Meteo.recup*")}))
      QFile::remove(m_banc.Dossier.filePath(copie));
  }

  void restaure() {
    const QString fichier = Releve();
    ModifieEtMeurt(fichier);
    m_reponse = QMessageBox::Yes;
    auto f = Demarre();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Récupération du relevé")});
    QCOMPARE(f->Etat().Releve().Jour(7, 14).Commentaire.texte(), QStringLiteral("Orage violent"));
    QCOMPARE(f->Etat().NomFichier(), fichier);
    QVERIFY(f->Etat().Modifie());
    QVERIFY(f->PageControl->isEnabled());
    QVERIFY(!f->DemarrageBox->isVisible());
    // Saving writes the record's own file and removes the copy.
    QVERIFY(f->Enregistrer());
    QVERIFY(!QFile::exists(Copie()));
    TReleve lu;
    QVERIFY(ChargeReleve(fichier, lu, nullptr));
    QCOMPARE(lu.Jour(7, 14).Commentaire.texte(), QStringLiteral("Orage violent"));
  }

  void refuseLaCopie() {
    ModifieEtMeurt(Releve());
    m_reponse = QMessageBox::No;
    auto f = Demarre();
    QVERIFY(!QFile::exists(Copie()));
    QVERIFY(!f->Etat().Modifie());
    QCOMPARE(f->Etat().Releve().Annee, 0);
  }

  void nonALaFermetureEffaceLaCopie() {
    auto f = Demarre({Releve()});
    f->TravailActivation();
    f->Etat().SetModifie(true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Copie()), 30000);
    m_reponse = QMessageBox::No;
    QVERIFY(f->close());
    QVERIFY(!QFile::exists(Copie()));
  }

  // Only an explicit "Non" discards the copy: "Annuler", Escape or the close box
  // keep it for the next start.
  void annulerGardeLaCopie() {
    ModifieEtMeurt(Releve());
    m_reponse = QMessageBox::Cancel;
    {
      auto f = Demarre();
      QCOMPARE(m_questions.size(), 1);
      QCOMPARE(f->Etat().Releve().Annee, 0);
      QVERIFY(QFile::exists(Copie()));
      // This instance's own changes go to a copy of their own.
      f->TravailActivation();
      f->Etat().SetModifie(true);
      QTRY_VERIFY(QFile::exists(Recuperation::Chemin(Ini(), 2)));
      m_reponse = QMessageBox::No;
      QVERIFY(f->close());
      QVERIFY(QFile::exists(Copie()));
    }
    m_reponse = QMessageBox::Yes;
    auto f = Demarre();
    QCOMPARE(m_questions.size(), 3);
    QCOMPARE(f->Etat().Releve().Jour(7, 14).Commentaire.texte(), QStringLiteral("Orage violent"));
  }

  // The real question box: Escape and its close box answer neither "Oui" nor "Non".
  void echapSurLaQuestion_data() {
    QTest::addColumn<bool>("echap");
    QTest::newRow("Échap") << true;
    QTest::newRow("case de fermeture") << false;
  }
  void echapSurLaQuestion() {
    QFETCH(bool, echap);
    ModifieEtMeurt(Releve());
    // Answered from the box's own showing, as the user would.
    struct Repond : QObject {
      bool echap;
      bool vue = false;
      bool eventFilter(QObject* objet, QEvent* evenement) override {
        auto* boite = qobject_cast<QMessageBox*>(objet);
        if (boite && evenement->type() == QEvent::Show && !vue) {
          vue = true;
          QMetaObject::invokeMethod(
              boite,
              [boite, e = echap] {
                if (e) QTest::keyClick(boite, Qt::Key_Escape);
                else boite->close();
              },
              Qt::QueuedConnection);
        }
        return false;
      }
    } repond;
    repond.echap = echap;
    qApp->installEventFilter(&repond);
    auto f = Demarre({}, std::make_shared<Boites>());
    qApp->removeEventFilter(&repond);
    QVERIFY(repond.vue);
    QCOMPARE(f->Etat().Releve().Annee, 0);
    QVERIFY(QFile::exists(Copie()));
  }

  // A second program started from the same folder neither offers nor removes the
  // copy of the one that runs; once that one is gone, its copy is offered.
  void deuxProgrammes() {
    auto premier = Modifie(Releve(), QStringLiteral("Brouillard"));
    QTRY_VERIFY(QFile::exists(Copie()));
    const QByteArray copieDuPremier = ContenuCopie();
    {
      m_reponse = QMessageBox::No;
      auto second = Demarre({Releve(QStringLiteral("Lorient"))});
      second->TravailActivation();
      QVERIFY(m_questions.isEmpty());
      second->Etat().SetModifie(true);
      QTRY_VERIFY(QFile::exists(Recuperation::Chemin(Ini(), 2)));
      QVERIFY(second->Enregistrer());
      QVERIFY(!QFile::exists(Recuperation::Chemin(Ini(), 2)));
      second->Etat().SetModifie(true);
      m_banc.Demandes->Ouvrir = [this](const QuestionsEssai::Demande&) { return Releve(QStringLiteral("Vannes")); };
      second->Ouvrir();
      QCOMPARE(second->Etat().Releve().Lieu, QStringLiteral("Vannes"));
      second->Etat().SetModifie(true);
      second->Nouveau();
      QVERIFY(QFile::exists(Copie()));
      QCOMPARE(ContenuCopie(), copieDuPremier);
    }
    premier.reset();  // gone without closing
    m_questions.clear();
    m_reponse = QMessageBox::Yes;
    auto f = Demarre();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Récupération du relevé")});
    QCOMPARE(f->Etat().Releve().Jour(7, 14).Commentaire.texte(), QStringLiteral("Brouillard"));
  }

  // Started on one file, the user restores the copy of another: told which is shown.
  void restaureUnAutreFichier() {
    const QString quimper = Releve();
    ModifieEtMeurt(quimper);
    m_reponse = QMessageBox::Yes;
    const QString brest = Releve(QStringLiteral("Brest"));
    auto f = Demarre({brest});
    QCOMPARE(f->Etat().NomFichier(), quimper);
    QCOMPARE(f->Etat().Releve().Lieu, QStringLiteral("Quimper"));
    QCOMPARE(m_questions.size(), 2);
    QVERIFY2(m_textes[1].contains(QDir::toNativeSeparators(brest)), qPrintable(m_textes[1]));
    QVERIFY2(m_textes[1].contains(QDir::toNativeSeparators(quimper)), qPrintable(m_textes[1]));
    QVERIFY(f->Etat().Modifie());
  }

  void pasDeQuestionSansCopie() {
    auto f = Demarre();
    QVERIFY(m_questions.isEmpty());
  }
};

ESSAI_MAIN(TestRecuperation)
#include "tst_recuperation_ui.moc"
