/*
 * Checks the text block that sums up one calendar day over the years kept in the open record's
 * folder. It saves small yearly records into a temporary folder, tells the application state which
 * one is open, waits for the folder list to report a change, then compares the block's French text
 * with figures worked out by hand.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "bilan/AnneesDossier.h"
#include "bilan/fenetres/StationOuverte.h"
#include "document/EtatApplication.h"
#include "entry/fenetres/CeJourLa.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"

// The "Ce jour-là" block under the page-a-day calendar.
class TestCeJourLa : public QObject {
  Q_OBJECT

  static TReleve Annee(int annee, const char* tn, const char* tx) {
    TReleve r;
    r.Annee = annee;
    r.Lieu = QStringLiteral("Rennes");
    r.Jour(7, 14).TprMat = QString::fromUtf8(tn);
    r.Jour(7, 14).TprApm = QString::fromUtf8(tx);
    return r;
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void recordsDuJourDansLesAnneesDuDossier() {
    QTemporaryDir dossier;
    EtatApplication etat(Reglages(dossier.filePath(QStringLiteral("Meteo.ini"))));
    CeJourLa bloc(etat);
    bloc.SetDate(QDate(2026, 7, 14));
    QVERIFY(bloc.isHidden());  // no folder, no other year

    // This 2026 record is both held in memory and saved, and becomes the open one below.
    etat.RemplaceReleve(Annee(2026, "15", "28,5"));
    const QString ouvert = dossier.filePath(QStringLiteral("Rennes-2026.met"));
    QVERIFY(EnregistreReleve(ouvert, etat.Releve(), nullptr));
    QVERIFY(EnregistreReleve(dossier.filePath(QStringLiteral("Rennes-2024.met")),
                             Annee(2024, "12", "31"), nullptr));
    // Another town's record in the same folder. Its 40 would become the highest Tx if the block
    // did not keep to Rennes.
    QVERIFY(EnregistreReleve(
        dossier.filePath(QStringLiteral("Brest-2025.met")),
        [] {
          TReleve b = Annee(2025, "30", "40");
          b.Lieu = QStringLiteral("Brest");
          return b;
        }(),
        nullptr));
    // The spy is connected before the file name is set, so no emission is missed.
    QSignalSpy change(&StationOuverte(etat), &AnneesDossier::Change);
    etat.DefinitNomFichier(ouvert);
    etat.SetModifie(false);
    QVERIFY(change.wait());
    QVERIFY(!bloc.isHidden());
    const QString texte = bloc.text();
    QVERIFY2(texte.contains(QStringLiteral("Ce jour-là, 2024-2026")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Tx maxi 31,0 (2024)")));
    QVERIFY(texte.contains(QStringLiteral("Tx mini 28,5 (2026)")));
    QVERIFY(texte.contains(QStringLiteral("Tn mini 12,0 (2024)")));
    // Tn is (15 + 12) / 2 = 13.5; Tx is (28.5 + 31) / 2 = 29.75, shown as 29,8.
    QVERIFY(texte.contains(QStringLiteral("Moy. Tn 13,5, Tx 29,8")));
    // Neither Rennes year has a reading on the 15th, so a dash replaces the value.
    bloc.SetDate(QDate(2026, 7, 15));
    QVERIFY(bloc.text().contains(QStringLiteral("Tx maxi -")));
  }
};

ESSAI_MAIN(TestCeJourLa)
#include "tst_CeJourLa_ui.moc"
