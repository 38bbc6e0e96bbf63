// Headers as people type them (units set aside, abbreviations, French names),
// and wind given as speeds and bearings, turned into the record's vocabulary.
#include <QTest>

#include "csv/ImportCsv.h"
#include "tests/Essais.h"

namespace {

// The year must match the 2026 dates used in every row below: lines of another year are left aside
// by the import, and ValeursLues would then return an empty list instead of the expected values.
TReleve ReleveEntetes() {
  TReleve r;
  r.Lieu = QStringLiteral("Essai");
  r.Annee = 2026;
  return r;
}

// What importing the file would put in its first day, or its refusal.
QStringList ValeursLues(const QByteArray& contenu, const OptionsImport& options = {}) {
  const PlanImport plan = PrepareImport(ReleveEntetes(), contenu, options);
  // The order of these tests matters. A refusal of the whole file comes back as a single message,
  // then refused lines hide any day that was accepted, and only then is the first day read. An
  // import with nothing to fill gives an empty list, which also keeps aRemplir[0] from being read
  // on an empty vector.
  if (!plan.Lisible()) return {plan.refusFichier};
  if (!plan.refus.empty()) return MessagesRefus(plan);
  if (plan.aRemplir.empty()) return {};
  return ValeursJour(plan.aRemplir[0].nouveau);
}

}  // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data, so the two must
// stay paired and their column names must match the QFETCH variables. unites, classes and
// directions call one conversion function directly; the others go through a whole import with
// ValeursLues, so they also cover how the columns are combined.
class TestEntetesVent : public QObject {
  Q_OBJECT

 private slots:
  void unites_data() {
    QTest::addColumn<QString>("entete");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("unite");
    QTest::newRow("parenthèses") << "Température mini (°C)" << "Température mini" << "°C";
    QTest::newRow("crochets") << " Vent [m/s] " << "Vent" << "m/s";
    QTest::newRow("mot d'unité") << "Pluie mm" << "Pluie" << "mm";
    QTest::newRow("degrés après un blanc") << "Tmin °C" << "Tmin" << "°C";
    QTest::newRow("degrés collés") << "Tmin°C" << "Tmin" << "°C";
    QTest::newRow("nœuds") << "Vent kt" << "Vent" << "kt";
    // The degree sign alone does not mark a unit: here it belongs to the name, which must come
    // back whole with an empty unit.
    QTest::newRow("T° n'est pas une unité") << "T° mini" << "T° mini" << "";
    QTest::newRow("mot qui n'est pas une unité") << "Force vent matin" << "Force vent matin" << "";
    // Taking the unit out would leave no name at all, so the header is kept as it stands and the
    // unit is empty.
    QTest::newRow("rien que des parenthèses") << "(mm)" << "(mm)" << "";
    QTest::newRow("sans unité") << "Commentaire" << "Commentaire" << "";
  }
  void unites() {
    QFETCH(QString, entete);
    QFETCH(QString, nom);
    QFETCH(QString, unite);
    const NomEtUnite lu = SepareUnite(entete);
    QCOMPARE(lu.nom, nom);
    QCOMPARE(lu.unite, unite);
  }

