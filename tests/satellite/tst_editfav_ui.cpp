/*
 * Exercises the favourites dialog TEditfav, alone and inside the main window. Texts go in as key
 * events or a paste, Valid or one of the cancelling gestures ends the entry, and the results are
 * read from the fields, the FavorisEnregistres signal, Meteo.ini and finally the menu actions. The
 * dialog receives the QuestionsEssai in m_demandes, whose responder notes each message box text in
 * m_messages, while refused characters are reported in LabelRefus inside the dialog. The settings
 * object passed in stays usable by the test, which reads the saved values back through it.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "satellite/fenetres/Editfav.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

namespace {

// Gives the raw bytes, line ends included. A missing file and an empty one both come back empty,
// so a comparison with an empty array would not tell them apart.
QByteArray Contenu(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Goes through key events rather than setText(), so whatever the field does to typed input
// applies. An empty texte amounts to clearing the field.
void Tape(QLineEdit* champ, const QString& texte) {
  champ->clear();
  QTest::keyClicks(champ, texte);
}

}  // namespace

class TestEditfav : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  QStringList m_messages;  // texts of the message boxes, answered at once

 private slots:
  void initTestCase() {
    // Returning Ok immediately keeps a modal box from blocking the run. The lambda writes to this
    // object's list, which init() empties so that a count of 1 concerns the current test alone.
    m_demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages.append(texte);
          return QMessageBox::Ok;
        };
  }
  void init() { m_messages.clear(); }

  void textesFixes() {
    QTemporaryDir dossier;
    // Checked before any show(), so these texts cannot depend on the reading of the settings done
    // at showing.
    TEditfav dialogue(Reglages(dossier.filePath("Meteo.ini")), *m_demandes);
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
    TEditfav dialogue(Reglages(dossier.filePath("Meteo.ini")), *m_demandes);
    // Showing is what fills the fields from the settings; with no Meteo.ini in the new folder they
    // must come up empty yet editable.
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
    TEditfav dialogue(reglages, *m_demandes);
    QSignalSpy renommes(&dialogue, &TEditfav::FavorisEnregistres);
    dialogue.show();
    Tape(dialogue.EditIntitule3, "Radar Bretagne");
    Tape(dialogue.EditLien3, "www.exemple.fr/radar?zone=35&taille=grande");
    // The empty title is deliberate: it must reach the signal as an empty string and the file as
    // "Intitule4=", not be skipped.
    Tape(dialogue.EditIntitule4, QString());
    Tape(dialogue.EditLien4, "neige.exemple.fr");
    QTest::mouseClick(dialogue.Valid, Qt::LeftButton);
    QVERIFY(!dialogue.isVisible());
    QCOMPARE(dialogue.result(), int(QDialog::Accepted));
    QCOMPARE(renommes.count(), 1);
    QCOMPARE(renommes.at(0).at(0).toString(), "Radar Bretagne");
    QCOMPARE(renommes.at(0).at(1).toString(), QString());
    // The whole file is compared, so key order, CRLF ends and the absence of any further key or
    // section count. The link holds "=" and "&" of its own, which must not be cut or escaped.
    QCOMPARE(Contenu(reglages.Chemin()),
             "[Internet]\r\nIntitule3=Radar Bretagne\r\n"
             "Lien3=www.exemple.fr/radar?zone=35&taille=grande\r\nIntitule4=\r\n"
             "Lien4=neige.exemple.fr\r\n");
  }

  // Cancel, Escape and the close box write nothing; the next showing reads the
  // settings again, so the cancelled texts are gone.
  void annuler_data() {
    QTest::addColumn<int>("facon");
    QTest::newRow("Annuler") << 0;
    QTest::newRow("Échap") << 1;
    QTest::newRow("case de fermeture") << 2;
  }
  void annuler() {
    QFETCH(int, facon);
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    // Gives the file a known content, so that both an unwanted save and a failed reload of "Radar"
    // can be seen.
    reglages.Ecrit(Section::Internet, Cle::Intitule3, "Radar");
    const QByteArray avant = Contenu(reglages.Chemin());
    TEditfav dialogue(reglages, *m_demandes);
    QSignalSpy renommes(&dialogue, &TEditfav::FavorisEnregistres);
    dialogue.show();
    QCOMPARE(dialogue.EditIntitule3->text(), "Radar");
    Tape(dialogue.EditIntitule3, "Autre chose");
    Tape(dialogue.EditLien4, "www.exemple.fr");
    if (facon == 0) QTest::mouseClick(dialogue.Cancel, Qt::LeftButton);
    // Escape is sent to the dialog itself, not to the field being edited.
    if (facon == 1) QTest::keyClick(&dialogue, Qt::Key_Escape);
    if (facon == 2) dialogue.close();
    QVERIFY(!dialogue.isVisible());
    QCOMPARE(renommes.count(), 0);
    QCOMPARE(Contenu(reglages.Chemin()), avant);
    dialogue.show();
    QCOMPARE(dialogue.EditIntitule3->text(), "Radar");
    QVERIFY(dialogue.EditLien4->text().isEmpty());
  }

  // The settings cannot be written: the dialog says so and stays open with the typed texts.
  void echecDEcriture() {
    QTemporaryDir dossier;
    // The name is taken by a folder, so the save fails at opening the file, without relying on
    // permissions that root would bypass.
    QVERIFY(QDir(dossier.path()).mkdir("Meteo.ini"));
    TEditfav dialogue(Reglages(dossier.filePath("Meteo.ini")), *m_demandes);
    QSignalSpy renommes(&dialogue, &TEditfav::FavorisEnregistres);
    dialogue.show();
    Tape(dialogue.EditIntitule3, "Radar");
    QTest::mouseClick(dialogue.Valid, Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith("Accès au fichier refusé."));
    QVERIFY(dialogue.isVisible());
    QCOMPARE(dialogue.EditIntitule3->text(), "Radar");
    QCOMPARE(renommes.count(), 0);
  }

  // Meteo.ini holds Windows-1252 only: other characters are refused where they
  // are typed or pasted, and named; the field keeps its text.
  void caracteresImpossibles_data() {
    // Index into the list of three fields built in caracteresImpossibles(), so the rows cover both
    // titles and a link.
    QTest::addColumn<int>("champ");
    QTest::addColumn<bool>("colle");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("message");
    QTest::newRow("touche") << 0 << false << "ĉ"
                            << "Le caractère « ĉ » ne peut pas être enregistré dans le fichier de réglages Meteo.ini.";
    // "☃" occurs twice in the paste but is named once, in order of first appearance, and two
    // distinct characters call for the plural sentence.
    QTest::newRow("collé") << 1 << true << "pluie☃forte→ouest☃"
                           << "Les caractères « ☃ », « → » ne peuvent pas être enregistrés dans le fichier "
                              "de réglages Meteo.ini.";
    // This character takes two UTF-16 units in a QString; the message must still name it as one
    // character, in the singular.
    QTest::newRow("hors du plan de base") << 2 << true << "Averses 🌧"
                                          << "Le caractère « 🌧 » ne peut pas être enregistré dans le fichier "
                                             "de réglages Meteo.ini.";
  }
  void caracteresImpossibles() {
    QFETCH(int, champ);
    QFETCH(bool, colle);
    QFETCH(QString, saisie);
    QFETCH(QString, message);
    QTemporaryDir dossier;
    TEditfav dialogue(Reglages(dossier.filePath("Meteo.ini")), *m_demandes);
    dialogue.show();
    QLineEdit* edit = QList<QLineEdit*>{dialogue.EditIntitule3, dialogue.EditLien3, dialogue.EditIntitule4}[champ];
    // "é" and "€" both exist in Windows-1252, so the starting text is valid. setText() leaves the
    // cursor at the end, where the paste or the key would insert.
    edit->setText("Météo €");
    if (colle) {
      // The paste is refused as a whole: the letters of "pluie" could be stored, yet none of them
      // may enter the field.
      QApplication::clipboard()->setText(saisie);
      edit->paste();
    } else {
      // QTest::keyClicks() passes characters through Latin-1, which would lose "ĉ", so the key
      // event carrying the text is built by hand.
      QKeyEvent touche(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, saisie);
      QApplication::sendEvent(edit, &touche);
    }
    QCOMPARE(edit->text(), "Météo €");
    QCOMPARE(dialogue.LabelRefus->text(), message);
    // An accepted character must both enter the field and erase the earlier refusal message.
    QTest::keyClicks(edit, "!");
    QCOMPARE(edit->text(), "Météo €!");
    QVERIFY(dialogue.LabelRefus->text().isEmpty());
  }

  // The field may limit what is typed, never what it is given: an address of any
  // length is shown and saved whole.
  void longueAdresseGardee() {
    QTemporaryDir dossier;
    const Reglages reglages(dossier.filePath("Meteo.ini"));
    // 16 + 40000 = 40016 characters, more than the 32767 that a QLineEdit keeps by default;
    // setText() would cut the address there without a higher limit.
    const QString longue = "www.exemple.fr/?" + QString(40000, 'a');
    QVERIFY(reglages.Ecrit(Section::Internet, Cle::Lien3, longue));
    TEditfav dialogue(reglages, *m_demandes);
    dialogue.show();
    QCOMPARE(dialogue.EditLien3->text(), longue);
    // One more character is typed at the end, so the save must keep an edited long address, 40017
    // characters, and not just an untouched one.
    QTest::keyClicks(dialogue.EditLien3, "b");
    QTest::mouseClick(dialogue.Valid, Qt::LeftButton);
    QCOMPARE(reglages.LienFavori(3), longue + "b");
  }

  // A "&" of a title is shown as "&" in the menus, not taken as a shortcut mark.
  void perluetteDansLesMenus() {
    BancFenetre banc;
    // Set before Fenetre() is called, so the window is requested with the recording responder
    // already in place.
    banc.Demandes = m_demandes;
    auto f = banc.Fenetre();
    FenetrePrincipale& fenetre = *f;
    fenetre.Editfav->show();
    Tape(fenetre.Editfav->EditIntitule3, "Pluie & vent");
    Tape(fenetre.Editfav->EditIntitule4, "R&D");
    QTest::mouseClick(fenetre.Editfav->Valid, Qt::LeftButton);
    for (QAction* action : {fenetre.MenuFavori3, fenetre.Favori3}) {
      // A raw "R&D" would yield the shortcut Alt+D, while "R&&D" yields none. This check is needed
      // beside the next one, since replacing "&&" leaves a raw "R&D" unchanged and the comparison
      // would pass.
      QVERIFY(QKeySequence::mnemonic(action->text()).isEmpty());
      QCOMPARE(action->text().replace("&&", "&"), "Pluie & vent");
    }
    for (QAction* action : {fenetre.MenuFavori4, fenetre.Favori4}) {
      QVERIFY(QKeySequence::mnemonic(action->text()).isEmpty());
      QCOMPARE(action->text().replace("&&", "&"), "R&D");
    }
    // Read again at the next activation, the same.
    fenetre.TravailActivation();
    // The first check followed the save in the dialog; this one covers the text set from the
    // settings file, which must be escaped as well.
    QVERIFY(QKeySequence::mnemonic(fenetre.MenuFavori4->text()).isEmpty());
  }
};

ESSAI_MAIN(TestEditfav)
#include "tst_editfav_ui.moc"
