/*
 * Builds small notebooks in memory, passes them to VerifieReleve() and compares the findings that
 * come back with the expected ones. The rule tests are driven by rows: a _data() function gives
 * readings just under, on and just over a threshold, and the function of the same name writes them
 * into a fresh notebook, keeps the findings of one rule through ConstatsDe() and checks their
 * days, field, text and extent. VerifieMessage() then checks the wording. Notebooks are local to
 * the test functions, so the tests share no state but the default locale set in initTestCase().
 */
#include <QDate>
#include <QTest>

#include "tests/Essais.h"
#include "tests/verification/TypesVerification.h"

// The checks of a notebook kept by hand, on both sides of each threshold.
class TestVerificationCarnet : public QObject {
  Q_OBJECT

  static TReleve Carnet(int annee = 2026) {
    // The default year, 2026, is not a leap year, and rows rely on it: February has 28 days, so 28
    // readings fill it and a run from 29/01 reaches 02/02 on its fifth day.
    TReleve releve;
    releve.Annee = annee;
    releve.Lieu = QStringLiteral("Quimper");
    return releve;
  }
  // VerifieReleve() runs the checks together, and the data written for one rule can set off
  // another: a month of identical minima is both repeated and rounded. Filtering by motif lets a
  // test count the findings of its own rule, in the order they were reported.
  static std::vector<Anomalie> ConstatsDe(const TReleve& releve, Motif motif) {
    std::vector<Anomalie> trouves;
    for (const Anomalie& a : VerifieReleve(releve))
      if (a.motif == motif) trouves.push_back(a);
    return trouves;
  }
  // JourMois holds the month first and the text gives the day first: JourMois{4, 3} reads "03/04".
  static QString JourMoisTexte(JourMois j) {
    return QStringLiteral("%1/%2")
        .arg(j.jour, 2, 10, QLatin1Char('0'))
        .arg(j.mois, 2, 10, QLatin1Char('0'));
  }
  // "29/01-02/02 27/02-05/03": the days each finding covers.
  static QString EtenduesDe(const std::vector<Anomalie>& trouves) {
    // A finding on a single day gives one date without a hyphen, and an empty list gives an empty
    // string, which is how a row says that no finding is expected.
    QStringList textes;
    for (const Anomalie& a : trouves)
      textes << (a.fin == a.jour ? JourMoisTexte(a.jour)
                                 : JourMoisTexte(a.jour) + QLatin1Char('-') + JourMoisTexte(a.fin));
    return textes.join(QLatin1Char(' '));
  }
  // Every finding names its rule first.
  static void VerifieMessage(const Anomalie& a, const char* regle) {
    // A failed QCOMPARE or QVERIFY returns from this helper, not from the test that called it: the
    // caller goes on to its next line, though the test is marked as failed.
    QCOMPARE(CodeRegle(a.motif), QString::fromLatin1(regle));
    QVERIFY2(MessageAnomalie(a).startsWith(QString::fromLatin1(regle) + QStringLiteral(" : ")),
             qPrintable(MessageAnomalie(a)));
    QVERIFY(!a.explication.isEmpty());
  }

