#include <QtTest>

#include <QTabWidget>

#include "records/FichierMet.h"
#include "shell/Boites.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "shell/Recuperation.h"

// A program that ends without closing its window (killed, power cut) leaves a
// recovery copy of the unsaved changes; the next start offers to restore it.
class TestRecuperation : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  QMessageBox::StandardButton m_reponse = QMessageBox::Yes;
  QStringList m_questions;

  QString Ini() const { return m_dossier.filePath(QStringLiteral("Meteo.ini")); }
  QString Copie() const { return Recuperation::Chemin(Ini()); }

  std::unique_ptr<FenetrePrincipale> Demarre(const QStringList& arguments = {}) {
    auto f = std::make_unique<FenetrePrincipale>(Reglages(Ini()));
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
    const QString chemin = m_dossier.filePath(QStringLiteral("Quimper 2005.met"));
    if (!EnregistreReleve(chemin, r, nullptr)) qFatal("écriture impossible");
    return chemin;
  }

  // Changes a day, waits for the copy, then "dies" without closing the window.
  void ModifieEtMeurt(const QString& fichier) {
    auto f = Demarre({fichier});
    f->TravailActivation();
    f->Etat().Releve.Jour(7, 14).Commentaire = QStringLiteral("Orage violent");
    f->Etat().SetModifie(true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Copie()), 30000);
    f.release();  // no close, no destructor: as after SIGKILL
  }

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    Boites::DefinitRepondeur([this](const QString& titre, const QString&, QMessageBox::StandardButtons) {
      m_questions << titre;
      return m_reponse;
    });
  }
  void init() {
    m_questions.clear();
    QFile::remove(Copie());
  }

  void restaure() {
    const QString fichier = Releve();
    ModifieEtMeurt(fichier);
    m_reponse = QMessageBox::Yes;
    auto f = Demarre();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Récupération du relevé")});
    QCOMPARE(f->Etat().Releve.Jour(7, 14).Commentaire.texte(), QStringLiteral("Orage violent"));
    QCOMPARE(f->Etat().NomFichier, fichier);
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
    QCOMPARE(f->Etat().Releve.Annee, 0);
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

  void pasDeQuestionSansCopie() {
    auto f = Demarre();
    QVERIFY(m_questions.isEmpty());
  }
};

QTEST_MAIN(TestRecuperation)
#include "tst_recuperation_ui.moc"
