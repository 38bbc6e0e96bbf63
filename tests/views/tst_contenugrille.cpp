/*
 * Checks what the monthly table of readings shows and how it is coloured, without drawing it. A
 * small March record feeds ColonneJour, whose thirteen cells are compared by text and picture
 * number, and ContenuGrille must give one column per day of the month. GrlReleveGetCellColor is
 * called directly with a row, a column, a selection and a text, so the colours need no record.
 */
#include <QtTest>

#include "tests/Essais.h"
#include "views/ContenuGrille.h"

namespace {

const CouleurRgb kNavy{0, 0, 128}, kBleu{0, 0, 255}, kVert{0, 128, 0}, kRouge{255, 0, 0},
    kMarron{128, 0, 0}, kNoir{0, 0, 0}, kBlanc{255, 255, 255}, kPair{225, 255, 244},
    kSaumon{255, 184, 149}, kSarcelle{0, 128, 128};

// Day 3 mixes valid codes with gaps, day 4 holds codes out of range, and the untouched days serve
// as the absent case.
TReleve ReleveDeMars() {
  TReleve r;
  r.Annee = 2024;
  TJour& j = r.Jour(3, 3);
  j.TempsMat = 5;
  j.TempsApm = 23;
  j.TprMat = QStringLiteral("-2,5");
  j.DirVentMat = 0;
  j.ForceVentMat = 4;
  j.DirVentApm = 7;
  j.ForceVentApm = 6;
  j.PressMat = QStringLiteral("1013");
  j.Precipitations = QStringLiteral("2,4");
  j.HautNeige = QStringLiteral("12");
  TJour& k = r.Jour(3, 4);
  k.TempsMat = 40;   // outside the picture list
  k.DirVentMat = 9;  // neither a direction nor absent
  k.ForceVentMat = 5;
  k.ForceVentApm = 9;
  return r;
}

}  // namespace

// addColumn and QFETCH look the colour up in Qt's metatype system; the macro must stand outside
// any namespace and before those uses.
Q_DECLARE_METATYPE(CouleurRgb)