 private slots:
  // Runs once before the other tests, so that text formatted through the default locale has a
  // decimal comma, as in the expected "61,3 %", whatever the machine's own settings.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  // Two names are checked for each motif: the one CodeRegle() gives and the one CodeMotif() gives.
  // They differ for Illisible, MinSupMax and Saut and are equal for the others, so swapping the
  // two functions would show in those three rows only.
  void nomsDesRegles_data() {
    QTest::addColumn<Motif>("motif");
    QTest::addColumn<QString>("regle");
    QTest::addColumn<QString>("ancien");
    QTest::newRow("illisible") << Motif::Illisible << "valeur_illisible"
                               << "illisible";
    QTest::newRow("hors limites") << Motif::HorsLimites << "hors_limites"
                                  << "hors_limites";
    QTest::newRow("min sup max") << Motif::MinSupMax << "minimale_sup_maximale"
                                 << "min_sup_max";
    QTest::newRow("saut") << Motif::Saut << "ecart_veille"
                          << "saut";
    QTest::newRow("pluie") << Motif::PluieSansMesure << "pluie_sans_mesure"
                           << "pluie_sans_mesure";
    QTest::newRow("soleil") << Motif::SoleilEtPluie << "soleil_et_pluie"
                            << "soleil_et_pluie";
    QTest::newRow("répétée") << Motif::ValeurRepetee << "valeur_repetee"
                             << "valeur_repetee";
    QTest::newRow("arrondi") << Motif::Arrondi << "arrondi"
                             << "arrondi";
    QTest::newRow("décalage") << Motif::DecalageJour << "decalage_jour"
                              << "decalage_jour";
    QTest::newRow("semaine") << Motif::PluieJourSemaine << "pluie_jour_semaine"
                             << "pluie_jour_semaine";
  }
  void nomsDesRegles() {
    QFETCH(Motif, motif);
    QFETCH(QString, regle);
    QFETCH(QString, ancien);
    QCOMPARE(CodeRegle(motif), regle);
    QCOMPARE(CodeMotif(motif), ancien);
  }

  // The value checks name their rule too.
  void lesControlesDeValeurNommentLeurRegle() {
    TReleve releve = Carnet();
    // Jour() takes the month, then the day: this is 2 May. The list below is not filtered, so the
    // test also proves that the empty days of the notebook give no finding.
    releve.Jour(5, 2).PressMat = QStringLiteral("abc");
    const std::vector<Anomalie> liste = VerifieReleve(releve);
    QCOMPARE(liste.size(), size_t(1));
    VerifieMessage(liste.front(), "valeur_illisible");
    QCOMPARE(liste.front().etendue, Etendue::Jour);
  }

  // A finding needs a rain pictogram both in the morning and in the afternoon, and a reading equal
  // to zero, however it is written ("0" or "0,0"). The two may differ, as 6 then 9 do, but 7 then
  // 3 is not enough.
  void pluieSansMesure_data() {
    QTest::addColumn<int>("mat");
    QTest::addColumn<int>("apm");
    QTest::addColumn<QString>("pluie");
    QTest::addColumn<bool>("signale");
    QTest::newRow("pluie, 0") << 7 << 7 << "0" << true;
    QTest::newRow("faibles pluies puis averses, 0,0") << 6 << 9 << "0,0" << true;
    QTest::newRow("pluie et neige mêlées puis averses mêlées") << 17 << 22 << "0" << true;
    QTest::newRow("averses orageuses puis ondées") << 8 << 21 << "0" << true;
    QTest::newRow("orage: pas un pictogramme de pluie") << 20 << 7 << "0" << false;
    QTest::newRow("foyers orageux") << 19 << 19 << "0" << false;
    QTest::newRow("neige") << 11 << 11 << "0" << false;
    QTest::newRow("pluie le matin seulement") << 7 << 3 << "0" << false;
    QTest::newRow("pluie l'après-midi seulement") << 24 << 6 << "0" << false;
    QTest::newRow("pluie, 0,1 mm") << 7 << 7 << "0,1" << false;
    // A dash means that nothing was read, which is not the same as reading zero. The next row has
    // the letter o in place of the digit: it is unreadable, so this rule does not take it for a
    // zero either.
    QTest::newRow("pluie, pas de relevé") << 7 << 7 << "-" << false;
    QTest::newRow("pluie, relevé illisible") << 7 << 7 << "o" << false;
  }
  void pluieSansMesure() {
    QFETCH(int, mat);
    QFETCH(int, apm);
    QFETCH(QString, pluie);
    QFETCH(bool, signale);
    TReleve releve = Carnet();
    TJour& jour = releve.Jour(10, 12);
    jour.TempsMat = mat;
    jour.TempsApm = apm;
    jour.Precipitations = pluie;
    const std::vector<Anomalie> trouves = ConstatsDe(releve, Motif::PluieSansMesure);
    // The bool becomes a count of 0 or 1, so a finding reported twice fails as surely as a missing
    // one.
    QCOMPARE(trouves.size(), size_t(signale));
    if (!signale) return;
    const Anomalie& a = trouves.front();
    QCOMPARE(a.jour, (JourMois{10, 12}));
    QCOMPARE(a.champ, ChampMesure::Precipitations);
    // The finding quotes the reading as it was written: "0,0" must not come back as "0".
    QCOMPARE(a.texte, pluie);
    QCOMPARE(a.etendue, Etendue::Jour);
    VerifieMessage(a, "pluie_sans_mesure");
    QVERIFY(a.explication.contains(NomTemps(mat)));
  }

