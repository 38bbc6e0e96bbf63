/*
 * Checks the monthly weather figures of Stats.h: which days a period walks through, how a number
 * is written, and what each group of figures gives for a handful of readings. A case types its
 * readings into a blank yearly record, runs the groups in kOperationsStats on it and compares the
 * resulting texts by figure name. The later tests look at the numbers beside those texts, the
 * order and names of the figures, and what remains when a reading cannot be converted. The
 * expected texts use a decimal comma, so the default locale has to be French before a case runs.
 */
#include <QMap>
#include <QSet>
#include <QTest>
#include <cmath>
#include <functional>
#include <vector>

#include "bilan/Stats.h"
#include "tests/Essais.h"

// A reading typed into one field of one day: texts for measured fields, codes
// written in decimal for the pictogram and wind fields.
struct Saisie {
  // Month comes before day here, while TPeriodeStats::Dates takes the day first: {3, 1, ...} is 1
  // March, and Dates(30, 1, 2, 3) runs from 30 January to 2 March.
  int mois;
  int jour;
  // Has to be a key of kChamps in Saisit, spelled exactly; another name fails the test.
  const char* champ;
  const char* texte;
};

// Lets a TPeriodeStats travel through QTest::addColumn and QFETCH. The macro has to stand at
// global scope, so it stays ahead of the unnamed namespace.
Q_DECLARE_METATYPE(TPeriodeStats)

struct CasStats {
  // Becomes the row name in cas_data, so a failure is reported under it.
  const char* nom;
  std::vector<Saisie> saisies;
  TPeriodeStats periode;
  // Pairs of figure name and expected text. A figure left out here is still counted among the 49
  // but its text is not compared, so a case lists just what its rule decides.
  std::vector<std::pair<const char*, const char*>> attendus;
  // Comes last so that a case can omit it. It matters for the length of February: 2026 has 28
  // days, and the leap-year case gives 2024 instead.
  int annee = 2026;
};

