/*
 * Exercises the comparison of two keyings of the same year and the settling of their differences.
 * Most tests start from two equal copies of one filled month, alter a few fields, and check which
 * differences CompareSaisies reports or what AppliqueChoix leaves in both records. Fields are
 * designated by their column in ColonnesCsv, found from the column name, so the CSV export's table
 * decides both the names and the order. RefusSaisies is tested apart, as the check that two
 * records may be compared at all.
 */
#include <QtTest>

#include "csv/FormatCsv.h"
#include "saisie/EcartsSaisies.h"
#include "tests/Essais.h"

// Two keyings of one notebook compared day by day and field by field, and the
// chosen values written into both.
class TestEcartsSaisies : public QObject {
  Q_OBJECT

  static TReleve SaisieMars1957() {
    // The values follow from the day, so expected results can be worked out: March 12 has a
    // minimum of "5,5" (12 % 7 = 5) and a maximum of "12" (10 + 12 % 5). Fields not set here, such
    // as the pressure, stay absent, as do the other months.
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = 1957;
    for (int j = 1; j <= 31; ++j) {
      TJour& jour = r.Jour(3, j);
      jour.TprMat = QString::number(j % 7) + QStringLiteral(",5");
      jour.TprApm = QString::number(10 + j % 5);
      jour.TempsMat = 3;
      jour.Precipitations = QStringLiteral("0");
    }
    r.Jour(3, 12).Commentaire = QStringLiteral("Giboulées");
    return r;
  }

  // Readings and comments as they are stored, codes by their names; empty: no code.
  static void PoseEcarts(TJour& jour, int colonne, const QString& texte) {
    // Readings are stored without passing through the CSV reader, so that "4.5" keeps its point
    // and "tr" stays as it is. Code columns do go through LitColonne, which turns a name into its
    // code and returns something only when it refuses the text. The column must be a valid index,
    // as nothing here checks it.
    const ColonneCsv& c = ColonnesCsv[size_t(colonne)];
    if (c.genre == GenreColonne::Lecture)
      jour.*c.lecture = texte;
    else if (c.genre == GenreColonne::Commentaire)
      jour.Commentaire = texte;
    else if (texte.isEmpty())
      jour.*c.code = TJour().*c.code;
    else
      QVERIFY(!LitColonne(jour, c, texte));
  }

  static int ColonneEcarts(const char* nom) {
    // An unknown name gives -1, which is no column.
    return ColonneDeNom(QString::fromUtf8(nom)).value_or(-1);
  }

