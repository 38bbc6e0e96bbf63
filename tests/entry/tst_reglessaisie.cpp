/*
 * Runs the entry rules on plain TJour values and texts, without a page or a widget. For the wind
 * and the pictograms, a row gives a half-day before, one action and the half-day after; regles()
 * builds the day, calls the function for that action, then checks the result, the other half-day
 * and the fold asked of the panel. The remaining tests cover forced selection, the groups of
 * pictograms, the tick box of a value field and the texts admitted. In the rows, 12, 8 and 24 mean
 * no direction, no force and no pictogram.
 */
#include <QTest>

#include "entry/ReglesSaisie.h"
#include "tests/Essais.h"

// A day as a test row: the four wind and pictogram readings of one half-day.
struct EtatDemiJournee {
  // 12 when no direction is recorded.
  int dir;
  // 8 when no force is recorded, which differs from 0, a recorded "Nul".
  int force;
  // 24 when no pictogram is recorded; the codes that can be kept end at 22.
  int temps;
};
// Lets the struct be a column type for addColumn and QFETCH. The macro has to stand at global
// scope, outside the namespace below.
Q_DECLARE_METATYPE(EtatDemiJournee)

namespace {
// Writes through the references returned for half-day `m` and leaves the other half at the
// defaults of TJour, which CompareAutreIntact relies on.
TJour JourAvec(Moment m, EtatDemiJournee e) {
  TJour jour;
  DirVent(jour, m) = e.dir;
  ForceVent(jour, m) = e.force;
  Temps(jour, m) = e.temps;
  return jour;
}

// A failing QCOMPARE returns from this helper only: the failure is recorded, the fields after it
// are not compared, and regles() goes on to its next check.
void CompareDemiJournee(TJour& jour, Moment m, EtatDemiJournee attendu) {
  QCOMPARE(DirVent(jour, m), attendu.dir);
  QCOMPARE(ForceVent(jour, m), attendu.force);
  QCOMPARE(Temps(jour, m), attendu.temps);
}

// The other half-day must never be touched by a rule.
void CompareAutreIntact(TJour& jour, Moment m) {
  const Moment autre = m == Moment::Mat ? Moment::Apm : Moment::Mat;
  // The values of an untouched TJour, since JourAvec never fills this half.
  CompareDemiJournee(jour, autre, {12, 8, 24});
}

// Travels through the table as an int, as Moment and Pli do, so these enums need no metatype;
// regles() casts it back.
enum class Action {
  CliqueDir,
  CocheDir,
  DecocheDir,
  ChoisitForce,
  CocheForce,
  DecocheForce,
  CliqueTemps,
  AfficheTemps,
  CocheTemps,
  DecocheTemps
};
}  // namespace

class TestReglesSaisie : public QObject {
  Q_OBJECT
 private slots:
  // Only the first of the month takes "er", and a day below ten has no leading zero.
  void dateLongue_data() {
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("jour");
    QTest::addColumn<QString>("texte");
    QTest::newRow("premier janvier") << 1 << 1 << "1er janvier 2003";
    QTest::newRow("sans zéro") << 8 << 9 << "9 août 2003";
    QTest::newRow("fête nationale") << 7 << 14 << "14 juillet 2003";
    QTest::newRow("1er décembre") << 12 << 1 << "1er décembre 2003";
    QTest::newRow("31") << 12 << 31 << "31 décembre 2003";
  }
  void dateLongue() {
    QFETCH(int, mois);
    QFETCH(int, jour);
    QFETCH(QString, texte);
    QCOMPARE(AfficheDate(2003, mois, jour), texte);
  }