// Printed on a failed comparison.
char* toString(const CouleurRgb& c) {
  // Qt Test frees this string with delete[], which matches qstrdup; the copy is also needed
  // because the UTF-8 buffer dies at the end of the statement.
  return qstrdup(QStringLiteral("RGB(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b).toUtf8().constData());
}

class TestContenuGrille : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void colonneDUnJour() {
    const TReleve r = ReleveDeMars();
    const ColonneGrille c = ColonneJour(r, 3, 3);
    // The place in the list is the row number. Weather code 5 is picture 5, wind code 0 is picture
    // 25 and code 7 is 25 + 7 = 32. Missing numbers show a dash, while the unknown force 6 gives
    // an empty text.
    const ColonneGrille attendu = {{
        {QStringLiteral("3")},
        {{}, 5},
        {QStringLiteral("-2,5")},
        {{}, 23},
        {QStringLiteral("-")},
        {{}, 25},  // wind from the North
        {QStringLiteral("Très fort")},
        {{}, 32},     // wind from the North-West
        {QString()},  // force 6 is no force
        {QStringLiteral("1013")},
        {QStringLiteral("-")},
        {QStringLiteral("2,4")},
        {QStringLiteral("12")},
    }};
    QCOMPARE(c, attendu);
  }

  // An absent code and an invalid one must stay distinct: absent gives ImageInconnue or a dash,
  // invalid gives SansImage or an empty text.
  void codesAbsentsEtHorsTable() {
    const TReleve r = ReleveDeMars();
    const ColonneGrille absent = ColonneJour(r, 3, 1);
    QCOMPARE(absent[1].image, Grille::ImageInconnue);
    QCOMPARE(absent[3].image, Grille::ImageInconnue);
    QCOMPARE(absent[5].image, Grille::ImageInconnue);
    QCOMPARE(absent[7].image, Grille::ImageInconnue);
    QCOMPARE(absent[6].texte, QStringLiteral("-"));
    QCOMPARE(absent[8].texte, QStringLiteral("-"));
    for (int ligne : {1, 3, 5, 7}) QVERIFY(absent[ligne].texte.isEmpty());

    const ColonneGrille horsTable = ColonneJour(r, 3, 4);
    QCOMPARE(horsTable[1].image, Grille::SansImage);
    QCOMPARE(horsTable[5].image, Grille::SansImage);
    QCOMPARE(horsTable[6].texte, QStringLiteral("Tempête"));
    QCOMPARE(horsTable[8].texte, QString());
  }

  void lesHuitFleches() {
    for (int code = 0; code < 8; ++code) QCOMPARE(Grille::ImageDirVent(code), 25 + code);
    QCOMPARE(Grille::ImageDirVent(12), 24);
    QCOMPARE(Grille::ImageDirVent(-1), Grille::SansImage);
  }

  void nombreDeColonnes_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("jours");
    QTest::newRow("février bissextile") << 2024 << 2 << 29;
    QTest::newRow("février commun") << 2026 << 2 << 28;
    QTest::newRow("février 1900") << 1900 << 2 << 28;
    QTest::newRow("avril") << 2026 << 4 << 30;
    QTest::newRow("décembre") << 2026 << 12 << 31;
  }
  void nombreDeColonnes() {
    QFETCH(int, annee);
    QFETCH(int, mois);
    QFETCH(int, jours);
    TReleve r;
    r.Annee = annee;
    const auto colonnes = ContenuGrille(r, mois, JoursParMois(annee));
    QCOMPARE(int(colonnes.size()), jours);
    // The count alone would also pass with days numbered from 0; the top cell of the last column
    // must read the last day.
    QCOMPARE(colonnes.back()[0].texte, QString::number(jours));
  }

  void entetes() {
    QCOMPARE(Grille::Entete(0), QString());
    QCOMPARE(Grille::Entete(1), QStringLiteral("Temps: Matin"));
    QCOMPARE(Grille::Entete(4), QStringLiteral("Température maxi"));
    QCOMPARE(Grille::Entete(9), QStringLiteral("Pression : matin"));
    QCOMPARE(Grille::Entete(12), QStringLiteral("Neige au sol en cm"));
  }

  // Rows 2 and 4 hold temperatures and pick the font by value: navy below 0, blue from 0, green
  // from 10, red from 20, maroon from 30. Each bound belongs to the warmer colour, so 9,9 is blue
  // and 10 is green. The background follows the row: even rows expect kPair, odd ones kBlanc.
  void couleurs_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<bool>("selectionnee");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<CouleurRgb>("fond");
    QTest::addColumn<CouleurRgb>("police");
    QTest::addColumn<bool>("italique");
    QTest::newRow("-5") << 2 << 4 << false << "-5" << kPair << kNavy << false;
    QTest::newRow("0") << 2 << 4 << false << "0" << kPair << kBleu << false;
    QTest::newRow("9,9") << 4 << 4 << false << "9,9" << kPair << kBleu << false;
    QTest::newRow("10") << 4 << 4 << false << "10" << kPair << kVert << false;
    QTest::newRow("19,9") << 2 << 4 << false << "19,9" << kPair << kVert << false;
    QTest::newRow("20") << 2 << 4 << false << "20" << kPair << kRouge << false;
    QTest::newRow("30") << 2 << 4 << false << "30" << kPair << kMarron << false;
    QTest::newRow("45,2") << 4 << 4 << false << "45,2" << kPair << kMarron << false;
    QTest::newRow("-") << 2 << 4 << false << "-" << kPair << kNoir << false;
    QTest::newRow("pas un nombre") << 2 << 4 << false << "gel" << kPair << kNoir << false;
    // A lone point is read like a comma, giving 12,5 and green; two separators make the text
    // unreadable, so it falls back to black.
    QTest::newRow("point décimal") << 2 << 4 << false << "12.5" << kPair << kVert << false;
    QTest::newRow("deux séparateurs") << 2 << 4 << false << "1.2,5" << kPair << kNoir << false;
    QTest::newRow("en-tête mini") << 2 << 0 << false << "Température mini" << kPair << kNoir
                                  << false;
    QTest::newRow("en-tête maxi") << 4 << 0 << false << "Température maxi" << kPair << kNoir
                                  << false;
    QTest::newRow("en-tête pression")
        << 9 << 0 << false << "Pression : matin" << kBlanc << kSarcelle << false;
    QTest::newRow("jour") << 0 << 7 << false << "7" << kPair << kSarcelle << false;
    // Picture rows show no sign of selection: the white of an odd row stays and nothing turns
    // salmon or italic.
    QTest::newRow("image sélectionnée") << 1 << 4 << true << "" << kBlanc << kNoir << false;
    QTest::newRow("flèche sélectionnée") << 7 << 4 << true << "" << kBlanc << kNoir << false;
    QTest::newRow("force sélectionnée") << 6 << 4 << true << "Fort" << kSaumon << kBleu << true;
    // Selected text turns blue, but a temperature keeps its own colour: 21 stays red, whereas a
    // dash has none and takes the blue.
    QTest::newRow("température sélectionnée")
        << 4 << 4 << true << "21" << kSaumon << kRouge << true;
    QTest::newRow("- sélectionné") << 2 << 4 << true << "-" << kSaumon << kBleu << true;
    // On a temperature row 1013 would be maroon; here the number does not choose the colour.
    QTest::newRow("pression") << 10 << 4 << false << "1013" << kPair << kNoir << false;
    QTest::newRow("neige") << 11 << 4 << false << "3" << kBlanc << kNoir << false;
  }
  void couleurs() {
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(bool, selectionnee);
    QFETCH(QString, texte);
    QFETCH(CouleurRgb, fond);
    QFETCH(CouleurRgb, police);
    QFETCH(bool, italique);
    const StyleCaseGrille style = GrlReleveGetCellColor(ligne, colonne, selectionnee, texte);
    QCOMPARE(style.fond, fond);
    QCOMPARE(style.texte, police);
    QCOMPARE(style.italique, italique);
  }
};

ESSAI_APPLESS_MAIN(TestContenuGrille)
#include "tst_contenugrille.moc"