  // The limit of 5 mm is included: "5" and "5,0" are reported, "4,9" is not. Both halves of the
  // day must have pictogram 0; a 1 in the afternoon is enough to drop the finding, even with 8 mm.
  void soleilEtPluie_data() {
    QTest::addColumn<int>("mat");
    QTest::addColumn<int>("apm");
    QTest::addColumn<QString>("pluie");
    QTest::addColumn<bool>("signale");
    QTest::newRow("soleil, 5 mm") << 0 << 0 << "5" << true;
    QTest::newRow("soleil, 5,0 mm") << 0 << 0 << "5,0" << true;
    // Written with a point where the other rows have a comma: both are read as decimal separators.
    QTest::newRow("soleil, 12,4 mm") << 0 << 0 << "12.4" << true;
    QTest::newRow("soleil, 4,9 mm") << 0 << 0 << "4,9" << false;
    QTest::newRow("soleil puis peu nuageux") << 0 << 1 << "8" << false;
    QTest::newRow("peu nuageux") << 1 << 1 << "8" << false;
    QTest::newRow("soleil, pas de relevé") << 0 << 0 << "-" << false;
  }
  void soleilEtPluie() {
    QFETCH(int, mat);
    QFETCH(int, apm);
    QFETCH(QString, pluie);
    QFETCH(bool, signale);
    TReleve releve = Carnet();
    TJour& jour = releve.Jour(8, 3);
    jour.TempsMat = mat;
    jour.TempsApm = apm;
    jour.Precipitations = pluie;
    const std::vector<Anomalie> trouves = ConstatsDe(releve, Motif::SoleilEtPluie);
    QCOMPARE(trouves.size(), size_t(signale));
    if (!signale) return;
    QCOMPARE(trouves.front().jour, (JourMois{8, 3}));
    QCOMPARE(trouves.front().champ, ChampMesure::Precipitations);
    VerifieMessage(trouves.front(), "soleil_et_pluie");
  }

