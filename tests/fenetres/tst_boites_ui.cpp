/*
 * Opens the boxes of Boites for real and answers them from inside. A call to Boites blocks while
 * its box is open, so the test hands AuPremier two functions: one that opens the box, one that
 * reads and answers it. An event filter on the application notices the box as it appears and
 * queues the second function, which the box's own event loop then runs. The answer closes the box,
 * the blocked call returns, and the test compares what it returned with what was pressed. The
 * checks made inside the box and those made after it share local variables captured by reference.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QtTest>
#include <functional>

#include "fenetres/Boites.h"
#include "tests/Essais.h"

// Meteo's real questions: Qt's boxes with the program's French buttons, Qt's
// Save dialog as the windows describe it. Each box is read and answered from its
// own showing, as the person would.
class TestBoites : public QObject {
  Q_OBJECT

  // Runs `regarde` on the first dialog of type T shown while `pose` runs.
  template <typename T>
  static void AuPremier(const std::function<void(T&)>& regarde, const std::function<void()>& pose) {
    // Installed on the application, the filter sees the events of other objects too; the cast to T
    // keeps only the wanted kind of dialog.
    struct Filtre : QObject {
      std::function<void(T&)> regarde;
      // Keeps a second Show from queuing `regarde` again, and tells at the end whether a dialog
      // came up at all.
      bool vu = false;
      bool eventFilter(QObject* objet, QEvent* evenement) override {
        auto* dialogue = qobject_cast<T*>(objet);
        if (dialogue && evenement->type() == QEvent::Show && !vu) {
          vu = true;
          // Queued so that it runs once the dialog has finished showing and its loop is turning. A
          // direct call would answer the box in the middle of its own Show event. With the dialog
          // as context, Qt drops the call if the dialog is destroyed first.
          QMetaObject::invokeMethod(dialogue, [this, dialogue] { regarde(*dialogue); }, Qt::QueuedConnection);
        }
        // False lets the event go on to its object; true would swallow it.
        return false;
      }
    } filtre;
    filtre.regarde = regarde;
    qApp->installEventFilter(&filtre);
    // Must not return before the queued call has run: that call uses `filtre`, which lives only in
    // this method.
    pose();
    qApp->removeEventFilter(&filtre);
    // A failure leaves only this helper. The test is marked as failed, but the calling method goes
    // on.
    QVERIFY(filtre.vu);
  }

 private slots:
  void boutonsEnFrancais_data() {
    QTest::addColumn<int>("boutons");
    QTest::addColumn<QStringList>("libelles");
    QTest::addColumn<int>("clique");  // the button the person presses
    // The flags travel as int in the table and are turned back into Questions::Boutons when the
    // box is asked for.
    QTest::newRow("OK") << int(Questions::Ok) << QStringList{"OK"} << int(Questions::Ok);
    QTest::newRow("Oui Non") << int(Questions::Oui | Questions::Non) << QStringList{"&Oui", "&Non"}
                             << int(Questions::Non);
    QTest::newRow("Oui Non Annuler") << int(Questions::Oui | Questions::Non | Questions::Annuler)
                                     << QStringList{"&Oui", "&Non", "Annuler"} << int(Questions::Oui);
  }
  void boutonsEnFrancais() {
    QFETCH(int, boutons);
    QFETCH(QStringList, libelles);
    QFETCH(int, clique);
    Boites boites;
    QStringList vus;
    Questions::Bouton reponse = Questions::Aucun;
    AuPremier<QMessageBox>(
        [&](QMessageBox& boite) {
          QCOMPARE(boite.windowTitle(), QStringLiteral("Confirmation"));
          QCOMPARE(boite.text(), QStringLiteral("Voulez-vous l'enregistrer ?"));
          for (QAbstractButton* b : boite.buttons()) vus << b->text();
          // Anything but Oui and Non falls through to Ok, which fits the three rows: they press
          // Ok, Non and Oui. A row pressing Annuler would need a case of its own here.
          const QMessageBox::StandardButton standard = clique == Questions::Oui   ? QMessageBox::Yes
                                                       : clique == Questions::Non ? QMessageBox::No
                                                                                  : QMessageBox::Ok;
          boite.button(standard)->click();
        },
        [&] {
          reponse = boites.Message(nullptr, Questions::Nature::Question, QStringLiteral("Confirmation"),
                                   QStringLiteral("Voulez-vous l'enregistrer ?"), Questions::Boutons(boutons));
        });
    // Qt lays buttons out by platform, so both lists are sorted before comparing: the third row
    // becomes "&Non", "&Oui", "Annuler" on either side.
    vus.sort();
    libelles.sort();
    QCOMPARE(vus, libelles);
    QCOMPARE(int(reponse), clique);
  }

  // Escape answers "Annuler"; on "Écraser", "Annuler" is also the default.
  void echapAnnule() {
    Boites boites;
    Questions::Bouton reponse = Questions::Aucun;
    AuPremier<QMessageBox>([](QMessageBox& boite) { QTest::keyClick(&boite, Qt::Key_Escape); },
                           [&] {
                             reponse = boites.OuiNonAnnuler(nullptr, QStringLiteral("Confirmation"),
                                                            QStringLiteral("Enregistrer ?"));
                           });
    QCOMPARE(reponse, Questions::Annuler);

    // Starts as true, so the false expected at the end can only come from the answer.
    bool ecrase = true;
    QStringList vus;
    AuPremier<QMessageBox>(
        [&](QMessageBox& boite) {
          for (QAbstractButton* b : boite.buttons()) vus << b->text();
          QCOMPARE(boite.defaultButton(), boite.button(QMessageBox::Cancel));
          QTest::keyClick(&boite, Qt::Key_Escape);
        },
        [&] { ecrase = boites.Ecraser(nullptr, QStringLiteral("Le Nimbolet météo"), QStringLiteral("Écraser ?")); });
    // Sorting goes by character code, which puts "Annuler" before "É&craser": É comes after the
    // plain letters.
    vus.sort();
    QCOMPARE(vus, (QStringList{"Annuler", "É&craser"}));
    QVERIFY(!ecrase);
  }

  // The Save dialog proposes the name in the folder, offers the types, and
  // leaves the question about an existing file to the program when asked to.
  void enregistrement() {
    QTemporaryDir dossier;
    Boites boites;
    QString filtre;
    const QString chemin = [&] {
      QString choisi;
      AuPremier<QFileDialog>(
          [&](QFileDialog& dialogue) {
            QCOMPARE(dialogue.objectName(), QStringLiteral("DialogueExport"));
            QCOMPARE(dialogue.acceptMode(), QFileDialog::AcceptSave);
            // Follows from confirmeEcrasement = false in the request below.
            QVERIFY(dialogue.testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialogue.nameFilters(),
                     (QStringList{"Classeur Excel (*.xlsx)", "Texte CSV (*.csv)"}));
            QCOMPARE(dialogue.defaultSuffix(), QStringLiteral("xlsx"));
            dialogue.selectNameFilter(QStringLiteral("Texte CSV (*.csv)"));
            // Emitted by hand, as a person's choice in the list would do; the default suffix must
            // then go from xlsx to csv.
            emit dialogue.filterSelected(QStringLiteral("Texte CSV (*.csv)"));
            QCOMPARE(dialogue.defaultSuffix(), QStringLiteral("csv"));
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // QFileDialog's own version still runs.
            static_cast<QDialog&>(dialogue).accept();
          },
          [&] {
            choisi = boites.EnregistreFichier(nullptr,
                                              {.titre = QStringLiteral("Exporter vers Excel"),
                                               .dossier = dossier.path(),
                                               .nomPropose = QStringLiteral("Rennes 2026.xlsx"),
                                               .filtres = {QStringLiteral("Classeur Excel (*.xlsx)"),
                                                           QStringLiteral("Texte CSV (*.csv)")},
                                               .confirmeEcrasement = false,
                                               .nomObjet = QStringLiteral("DialogueExport")},
                                              &filtre);
          });
      return choisi;
    }();
    QCOMPARE(QFileInfo(chemin).absolutePath(), QFileInfo(dossier.path()).absoluteFilePath());
    // The chosen type comes back through the last argument, beside the returned path.
    QCOMPARE(filtre, QStringLiteral("Texte CSV (*.csv)"));
  }
};

ESSAI_MAIN(TestBoites)
#include "tst_boites_ui.moc"