  // Each row: a half-day before, one action with its argument, the half-day after.
  void regles_data() {
    QTest::addColumn<int>("moment");
    QTest::addColumn<EtatDemiJournee>("avant");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<EtatDemiJournee>("apres");
    QTest::addColumn<int>("pli");  // Pli expected from pictogram actions

    const int mat = int(Moment::Mat), apm = int(Moment::Apm);
    const int aucun = int(Pli::Inchange);
    // The fold defaults to Inchange, so the wind rows can leave it out: their actions give none.
    auto ligne = [&](const char* nom, int m, EtatDemiJournee a, Action act, int v,
                     EtatDemiJournee b, int pli = int(Pli::Inchange)) {
      QTest::newRow(nom) << m << a << int(act) << v << b << pli;
    };
    ligne("direction choisie", mat, {12, 8, 24}, Action::CliqueDir, 1, {1, 8, 24});
    // Clicking the recorded direction again clears it, 1 to 12, and leaves the force at 3.
    ligne("second clic efface la direction", mat, {1, 3, 24}, Action::CliqueDir, 1, {12, 3, 24});
    ligne("autre direction", apm, {1, 3, 24}, Action::CliqueDir, 4, {4, 3, 24});
    // A direction cannot go with "Nul", so choosing one raises force 0 to 1. Other forces stay,
    // including 8, none recorded, as in the first row.
    ligne("direction relève Nul en Faible", mat, {12, 0, 24}, Action::CliqueDir, 4, {4, 1, 24});
    ligne("direction laisse Fort", apm, {12, 3, 24}, Action::CliqueDir, 4, {4, 3, 24});
    // The tick alone cannot tell which direction is meant, so nothing is recorded. Ticking the
    // force differs: it turns 8 into 1.
    ligne("cocher direction vide sans effet", mat, {12, 8, 24}, Action::CocheDir, 0, {12, 8, 24});
    ligne("cocher direction garde", mat, {6, 2, 24}, Action::CocheDir, 0, {6, 2, 24});
    ligne("décocher direction", apm, {6, 2, 24}, Action::DecocheDir, 0, {12, 2, 24});
    ligne("force choisie", mat, {12, 8, 24}, Action::ChoisitForce, 3, {12, 3, 24});
    // The same rule from the other side: choosing force 0 clears direction 2 to 12.
    ligne("Nul efface la direction", mat, {2, 3, 24}, Action::ChoisitForce, 0, {12, 0, 24});
    ligne("second clic efface la force", apm, {2, 3, 24}, Action::ChoisitForce, 3, {2, 8, 24});
    // A line outside the list neither records nor clears, so force 3 stays.
    ligne("ligne hors liste ignorée", apm, {2, 3, 24}, Action::ChoisitForce, 6, {2, 3, 24});
    ligne("cocher force vide donne Faible", mat, {12, 8, 24}, Action::CocheForce, 0, {12, 1, 24});
    ligne("cocher force garde", mat, {12, 4, 24}, Action::CocheForce, 0, {12, 4, 24});
    ligne("décocher force", apm, {5, 4, 24}, Action::DecocheForce, 0, {5, 8, 24});
    ligne("pictogramme replié", mat, {12, 8, 24}, Action::CliqueTemps, 6, {12, 8, 6},
          int(Pli::Replie));
    ligne("pictogramme déplié", apm, {12, 8, 24}, Action::CliqueTemps, 12, {12, 8, 12},
          int(Pli::Deplie));
    // The fold follows the code clicked, not the one left: 12 is cleared to 24, yet the panel
    // stays unfolded under the pointer.
    ligne("second clic efface, panneau déplié", mat, {12, 8, 12}, Action::CliqueTemps, 12,
          {12, 8, 24}, int(Pli::Deplie));
    ligne("dernier code", apm, {12, 8, 3}, Action::CliqueTemps, 22, {12, 8, 22}, int(Pli::Deplie));
    ligne("affiche garde", mat, {12, 8, 20}, Action::AfficheTemps, 20, {12, 8, 20},
          int(Pli::Deplie));
    // 23 lies just past the last code, 22, so showing it clears the record to 24 and folds the
    // panel.
    ligne("affiche 23 efface", mat, {12, 8, 23}, Action::AfficheTemps, 23, {12, 8, 24},
          int(Pli::Replie));
    ligne("affiche 30 efface", apm, {12, 8, 30}, Action::AfficheTemps, 30, {12, 8, 24},
          int(Pli::Replie));
    ligne("cocher temps vide sans effet", apm, {12, 8, 24}, Action::CocheTemps, 0, {12, 8, 24},
          int(Pli::Replie));
    ligne("cocher temps garde", mat, {12, 8, 5}, Action::CocheTemps, 0, {12, 8, 5},
          int(Pli::Replie));
    // Unticking clears the code but leaves the panel as it is.
    ligne("décocher temps", apm, {12, 8, 14}, Action::DecocheTemps, 0, {12, 8, 24}, aucun);
  }
  void regles() {
    QFETCH(int, moment);
    QFETCH(EtatDemiJournee, avant);
    QFETCH(int, action);
    QFETCH(int, valeur);
    QFETCH(EtatDemiJournee, apres);
    QFETCH(int, pli);
    const Moment m = Moment(moment);
    TJour jour = JourAvec(m, avant);
    // Stays so for the wind actions, whose cases assign no fold.
    Pli obtenu = Pli::Inchange;
    switch (Action(action)) {
      case Action::CliqueDir:
        CliqueDirVent(jour, m, valeur, false);
        break;
      case Action::CocheDir:
        CocheDirVent(jour, m, true);
        break;
      case Action::DecocheDir:
        CocheDirVent(jour, m, false);
        break;
      case Action::ChoisitForce:
        // Not forced, so choosing the recorded force again clears it; forcageGarde() passes true
        // for the opposite.
        ChoisitForceVent(jour, m, valeur, false);
        break;
      case Action::CocheForce:
        CocheForceVent(jour, m, true);
        break;
      case Action::DecocheForce:
        CocheForceVent(jour, m, false);
        break;
      case Action::CliqueTemps:
        obtenu = CliqueTemps(jour, m, valeur, false);
        break;
      case Action::AfficheTemps:
        obtenu = AfficheTemps(jour, m, valeur);
        break;
      case Action::CocheTemps:
        obtenu = CocheTemps(jour, m, true);
        break;
      case Action::DecocheTemps:
        obtenu = CocheTemps(jour, m, false);
        break;
    }
    CompareDemiJournee(jour, m, apres);
    CompareAutreIntact(jour, m);
    QCOMPARE(int(obtenu), pli);
  }