  // A run needs at least five days in a row with the same value. The expected text lists the runs
  // as EtenduesDe() writes them, so five days from 3 April give "03/04-07/04", and seven give one
  // longer run, not three overlapping ones.
  void valeurRepetee_data() {
    QTest::addColumn<ChampMesure>("champ");
    QTest::addColumn<JourMois>("debut");
    QTest::addColumn<QStringList>("valeurs");  // day after day from `debut`
    QTest::addColumn<QString>("suites");
    const ChampMesure tn = ChampMesure::TprMat;
    const ChampMesure tx = ChampMesure::TprApm;
    const JourMois avril{4, 3};
    QTest::newRow("4 jours") << tn << avril << QStringList{"12", "12", "12", "12"} << "";
    QTest::newRow("5 jours") << tn << avril << QStringList{"12", "12", "12", "12", "12"}
                             << "03/04-07/04";
    QTest::newRow("5 jours, maximale")
        << tx << avril << QStringList{"-1,5", "-1,5", "-1,5", "-1,5", "-1,5"} << "03/04-07/04";
    QTest::newRow("7 jours, une seule ligne")
        << tn << avril << QStringList{"3", "3", "3", "3", "3", "3", "3"} << "03/04-09/04";
    // Values are compared as numbers, not as texts: these five spellings are all twelve degrees
    // and make one run.
    QTest::newRow("écrite autrement")
        << tn << avril << QStringList{"12", "12,0", "12.0", "12", "12,00"} << "03/04-07/04";
    QTest::newRow("d'un mois à l'autre")
        << tx << JourMois{1, 29} << QStringList{"8", "8", "8", "8", "8"} << "29/01-02/02";
    // Five equal readings in all, but the dash splits them into two and three, and neither part
    // reaches five.
    QTest::newRow("un jour sans relevé coupe la suite")
        << tn << avril << QStringList{"12", "12", "-", "12", "12", "12"} << "";
    QTest::newRow("un dixième d'écart")
        << tn << avril << QStringList{"12", "12", "12", "12", "12,1"} << "";
    // The second run starts the day after the first ends, so the change of value must both close a
    // run and open the next: 3 to 7 April, then 8 to 12 April.
    QTest::newRow("deux suites") << tn << avril
                                 << QStringList{"5", "5", "5", "5", "5", "6", "6", "6", "6", "6"}
                                 << "03/04-07/04 08/04-12/04";
    // Five equal readings would make a run, but values outside the limits are left out of this
    // rule.
    QTest::newRow("hors limites") << tx << avril << QStringList{"85", "85", "85", "85", "85"} << "";
  }
  void valeurRepetee() {
    QFETCH(ChampMesure, champ);
    QFETCH(JourMois, debut);
    QFETCH(QStringList, valeurs);
    QFETCH(QString, suites);
    TReleve releve = Carnet();
    // JourVoisin() gives an optional because a neighbouring day may not exist. The loop writes
    // first and moves on afterwards, so having no next day after the last value does no harm, but
    // a row must not have values left at that point.
    std::optional<JourMois> jour = debut;
    for (const QString& v : valeurs) {
      ValeurMesure(releve.Jour(jour->mois, jour->jour), champ) = v;
      jour = JourVoisin(releve.Annee, *jour, 1);
    }
    const std::vector<Anomalie> trouves = ConstatsDe(releve, Motif::ValeurRepetee);
    QCOMPARE(EtenduesDe(trouves), suites);
    for (const Anomalie& a : trouves) {
      QCOMPARE(a.champ, champ);
      QCOMPARE(a.etendue, Etendue::Suite);
      VerifieMessage(a, "valeur_repetee");
    }
  }