  // Each header gives its field, whatever the unit or abbreviation around it.
  void noms_data() {
    QTest::addColumn<QString>("entete");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QStringList>("attendu");
    // The expected figure stays "3", without a decimal: °C, mm and cm are the record's own units,
    // so the text is stored as read. A converted value would show one decimal.
    const QStringList mini{"Température mini : 3"}, maxi{"Température maxi : 3"};
    const QStringList pluie{"Précipitations : 3"}, neige{"Neige au sol : 3"};
    for (const char* e : {"T min", "Tmin", "T. mini", "Température minimale", "tmin (°C)",
                          "Température mini (°C)", "T mini °C", "TN"})
      QTest::newRow(e) << e << "3" << mini;
    for (const char* e : {"T max", "T. maxi", "Température maximale", "Tmax°C"})
      QTest::newRow(e) << e << "3" << maxi;
    for (const char* e : {"Pluie", "Pluie (mm)", "Pluie mm", "Pluviométrie", "Précip.",
                          "PRECIP. (mm)", "Précipitations [mm]"})
      QTest::newRow(e) << e << "3" << pluie;
    for (const char* e : {"Neige", "Neige (cm)", "Neige au sol cm"})
      QTest::newRow(e) << e << "3" << neige;
    // A single wind column fills both halves of the day. 4 is read as km/h, above 0 and below 25,
    // hence class 1, Faible.
    const QStringList faible{"Force vent matin : Faible", "Force vent après-midi : Faible"};
    for (const char* e : {"Vent", "vent (km/h)", "Vitesse du vent", "VENT km/h"})
      QTest::newRow(e) << e << "4" << faible;
    // 90° is the third of eight sectors of 45° counted from 0, so index 2, E, again for both
    // halves of the day.
    const QStringList est{"Direction vent matin : E", "Direction vent après-midi : E"};
    for (const char* e : {"Direction", "Direction (°)", "Direction du vent", "direction °"})
      QTest::newRow(e) << e << "90" << est;
  }
  void noms() {
    QFETCH(QString, entete);
    QFETCH(QString, valeur);
    QFETCH(QStringList, attendu);
    const QByteArray contenu = "Date;" + entete.toUtf8() + "\r\n2026-03-05;" + valeur.toUtf8() + "\r\n";
    QCOMPARE(ValeursLues(contenu), attendu);
    // The check made on header names alone must agree with the import: a name the import accepts
    // may not be reported as unknown.
    QVERIFY(ColonnesNonReconnues({"Date", entete}).isEmpty());
  }

