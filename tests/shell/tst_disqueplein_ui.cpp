/*
 * Checks what the main window does when a write fails, on a small disk that DisqueReduit provides
 * and each test fills or makes read-only. Both tests follow one order: write the files while there
 * is room, keep their bytes, restrict the disk, act, then compare messages and bytes. The messages
 * arrive through the shared Repondeur, which answers Ok and adds each text to one list, so a test
 * empties that list before it starts.
 */
#include <QtTest>

#include <QAction>

#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/ini/DisqueReduit.h"

// Ctrl+S on a disk that is full, nearly full or read-only: the cause is shown,
// the file keeps every byte and the record stays modified, ready to be saved
// elsewhere.
class TestDisquePleinFenetre : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  QStringList m_messages;

  static QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void initTestCase() {
    m_banc.Demandes->Repondeur = [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
      m_messages << texte;
      return QMessageBox::Ok;
    };
  }

  void enregistrer_data() {
    QTest::addColumn<qint64>("libre");
    QTest::addColumn<QString>("message");
    QTest::newRow("0 Ko libres") << qint64(0) << "Disque plein";
    QTest::newRow("8 Ko libres") << qint64(8192) << "Disque plein";
    // A negative `libre` is not a size: enregistrer() then calls LectureSeule() instead of
    // Remplit().
    QTest::newRow("lecture seule") << qint64(-1) << "Accès au fichier refusé";
  }

  void enregistrer() {
    QFETCH(qint64, libre);
    QFETCH(QString, message);
    m_messages.clear();
    DisqueReduit disque;
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QString chemin = disque.Chemin(QStringLiteral("a.met"));
    QVERIFY(QFile::copy(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), chemin));
    const QByteArray avant = Octets(chemin);

    // Declared after `disque`, so the window is destroyed before it.
    FenetrePrincipale f(m_banc.ReglagesPrives(), m_banc.Demandes);
    f.DefinitLigneDeCommande({chemin});
    m_banc.Demandes->Enregistrer = nullptr;
    f.show();
    f.CreeDialogues();
    if (!f.Etat().InitFaite()) f.TravailActivation();
    QCOMPARE(f.Etat().NomFichier(), chemin);
    // Opening must be silent, so the list compared below holds only what the save said.
    QVERIFY(m_messages.isEmpty());

    QVERIFY(libre < 0 ? disque.LectureSeule() : disque.Remplit(libre));
    f.Etat().ModifieJour(6, 1, [&](TJour& j) { j.Commentaire = QStringLiteral("Toute une saison de relevés"); });
    f.Etat().SetModifie(true);
    QVERIFY(f.ToolbarButtonEnregistrer->isEnabled());
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QWidget* champ = f.findChild<QWidget*>(QStringLiteral("EditComment"));
    QVERIFY(champ);
    champ->setFocus();
    // The key goes to the focused widget, as a typed one would, so the shortcut is tried while the
    // comment field holds the focus; hence the wait for an active window above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

    // The whole list is compared: a second message fails as surely as a wrong text.
    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(Octets(chemin), avant);
    QVERIFY(f.Etat().Modifie());
    QVERIFY(f.isWindowModified());
    QVERIFY(f.ToolbarButtonEnregistrer->isEnabled());
    f.Etat().SetModifie(false);
  }

  // Meteo.ini on a full disk: opening a record says once that the recent list
  // could not be written, and the settings file keeps every byte.
  void listeRecentsDisquePlein() {
    m_messages.clear();
    DisqueReduit disque;
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QString ini = disque.Chemin(QStringLiteral("Meteo.ini"));
    QVERIFY(Reglages(ini).Ecrit(QStringLiteral("Options"), QStringLiteral("Commentaires"), QStringLiteral("Afficher")));
    const QByteArray avant = Octets(ini);
    QByteArray octets;
    // The record lies outside the small disk, so filling that disk leaves it alone.
    const QString releve = CopieExemple(m_banc.Dossier.path(), octets);
    QVERIFY(!octets.isEmpty());
    // Filled before the window exists, because the write under test happens while the record
    // opens.
    QVERIFY(disque.Remplit(0));

    FenetrePrincipale f(Reglages(ini), m_banc.Demandes);
    f.DefinitLigneDeCommande({releve});
    f.show();
    f.CreeDialogues();
    if (!f.Etat().InitFaite()) f.TravailActivation();
    QCOMPARE(m_messages, QStringList{QStringLiteral(
                             "La liste des relevés récents n'a pas pu être enregistrée : Disque plein.")});
    QCOMPARE(Octets(ini), avant);
    QCOMPARE(f.Etat().NomFichier(), releve);
  }
};

ESSAI_MAIN(TestDisquePleinFenetre)
#include "tst_disqueplein_ui.moc"