 private slots:
  void table_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("premiere");  // null: left as keyed
    QTest::addColumn<QString>("seconde");
    QTest::addColumn<bool>("ecart");
    QTest::addColumn<QVariant>("a");  // expected values of the difference; null for absent
    QTest::addColumn<QVariant>("b");
    // A null variant stands for a missing value, which an empty text could not tell apart from a
    // text that is there but empty.
    const QVariant absent;
    QTest::newRow("mois identiques")
        << "Température mini" << QString() << QString() << false << absent << absent;
    QTest::newRow("un champ différent") << "Température maxi"
                                        << "12"
                                        << "21" << true << QVariant("12") << QVariant("21");
    // A dash is the stored form of a missing reading, so the difference reports no value on that
    // side instead of "-".
    QTest::newRow("absent contre présent") << "Précipitations"
                                           << "-"
                                           << "2,4" << true << absent << QVariant("2,4");
    QTest::newRow("présent contre absent") << "Pression matin"
                                           << "1013"
                                           << "-" << true << QVariant("1013") << absent;
    // Readings that are numbers are compared by value: "4,5" equals "4.5", and "2" equals "2,0" in
    // the next row.
    QTest::newRow("virgule et point") << "Température mini"
                                      << "4,5"
                                      << "4.5" << false << absent << absent;
    QTest::newRow("zéro de plus") << "Neige au sol"
                                  << "2"
                                  << "2,0" << false << absent << absent;
    // Readings that are not numbers are compared as text, where a final point is enough to differ.
    QTest::newRow("textes différents") << "Neige au sol"
                                       << "tr"
                                       << "tr." << true << QVariant("tr") << QVariant("tr.");
    QTest::newRow("blancs finaux du commentaire") << "Commentaire"
                                                  << "Giboulées"
                                                  << "Giboulées   " << false << absent << absent;
    QTest::newRow("commentaire différent")
        << "Commentaire"
        << "Giboulées"
        << "Grêle" << true << QVariant("Giboulées") << QVariant("Grêle");
    QTest::newRow("commentaire absent") << "Commentaire"
                                        << ""
                                        << "Grêle" << true << absent << QVariant("Grêle");
    // Codes are reported by name, not by number.
    QTest::newRow("pictogramme") << "Temps matin"
                                 << "Couvert"
                                 << "Pluie" << true << QVariant("Couvert") << QVariant("Pluie");
    QTest::newRow("pictogramme absent") << "Temps après-midi"
                                        << ""
                                        << "Pluie" << true << absent << QVariant("Pluie");
    QTest::newRow("vent") << "Direction vent matin"
                          << "N"
                          << "N" << false << absent << absent;
  }
  void table() {
    QFETCH(QString, champ);
    QFETCH(QString, premiere);
    QFETCH(QString, seconde);
    QFETCH(bool, ecart);
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    const int colonne = ColonneDeNom(champ).value_or(-1);
    // This has to come before PoseEcarts: a name not found gives -1, which as a size_t would index
    // far outside the column table.
    QVERIFY(colonne > 0);
    TReleve un = SaisieMars1957(), deux = SaisieMars1957();
    // Null and empty differ here: a null text leaves both keyings as the fixture made them, while
    // "" is written and clears the comment or the code.
    if (!premiere.isNull()) {
      PoseEcarts(un.Jour(3, 12), colonne, premiere);
      PoseEcarts(deux.Jour(3, 12), colonne, seconde);
    }
    const std::vector<EcartSaisies> ecarts = CompareSaisies(un, deux, 3);
    // The differing field is set on one day only, so there is one difference at most; the check
    // also guards the front() below.
    QCOMPARE(ecarts.size(), size_t(ecart ? 1 : 0));
    // The whole year finds the same, and the other months nothing.
    QCOMPARE(CompareSaisies(un, deux).size(), ecarts.size());
    QVERIFY(CompareSaisies(un, deux, 4).empty());
    if (!ecart) return;
    const EcartSaisies& e = ecarts.front();
    QCOMPARE(e.mois, 3);
    QCOMPARE(e.jour, 12);
    QCOMPARE(NomChampEcart(e), champ);
    QCOMPARE(e.premiere.has_value(), !a.isNull());
    QCOMPARE(e.seconde.has_value(), !b.isNull());
    if (e.premiere) QCOMPARE(*e.premiere, a.toString());
    if (e.seconde) QCOMPARE(*e.seconde, b.toString());
  }

  // The slots past a month's end are not days: what they hold is never a difference.
  void joursHorsDuMois() {
    TReleve un = SaisieMars1957(), deux = SaisieMars1957();
    deux.Jour(2, 29).TprMat = QStringLiteral("3");  // 1957 is not a leap year
    deux.Jour(4, 31).TprMat = QStringLiteral("3");
    QVERIFY(CompareSaisies(un, deux).empty());
  }

  // Several differences come by day, then in the export's column order.
  void ordre() {
    // The changes are made out of order on purpose: day 20 before day 2, and on day 20 the
    // precipitation before the minimum. The result must come sorted all the same.
    TReleve un = SaisieMars1957(), deux = SaisieMars1957();
    deux.Jour(3, 20).Precipitations = QStringLiteral("1,2");
    deux.Jour(3, 20).TprMat = QStringLiteral("-1");
    deux.Jour(3, 2).HautNeige = QStringLiteral("3");
    const std::vector<EcartSaisies> ecarts = CompareSaisies(un, deux);
    QCOMPARE(ecarts.size(), size_t(3));
    QCOMPARE(ecarts[0].jour, 2);
    QCOMPARE(NomChampEcart(ecarts[1]), QStringLiteral("Température mini"));
    QCOMPARE(NomChampEcart(ecarts[2]), QStringLiteral("Précipitations"));
  }

  void deuxLieuxOuDeuxAnnees() {
    TReleve un = SaisieMars1957(), deux = SaisieMars1957();
    // An empty refusal means the two may be compared; the place is matched without regard to case
    // or surrounding blanks.
    deux.Lieu = QStringLiteral("  rennes ");
    QCOMPARE(RefusSaisies("a.met", un, "b.met", deux), QString());
    deux.Lieu = QStringLiteral("Brest");
    QCOMPARE(
        RefusSaisies("a.met", un, "b.met", deux),
        QStringLiteral("Les relevés a.met (Rennes) et b.met (Brest) ne sont pas du même lieu."));
    // Starting again from the fixture restores the place, so that the year alone differs.
    deux = SaisieMars1957();
    deux.Annee = 1958;
    QCOMPARE(
        RefusSaisies("a.met", un, "b.met", deux),
        QStringLiteral("Les relevés a.met (1957) et b.met (1958) ne sont pas de la même année."));
  }

  // Each choice is written into both keyings; nothing else of either changes.
  void appliqueDansLesDeux() {
    // Six days differ, 5 to 10, one field each, and five of them are settled below. The expected
    // record is built from a fresh fixture, so a stray change to any other field would show.
    TReleve un = SaisieMars1957(), deux = SaisieMars1957();
    un.Jour(3, 5).TprApm = QStringLiteral("12");
    deux.Jour(3, 5).TprApm = QStringLiteral("21");
    deux.Jour(3, 6).Precipitations = QStringLiteral("4,2");
    un.Jour(3, 7).Commentaire = QStringLiteral("Gelée");
    deux.Jour(3, 7).Commentaire = QStringLiteral("Gelée blanche");
    un.Jour(3, 8).TempsMat = 5;
    deux.Jour(3, 9).PressMat = QStringLiteral("1013");
    // A difference left unsettled stays as it is.
    deux.Jour(3, 10).HautNeige = QStringLiteral("2");
    QCOMPARE(CompareSaisies(un, deux).size(), size_t(6));
    TReleve attendu = SaisieMars1957();
    attendu.Jour(3, 5).TprApm = QStringLiteral("12");
    attendu.Jour(3, 6).Precipitations = QStringLiteral("4,2");
    attendu.Jour(3, 7).Commentaire = QStringLiteral("Gelée blanche");
    attendu.Jour(3, 8).TempsMat = 7;
    const TReleve avantUn = un, avantDeux = deux;
    // The fields are month, day, column, which value is kept, and the typed text, which is filled
    // for Retenue::Saisie alone. On day 8 a code is typed by its number, "7". On day 9 the typed "
    // - " means missing, so the second keying loses its "1013" and the first stays without a
    // pressure; hence no line for day 9 in the expected record.
    const std::vector<ChoixEcart> choix = {
        {3, 5, ColonneEcarts("Température maxi"), Retenue::Premiere, {}},
        {3, 6, ColonneEcarts("Précipitations"), Retenue::Seconde, {}},
        {3, 7, ColonneEcarts("Commentaire"), Retenue::Seconde, {}},
        {3, 8, ColonneEcarts("Temps matin"), Retenue::Saisie, QStringLiteral("7")},
        {3, 9, ColonneEcarts("Pression matin"), Retenue::Saisie, QStringLiteral(" - ")},
    };
    QCOMPARE(AppliqueChoix(un, deux, choix), std::nullopt);
    TReleve attenduDeux = attendu;
    // Day 10 was not in the choices, so the snow depth remains in the second keying only and is
    // the one difference left.
    attenduDeux.Jour(3, 10).HautNeige = QStringLiteral("2");
    QCOMPARE(un, attendu);
    QCOMPARE(deux, attenduDeux);
    QCOMPARE(CompareSaisies(un, deux).size(), size_t(1));
    QVERIFY(un != avantUn && deux != avantDeux);
  }

  // A typed value the record cannot hold refuses the whole apply: neither keying changes.
  void saisieRefusee_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("motif");
    QTest::newRow("point-virgule") << "Commentaire"
                                   << "Pluie; vent"
                                   << "Commentaire : « ; »";
    // "12,3456" has 7 characters, one more than a reading holds. It is refused, whereas plain
    // assignment to the field would cut it.
    QTest::newRow("trop long") << "Température mini"
                               << "12,3456"
                               << "a plus de 6 caractères";
    QTest::newRow("nom inconnu") << "Temps matin"
                                 << "Tornade"
                                 << "nom inconnu « Tornade »";
  }
  void saisieRefusee() {
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(QString, motif);
    TReleve un = SaisieMars1957(), deux = SaisieMars1957();
    deux.Jour(3, 4).TprApm = QStringLiteral("30");
    const TReleve avantUn = un, avantDeux = deux;
    // A valid choice comes first on purpose. If choices were written as they were read, the first
    // keying's maximum for March 4 would already have gone from "14" to "30" when the second
    // choice is refused.
    const std::vector<ChoixEcart> choix = {
        {3, 4, ColonneEcarts("Température maxi"), Retenue::Seconde, {}},
        {3, 5, ColonneDeNom(champ).value_or(-1), Retenue::Saisie, texte},
    };
    const std::optional<QString> refus = AppliqueChoix(un, deux, choix);
    QVERIFY(refus);
    // The refusal opens with the day and month of the choice at fault, here March 5, not the valid
    // one before it.
    QVERIFY2(refus->startsWith(QStringLiteral("Le 05/03 : ")) && refus->contains(motif),
             qPrintable(*refus));
    QCOMPARE(un, avantUn);
    QCOMPARE(deux, avantDeux);
  }

  void jourHorsAnnee() {
    TReleve un = SaisieMars1957(), deux = SaisieMars1957();
    // February 29 has a slot in the record but is no day of 1957, so writing to it is refused even
    // though the value itself is fine.
    const std::optional<QString> refus =
        AppliqueChoix(un, deux, {{2, 29, ColonneEcarts("Température mini"), Retenue::Saisie, "1"}});
    QCOMPARE(refus, QStringLiteral("Le 29/02 n'est pas un jour de l'année 1957."));
    QCOMPARE(un, SaisieMars1957());
  }
};

ESSAI_GUILESS_MAIN(TestEcartsSaisies)
#include "tst_ecartssaisies.moc"