namespace {

// Measured fields receive the text untouched, so that converting it, and failing to, is left to
// the statistics under test. Codes go through toInt, which turns an unreadable text into 0; since
// 0 is itself a counted code (LabelN, nbj0), codes must be written as plain decimals.
void Saisit(TJour& j, const QString& champ, const QString& texte) {
  static const QMap<QString, std::function<void(TJour&, const QString&)>> kChamps = {
      {"TprMat", [](TJour& j, const QString& t) { j.TprMat = t; }},
      {"TprApm", [](TJour& j, const QString& t) { j.TprApm = t; }},
      {"PressMat", [](TJour& j, const QString& t) { j.PressMat = t; }},
      {"PressApm", [](TJour& j, const QString& t) { j.PressApm = t; }},
      {"Precipitations", [](TJour& j, const QString& t) { j.Precipitations = t; }},
      {"HautNeige", [](TJour& j, const QString& t) { j.HautNeige = t; }},
      {"DirVentMat", [](TJour& j, const QString& t) { j.DirVentMat = t.toInt(); }},
      {"DirVentApm", [](TJour& j, const QString& t) { j.DirVentApm = t.toInt(); }},
      {"TempsMat", [](TJour& j, const QString& t) { j.TempsMat = t.toInt(); }},
      {"TempsApm", [](TJour& j, const QString& t) { j.TempsApm = t.toInt(); }},
  };
  // An unknown key would make value() return an empty std::function, and calling that throws. The
  // failed check returns from Saisit only, so the caller goes on with its next reading.
  QVERIFY2(kChamps.contains(champ), qPrintable(champ));
  kChamps.value(champ)(j, texte);
}

// Days and fields not mentioned keep the defaults of a new TReleve, which is how the cases express
// absent readings. Two entries for the same field and day leave the later one.
TReleve ReleveSaisi(int annee, const std::vector<Saisie>& saisies) {
  TReleve r;
  r.Annee = annee;
  for (const Saisie& s : saisies)
    Saisit(r.Jour(s.mois, s.jour), QString::fromUtf8(s.champ), QString::fromUtf8(s.texte));
  return r;
}

// The figures one group computes, by name in order, and the error that stopped it.
struct Recueil {
  // A vector rather than a map, because ordreDesChiffres and erreurDeConversion compare the order
  // in which the names come out.
  std::vector<std::pair<QString, QString>> Chiffres;
  // Empty when the group ran to its end.
  std::optional<ErreurConversion> Erreur;
};
// Runs one group on a fresh ChiffresStats, so a figure marked Calcule can only come from that
// group. Figures computed before an error are returned together with it.
Recueil Recueille(OperationStats op, const TReleve& r, const TPeriodeStats& p) {
  Recueil recueil;
  ChiffresStats chiffres;
  recueil.Erreur = op(r, p, chiffres, QLocale());
  // A figure shown as "-" is still marked Calcule and is collected; one the group never reached is
  // left out. The tests depend on that difference.
  for (const auto& [nom, chiffre] : ChiffresNommes(chiffres))
    if (chiffre->Calcule) recueil.Chiffres.emplace_back(nom, chiffre->Texte);
  return recueil;
}

// All figures of the six groups.
QMap<QString, QString> Chiffres(const TReleve& r, const TPeriodeStats& p) {
  // Keyed by name, so two figures sharing a name would collapse into one entry. An error is only
  // logged here: the figures lost with it show up as a total below 49 in the calling test.
  QMap<QString, QString> chiffres;
  for (OperationStats op : kOperationsStats) {
    const Recueil res = Recueille(op, r, p);
    if (res.Erreur) qWarning() << res.Erreur->Message();
    for (const auto& [nom, texte] : res.Chiffres) chiffres.insert(nom, texte);
  }
  return chiffres;
}

// Has to be defined before kCas, which copies it: objects in one source file are initialised from
// top to bottom.
const TPeriodeStats kMars = TPeriodeStats::MoisEntier(3);

// Each case sets a few readings and checks the figures that its rule decides.
const std::vector<CasStats> kCas = {
    {"trois matins",
     {{3, 1, "TprMat", "5"}, {3, 2, "TprMat", "3"}, {3, 3, "TprMat", "8"}},
     kMars,
     {{"ValMinMat", "3"},
      {"ValMaxMat", "8"},
      {"ValMatMoy", "5,33"},
      {"ValMinApm", "-"},
      {"ValJourMoy", "-"}}},
    {"premier jour absent, minimum part de 100",
     {{3, 5, "TprMat", "100"}},
     kMars,
     {{"ValMinMat", "-"}, {"ValMaxMat", "100"}, {"ValMatMoy", "100"}}},
    {"minimum au-dessus de 100 jamais retenu",
     {{3, 4, "TprApm", "120"}, {3, 9, "TprApm", "101"}},
     kMars,
     {{"ValMinApm", "-"}, {"ValMaxApm", "120"}}},
    {"premier jour présent très bas, un absent compte pour -100",
     {{3, 1, "TprMat", "-150"}},
     kMars,
     {{"ValMinMat", "-150"}, {"ValMaxMat", "-"}, {"ValMatMoy", "-150"}}},
    {"maximum à -100 exactement",
     {{3, 2, "TprApm", "-120"}},
     kMars,
     {{"ValMaxApm", "-"}, {"ValMinApm", "-120"}}},
    {"températures tapées -100",
     {{3, 1, "TprMat", "-100"}, {3, 1, "TprApm", "6"}, {3, 2, "TprMat", "4"}},
     kMars,
     {{"ValMinMat", "4"},
      {"ValMaxMat", "4"},
      {"ValMatMoy", "4"},
      {"ValMinJour", "-"},
      {"ValMaxJour", "-"},
      {"ValJourMoy", "-"}}},
    {"température du jour",
     {{3, 1, "TprMat", "2"},
      {3, 1, "TprApm", "7"},
      {3, 2, "TprMat", "-1"},
      {3, 2, "TprApm", "10"},
      {3, 3, "TprMat", "30"}},
     kMars,
     {{"ValMinJour", "4,5"}, {"ValMaxJour", "4,5"}, {"ValJourMoy", "4,5"}}},
    {"jour défini après un premier jour non défini",
     {{3, 1, "TprMat", "2"}, {3, 2, "TprMat", "-1,5"}, {3, 2, "TprApm", "0,2"}},
     kMars,
     {{"ValMinJour", "-0,65"}, {"ValMaxJour", "-0,65"}, {"ValJourMoy", "-0,65"}}},
    {"somme en 32 bits",
     {{3, 1, "TprMat", "1E8"}, {3, 2, "TprMat", "1"}, {3, 3, "TprMat", "-1E8"}},
     kMars,
     {{"ValMatMoy", "0"}, {"ValMaxMat", "1E8"}, {"ValMinMat", "-1E8"}}},
    {"total des précipitations en 64 bits",
     {{3, 1, "Precipitations", "1E8"},
      {3, 2, "Precipitations", "1"},
      {3, 3, "Precipitations", "-1E8"}},
     kMars,
     {{"LabelTotalPrec2", "1"}, {"LabelNbJoursAvecPrec2", "2"}, {"LabelNbJoursSansPrec2", "0"}}},
    {"précipitations comptées",
     {{3, 1, "Precipitations", "0"},
      {3, 2, "Precipitations", "1,2"},
      {3, 4, "Precipitations", "0"},
      {3, 5, "Precipitations", "-1"},
      {3, 6, "Precipitations", "-0,5"}},
     kMars,
     {{"LabelTotalPrec2", "0,7"}, {"LabelNbJoursAvecPrec2", "1"}, {"LabelNbJoursSansPrec2", "2"}}},
    {"précipitations absentes",
     {{3, 1, "Precipitations", "-1"}},
     kMars,
     {{"LabelTotalPrec2", "-"}, {"LabelNbJoursAvecPrec2", "-"}, {"LabelNbJoursSansPrec2", "-"}}},
    {"neige absente le premier jour",
     {{3, 2, "HautNeige", "4"}, {3, 3, "HautNeige", "7"}, {3, 4, "HautNeige", "-1"}},
     kMars,
     {{"HautMin", "4"}, {"HautMax", "7"}, {"HautMoy", "5,5"}}},
    {"neige du premier jour prise quelle que soit sa valeur",
     {{3, 1, "HautNeige", "20000"}, {3, 2, "HautNeige", "15000"}},
     kMars,
     {{"HautMin", "1,5E4"}, {"HautMax", "2E4"}, {"HautMoy", "1,75E4"}}},
    {"neige au-dessus du départ du minimum",
     {{3, 2, "HautNeige", "15000"}},
     kMars,
     {{"HautMin", "-"}, {"HautMax", "1,5E4"}}},
    {"pression du premier jour, après-midi absent",
     {{3, 1, "PressMat", "1012"}, {3, 2, "PressApm", "1020"}, {3, 3, "PressApm", "0"}},
     kMars,
     {{"pressmin", "1012"}, {"pressmax", "1020"}, {"pressmoy", "1016"}}},
    {"pression du premier jour, matin absent",
     {{3, 1, "PressApm", "1010"}, {3, 2, "PressMat", "1005"}},
     kMars,
     {{"pressmin", "1005"}, {"pressmax", "1010"}, {"pressmoy", "1007,5"}}},
    {"pression, la plus petite du premier jour",
     {{3, 1, "PressMat", "1015"}, {3, 1, "PressApm", "1009"}},
     kMars,
     {{"pressmin", "1009"}, {"pressmax", "1015"}, {"pressmoy", "1012"}}},
    {"moyenne de pression à cinq chiffres",
     {{3, 7, "PressMat", "1013"}, {3, 7, "PressApm", "1013,5"}},
     kMars,
     {{"pressmoy", "1013,3"}, {"pressmin", "1013"}, {"pressmax", "1013,5"}}},
    {"vent en demi-journées",
     {{3, 1, "DirVentMat", "0"},
      {3, 2, "DirVentMat", "0"},
      {3, 3, "DirVentMat", "0"},
      {3, 4, "DirVentApm", "0"},
      {3, 5, "DirVentApm", "0"},
      {3, 6, "DirVentMat", "5"}},
     kMars,
     {{"LabelN", "2,5"}, {"LabelSO", "0,5"}, {"LabelNE", "-"}, {"LabelNO", "-"}}},
    {"temps en demi-journées, code sans pictogramme",
     {{3, 1, "TempsMat", "22"},
      {3, 1, "TempsApm", "22"},
      {3, 2, "TempsMat", "24"},
      {3, 2, "TempsApm", "23"},
      {3, 3, "TempsApm", "0"}},
     kMars,
     {{"nbj22", "1"}, {"nbj0", "0,5"}, {"nbj1", "-"}}},
    {"février bissextile",
     {{2, 29, "TempsMat", "3"}, {2, 29, "TempsApm", "3"}, {3, 1, "TempsMat", "3"}},
     TPeriodeStats::MoisEntier(2),
     {{"nbj3", "1"}},
     2024},
    {"février ordinaire",
     {{2, 29, "TempsMat", "3"}, {2, 28, "TempsApm", "3"}},
     TPeriodeStats::MoisEntier(2),
     {{"nbj3", "0,5"}}},
    {"du 30 janvier au 2 mars",
     {{1, 29, "DirVentMat", "2"},
      {1, 30, "DirVentMat", "2"},
      {2, 14, "DirVentMat", "2"},
      {3, 2, "DirVentApm", "2"},
      {3, 3, "DirVentApm", "2"},
      {1, 30, "TprMat", "9"},
      {1, 29, "TprMat", "1"}},
     TPeriodeStats::Dates(30, 1, 2, 3),
     {{"LabelE", "1,5"}, {"ValMinMat", "9"}, {"ValMatMoy", "9"}}},
    {"intervalle inversé dans un mois",
     {{3, 10, "TprMat", "12"},
      {3, 10, "TprApm", "14"},
      {3, 10, "PressMat", "1000"},
      {3, 10, "HautNeige", "3"},
      {3, 10, "Precipitations", "2"},
      {3, 10, "DirVentMat", "1"},
      {3, 10, "TempsMat", "1"},
      {3, 7, "TprMat", "2"}},
     TPeriodeStats::Dates(10, 3, 5, 3),
     {{"ValMinMat", "12"},
      {"ValMaxMat", "12"},
      {"ValMatMoy", "-"},
      {"ValMinApm", "14"},
      {"ValMinJour", "13"},
      {"ValMaxJour", "13"},
      {"ValJourMoy", "-"},
      {"HautMin", "3"},
      {"HautMax", "3"},
      {"HautMoy", "-"},
      {"pressmin", "1000"},
      {"pressmax", "1000"},
      {"pressmoy", "-"},
      {"LabelTotalPrec2", "-"},
      {"LabelNbJoursAvecPrec2", "-"},
      {"LabelNE", "-"},
      {"nbj1", "-"}}},
    {"intervalle inversé, premier jour absent",
     {{3, 7, "TprMat", "2"}},
     TPeriodeStats::Dates(10, 3, 5, 3),
     {{"ValMinMat", "-"}, {"ValMaxMat", "-"}}},
};

}  // namespace