  // Two conditions meet: at least 20 readings in the month, and a share of rounded ones strictly
  // above 60 %. The expected share is rounded up to a tenth: 17 of 28 is 60,71 % and gives "60,8
  // %", while 13 of 20 is exact and gives "65 %".
  void arrondi_data() {
    QTest::addColumn<ChampMesure>("champ");
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("lectures");
    QTest::addColumn<int>("arrondies");
    QTest::addColumn<QString>("part");  // empty: nothing reported
    const ChampMesure tn = ChampMesure::TprMat;
    const ChampMesure tx = ChampMesure::TprApm;
    QTest::newRow("13 sur 20: 65 %") << tn << 3 << 20 << 13 << "65 %";
    QTest::newRow("12 sur 20: 60 %") << tn << 3 << 20 << 12 << "";
    QTest::newRow("18 sur 30: 60 %") << tx << 3 << 30 << 18 << "";
    QTest::newRow("19 sur 31: 61 %") << tx << 3 << 31 << 19 << "61,3 %";
    QTest::newRow("17 sur 28: 60,71 %") << tn << 2 << 28 << 17 << "60,8 %";
    // Every reading is rounded, yet 19 are too few to judge; the next row adds one reading and is
    // reported.
    QTest::newRow("19 lectures, toutes arrondies") << tn << 3 << 19 << 19 << "";
    QTest::newRow("20 lectures, toutes arrondies") << tx << 3 << 20 << 20 << "100 %";
  }
  void arrondi() {
    QFETCH(ChampMesure, champ);
    QFETCH(int, mois);
    QFETCH(int, lectures);
    QFETCH(int, arrondies);
    QFETCH(QString, part);
    // The other readings first, so the first day concerned is not the 1st. The
    // rounded ones are written in every way a person writes them.
    const QStringList rondes = {"12", "12,5", "-3,5", "7,0", "0", "4.5", "10,50"};
    const QStringList fines = {"12,3", "-1,7", "8,1", "0,4", "12,25"};
    TReleve releve = Carnet();
    for (int i = 0; i < lectures; ++i) {
      // With 20 readings of which 13 are rounded, i from 0 to 6 gives fine values on days 1 to 7
      // and i from 7 to 19 gives rounded ones on days 8 to 20. The first day concerned is then 20
      // - 13 + 1 = 8, as checked further down.
      const bool ronde = i >= lectures - arrondies;
      ValeurMesure(releve.Jour(mois, i + 1), champ) =
          ronde ? rondes.at(i % rondes.size()) : fines.at(i % fines.size());
    }
    // Neither a missing nor an unreadable reading counts.
    const int apres = lectures + 1;
    // The table is indexed by the month number, counted from 1. When the readings fill the month,
    // as 28 in February or 31 in March, no day is left for the unreadable value and it is skipped.
    if (apres <= JoursParMois(releve.Annee)[mois])
      ValeurMesure(releve.Jour(mois, apres), champ) = QStringLiteral("abc");
    const std::vector<Anomalie> trouves = ConstatsDe(releve, Motif::Arrondi);
    QCOMPARE(trouves.size(), size_t(!part.isEmpty()));
    if (part.isEmpty()) return;
    const Anomalie& a = trouves.front();
    QCOMPARE(a.champ, champ);
    QCOMPARE(a.etendue, Etendue::Mois);
    QCOMPARE(a.jour, (JourMois{mois, lectures - arrondies + 1}));
    // The finding runs to the last day of the month even when the readings stop earlier, on the
    // 20th for instance.
    QCOMPARE(a.fin, (JourMois{mois, JoursParMois(releve.Annee)[mois]}));
    QCOMPARE(a.texte, part);
    VerifieMessage(a, "arrondi");
    // The sentence opens with the two counts around the label of the field, to which an s is added
    // for the plural. The trailing space stops 20 from matching the start of a longer number.
    const QString compte = QStringLiteral("%1 %2s sur %3 ")
                               .arg(arrondies)
                               .arg(LibelleChamp(champ).toLower())
                               .arg(lectures);
    QVERIFY2(a.explication.startsWith(compte), qPrintable(a.explication));
    QVERIFY(a.explication.contains(NomMois(mois)));
  }

  // Each thermometer is judged apart: rounded minima do not make the maxima suspect.
  void arrondiParThermometre() {
    // All 31 minima are whole degrees and no maximum is, so if the 62 readings were pooled the
    // share would be 50 % and nothing would be reported.
    TReleve releve = Carnet();
    for (int jour = 1; jour <= 31; ++jour) {
      releve.Jour(7, jour).TprMat = QStringLiteral("15");
      releve.Jour(7, jour).TprApm = QStringLiteral("24,3");
    }
    const std::vector<Anomalie> trouves = ConstatsDe(releve, Motif::Arrondi);
    QCOMPARE(trouves.size(), size_t(1));
    QCOMPARE(trouves.front().champ, ChampMesure::TprMat);
  }