  // Forced selection (showing a day) keeps the recorded value instead of clearing it.
  void forcageGarde() {
    TJour jour;
    jour.DirVentApm = 5;
    ChoisitDirVent(jour, Moment::Apm, 5, true);
    QCOMPARE(jour.DirVentApm, 5);
    // Forcing does not store whatever it is given: 9 over a recorded 5 leaves 12, no direction.
    ChoisitDirVent(jour, Moment::Apm, 9, true);
    QCOMPARE(jour.DirVentApm, 12);
    jour.ForceVentMat = 2;
    ChoisitForceVent(jour, Moment::Mat, 2, true);
    QCOMPARE(jour.ForceVentMat, 2);
  }

  void groupes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("groupe");
    // Both ends of each group are tried: 0 to 5, 6 to 11, 12 to 17 and 18 to 22. Codes outside
    // them give 0. The first pair is spelled out because the element type of the list is deduced
    // from it.
    for (auto [c, g] : {std::pair{0, 1},
                        {5, 1},
                        {6, 2},
                        {11, 2},
                        {12, 3},
                        {17, 3},
                        {18, 4},
                        {22, 4},
                        {23, 0},
                        {24, 0},
                        {-1, 0}})
      QTest::addRow("%d", c) << c << g;
  }
  void groupes() {
    QFETCH(int, code);
    QFETCH(int, groupe);
    QCOMPARE(GroupeTemps(code), groupe);
  }

  void caseValeur_data() {
    QTest::addColumn<bool>("cochee");
    QTest::addColumn<bool>("forcage");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("enregistre");
    QTest::addColumn<QString>("texte");  // "(rien)": field left alone
    QTest::addColumn<bool>("focus");
    // A tick by the user on an empty value writes "0" and takes the focus, ready for typing.
    QTest::newRow("cochée par l'usager sur -") << true << false << "-"
                                               << "-"
                                               << "0" << true;
    // The field already holds a value, so its text must not be replaced while the user types.
    QTest::newRow("cochée en tapant") << true << false << "12"
                                      << "12"
                                      << "(rien)" << true;
    QTest::newRow("décochée par l'usager") << false << false << "12"
                                           << "12"
                                           << "-" << false;
    // A forced change comes from showing a day: it must not take the focus.
    QTest::newRow("affichage d'une valeur") << true << true << "3,5"
                                            << "3,5"
                                            << "(rien)" << false;
    QTest::newRow("affichage de -") << false << true << "-"
                                    << "-"
                                    << "-" << false;
    // The recorded "-" wins over the tick when the change is forced, so no "0" appears for a day
    // without a value.
    QTest::newRow("forcée sans valeur") << true << true << "-"
                                        << "-"
                                        << "-" << false;
  }
  void caseValeur() {
    QFETCH(bool, cochee);
    QFETCH(bool, forcage);
    QFETCH(QString, champ);
    QFETCH(QString, enregistre);
    QFETCH(QString, texte);
    QFETCH(bool, focus);
    const EffetCaseValeur effet = CaseValeurCliquee(cochee, forcage, champ, enregistre);
    // An effect without a text means the field is left alone; "(rien)" makes that visible in the
    // table, apart from a written "-".
    QCOMPARE(effet.texte.value_or(QStringLiteral("(rien)")), texte);
    QCOMPARE(effet.focus, focus);
  }

  void textes_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("admis");
    QTest::newRow("nombre") << "12,5" << true;
    QTest::newRow("accents et euro") << "Gelée à 5 h, 2 €" << true;
    // The semicolon is refused although Windows-1252 has it; the euro sign above is in that
    // character set, the omega below is not.
    QTest::newRow("séparateur") << "1;2" << false;
    QTest::newRow("hors Windows-1252") << "Ωmega" << false;
    QTest::newRow("emoji") << QString::fromUtf8("soleil \xF0\x9F\x8C\x9E") << false;
  }
  void textes() {
    QFETCH(QString, texte);
    QFETCH(bool, admis);
    QCOMPARE(TexteAdmis(texte), admis);
  }

  void quitter() {
    // An empty field becomes "-" when left, while "0" is a real value and stays.
    QCOMPARE(TexteQuittant(QString()), QStringLiteral("-"));
    QCOMPARE(TexteQuittant(QStringLiteral("0")), QStringLiteral("0"));
    // An empty text still counts as ticked; once leaving has turned it into "-", the box reads as
    // unticked.
    QVERIFY(CaseValeurCochee(QString()));
    QVERIFY(!CaseValeurCochee(QStringLiteral("-")));
  }
};

ESSAI_GUILESS_MAIN(TestReglesSaisie)
#include "tst_reglessaisie.moc"
