/*
 * Works the Options dialog against a Meteo.ini in a temporary folder, either alone or as the
 * OptionsBox of a main window. A slot sets widgets, clicks a button, then reads the file back
 * through a new Reglages or byte by byte, which tells what was saved from what is merely
 * displayed. Folder choices come from the Dossier lambda of m_demandes and message boxes are
 * answered Ok and recorded. init resets the file and the messages but not the lambdas, so a slot
 * that picks a folder sets Dossier before clicking.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "bilan/fenetres/PageBilan.h"
#include "ini/Cp1252.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "shell/Options.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "views/fenetres/PageStatistiques.h"

#include <QLabel>

class TestOptions : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  QTemporaryDir m_dossier;
  QStringList m_messages;  // texts of the message boxes shown
  QString Ini() const { return m_dossier.filePath(QStringLiteral("Meteo.ini")); }
  // Opened without text mode, so the line ends stay visible to the comparison. A file that cannot
  // be opened gives an empty string, the same as an empty file.
  QString ContenuIni() const {
    QFile f(Ini());
    return f.open(QIODevice::ReadOnly) ? Cp1252::Decode(f.readAll()) : QString();
  }

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    m_demandes->Repondeur = [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
      m_messages << texte;
      return QMessageBox::Ok;
    };
  }
  // With the file removed, a slot starts from the default settings unless it writes its own.
  void init() {
    QFile::remove(Ini());
    m_messages.clear();
  }

  void valeursParDefaut() {
    Options o{Reglages(Ini()), *m_demandes};
    o.show();
    QCOMPARE(o.windowTitle(), QStringLiteral("Options pour  Le Nimbolet météo"));
    QCOMPARE(o.RadioGroupFenAct->checkedId(), 0);
    // The button's label and the value saved in Meteo.ini are two separate strings, spelt
    // differently: okEcritLesValeurs expects the other one in the file. Neither can be used to
    // look up the other.
    QCOMPARE(o.RadioGroupFenAct->button(1)->text(), QStringLiteral("Visualistion par tableau"));
    QCOMPARE(o.RepOuvRel->text(), QStringLiteral("C:\\"));
    QCOMPARE(o.RepEnrRel->text(), QStringLiteral("C:\\"));
    for (QCheckBox* c : {o.CheckTpr, o.CheckPrec, o.CheckHautNeige, o.CheckVent, o.CheckPression, o.CheckTemps})
      QVERIFY(c->isChecked());
    QVERIFY(o.CheckBoxAujourdhui->isChecked());
    QVERIFY(o.CheckBoxComment->isChecked());
    // The photo option starts off, which is why its type list and folder button are greyed and its
    // folder is empty.
    QVERIFY(!o.CheckBoxPhotojour->isChecked());
    QVERIFY(!o.ComboBoxType->isEnabled());
    QVERIFY(!o.BoutonEmplacement->isEnabled());
    QCOMPARE(o.LabelEmpPhotos->text(), QString());
    QCOMPARE(o.ComboBoxType->currentText(), QStringLiteral("JPG"));
    // Showing the dialog must not create the settings file; the defaults exist only in memory
    // until a button saves them.
    QVERIFY(!QFile::exists(Ini()));
  }

  // The summary tab comes after the four tabs of the program and can open at start.
  void bilanEnOngletDeDemarrage() {
    {
      // This dialog is destroyed at the end of the block, so the second one can learn the choice
      // only from the file.
      Options o{Reglages(Ini()), *m_demandes};
      o.show();
      QCOMPARE(o.RadioGroupFenAct->buttons().size(), 5);
      QCOMPARE(o.RadioGroupFenAct->button(4)->text(), QStringLiteral("Bilan"));
      o.RadioGroupFenAct->button(4)->click();
      QTest::mouseClick(o.BoutonOK, Qt::LeftButton);
    }
    QCOMPARE(Reglages(Ini()).FenetreActive(), QStringLiteral("Bilan"));
    Options o{Reglages(Ini()), *m_demandes};
    o.show();
    QCOMPARE(o.RadioGroupFenAct->checkedId(), 4);
    FenetrePrincipale f{Reglages(Ini()), m_demandes};
    // The window is not even shown: the starting tab is already chosen when the constructor
    // returns. The cast gives both sides the one type QCOMPARE requires.
    QCOMPARE(f.PageControl->currentWidget(), static_cast<QWidget*>(f.Bilan()));
  }

  void okEcritLesValeurs() {
    Options o{Reglages(Ini()), *m_demandes};
    o.show();
    o.RadioGroupFenAct->button(1)->click();
    o.CheckPression->setChecked(false);
    o.CheckBoxComment->setChecked(false);
    o.CheckBoxPhotojour->setChecked(true);  // no folder chosen: stays off
    o.ComboBoxType->setCurrentIndex(1);
    m_demandes->Dossier = [](const QuestionsEssai::Demande&) { return QStringLiteral("/srv/relevés"); };
    QTest::mouseClick(o.BoutonRepOuv, Qt::LeftButton);
    QTest::mouseClick(o.BoutonOK, Qt::LeftButton);
    // The whole file is compared, so the order of sections and keys, the blank lines and the CR LF
    // ends all count. Two choices are saved in another form: the photo ticked without a folder
    // becomes Non, and entry 1 of the type list becomes gif in small letters.
    QCOMPARE(ContenuIni(),
             QStringLiteral("[Démarrage]\r\nFenêtre active=Visualisation par tableau\r\n"
                            "Répertoire d'ouverture des relevés=/srv/relevés\r\n"
                            "Répertoire d'enregistrement des relevés=C:\\\r\n\r\n"
                            "[Photo du jour]\r\nUtil=Non\r\nExtension=gif\r\n\r\n"
                            "[Statistiques]\r\nTempératures=Calculer\r\nPrécipitations=Calculer\r\n"
                            "Hauteur de neige=Calculer\r\nVent=Calculer\r\nPression=Ne pas calculer\r\n"
                            "Temps=Calculer\r\n\r\n"
                            "[Divers]\r\nAujourd'hui=Aller\r\nCommentaires=Ne pas afficher\r\n"));
  }

  void photoAvecDossier() {
    Options o{Reglages(Ini()), *m_demandes};
    o.show();
    // Ticking the box is what enables the folder button; clicked before that, it would be disabled
    // and ignore the mouse.
    o.CheckBoxPhotojour->setChecked(true);
    QVERIFY(o.BoutonEmplacement->isEnabled());
    m_demandes->Dossier = [](const QuestionsEssai::Demande&) { return QStringLiteral("/home/photos"); };
    QTest::mouseClick(o.BoutonEmplacement, Qt::LeftButton);
    QTest::mouseClick(o.BoutonOK, Qt::LeftButton);
    QCOMPARE(Reglages(Ini()).PhotoUtil(), QStringLiteral("/home/photos"));
    // Reopened, the dialog shows it; unticking empties the folder.
    o.show();
    QVERIFY(o.CheckBoxPhotojour->isChecked());
    QCOMPARE(o.LabelEmpPhotos->text(), QStringLiteral("/home/photos"));
    // Unticking empties the label at once, while the file still holds the folder. Cancelling must
    // leave it there.
    o.CheckBoxPhotojour->setChecked(false);
    QCOMPARE(o.LabelEmpPhotos->text(), QString());
    QTest::mouseClick(o.BoutonAnnuler, Qt::LeftButton);
    QCOMPARE(Reglages(Ini()).PhotoUtil(), QStringLiteral("/home/photos"));  // Annuler writes nothing
  }

  void appliquerChangeLeDossierDOuverture() {
    QTemporaryDir releves;
    FenetrePrincipale f{Reglages(Ini()), m_demandes};
    f.show();
    f.CreeDialogues();
    QString depart;
    // Notes the folder the dialog would start in, then returns an empty name as a cancelled dialog
    // does, so no record is needed.
    m_demandes->Ouvrir = [&depart](const QuestionsEssai::Demande& d) {
      depart = d.dossier;
      return QString();
    };
    f.OptionsBox->show();
    m_demandes->Dossier = [&releves](const QuestionsEssai::Demande&) { return releves.path(); };
    QTest::mouseClick(f.OptionsBox->BoutonRepOuv, Qt::LeftButton);
    QTest::mouseClick(f.OptionsBox->BoutonOK, Qt::LeftButton);
    f.Ouvrir();
    QCOMPARE(depart, QDir::homePath());  // OK alone: from the next start
    // The folder is not picked again: Appliquer must pass on the one chosen before OK. The same
    // Ouvrir call then starts from it, without a restart.
    f.OptionsBox->show();
    QTest::mouseClick(f.OptionsBox->BoutonAppliquer, Qt::LeftButton);
    f.Ouvrir();
    QCOMPARE(depart, releves.path());
  }

  void appliquerGriseLaPression() {
    // The default locale belongs to the whole process and stays French for the slots that run
    // after this one.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    FenetrePrincipale f{Reglages(Ini()), m_demandes};
    f.DefinitLigneDeCommande({QStringLiteral(SAMPLES_DIR "/Rennes-2026.met")});
    f.show();
    f.CreeDialogues();
    f.TravailActivation();
    auto* pressmin = f.Statistiques()->findChild<QLabel*>(QStringLiteral("pressmin"));
    auto* legende = f.Statistiques()->findChild<QLabel*>(QStringLiteral("LabelPressMin"));
    QVERIFY(pressmin && legende);
    // The pressure must be displayed first, otherwise finding it empty after Appliquer would prove
    // nothing.
    QVERIFY(!pressmin->text().isEmpty());
    f.OptionsBox->show();
    f.OptionsBox->CheckPression->setChecked(false);
    QTest::mouseClick(f.OptionsBox->BoutonAppliquer, Qt::LeftButton);
    QVERIFY(!legende->isEnabled());
    QCOMPARE(pressmin->text(), QString());
    f.Etat().SetModifie(false);
  }

  // A settings file that could not be read whole is not rewritten by OK: one
  // French error, and the file keeps its bytes.
  void okSurReglagesIllisibles() {
    QByteArray avant = "[Internet]\r\nIntitule3=Radar\r\nLien3=radar.exemple.fr\r\n";
    // 4 << 20 is 4,194,304: that many spaces follow a well-formed section, so the file exceeds 4
    // MiB although its beginning reads normally.
    avant += QByteArray(4 << 20, ' ');
    {
      // The block closes the file, and so flushes it, before the dialog reads it. Comparing the
      // count written makes a short write fail here rather than confuse the later checks.
      QFile f(Ini());
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(avant) == avant.size());
    }
    Options o{Reglages(Ini()), *m_demandes};
    o.show();
    o.CheckPression->setChecked(false);
    QTest::mouseClick(o.BoutonOK, Qt::LeftButton);
    // Comparing the whole list also checks that the error is raised once and that no other message
    // joins it.
    QCOMPARE(m_messages, QStringList{QStringLiteral("Accès au fichier refusé")});
    QFile f(Ini());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), avant);
  }

  // A folder whose name Meteo.ini cannot hold is refused, named, and not kept.
  void dossierAuNomImpossible() {
    Options o{Reglages(Ini()), *m_demandes};
    o.show();
    // The é exists in code page 1252 and the ĉ does not, so the message must name the letter that
    // cannot be stored, not the first accented one.
    m_demandes->Dossier = [](const QuestionsEssai::Demande&) { return QStringLiteral("/srv/relevés ĉi"); };
    QTest::mouseClick(o.BoutonRepEnr, Qt::LeftButton);
    QCOMPARE(o.RepEnrRel->text(), QStringLiteral("C:\\"));
    // Ends the slot if no message came, which keeps the index 0 below within the list.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].startsWith(QStringLiteral("Le caractère « ĉ » ne peut pas être enregistré")),
             qPrintable(m_messages[0]));
  }

  // The modified flag belongs to the record, not to the settings: neither applying options nor
  // closing their dialog may clear it, or unsaved changes would be taken as saved. It is set to
  // true beforehand so that a wrong reset shows.
  void fermerNeTouchePasModifie() {
    FenetrePrincipale f{Reglages(Ini()), m_demandes};
    f.show();
    f.CreeDialogues();
    f.Etat().SetModifie(true);
    f.OptionsBox->show();
    QTest::mouseClick(f.OptionsBox->BoutonAppliquer, Qt::LeftButton);
    QVERIFY(f.Etat().Modifie());
    // Shown again so that closing by the window's own close is tested apart from Appliquer.
    f.OptionsBox->show();
    f.OptionsBox->close();
    QVERIFY(f.Etat().Modifie());
    f.Etat().SetModifie(false);
  }
};

ESSAI_MAIN(TestOptions)
#include "tst_options_ui.moc"
