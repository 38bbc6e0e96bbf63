/*
 * Runs the satellite commands against a Meteo.ini in a temporary folder and checks what they leave
 * in its Internet section. Tests that need a date select it in an EtatApplication first, then call
 * a command and read the keys back through the settings of that same state. Message boxes go to
 * the shared QuestionsEssai, whose responder records their text in m_messages.
 */
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "document/EtatApplication.h"
#include "satellite/RemiseVisionneuse.h"
#include "satellite/fenetres/CommandesSatellite.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

namespace {

// Selects 31 December 2003 in a record of that year.
void Selectionne31Decembre2003(EtatApplication& etat) {
  etat.ModifieReleve([&](TReleve& r) { r.Annee = 2003; });
  etat.DefinitLabelAn(QStringLiteral("2003"));
  etat.SelectionneMois(12);
  // The day is selected in MoisCourant(), so the month has to be chosen before it.
  etat.SelectionneJour(etat.MoisCourant(), 31);
}

}  // namespace

class TestCommandesSatellite : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  QStringList m_messages;  // texts of the message boxes, answered at once

 private slots:
  void initTestCase() {
    // Answers Ok at once, so no box waits for a user; the texts pile up until init() empties the
    // list before the next test.
    m_demandes->Repondeur =
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages.append(texte);
          return QMessageBox::Ok;
        };
  }
  void init() { m_messages.clear(); }

  // The test program's folder holds no Orbivue: the commands must be disabled.
  void visionneuseAbsente() {
    QVERIFY(!CommandesSatellite::VisionneusePresente());
    QTemporaryDir dossier;
    QVERIFY(
        !RemiseVisionneuse(CommandesSatellite::CheminVisionneuse(), dossier.filePath("Meteo.ini"))
             .Lance());
  }

  void imageNOAA() {
    QTemporaryDir dossier;
    EtatApplication etat{Reglages(dossier.filePath("Meteo.ini"))};
    Selectionne31Decembre2003(etat);
    CommandesSatellite commandes(etat, *m_demandes);
    commandes.ImageNOAA();
    const Reglages& r = etat.Settings();
    // 31 December 2003 gives the folders 2003, 0312 (year and month) and 031231 (year, month,
    // day); the Meteosat name starts with the same 031231. One command writes both links, and
    // Request receives the one asked for.
    QVERIFY(r.Lit(Section::Internet, Cle::NOAA, {}).endsWith("/2003/0312/031231/"));
    QVERIFY(r.Lit(Section::Internet, Cle::Meteosat, {}).endsWith("/03123112.jpg"));
    QCOMPARE(r.Lit(Section::Internet, Cle::Request, {}), r.Lit(Section::Internet, Cle::NOAA, {}));
  }

  void imageMeteosat() {
    QTemporaryDir dossier;
    EtatApplication etat{Reglages(dossier.filePath("Meteo.ini"))};
    Selectionne31Decembre2003(etat);
    CommandesSatellite commandes(etat, *m_demandes);
    commandes.ImageMeteosat();
    const Reglages& r = etat.Settings();
    QVERIFY(r.Lit(Section::Internet, Cle::NOAA, {}).endsWith("/2003/0312/031231/"));
    QCOMPARE(r.Lit(Section::Internet, Cle::Request, {}),
             r.Lit(Section::Internet, Cle::Meteosat, {}));
  }

  void sansReleveRienNestEcrit() {
    QTemporaryDir dossier;
    EtatApplication etat{Reglages(dossier.filePath("Meteo.ini"))};
    // No date has been selected. That the file does not exist afterwards also shows that building
    // the state and the commands writes nothing.
    CommandesSatellite commandes(etat, *m_demandes);
    commandes.ImageNOAA();
    commandes.ImageMeteosat();
    QVERIFY(!QFile::exists(etat.Settings().Chemin()));
  }

  void favoriSansLien() {
    QTemporaryDir dossier;
    EtatApplication etat{Reglages(dossier.filePath("Meteo.ini"))};
    // An old address is put in first, so an untouched Request would be noticed; the fallback
    // "absent" tells a key written empty from a missing one.
    etat.Settings().Ecrit(Section::Internet, Cle::Request, "ancienne.adresse.fr");
    CommandesSatellite commandes(etat, *m_demandes);
    commandes.Favori(3);
    QCOMPARE(etat.Settings().Lit(Section::Internet, Cle::Request, "absent"), QString());
  }

  // The settings cannot be written: a French message box, nothing else.
  void reglagesNonEcritsSignales() {
    QTemporaryDir dossier;
    // A folder with the file's name makes writing fail even for root, whom permission bits would
    // not stop.
    QVERIFY(QDir(dossier.path()).mkdir("Meteo.ini"));
    EtatApplication etat{Reglages(dossier.filePath("Meteo.ini"))};
    Selectionne31Decembre2003(etat);
    QWidget fenetre;
    CommandesSatellite commandes(etat, *m_demandes, &fenetre);
    commandes.ImageNOAA();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith("Accès au fichier refusé."),
             qPrintable(m_messages.first()));
    QVERIFY(m_messages.first().contains("Meteo.ini"));
  }
};

ESSAI_MAIN(TestCommandesSatellite)
#include "tst_commandessatellite_ui.moc"
