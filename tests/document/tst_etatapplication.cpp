/*
 * Drives EtatApplication through edits, replacements and selections, and compares the signals it
 * sends and the state it ends in with expected values. Each test builds its own state, so no order
 * between tests matters. Signal spies count from their construction, so a test that prepares a
 * record first attaches them after that preparation. The data rows cover the ends of the ranges:
 * leap years, day 0, months 0 and 13.
 */
#include <QtTest>

#include <functional>

#include "document/EtatApplication.h"
#include "tests/Essais.h"

using Operation = std::function<void(EtatApplication&)>;
// QTest stores column values by metatype; this lets a row carry the operation itself as a
// std::function.
Q_DECLARE_METATYPE(Operation)

// The document announces each change through one signal, and only a real change.
class TestEtatApplication : public QObject {
  Q_OBJECT

  struct Espions {
    // Counting starts here, so build it only once the state is prepared.
    explicit Espions(EtatApplication& etat)
        : jour(&etat, &EtatApplication::JourModifie),
          releve(&etat, &EtatApplication::ReleveChange),
          selection(&etat, &EtatApplication::SelectionChange),
          modifie(&etat, &EtatApplication::ModifieChange) {}
    QSignalSpy jour, releve, selection, modifie;
    // The order is the one the expected lists use; changing it means changing each row. The int()
    // casts are needed where count() returns a wider type, since braces refuse narrowing.
    QList<int> Comptes() const {
      return {int(jour.count()), int(releve.count()), int(selection.count()), int(modifie.count())};
    }
  };

  // The year has to survive EffaceReleve: the month lengths and selection limits tested below
  // depend on it.
  static TReleve Annee(int annee) {
    TReleve r;
    r.Annee = annee;
    r.Lieu = QStringLiteral("Rennes");
    EffaceReleve(r);
    return r;
  }

