/*
 * Tries the checks on records built in memory, without any window. Most tests fill one or two
 * fields of a record from Releve() and ask MotifDe() for the reason VerifieChamp() gives for a
 * single field; the last one runs VerifieReleve() over a whole year. The data rows sit in pairs
 * around each limit, the last accepted value next to the first refused one. Numbers are written
 * with a decimal comma, so the French locale is set before any test.
 */
#include <QTest>

#include "tests/Essais.h"
#include "tests/verification/TypesVerification.h"

// The checks of the measured values, at the limits of each rule.
class TestVerification : public QObject {
  Q_OBJECT

  static TReleve Releve(int annee) {
    TReleve releve;
    releve.Annee = annee;
    releve.Lieu = QStringLiteral("Rennes");
    return releve;
  }
  // Reduces a finding to its reason, so that tests can compare it directly; an empty result means
  // the value is accepted.
  static std::optional<Motif> MotifDe(const TReleve& releve, JourMois jour, ChampMesure champ) {
    const std::optional<Anomalie> a = VerifieChamp(releve, jour, champ);
    return a ? std::optional<Motif>(a->motif) : std::nullopt;
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void valeurSeule_data() {
    QTest::addColumn<ChampMesure>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<std::optional<Motif>>("motif");
    // Left empty on purpose: no reason means a good value.
    const std::optional<Motif> bon;
    const std::optional<Motif> hors = Motif::HorsLimites;
    const std::optional<Motif> illisible = Motif::Illisible;
    QTest::newRow("maxi 60") << ChampMesure::TprApm << "60" << bon;
    QTest::newRow("maxi 60,1") << ChampMesure::TprApm << "60,1" << hors;
    QTest::newRow("mini -60") << ChampMesure::TprMat << "-60" << bon;
    QTest::newRow("mini -60,1") << ChampMesure::TprMat << "-60,1" << hors;
    QTest::newRow("pression 870") << ChampMesure::PressMat << "870" << bon;
    QTest::newRow("pression 869,9") << ChampMesure::PressMat << "869,9" << hors;
    QTest::newRow("pression 1085") << ChampMesure::PressApm << "1085" << bon;
    QTest::newRow("pression 1085,1") << ChampMesure::PressApm << "1085,1" << hors;
    QTest::newRow("pluie 0") << ChampMesure::Precipitations << "0" << bon;
    QTest::newRow("pluie -0,1") << ChampMesure::Precipitations << "-0,1" << hors;
    QTest::newRow("pluie 500") << ChampMesure::Precipitations << "500" << bon;
    QTest::newRow("pluie 500,1") << ChampMesure::Precipitations << "500,1" << hors;
    QTest::newRow("neige 1000") << ChampMesure::HautNeige << "1000" << bon;
    QTest::newRow("neige 1000,5") << ChampMesure::HautNeige << "1000,5" << hors;
    QTest::newRow("neige -1") << ChampMesure::HautNeige << "-1" << hors;
    // A single dash is how a missing reading is written and is accepted; an empty text or two
    // dashes are unreadable.
    QTest::newRow("absent") << ChampMesure::TprMat << "-" << bon;
    QTest::newRow("lettres") << ChampMesure::PressMat << "1O13" << illisible;
    QTest::newRow("vide") << ChampMesure::Precipitations << "" << illisible;
    QTest::newRow("deux tirets") << ChampMesure::HautNeige << "--" << illisible;
  }
  void valeurSeule() {
    QFETCH(ChampMesure, champ);
    QFETCH(QString, texte);
    QFETCH(std::optional<Motif>, motif);
    TReleve releve = Releve(2026);
    TJour& jour = releve.Jour(6, 15);
    // Writes through the returned reference, so `releve` itself changes and is what gets checked
    // below.
    ValeurMesure(jour, champ) = texte;
    QCOMPARE(MotifDe(releve, {6, 15}, champ), motif);
    // For a refused value, the finding must also quote the text exactly as typed and carry an
    // explanation.
    if (const auto a = VerifieChamp(releve, {6, 15}, champ)) {
      QCOMPARE(a->texte, texte);
      QVERIFY(!a->explication.isEmpty());
    }
  }

  void minimaleEtMaximale_data() {
    QTest::addColumn<QString>("mini");
    QTest::addColumn<QString>("maxi");
    QTest::addColumn<bool>("signale");
    QTest::newRow("égales") << "12"
                            << "12" << false;
    // The two are compared as numbers, not as texts: 12,0 equals 12.
    QTest::newRow("égales, écrites autrement") << "12,0"
                                               << "12" << false;
    QTest::newRow("mini au-dessus") << "12,1"
                                    << "12" << true;
    // With negative values the sign matters: -3 is above -4, though 3 is below 4.
    QTest::newRow("négatives") << "-3"
                               << "-4" << true;
    // A slip already reported does not make its neighbour suspicious too.
    QTest::newRow("maxi illisible") << "12"
                                    << "1,2,3" << false;
    // 125 is above 12, but it is already out of limits, and only that is reported.
    QTest::newRow("mini hors limites") << "125"
                                       << "12" << false;
  }
  void minimaleEtMaximale() {
    QFETCH(QString, mini);
    QFETCH(QString, maxi);
    QFETCH(bool, signale);
    TReleve releve = Releve(2026);
    releve.Jour(4, 2).TprMat = mini;
    releve.Jour(4, 2).TprApm = maxi;
    // The same answer is expected for both fields, since neither can be said to be the wrong one.
    // An empty result compares as different from MinSupMax, and another reason such as HorsLimites
    // does too.
    QCOMPARE(MotifDe(releve, {4, 2}, ChampMesure::TprMat) == Motif::MinSupMax, signale);
    QCOMPARE(MotifDe(releve, {4, 2}, ChampMesure::TprApm) == Motif::MinSupMax, signale);
  }

  void ecartAvecLaVeille_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<JourMois>("veille");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<JourMois>("jour");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<bool>("signale");
    QTest::newRow("20 exactement")
        << 2026 << JourMois{5, 9} << "0" << JourMois{5, 10} << "20" << false;
    QTest::newRow("20,1") << 2026 << JourMois{5, 9} << "0" << JourMois{5, 10} << "20,1" << true;
    // A fall counts like a rise: from 12 to -8,5 is 20,5 degrees.
    QTest::newRow("vers le bas") << 2026 << JourMois{5, 9} << "12" << JourMois{5, 10} << "-8,5"
                                 << true;
    // Decimals must not push a change of exactly 20 over the limit.
    QTest::newRow("20 en décimales")
        << 2026 << JourMois{5, 9} << "10,3" << JourMois{5, 10} << "30,3" << false;
    // From -5 to 16 is 21 degrees, across a month's end in a year without 29 February.
    QTest::newRow("1er mars après le 28 février")
        << 2026 << JourMois{2, 28} << "-5" << JourMois{3, 1} << "16" << true;
    QTest::newRow("1er février après le 31 janvier")
        << 2026 << JourMois{1, 31} << "-5" << JourMois{2, 1} << "15" << false;
    // The change would be 135 degrees, but a day before that is itself out of limits is no basis
    // for comparison.
    QTest::newRow("veille hors limites")
        << 2026 << JourMois{5, 9} << "150" << JourMois{5, 10} << "15" << false;
  }
  void ecartAvecLaVeille() {
    QFETCH(int, annee);
    QFETCH(JourMois, veille);
    QFETCH(QString, avant);
    QFETCH(JourMois, jour);
    QFETCH(QString, apres);
    QFETCH(bool, signale);
    // Minimum and maximum follow the same rule. Each round has its own record, so the value of the
    // first field cannot disturb the check of the second.
    for (ChampMesure champ : {ChampMesure::TprMat, ChampMesure::TprApm}) {
      TReleve releve = Releve(annee);
      ValeurMesure(releve.Jour(veille.mois, veille.jour), champ) = avant;
      ValeurMesure(releve.Jour(jour.mois, jour.jour), champ) = apres;
      QCOMPARE(MotifDe(releve, jour, champ).has_value(), signale);
      if (signale) QCOMPARE(*MotifDe(releve, jour, champ), Motif::Saut);
    }
  }