  // The unit a header writes is read: °F and inches converted, °C, mm and cm
  // kept as they are even in a file read as American.
  void unitesDesLectures_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("americain");
    QTest::addColumn<QStringList>("attendu");
    // (50 - 32) × 5/9 = 10,0 and (-4 - 32) × 5/9 = -20,0. The unit in the header is enough,
    // without the US option.
    QTest::newRow("°F") << QByteArray("Date;Tmin (°F);Tmax °F\n2026-03-05;50;-4\n") << false
                        << QStringList{"Température mini : 10,0", "Température maxi : -20,0"};
    // 0.25 in × 25.4 = 6.35 mm, rounded to 6,4, while snow goes to centimetres: 2 in × 2.54 =
    // 5.08, rounded to 5,1.
    QTest::newRow("pouces") << QByteArray("Date;Pluie (in);Neige in\n2026-03-05;0.25;2\n") << false
                            << QStringList{"Précipitations : 6,4", "Neige au sol : 5,1"};
    // The header's unit outranks the option for its own column only: Tmin stays 3, while Tmax,
    // which has no unit, is still taken as °F and gives 10,0.
    QTest::newRow("°C dans un fichier américain")
        << QByteArray("Date;Tmin (°C);Tmax\n2026-03-05;3;50\n") << true
        << QStringList{"Température mini : 3", "Température maxi : 10,0"};
    QTest::newRow("sans unité") << QByteArray("Date;Tmin\n2026-03-05;50\n") << false
                                << QStringList{"Température mini : 50"};
  }
  void unitesDesLectures() {
    QFETCH(QByteArray, contenu);
    QFETCH(bool, americain);
    QFETCH(QStringList, attendu);
    OptionsImport options;
    if (americain) options.unites = Unites::US;
    QCOMPARE(ValeursLues(contenu, options), attendu);
  }

  void classes_data() {
    QTest::addColumn<double>("kmh");
    QTest::addColumn<int>("force");
    // Values sit on both sides of each bound. 25, 50 and 75 open the class above them, but 100
    // still belongs to class 4 and only a speed beyond it gives 5. Class 0 is for exactly 0; 0.1
    // is already class 1.
    const std::pair<double, int> cas[] = {{0, 0},     {0.1, 1},  {24.9, 1}, {25, 2},
                                          {49.99, 2}, {50, 3},   {74.9, 3}, {75, 4},
                                          {100, 4},   {100.1, 5}, {250, 5}};
    for (const auto& [kmh, force] : cas) QTest::addRow("%g km/h", kmh) << kmh << force;
  }
  void classes() {
    QFETCH(double, kmh);
    QFETCH(int, force);
    QCOMPARE(ForceDeVitesse(kmh), force);
  }

  void directions_data() {
    QTest::addColumn<double>("degres");
    QTest::addColumn<int>("direction");
    // Each sector is 45° wide and centred on its direction, so it starts 22.5° before it and
    // includes that lower edge: 22.5 gives 1 and 202.4 is still 4. The sector of 0 wraps round,
    // which is why 337.5, 359.9 and 360 all give 0.
    const std::pair<double, int> cas[] = {{0, 0},     {22.4, 0}, {22.5, 1},  {45, 1},
                                          {67.5, 2},  {90, 2},   {135, 3},   {180, 4},
                                          {202.4, 4}, {225, 5},  {270, 6},   {315, 7},
                                          {337.4, 7}, {337.5, 0}, {359.9, 0}, {360, 0}};
    for (const auto& [degres, direction] : cas)
      QTest::addRow("%g°", degres) << degres << direction;
  }
  void directions() {
    QFETCH(double, degres);
    QFETCH(int, direction);
    QCOMPARE(DirectionDeDegres(degres), direction);
  }

  // Speeds in the header's unit, the day's wind for both halves unless a
  // column names one, calm without direction, the export's codes kept.
  void vent_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("colonnes");  // --colonne SOURCE=CHAMP, two by two
    QTest::addColumn<QStringList>("attendu");
    const auto deux = [](const char* force) {
      return QStringList{QStringLiteral("Force vent matin : %1").arg(QString::fromUtf8(force)),
                         QStringLiteral("Force vent après-midi : %1").arg(QString::fromUtf8(force))};
    };
    // 10 m/s × 3.6 = 36 km/h, between 25 and 50, hence Modéré. Left unconverted, 10 would give
    // Faible.
    QTest::newRow("m/s") << QByteArray("Date;Vent (m/s)\n2026-03-05;10\n") << QStringList()
                         << deux("Modéré");
    // 27 kt × 1.852 = 50.004 km/h, just past the bound of 50, so a slightly smaller factor would
    // give Modéré.
    QTest::newRow("nœuds") << QByteArray("Date;Vent (kt)\n2026-03-05;27\n") << QStringList()
                           << deux("Fort");
    // 62.2 mph × 1.609344 is about 100.1 km/h, just above the limit of 100 that Tempête must
    // exceed. The row also covers a decimal comma.
    QTest::newRow("mph") << QByteArray("Date;Vent mph\n2026-03-05;62,2\n") << QStringList()
                         << deux("Tempête");
    QTest::newRow("km/h sans unité") << QByteArray("Date;Vent\n2026-03-05;99.5\n") << QStringList()
                                     << deux("Très fort");
    QTest::newRow("un nom de force") << QByteArray("Date;Vent\n2026-03-05;modéré\n")
                                     << QStringList() << deux("Modéré");
    // The direction column comes first and is valid, yet a speed of 0 removes it: the result must
    // not depend on the order of the columns.
    QTest::newRow("calme sans direction")
        << QByteArray("Date;Direction;Vent\n2026-03-05;180;0\n") << QStringList() << deux("Nul");
    // 200° lies between 157.5 and 202.5, hence S. The expected list follows the order of the
    // record, direction before force and morning before afternoon, not that of the file.
    QTest::newRow("direction et vitesse")
        << QByteArray("Date;Vent;Direction\n2026-03-05;30;200\n") << QStringList()
        << QStringList{"Direction vent matin : S", "Force vent matin : Modéré",
                       "Direction vent après-midi : S", "Force vent après-midi : Modéré"};
    QTest::newRow("direction nommée") << QByteArray("Date;Direction\n2026-03-05;NO\n")
                                      << QStringList()
                                      << QStringList{"Direction vent matin : NO",
                                                     "Direction vent après-midi : NO"};
    // The explicit mapping replaces the usual spreading over both halves, so the afternoon stays
    // empty. The figure is still a speed: 4 km/h is Faible, not the code 4.
    QTest::newRow("vitesse donnée à la force du matin")
        << QByteArray("Date;Vent\n2026-03-05;4\n") << QStringList{"Vent", "Force vent matin"}
        << QStringList{"Force vent matin : Faible"};
    QTest::newRow("colonne à soi donnée à l'après-midi")
        << QByteArray("Date;rafales\n2026-03-05;76\n")
        << QStringList{"rafales", "Force vent après-midi"}
        << QStringList{"Force vent après-midi : Très fort"};
    QTest::newRow("degrés donnés à la direction du matin")
        << QByteArray("Date;dd\n2026-03-05;44\n") << QStringList{"dd", "Direction vent matin"}
        << QStringList{"Direction vent matin : NE"};
    // The unit decides how the figure is read. Without it, a 4 under a half-day force column is
    // the code for Très fort, as in the row on the export's codes.
    QTest::newRow("force de l'après-midi en km/h")
        << QByteArray("Date;Force vent après-midi (km/h)\n2026-03-05;4\n") << QStringList()
        << QStringList{"Force vent après-midi : Faible"};
    // The morning keeps the value of its own column, and the day's wind of 10 km/h only fills the
    // half that has none.
    QTest::newRow("le vent du jour complète la colonne du matin")
        << QByteArray("Date;Force vent matin;Vent\n2026-03-05;Fort;10\n") << QStringList()
        << QStringList{"Force vent matin : Fort", "Force vent après-midi : Faible"};
    // Without a unit, figures under the record's own field names are codes: 4 is Très fort and 2
    // is E. Read as a speed and a bearing they would give Faible and N.
    QTest::newRow("codes de l'export gardés")
        << QByteArray("Date;Force vent matin;Direction vent matin\n2026-03-05;4;2\n")
        << QStringList() << QStringList{"Direction vent matin : E", "Force vent matin : Très fort"};
    // The comment column gives the day something to import; with only a missing value, the day
    // would count as empty and there would be no first day to list.
    QTest::newRow("valeur manquante") << QByteArray("Date;Vent;Commentaire\n2026-03-05;mq;x\n")
                                      << QStringList() << QStringList{"Commentaire : « x »"};
    QTest::newRow("unité inconnue")
        << QByteArray("Date;Vent (Beaufort)\n2026-03-05;4\n") << QStringList()
        << QStringList{"La colonne « Vent (Beaufort) » donne le vent en « Beaufort » : les unités "
                       "lues sont km/h, m/s, kt et mph."};
    QTest::newRow("vitesse négative") << QByteArray("Date;Vent\n2026-03-05;-3\n") << QStringList()
                                      << QStringList{"Ligne 2 : Vent : « -3 » n'est pas une vitesse."};
    QTest::newRow("ni vitesse ni nom") << QByteArray("Date;Vent\n2026-03-05;fort vent\n")
                                       << QStringList()
                                       << QStringList{"Ligne 2 : Vent : « fort vent » n'est ni une "
                                                      "vitesse ni un nom du relevé."};
    QTest::newRow("plus de 360°") << QByteArray("Date;Direction\n2026-03-05;400\n") << QStringList()
                                  << QStringList{"Ligne 2 : Direction : « 400 » n'est pas une "
                                                 "direction en degrés (de 0 à 360)."};
  }
  void vent() {
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, colonnes);
    QFETCH(QStringList, attendu);
    OptionsImport options;
    // Names are taken two by two, source then field. The bound i + 1 drops an unpaired last name
    // rather than reading past the end, and an empty list leaves the options at their defaults.
    for (qsizetype i = 0; i + 1 < colonnes.size(); i += 2)
      options.colonnes.emplace_back(colonnes[i], colonnes[i + 1]);
    // The whole list is compared, so a value that lands in the other half of the day, or a
    // direction that should have gone, fails the row just as a wrong value does.
    QCOMPARE(ValeursLues(contenu, options), attendu);
  }
};

ESSAI_GUILESS_MAIN(TestEntetesVent)
#include "tst_entetesvent.moc"