 private slots:
  // Each operation on a record of 2023 with 31 January selected; the counts are
  // those of JourModifie, ReleveChange, SelectionChange, ModifieChange.
  void signaux_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QList<int>>("comptes");
    QTest::newRow("un jour") << Operation([](EtatApplication& e) {
      e.ModifieJour(3, 8, [](TJour& j) { j.TprMat = QStringLiteral("4,5"); });
    }) << QList<int>{1, 0, 0, 0};
    // The callback runs but leaves the day equal, so calling ModifieJour is not enough to send the
    // signal.
    QTest::newRow("un jour inchangé") << Operation([](EtatApplication& e) {
      e.ModifieJour(3, 8, [](TJour&) {});
    }) << QList<int>{0, 0, 0, 0};
    QTest::newRow("le jour choisi") << Operation([](EtatApplication& e) {
      e.ModifieJourSelectionne([](TJour& j) { j.Commentaire = QStringLiteral("Grêle"); });
    }) << QList<int>{1, 0, 0, 0};
    // 31 January exists in 2024 too, so the selection stays put and its count is 0.
    QTest::newRow("relevé remplacé") << Operation([](EtatApplication& e) {
      e.RemplaceReleve(Annee(2024));
    }) << QList<int>{0, 1, 0, 0};
    QTest::newRow("relevé modifié") << Operation([](EtatApplication& e) {
      e.ModifieReleve([](TReleve& r) { r.Latitude = 45; });
    }) << QList<int>{0, 1, 0, 0};
    QTest::newRow("relevé inchangé") << Operation([](EtatApplication& e) {
      e.ModifieReleve([](TReleve&) {});
    }) << QList<int>{0, 0, 0, 0};
    QTest::newRow("autre jour") << Operation([](EtatApplication& e) {
      e.SelectionneJour(7, 14);
    }) << QList<int>{0, 0, 1, 0};
    // The same date that signaux selects beforehand.
    QTest::newRow("même jour") << Operation([](EtatApplication& e) {
      e.SelectionneJour(1, 31);
    }) << QList<int>{0, 0, 0, 0};
    // February 2023 has no 31st, so month and day both move, yet one signal covers the two.
    QTest::newRow("autre mois") << Operation([](EtatApplication& e) {
      e.SelectionneMois(2);
    }) << QList<int>{0, 0, 1, 0};
    QTest::newRow("modifié") << Operation([](EtatApplication& e) { e.SetModifie(true); })
                             << QList<int>{0, 0, 0, 1};
    QTest::newRow("enregistré") << Operation([](EtatApplication& e) { e.SetModifie(false); })
                                << QList<int>{0, 0, 0, 1};
    QTest::newRow("nom du fichier") << Operation([](EtatApplication& e) {
      e.DefinitNomFichier(QStringLiteral("Rennes-2023.met"));
    }) << QList<int>{0, 0, 0, 0};
  }
  void signaux() {
    QFETCH(Operation, operation);
    QFETCH(QList<int>, comptes);
    EtatApplication etat;
    // The record comes before the selection, because the day is limited by the length of the month
    // in that record's year.
    etat.RemplaceReleve(Annee(2023));
    etat.SelectionneJour(1, 31);
    Espions espions(etat);
    operation(etat);
    QCOMPARE(espions.Comptes(), comptes);
  }

  void jourModifieNommeLeJour() {
    EtatApplication etat;
    QSignalSpy jour(&etat, &EtatApplication::JourModifie);
    etat.ModifieJour(12, 31, [](TJour& j) { j.PressMat = QStringLiteral("1013"); });
    QCOMPARE(jour.count(), 1);
    // The arguments are month, then day, the same order as in ModifieJour.
    QCOMPARE(jour.first(), (QVariantList{12, 31}));
    QCOMPARE(etat.Releve().Jour(12, 31).PressMat.texte(), QStringLiteral("1013"));
  }

  void joursParMois_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("fevrier");
    QTest::newRow("2023 commune") << 2023 << 28;
    QTest::newRow("2024 bissextile") << 2024 << 29;
    // 1900 divides by 100 but not by 400, so February has 28 days; 2000 divides by 400 and has 29.
    QTest::newRow("1900 séculaire commune") << 1900 << 28;
    QTest::newRow("2000 séculaire bissextile") << 2000 << 29;
  }
  void joursParMois() {
    QFETCH(int, annee);
    QFETCH(int, fevrier);
    EtatApplication etat;
    etat.RemplaceReleve(Annee(annee));
    const TJoursParMois jours = etat.JoursParMois();
    // The table is indexed by the month number from 1, so 2 is February.
    QCOMPARE(int(jours[2]), fevrier);
    for (int mois : {1, 3, 5, 7, 8, 10, 12}) QCOMPARE(int(jours[mois]), 31);
    for (int mois : {4, 6, 9, 11}) QCOMPARE(int(jours[mois]), 30);
    // The length follows the year however the year changes.
    etat.ModifieReleve([](TReleve& r) { r.Annee = 2023; });
    // For the 2024 and 2000 rows the length really drops here, from 29 to 28.
    QCOMPARE(int(etat.JoursParMois()[2]), 28);
  }

  // The selection never leaves its month: beyond its end it is the month's last day.
  void selectionBornee_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("jour");
    QTest::addColumn<int>("moisAttendu");
    QTest::addColumn<int>("jourAttendu");
    QTest::newRow("31 avril") << 2023 << 4 << 31 << 4 << 30;
    QTest::newRow("30 février commun") << 2023 << 2 << 30 << 2 << 28;
    QTest::newRow("30 février bissextile") << 2024 << 2 << 30 << 2 << 29;
    QTest::newRow("jour 0") << 2023 << 5 << 0 << 5 << 1;
    // Month and day are limited separately: month 13 becomes 12 and day 5 is kept.
    QTest::newRow("mois 13") << 2023 << 13 << 5 << 12 << 5;
    QTest::newRow("mois 0") << 2023 << 0 << 5 << 1 << 5;
  }
  void selectionBornee() {
    QFETCH(int, annee);
    QFETCH(int, mois);
    QFETCH(int, jour);
    QFETCH(int, moisAttendu);
    QFETCH(int, jourAttendu);
    EtatApplication etat;
    etat.RemplaceReleve(Annee(annee));
    // Selecting the day already selected sends nothing, so each row must end on a date other than
    // the one held at this point.
    QSignalSpy selection(&etat, &EtatApplication::SelectionChange);
    etat.SelectionneJour(mois, jour);
    QCOMPARE(etat.MoisCourant(), moisAttendu);
    QCOMPARE(etat.JourCourant(), jourAttendu);
    QCOMPARE(etat.DateCourante(), QDate(annee, moisAttendu, jourAttendu));
    QCOMPARE(selection.count(), 1);
    // The signal carries the limited date, not the requested one: asking for 31 April announces 4,
    // 30.
    QCOMPARE(selection.first(), (QVariantList{moisAttendu, jourAttendu}));
  }

  // 29 February of a leap record becomes the 28th when a common year replaces it.
  void remplacementBorneLaSelection() {
    EtatApplication etat;
    etat.RemplaceReleve(Annee(2024));
    etat.SelectionneJour(2, 29);
    QSignalSpy releve(&etat, &EtatApplication::ReleveChange);
    QSignalSpy selection(&etat, &EtatApplication::SelectionChange);
    // One call must send both signals, since 29 February does not exist in 2023.
    etat.RemplaceReleve(Annee(2023));
    QCOMPARE(etat.JourCourant(), 28);
    QCOMPARE(releve.count(), 1);
    QCOMPARE(selection.count(), 1);
    // Only the day is pulled back; the month stays February.
    QCOMPARE(etat.LabelMois(), QStringLiteral("Février"));
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in this .cpp.
ESSAI_GUILESS_MAIN(TestEtatApplication)
#include "tst_etatapplication.moc"
