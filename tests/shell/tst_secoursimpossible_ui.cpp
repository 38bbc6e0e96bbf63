#include <QtTest>

#include <QStatusBar>

#include "document/Recuperation.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"

// A settings folder that cannot hold the recovery copy at start (full,
// read-only): the copy is tried again at the first change, and while it stays
// impossible the person is told once and the status bar keeps saying so.
class TestSecoursImpossible : public QObject {
  Q_OBJECT
  BancFenetre m_banc;

  // The settings folder is a regular file: nobody, root included, can write in it.
  QString Bouchon() const { return m_banc.Chemin(QStringLiteral("reglages")); }
  QString IniBouche() const { return QDir(Bouchon()).filePath(QStringLiteral("Meteo.ini")); }

  void Bouche() const {
    QDir(Bouchon()).removeRecursively();
    QFile bouchon(Bouchon());
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.write("pas un dossier");
  }
  void Debouche() const {
    QVERIFY(QFile::remove(Bouchon()));
    QVERIFY(QDir().mkpath(Bouchon()));
  }

  QStringList MessagesSecours() const {
    return m_banc.Textes().filter(QStringLiteral("La copie de secours ne peut pas être écrite : "));
  }

  std::unique_ptr<FenetrePrincipale> Demarre() {
    auto f = std::make_unique<FenetrePrincipale>(Reglages(IniBouche()), m_banc.Demandes);
    f->DelaiRecuperationMs = 50;
    f->DefinitLigneDeCommande({m_banc.Exemple(QStringLiteral("Brest.met"))});
    f->show();
    f->CreeDialogues();
    f->ProposeRecuperation();
    f->TravailActivation();
    return f;
  }

  static void ModifieCommentaire(FenetrePrincipale& f, const QString& texte) {
    f.Etat().ModifieJour(7, 14, [&](TJour& j) { j.Commentaire = texte; });
    f.Etat().SetModifie(true);
  }

 private slots:
  void init() {
    m_banc.Boites.clear();
    Bouche();
  }
  void cleanup() {
    QFile::remove(Bouchon());
    QDir(Bouchon()).removeRecursively();
  }

  // The folder became writable after the start: the first change makes the copy.
  void possibleALaPremiereModification() {
    auto f = Demarre();
    QVERIFY(MessagesSecours().isEmpty());
    Debouche();
    ModifieCommentaire(*f, QStringLiteral("Grêle"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Recuperation::Chemin(IniBouche())), 30000);
    const std::optional<Recuperation::Copie> copie = Recuperation::Lit(Recuperation::Chemin(IniBouche()));
    QVERIFY(copie);
    QCOMPARE(copie->releve.Jour(7, 14).Commentaire.texte(), QStringLiteral("Grêle"));
    QVERIFY(MessagesSecours().isEmpty());
    QVERIFY(f->EtatSecours().isEmpty());
    f->Etat().SetModifie(false);
    QVERIFY(!QFile::exists(Recuperation::Chemin(IniBouche())));
  }

  // Still impossible: one message, and the status bar says so at every change after it.
  void resteImpossible() {
    auto f = Demarre();
    QVERIFY(MessagesSecours().isEmpty());
    QVERIFY(f->EtatSecours().isEmpty());
    ModifieCommentaire(*f, QStringLiteral("Grêle"));
    QCOMPARE(MessagesSecours().size(), 1);
    QVERIFY2(MessagesSecours().at(0).contains(QDir::toNativeSeparators(Bouchon())),
             qPrintable(MessagesSecours().at(0)));
    QVERIFY(f->EtatSecours().startsWith(QStringLiteral("La copie de secours ne peut pas être écrite : ")));
    QVERIFY(f->statusBar()->isVisible());
    // Further changes, and a record that becomes modified again, say nothing more.
    ModifieCommentaire(*f, QStringLiteral("Neige"));
    f->Etat().SetModifie(false);
    ModifieCommentaire(*f, QStringLiteral("Verglas"));
    QCOMPARE(MessagesSecours().size(), 1);
    QVERIFY(!f->EtatSecours().isEmpty());
    QVERIFY(!QFile::exists(Recuperation::Chemin(IniBouche())));
  }
};

ESSAI_MAIN(TestSecoursImpossible)
#include "tst_secoursimpossible_ui.moc"