  // A finding needs the next day's minimum to exceed the day's maximum by more than 5 °C: from 10
  // to 15 is not enough, from 10 to 15,1 is, and so is from -2 to 3,5, a gap of 5,5.
  void decalageJour_data() {
    QTest::addColumn<JourMois>("jour");
    QTest::addColumn<QString>("maxi");
    QTest::addColumn<QString>("miniLendemain");
    QTest::addColumn<bool>("signale");
    const JourMois juin{6, 10};
    QTest::newRow("5 °C exactement") << juin << "10"
                                     << "15" << false;
    QTest::newRow("5 °C en décimales") << juin << "10,3"
                                       << "15,3" << false;
    QTest::newRow("5,1 °C") << juin << "10"
                            << "15,1" << true;
    QTest::newRow("sous zéro") << juin << "-2"
                               << "3,5" << true;
    QTest::newRow("du 31 janvier au 1er février") << JourMois{1, 31} << "1"
                                                  << "8" << true;
    QTest::newRow("lendemain sans relevé") << juin << "10"
                                           << "-" << false;
    // The gap would be 65 °C, but a minimum outside the limits is not used for the comparison.
    QTest::newRow("lendemain hors limites") << juin << "10"
                                            << "75" << false;
  }
  void decalageJour() {
    QFETCH(JourMois, jour);
    QFETCH(QString, maxi);
    QFETCH(QString, miniLendemain);
    QFETCH(bool, signale);
    TReleve releve = Carnet();
    // The optional is read without a test, so a row must give a day for which JourVoisin() finds a
    // next one.
    const JourMois lendemain = *JourVoisin(releve.Annee, jour, 1);
    releve.Jour(jour.mois, jour.jour).TprApm = maxi;
    releve.Jour(lendemain.mois, lendemain.jour).TprMat = miniLendemain;
    const std::vector<Anomalie> trouves = ConstatsDe(releve, Motif::DecalageJour);
    QCOMPARE(trouves.size(), size_t(signale));
    if (!signale) return;
    const Anomalie& a = trouves.front();
    // The finding belongs to the day of the maximum, whose value it quotes, and extends to the day
    // of the minimum.
    QCOMPARE(a.jour, jour);
    QCOMPARE(a.fin, lendemain);
    QCOMPARE(a.champ, ChampMesure::TprApm);
    QCOMPARE(a.texte, maxi);
    VerifieMessage(a, "decalage_jour");
  }

  // Two conditions meet again: at least 30 rainy days in the year, and more than 35 % of the rain
  // on one weekday. Exactly 35 % is not reported.
  void pluieJourSemaine_data() {
    QTest::addColumn<int>("semaine");  // 1 = Monday
    QTest::addColumn<int>("nombre");   // rainy days on that weekday
    QTest::addColumn<QString>("pluie");
    QTest::addColumn<int>("autres");  // rainy days on the other weekdays
    QTest::addColumn<QString>("pluieAutres");
    QTest::addColumn<QString>("faible");  // one more day, of this much rain
    QTest::addColumn<QString>("part");    // empty: nothing reported
    // 10 x 3,6 + 20 x 3,2 = 36 + 64 mm
    QTest::newRow("36 %") << 1 << 10 << "3,6" << 20 << "3,2"
                          << ""
                          << "36 %";
    // 10 x 3,5 + 20 x 3,25 = 35 + 65 mm
    QTest::newRow("35 %") << 1 << 10 << "3,5" << 20 << "3,25"
                          << ""
                          << "";
    // The chosen weekday gets 50 mm and the others 40 mm: 50 / 90 is 55,56 %, shown rounded up as
    // "55,6 %". The next row has one rainy day fewer and stays silent.
    QTest::newRow("30 jours de pluie") << 1 << 10 << "5" << 20 << "2"
                                       << ""
                                       << "55,6 %";
    QTest::newRow("29 jours de pluie") << 1 << 10 << "5" << 19 << "2"
                                       << ""
                                       << "";
    // A day under 1 mm is no rainy day, but its rain counts in the total.
    QTest::newRow("29 jours de pluie et 0,9 mm") << 1 << 10 << "5" << 19 << "2"
                                                 << "0,9"
                                                 << "";
    // The day of exactly 1 mm is the thirtieth rainy day, and its rain joins the total: 50 / (50 +
    // 38 + 1) is 56,18 %, shown as "56,2 %".
    QTest::newRow("29 jours de pluie et 1 mm") << 1 << 10 << "5" << 19 << "2"
                                               << "1"
                                               << "56,2 %";
    // 12 x 6 = 72 mm against 18 x 1,5 = 27 mm: 72 / 99 is 72,73 %, shown as "72,8 %".
    QTest::newRow("le vendredi") << 5 << 12 << "6" << 18 << "1,5"
                                 << ""
                                 << "72,8 %";
  }
  void pluieJourSemaine() {
    QFETCH(int, semaine);
    QFETCH(int, nombre);
    QFETCH(QString, pluie);
    QFETCH(int, autres);
    QFETCH(QString, pluieAutres);
    QFETCH(QString, faible);
    QFETCH(QString, part);
    TReleve releve = Carnet(2026);
    std::optional<JourMois> premier;
    QDate jour(2026, 1, 1);
    // Walks through the year from 1 January, handing out the rain until the counts are used up.
    // Only the month and day reach the notebook, so a row must ask for no more days than 2026 can
    // hold.
    while (nombre > 0 || autres > 0 || !faible.isEmpty()) {
      TJour& j = releve.Jour(jour.month(), jour.day());
      if (jour.dayOfWeek() == semaine) {
        if (nombre > 0) {
          j.Precipitations = pluie;
          // Kept because the finding must start on the first rainy day of the suspect weekday, not
          // on the first rainy day of the year. 1 January 2026 is a Thursday, so for Monday this
          // is 5 January.
          if (!premier) premier = JourMois{jour.month(), jour.day()};
          --nombre;
        }
      } else if (autres > 0) {
        j.Precipitations = pluieAutres;
        --autres;
      } else if (!faible.isEmpty()) {
        j.Precipitations = faible;
        // Emptying the text places this rain once and lets the loop end. It goes on another
        // weekday, after the other rainy days, so it never adds to the suspect one.
        faible.clear();
      }
      jour = jour.addDays(1);
    }
    const std::vector<Anomalie> trouves = ConstatsDe(releve, Motif::PluieJourSemaine);
    QCOMPARE(trouves.size(), size_t(!part.isEmpty()));
    if (part.isEmpty()) return;
    const Anomalie& a = trouves.front();
    QCOMPARE(a.etendue, Etendue::Annee);
    QCOMPARE(a.jour, *premier);
    // The extent is the rest of the year, although the rain written above stops in March.
    QCOMPARE(a.fin, (JourMois{12, 31}));
    QCOMPARE(a.champ, ChampMesure::Precipitations);
    QCOMPARE(a.texte, part);
    VerifieMessage(a, "pluie_jour_semaine");
    // QLocale numbers the weekdays as QDate does, 1 for Monday, so the row's number serves for
    // both.
    const QString nomJour = QLocale(QLocale::French).dayName(semaine);
    QVERIFY2(a.explication.contains(QStringLiteral("le %1 ").arg(nomJour)),
             qPrintable(a.explication));
  }

