/*
 * Drives the favourites dialog TEditfav as a user would, with typed keys, clicks and closing, then
 * compares its visible state, the FavorisEnregistres signal and the bytes of Meteo.ini. The
 * settings file lies in a temporary folder made anew by each test. Message boxes pass through the
 * responder set with Boites::DefinitRepondeur, which stores their text in m_messages; init()
 * clears that list before each test.
 */
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "satellite/EditeurFavoris.h"
#include "shell/Boites.h"

namespace {

// Reads without the Text flag, so "\r\n" stays visible to comparisons. A file that cannot be
// opened gives the same empty result as an empty one.
QByteArray Contenu(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Sends key events after clearing, so the field handles the text as typed input; an empty text
// just leaves the field empty.
void Tape(QLineEdit* champ, const QString& texte) {
  champ->clear();
  QTest::keyClicks(champ, texte);
}

}  // namespace

class TestEditeurFavoris : public QObject {
  Q_OBJECT
  QStringList m_messages;  // texts of the message boxes, answered at once

 private slots:
  void initTestCase() {
    Boites::DefinitRepondeur(
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages.append(texte);
          return QMessageBox::Ok;
        });
  }
  void init() { m_messages.clear(); }

  void textesFixes() {
    QTemporaryDir dossier;
    // The dialog is not shown here: the fixed texts and disabled fields must come from
    // construction alone.
    TEditfav dialogue(Reglages(dossier.filePath("Meteo.ini")));
    QCOMPARE(dialogue.windowTitle(), "Le Nimbolet - Edition des favoris ");
    QCOMPARE(dialogue.EditIntitule1->text(), "Image satellite NOAA France");
    QCOMPARE(dialogue.EditIntitule2->text(), "Image satellite Meteosat Europe");
    QCOMPARE(dialogue.EditLien1->text(), "(Variable, change chaque jour)");
    QCOMPARE(dialogue.EditLien2->text(), "(Variable, change chaque jour)");
    for (QLineEdit* fixe : {dialogue.EditIntitule1, dialogue.EditLien1, dialogue.EditIntitule2,
                            dialogue.EditLien2})
      QVERIFY(!fixe->isEnabled());
    QCOMPARE(dialogue.Valid->text(), "Enregistrer");
    QCOMPARE(dialogue.Cancel->text(), "Annuler");
  }

  void sansSectionInternetLesChampsSontVides() {
    QTemporaryDir dossier;
    TEditfav dialogue(Reglages(dossier.filePath("Meteo.ini")));
    dialogue.show();
    for (QLineEdit* champ : {dialogue.EditIntitule3, dialogue.EditLien3, dialogue.EditIntitule4,
                             dialogue.EditLien4}) {
      QVERIFY(champ->isEnabled());
      QVERIFY(champ->text().isEmpty());
    }
  }

  void enregistrer() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    TEditfav dialogue(reglages);
    // The spy must exist before the click, as the signal is expected during it.
    QSignalSpy renommes(&dialogue, &TEditfav::FavorisEnregistres);
    dialogue.show();
    Tape(dialogue.EditIntitule3, "Radar Bretagne");
    Tape(dialogue.EditLien3, "www.exemple.fr/radar?zone=35&taille=grande");
    Tape(dialogue.EditIntitule4, QString());
    Tape(dialogue.EditLien4, "neige.exemple.fr");
    QTest::mouseClick(dialogue.Valid, Qt::LeftButton);
    QVERIFY(!dialogue.isVisible());
    QCOMPARE(dialogue.result(), int(QDialog::Accepted));
    QCOMPARE(renommes.count(), 1);
    // The arguments are titles 3 and 4, in that order; an empty title is passed on too.
    QCOMPARE(renommes.at(0).at(0).toString(), "Radar Bretagne");
    QCOMPARE(renommes.at(0).at(1).toString(), QString());
    // Compared byte for byte: CRLF line ends, each title followed by its link, the "=" and "&"
    // inside a link left as typed, and Intitule4 kept as a key with no value.
    QCOMPARE(Contenu(reglages.Chemin()),
             "[Internet]\r\nIntitule3=Radar Bretagne\r\n"
             "Lien3=www.exemple.fr/radar?zone=35&taille=grande\r\nIntitule4=\r\n"
             "Lien4=neige.exemple.fr\r\n");
  }

  // Cancel, Escape and the close box write nothing; the next showing reads the
  // settings again, so the cancelled texts are gone.
  void annuler_data() {
    // The number picks the gesture in annuler(): button, Escape key or window close.
    QTest::addColumn<int>("facon");
    QTest::newRow("Annuler") << 0;
    QTest::newRow("Échap") << 1;
    QTest::newRow("case de fermeture") << 2;
  }
  void annuler() {
    QFETCH(int, facon);
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    reglages.Ecrit(Section::Internet, Cle::Intitule3, "Radar");
    const QByteArray avant = Contenu(reglages.Chemin());
    TEditfav dialogue(reglages);
    QSignalSpy renommes(&dialogue, &TEditfav::FavorisEnregistres);
    dialogue.show();
    QCOMPARE(dialogue.EditIntitule3->text(), "Radar");
    Tape(dialogue.EditIntitule3, "Autre chose");
    Tape(dialogue.EditLien4, "www.exemple.fr");
    if (facon == 0) QTest::mouseClick(dialogue.Cancel, Qt::LeftButton);
    if (facon == 1) QTest::keyClick(&dialogue, Qt::Key_Escape);
    if (facon == 2) dialogue.close();
    QVERIFY(!dialogue.isVisible());
    QCOMPARE(renommes.count(), 0);
    QCOMPARE(Contenu(reglages.Chemin()), avant);
    // The same dialog object is shown again, so texts left over in its fields would be caught
    // here.
    dialogue.show();
    QCOMPARE(dialogue.EditIntitule3->text(), "Radar");
    QVERIFY(dialogue.EditLien4->text().isEmpty());
  }

  // The settings cannot be written: the dialog says so and stays open with the typed texts.
  void echecDEcriture() {
    QTemporaryDir dossier;
    // A folder holding the name Meteo.ini makes opening the file for writing fail, whatever the
    // user's rights.
    QVERIFY(QDir(dossier.path()).mkdir("Meteo.ini"));
    TEditfav dialogue(Reglages(dossier.filePath("Meteo.ini")));
    QSignalSpy renommes(&dialogue, &TEditfav::FavorisEnregistres);
    dialogue.show();
    Tape(dialogue.EditIntitule3, "Radar");
    QTest::mouseClick(dialogue.Valid, Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith("Accès au fichier refusé."));
    QVERIFY(dialogue.isVisible());
    QCOMPARE(dialogue.EditIntitule3->text(), "Radar");
    // No signal after a failed save, so no listener takes up a title that is not in the file.
    QCOMPARE(renommes.count(), 0);
  }
};

QTEST_MAIN(TestEditeurFavoris)
#include "tst_editeurfavoris_ui.moc"