// Qt Test runs initTestCase first, and a slot ending in _data fills the table of rows for the slot
// of the same name. Apart from the default locale, the tests share no changing state; each builds
// its own record.
class TestStats : public QObject {
  Q_OBJECT
 private slots:
  // Recueille passes QLocale(), which is this default. Without it the machine's own locale would
  // choose the decimal separator, and texts such as "5,33" would fail elsewhere.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  // The column debut is separate from premier because a period without any day still has a
  // starting day.
  void parcours_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<TPeriodeStats>("periode");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<QString>("debut");
    QTest::newRow("février bissextile") << 2024 << TPeriodeStats::MoisEntier(2) << 29 << "1/2"
                                        << "29/2"
                                        << "1/2";
    QTest::newRow("février ordinaire") << 2026 << TPeriodeStats::MoisEntier(2) << 28 << "1/2"
                                       << "28/2"
                                       << "1/2";
    // 2 days of January, 28 of February and 2 of March make 32.
    QTest::newRow("30 janvier au 2 mars")
        << 2026 << TPeriodeStats::Dates(30, 1, 2, 3) << 32 << "30/1"
        << "2/3"
        << "30/1";
    QTest::newRow("même jour") << 2026 << TPeriodeStats::Dates(15, 3, 15, 3) << 1 << "15/3"
                               << "15/3"
                               << "15/3";
    // The end precedes the start within one month: no day is walked, yet Premier remains 10 March.
    // The reversed-interval cases of kCas show the effect: minimum and maximum come from that day,
    // while means, totals and counts stay "-".
    QTest::newRow("inversé dans un mois") << 2026 << TPeriodeStats::Dates(10, 3, 5, 3) << 0 << ""
                                          << ""
                                          << "10/3";
    // When the end month precedes the start month, the walk finishes the start month and then
    // takes the end month up to its day: 30 and 31 March, 1 and 2 January, hence 4 days.
    QTest::newRow("mois de fin avant") << 2026 << TPeriodeStats::Dates(30, 3, 2, 1) << 4 << "30/3"
                                       << "2/1"
                                       << "30/3";
  }
  void parcours() {
    QFETCH(int, annee);
    QFETCH(TPeriodeStats, periode);
    QFETCH(int, nombre);
    QFETCH(QString, premier);
    QFETCH(QString, dernier);
    QFETCH(QString, debut);
    // The year acts only through the month lengths handed over here.
    const TParcours p = ParcoursPeriode(periode, JoursParMois(annee));
    const auto texte = [](const JourStats& j) {
      return QStringLiteral("%1/%2").arg(j.Jour).arg(j.Mois);
    };
    QCOMPARE(int(p.Jours.size()), nombre);
    // Compared before the early return, so that the empty period has its starting day checked too.
    QCOMPARE(texte(p.Premier), debut);
    // front() and back() are undefined on an empty vector, and the count of following days would
    // be compared with -1.
    if (nombre == 0) return;
    QCOMPARE(texte(p.Jours.front()), premier);
    QCOMPARE(texte(p.Jours.back()), dernier);
    QCOMPARE(int(p.Suivants().size()), nombre - 1);
    // Neighbouring days must be real dates exactly one day apart, which catches a skipped or
    // repeated day at a month's end.
    for (size_t i = 1; i < p.Jours.size(); ++i) {
      const QDate a(annee, p.Jours[i - 1].Mois, p.Jours[i - 1].Jour);
      const QDate b(annee, p.Jours[i].Mois, p.Jours[i].Jour);
      QVERIFY(a.isValid() && b.isValid());
      // The step back from March to January in the reversed-month row is not one day forward, so
      // it is exempt.
      if (a.month() <= b.month()) QCOMPARE(a.daysTo(b), 1);
    }
  }

  // The second column is the number of significant digits. Leading zeros do not count towards it,
  // and trailing zeros are dropped: 1013.0 at 5 digits is "1013".
  void formatGeneral_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("chiffres");
    QTest::addColumn<QString>("texte");
    // Exact halves move away from zero, on both sides: 2.5 gives 3 and -2.5 gives -3.
    QTest::newRow("demi vers le haut") << 2.5 << 1 << "3";
    QTest::newRow("demi négatif") << -2.5 << 1 << "-3";
    QTest::newRow("10,25") << 10.25 << 3 << "10,3";
    // Scientific form starts when the whole part needs more digits than allowed: 1234 at 3 digits
    // becomes 1,23E3, whereas 12345 at 5 digits stays as it is.
    QTest::newRow("scientifique") << 1234.0 << 3 << "1,23E3";
    QTest::newRow("petit") << 0.00005 << 3 << "5E-5";
    QTest::newRow("négatif") << -3.25 << 3 << "-3,25";
    QTest::newRow("pression") << 1013.25 << 5 << "1013,3";
    QTest::newRow("entier") << 1013.0 << 5 << "1013";
    QTest::newRow("365") << 365.0 << 4 << "365";
    QTest::newRow("zéro") << 0.0 << 3 << "0";
    QTest::newRow("sept") << 7.0 << 3 << "7";
    QTest::newRow("moins d'un") << 0.5 << 4 << "0,5";
    // 0.0001 is still written in fixed form; 0.00005 above already takes an exponent.
    QTest::newRow("plus petit fixe") << 0.0001 << 3 << "0,0001";
    QTest::newRow("zéros de tête") << 0.00012345 << 3 << "0,000123";
    QTest::newRow("retenue") << 99.96 << 3 << "100";
    // The form is chosen after rounding: 999.6 rounds to 1000, which has four digits for three
    // allowed, so it turns into 1E3. In the row before, 99.96 carries to 100 and still fits.
    QTest::newRow("retenue vers scientifique") << 999.6 << 3 << "1E3";
    QTest::newRow("négatif scientifique") << -1234.5 << 3 << "-1,23E3";
    QTest::newRow("cinq chiffres") << 123456.0 << 5 << "1,2346E5";
    // The double nearest to 9.995 lies slightly below it, so it is no exact half and rounds down.
    // The same holds for 0.15 in the next row, while 0.125 further on is exact in binary and
    // rounds up.
    QTest::newRow("valeur binaire sous la moitié") << 9.995 << 3 << "9,99";
    QTest::newRow("0,15 binaire") << 0.15 << 1 << "0,1";
    QTest::newRow("flottant 32 bits") << double(16.0f / 3.0f) << 3 << "5,33";
    QTest::newRow("très petit") << 1e-10 << 3 << "1E-10";
    QTest::newRow("milliers") << 12345.0 << 5 << "12345";
    // The largest double under 2.5 must go down to 2, so no tolerance may be applied around the
    // half.
    QTest::newRow("juste sous la moitié") << std::nextafter(2.5, 0.0) << 1 << "2";
    QTest::newRow("moitié exacte lointaine") << 0.125 << 2 << "0,13";
    QTest::newRow("exposant exact") << 100000.0 << 5 << "1E5";
  }
  void formatGeneral() {
    QFETCH(double, valeur);
    QFETCH(int, chiffres);
    QFETCH(QString, texte);
    QCOMPARE(FormatGeneral(valeur, chiffres), texte);
  }

  // A locale given explicitly wins over the French default set in initTestCase.
  void separateurDeLaLocale() {
    QCOMPARE(FormatGeneral(10.25, 3, QLocale(QLocale::English, QLocale::UnitedStates)),
             QString("10.3"));
  }

  void cas_data() {
    QTest::addColumn<int>("indice");
    // Rows carry an index into kCas, since CasStats itself is not declared as a metatype.
    for (size_t i = 0; i < kCas.size(); ++i) QTest::newRow(kCas[i].nom) << int(i);
  }
  void cas() {
    QFETCH(int, indice);
    const CasStats& c = kCas.at(size_t(indice));
    // Two examples of what the texts reveal. Adding 1E8, 1 and -1E8 gives 0 for the morning mean,
    // because a 32-bit sum loses the 1, but 1 for the rain total, summed in 64 bits. Code 0 on
    // three mornings and two afternoons is five half-days, so LabelN reads "2,5".
    const QMap<QString, QString> chiffres = Chiffres(ReleveSaisi(c.annee, c.saisies), c.periode);
    // 9 for temperatures, 3 each for rain, snow and pressure, 8 wind directions and 23 weather
    // codes make 49.
    QCOMPARE(chiffres.size(), 49);
    // The name is put into both compared strings so that a failure tells which figure is wrong. A
    // name missing from the map yields an empty text, which differs from "-".
    for (const auto& [nom, attendu] : c.attendus)
      QCOMPARE(nom + QStringLiteral(" = ") + chiffres.value(QString::fromUtf8(nom)),
               nom + QStringLiteral(" = ") + QString::fromUtf8(attendu));
  }

  // With no reading at all, counts and totals also show "-" rather than 0, and every figure is
  // still computed.
  void moisVideToutTiret() {
    const QMap<QString, QString> chiffres =
        Chiffres(ReleveSaisi(2026, {}), TPeriodeStats::MoisEntier(6));
    QCOMPARE(chiffres.size(), 49);
    for (auto it = chiffres.cbegin(); it != chiffres.cend(); ++it)
      QCOMPARE(it.value(), QString("-"));
  }

  void ordreDesChiffres() {
    const TReleve r = ReleveSaisi(2026, {});
    QStringList noms;
    // Goes through Recueille group by group, since the map returned by Chiffres would sort the
    // names alphabetically.
    for (OperationStats op : kOperationsStats)
      for (const auto& [nom, texte] : Recueille(op, r, kMars).Chiffres) noms << nom;
    QCOMPARE(noms.mid(0, 12),
             QStringList({"ValMinMat", "ValMaxMat", "ValMatMoy", "ValMinApm", "ValMaxApm",
                          "ValApmMoy", "ValMinJour", "ValMaxJour", "ValJourMoy", "LabelTotalPrec2",
                          "LabelNbJoursAvecPrec2", "LabelNbJoursSansPrec2"}));
    QCOMPARE(noms.mid(12, 14), QStringList({"HautMin", "HautMax", "HautMoy", "pressmin", "pressmax",
                                            "pressmoy", "LabelN", "LabelNE", "LabelE", "LabelSE",
                                            "LabelS", "LabelSO", "LabelO", "LabelNO"}));
    // The first 26 places hold temperatures, rain, snow, pressure and wind, so the weather codes
    // begin at index 26.
    QCOMPARE(noms.at(26), QString("nbj0"));
    QCOMPARE(noms.last(), QString("nbj22"));
  }

  // A reading that cannot be converted stops its group there; what came before stays.
  void erreurDeConversion_data() {
    // Selects which reading the test spoils; livres lists the figures expected despite it, and an
    // empty texte means no error is expected.
    QTest::addColumn<int>("cas");
    QTest::addColumn<QStringList>("livres");
    QTest::addColumn<QString>("texte");
    // Mornings are finished before afternoons are read, so a bad afternoon still leaves the three
    // morning figures.
    QTest::newRow("après-midi") << 0 << QStringList{"ValMinMat", "ValMaxMat", "ValMatMoy"}
                                << "1.2,5";
    QTest::newRow("matin") << 1 << QStringList{} << "abc";
    // The bad reading is in April and the period is March: it is never converted, and all nine
    // temperature figures come out.
    QTest::newRow("hors période") << 2 << QStringList{"ValMinMat",  "ValMaxMat",  "ValMatMoy",
                                                      "ValMinApm",  "ValMaxApm",  "ValApmMoy",
                                                      "ValMinJour", "ValMaxJour", "ValJourMoy"}
                                  << "";
  }
  void erreurDeConversion() {
    QFETCH(int, cas);
    QFETCH(QStringList, livres);
    QFETCH(QString, texte);
    // No day has both readings, so the day figures would be "-"; they are still listed when the
    // group completes, as only names are compared.
    TReleve r = ReleveSaisi(2026, {{3, 1, "TprMat", "4"}, {3, 2, "TprApm", "6"}});
    if (cas == 0) r.Jour(3, 9).TprApm = QStringLiteral("1.2,5");
    if (cas == 1) r.Jour(3, 9).TprMat = QStringLiteral("abc");
    if (cas == 2) r.Jour(4, 9).TprMat = QStringLiteral("abc");
    const Recueil res = Recueille(StatsTemperatures, r, kMars);
    QStringList noms;
    for (const auto& [nom, t] : res.Chiffres) noms << nom;
    QCOMPARE(noms, livres);
    QCOMPARE(res.Erreur.has_value(), !texte.isEmpty());
    if (res.Erreur) {
      // The error quotes the reading as it was typed.
      QCOMPARE(res.Erreur->Texte(), texte);
      QCOMPARE(
          res.Erreur->Message(),
          QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(texte));
    }
  }

  // Each figure carries its number beside its text; a figure shown "-" has none.
  void valeurs_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<double>("valeur");  // NaN: absent
    // A double column cannot be empty, so NaN stands for "no number". It has to be tested with
    // isnan, because NaN never equals itself.
    const double absent = std::nan("");
    // 5 + 3 + 8 = 16, divided as a float and then widened. This differs from 16.0 / 3.0 by about
    // 1.6E-7, more than QCOMPARE's tolerance for doubles, so a mean reckoned in 64 bits would
    // fail.
    QTest::newRow("moyenne en 32 bits") << "ValMatMoy" << double(16.0f / 3.0f);
    QTest::newRow("minimum") << "ValMinMat" << 3.0;
    QTest::newRow("sans lecture") << "ValMinApm" << absent;
    QTest::newRow("total") << "LabelTotalPrec2" << 1.25;
    QTest::newRow("jours avec") << "LabelNbJoursAvecPrec2" << 1.0;
    QTest::newRow("jours sans") << "LabelNbJoursSansPrec2" << 1.0;
    // The number keeps its full precision, (1013 + 1013.5) / 2, although the text for the same
    // mean is rounded to "1013,3" in kCas.
    QTest::newRow("pression") << "pressmoy" << 1013.25;
    QTest::newRow("demi-journées") << "LabelN" << 1.5;
    QTest::newRow("aucune demi-journée") << "LabelS" << absent;
    QTest::newRow("temps") << "nbj4" << 0.5;
  }
  void valeurs() {
    QFETCH(QString, nom);
    QFETCH(double, valeur);
    const TReleve r = ReleveSaisi(2026, {{3, 1, "TprMat", "5"},
                                    {3, 2, "TprMat", "3"},
                                    {3, 3, "TprMat", "8"},
                                    {3, 1, "Precipitations", "1,25"},
                                    {3, 2, "Precipitations", "0"},
                                    {3, 4, "PressMat", "1013"},
                                    {3, 4, "PressApm", "1013,5"},
                                    {3, 5, "DirVentMat", "0"},
                                    {3, 5, "DirVentApm", "0"},
                                    {3, 6, "DirVentMat", "0"},
                                    {3, 7, "TempsApm", "4"}});
    // Must outlive the loop below: ChiffresNommes hands out pointers to the figures inside this
    // result.
    const ResultatStats resultat = CalculeStats(r, kMars);
    QVERIFY(!resultat.Erreur);
    const ChiffreStats* chiffre = nullptr;
    for (const auto& [n, c] : ChiffresNommes(resultat.Chiffres))
      if (n == nom) chiffre = c;
    // Still null if no figure bears the name; stopping here avoids dereferencing it.
    QVERIFY(chiffre);
    QVERIFY(chiffre->Calcule);
    if (std::isnan(valeur)) {
      QVERIFY(!chiffre->Valeur);
      QCOMPARE(chiffre->Texte, QString("-"));
    } else {
      QVERIFY(chiffre->Valeur);
      QCOMPARE(*chiffre->Valeur, valeur);
    }
  }

  // The names of the figures are those meteo-cli writes: 49, each once, each
  // naming its own figure.
  void nomsDesChiffres() {
    // Left uncomputed, because only names and addresses are examined.
    ChiffresStats chiffres;
    const auto noms = ChiffresNommes(chiffres);
    QCOMPARE(noms.size(), size_t(49));
    QSet<QString> vus;
    // Collecting addresses as well as names catches two names that point to the same figure, which
    // distinct names alone would not show.
    QSet<const ChiffreStats*> figures;
    for (const auto& [nom, chiffre] : noms) {
      vus.insert(nom);
      figures.insert(chiffre);
    }
    QCOMPARE(vus.size(), 49);
    QCOMPARE(figures.size(), 49);
    // Spot checks that the right name sits on the right member: index 4 is ValMaxApm, 13 is
    // HautMax, 19 is LabelNE and the last is nbj22.
    QCOMPARE(noms.at(4).second, &chiffres.TemperatureApm.Maximum);
    QCOMPARE(noms.at(13).second, &chiffres.Neige.Maximum);
    QCOMPARE(noms.at(19).second, &chiffres.Vents[1]);
    QCOMPARE(noms.back().second, &chiffres.Temps[22]);
  }

  // The groups run in order and stop at the first error: the groups after it are
  // not computed, those before keep their figures.
  void calculArreteALErreur() {
    TReleve r = ReleveSaisi(2026, {{3, 1, "TprMat", "4"}, {3, 1, "HautNeige", "2"}});
    // The second character is the letter O, not a zero. Pressure is the fourth group, so three
    // groups complete before it and two remain after it.
    r.Jour(3, 9).PressApm = QStringLiteral("1O13");
    const ResultatStats resultat = CalculeStats(r, kMars);
    QVERIFY(resultat.Erreur);
    QCOMPARE(resultat.Erreur->Texte(), QString("1O13"));
    const ChiffresStats& c = resultat.Chiffres;
    QVERIFY(c.TemperatureJour.Moyenne.Calcule);
    QVERIFY(c.JoursSansPrecipitations.Calcule);
    QCOMPARE(c.Neige.Maximum.Texte, QString("2"));
    QVERIFY(!c.Pression.Minimum.Calcule);
    QVERIFY(!c.Vents[0].Calcule);
    QVERIFY(!c.Temps[0].Calcule);
    // A figure never computed has an empty text, unlike a computed one without readings, which
    // shows "-".
    QVERIFY(c.Temps[0].Texte.isEmpty());

    // Only the groups asked for.
    const OperationStats deux[] = {StatsNeige, StatsVents};
    // This overload takes the groups to run; the others leave their figures uncomputed without
    // reporting an error.
    const ResultatStats choisis = CalculeStats(deux, r, kMars);
    QVERIFY(!choisis.Erreur);
    QVERIFY(!choisis.Chiffres.TemperatureMat.Minimum.Calcule);
    QVERIFY(choisis.Chiffres.Neige.Moyenne.Calcule);
    QVERIFY(choisis.Chiffres.Vents[7].Calcule);
    QVERIFY(!choisis.Chiffres.Temps[0].Calcule);
  }

  // Rain delivers its three figures only once the whole period has been read: a bad text on the
  // last day of March withholds even the 2 mm of the 1st. The temperature group, by contrast,
  // keeps what it finished earlier.
  void erreurPrecipitationsAucunChiffre() {
    TReleve r = ReleveSaisi(2026, {{3, 1, "Precipitations", "2"}});
    r.Jour(3, 31).Precipitations = QStringLiteral("x");
    const Recueil res = Recueille(StatsPrecipitations, r, kMars);
    QVERIFY(res.Chiffres.empty());
    QVERIFY(res.Erreur.has_value());
  }
};

// The generated .moc is included after the class because Q_OBJECT is used in a source file, not in
// a header.
ESSAI_APPLESS_MAIN(TestStats)
#include "tst_stats.moc"