  // Lines come in the order of the days they show; on one day the value checks
  // come first, then the notebook's, from a day to the month.
  void ordreDesLignes() {
    TReleve releve = Carnet();
    releve.Jour(3, 9).TprApm = QStringLiteral("4");
    releve.Jour(3, 10).TprMat = QStringLiteral("11");   // 7 °C above the day before's maximum
    releve.Jour(3, 10).TprApm = QStringLiteral("9,6");  // below its minimum
    // These twenty equal maxima make a run from 12 March and also count as rounded. With the 4 of
    // 9 March, 21 of the month's 22 maxima are rounded, so the monthly finding starts on the 9th,
    // the same day as the shift, and tests the order between the two.
    for (int jour = 12; jour <= 31; ++jour) releve.Jour(3, jour).TprApm = QStringLiteral("10");
    releve.Jour(1, 20).TempsMat = 7;
    releve.Jour(1, 20).TempsApm = 7;
    releve.Jour(1, 20).Precipitations = QStringLiteral("0");
    QStringList lignes;
    for (const Anomalie& a : VerifieReleve(releve))
      lignes << QStringLiteral("%1 %2 %3")
                    .arg(JourMoisTexte(a.jour), NomChamp(a.champ), CodeRegle(a.motif));
    // The whole list is compared, so an extra finding fails the test as well as a wrong order. The
    // minimum above the maximum on 10 March gives two lines, one for each field.
    QCOMPARE(lignes, (QStringList{
                         "20/01 Precipitations pluie_sans_mesure",
                         "09/03 TprApm decalage_jour",
                         "09/03 TprApm arrondi",
                         "10/03 TprMat minimale_sup_maximale",
                         "10/03 TprApm minimale_sup_maximale",
                         "12/03 TprApm valeur_repetee",
                     }));
  }
};

// The moc file included below holds the meta-object of the class, which is declared in this source
// file and not in a header; without it the program would not link.
ESSAI_GUILESS_MAIN(TestVerificationCarnet)
#include "tst_verificationcarnet.moc"