  void premierJourDuMoisApresLeDernierDuPrecedent() {
    // 2024: the day before 1 March is 29 February; slot 30 February is never read.
    TReleve releve = Releve(2024);
    releve.Jour(2, 28).TprMat = QStringLiteral("-10");
    releve.Jour(2, 29).TprMat = QStringLiteral("5");
    releve.Jour(2, 30).TprMat = QStringLiteral("-30");
    releve.Jour(3, 1).TprMat = QStringLiteral("14");
    // 14 is 9 degrees from the 29th but 24 from the 28th and 44 from the 30th, so silence proves
    // that the 29th was used. Then 25,5 is 20,5 degrees from it and is reported.
    QCOMPARE(MotifDe(releve, {3, 1}, ChampMesure::TprMat), std::nullopt);
    releve.Jour(3, 1).TprMat = QStringLiteral("25,5");
    QCOMPARE(MotifDe(releve, {3, 1}, ChampMesure::TprMat), Motif::Saut);
    // 1 January has no day before in the record.
    releve.Jour(1, 1).TprMat = QStringLiteral("40");
    QCOMPARE(MotifDe(releve, {1, 1}, ChampMesure::TprMat), std::nullopt);
  }

  void toutLeReleveDansLOrdre() {
    TReleve releve = Releve(2026);
    // The faults are entered from the end of the year backwards, so the order of the result cannot
    // come from the order of entry.
    releve.Jour(12, 31).Precipitations = QStringLiteral("abc");
    releve.Jour(3, 4).PressApm = QStringLiteral("10130");
    releve.Jour(3, 4).TprApm = QStringLiteral("2");
    releve.Jour(3, 4).TprMat = QStringLiteral("4");
    releve.Jour(2, 30).HautNeige = QStringLiteral("xyz");  // past the month's end: not a day
    const std::vector<Anomalie> liste = VerifieReleve(releve);
    // The minimum of 4 over a maximum of 2 counts twice, once for each field; with the pressure
    // and the rain that makes four. The text on 30 February adds nothing.
    QCOMPARE(liste.size(), size_t(4));
    const auto ligne = [&](size_t i) {
      const Anomalie& a = liste.at(i);
      // The three texts go into one arg() call, which replaces them together, so a percent sign in
      // a value could not be taken for a place marker.
      return QStringLiteral("%1/%2 %3 %4 %5")
          .arg(a.jour.jour)
          .arg(a.jour.mois)
          .arg(NomChamp(a.champ), a.texte, CodeMotif(a.motif));
    };
    // By date first, then by field within the day: minimum, maximum, pressure.
    QCOMPARE(ligne(0), QStringLiteral("4/3 TprMat 4 min_sup_max"));
    QCOMPARE(ligne(1), QStringLiteral("4/3 TprApm 2 min_sup_max"));
    QCOMPARE(ligne(2), QStringLiteral("4/3 PressApm 10130 hors_limites"));
    QCOMPARE(ligne(3), QStringLiteral("31/12 Precipitations abc illisible"));
    // A new record has nothing to report, even though an empty text would be unreadable: fields
    // never filled in count as missing readings.
    QVERIFY(VerifieReleve(Releve(2026)).empty());
  }
};

ESSAI_GUILESS_MAIN(TestVerification)
#include "tst_verification.moc"
