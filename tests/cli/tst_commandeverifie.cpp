/*
 * Runs meteo-cli verifie on the sample record and on records built here, and compares its JSON
 * list with what is expected. One test takes its expectation from VerifieReleve called in this
 * process; the others spell theirs out, so a change in the rules themselves shows up there. Built
 * records pass through Ecrit into a temporary folder before the command reads them.
 */
#include <QDate>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"
#include "verification/Verification.h"

// meteo-cli verifie lists the suspicious values of a record.
class TestCommandeVerifie : public QObject {
  Q_OBJECT

  const QString m_exemple = QStringLiteral(SAMPLES_DIR "/Rennes-2026.met");
  QTemporaryDir m_dossier;

  QString Ecrit(const TReleve& releve, const QString& nom) {
    const QString chemin = m_dossier.filePath(nom);
    if (!EnregistreReleve(chemin, releve, nullptr)) return {};
    return chemin;
  }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  // The command must add nothing to the rules, drop nothing and keep their order: the record is
  // checked in this process, then the two results are compared entry by entry.
  void exempleCommeLesRegles() {
    TReleve releve;
    QVERIFY(ChargeReleve(m_exemple, releve, nullptr));
    const std::vector<Anomalie> attendu = VerifieReleve(releve);
    const SortieCli s = LanceCli({"verifie", m_exemple});
    QCOMPARE(s.statut, 0);
    QVERIFY2(s.erreur.isEmpty(), qPrintable(s.erreur));
    // Compared before the loop, which pairs the two lists by index and would miss an extra entry
    // at the end of the command's list.
    QCOMPARE(size_t(s.liste.size()), attendu.size());
    for (size_t i = 0; i < attendu.size(); ++i) {
      const QJsonObject ligne = s.liste.at(qsizetype(i)).toObject();
      QCOMPARE(ligne.value("champ").toString(), NomChamp(attendu[i].champ));
      QCOMPARE(ligne.value("texte").toString(), attendu[i].texte);
      QCOMPARE(ligne.value("motif").toString(), CodeMotif(attendu[i].motif));
      QCOMPARE(ligne.value("regle").toString(), CodeRegle(attendu[i].motif));
      QCOMPARE(ligne.value("message").toString(), MessageAnomalie(attendu[i]));
    }
  }

  // The readings are set out of date order, November first, and must come back sorted. On 1
  // February the minimum 19 exceeds the maximum 18, which gives two entries, one for each field,
  // with the same message. 31 January's -2 gives none.
  void listeEnOrdreDeDates() {
    TReleve releve;
    releve.Annee = 2026;
    releve.Lieu = QStringLiteral("Brest");
    releve.Jour(11, 30).HautNeige = QStringLiteral("neige");
    releve.Jour(1, 31).TprMat = QStringLiteral("-2");
    releve.Jour(2, 1).TprMat = QStringLiteral("19");
    releve.Jour(2, 1).TprApm = QStringLiteral("18");
    releve.Jour(7, 8).PressMat = QStringLiteral("101,3");
    const SortieCli s = LanceCli({"verifie", Ecrit(releve, "brest.met")});
    QCOMPARE(s.statut, 0);
    // motif and regle are separate codes: min_sup_max goes with minimale_sup_maximale and
    // illisible with valeur_illisible, while hors_limites is the same in both.
    const QJsonArray attendu = {
        QJsonObject{{"date", "2026-02-01"},
                    {"periode", "2026-02-01"},
                    {"champ", "TprMat"},
                    {"texte", "19"},
                    {"motif", "min_sup_max"},
                    {"regle", "minimale_sup_maximale"},
                    {"message",
                     "minimale_sup_maximale : la minimale (19 °C) est au-dessus de la "
                     "maximale (18 °C)."}},
        QJsonObject{{"date", "2026-02-01"},
                    {"periode", "2026-02-01"},
                    {"champ", "TprApm"},
                    {"texte", "18"},
                    {"motif", "min_sup_max"},
                    {"regle", "minimale_sup_maximale"},
                    {"message",
                     "minimale_sup_maximale : la minimale (19 °C) est au-dessus de la "
                     "maximale (18 °C)."}},
        QJsonObject{{"date", "2026-07-08"},
                    {"periode", "2026-07-08"},
                    {"champ", "PressMat"},
                    {"texte", "101,3"},
                    {"motif", "hors_limites"},
                    {"regle", "hors_limites"},
                    {"message",
                     "hors_limites : 101,3 hPa est hors des limites plausibles (de 870 "
                     "à 1085 hPa)."}},
        QJsonObject{{"date", "2026-11-30"},
                    {"periode", "2026-11-30"},
                    {"champ", "HautNeige"},
                    {"texte", "neige"},
                    {"motif", "illisible"},
                    {"regle", "valeur_illisible"},
                    {"message", "valeur_illisible : « neige » n'est ni un nombre ni « - »."}},
    };
    QCOMPARE(s.liste, attendu);
  }

  // The checks of a notebook: each line names its rule; a run, a month or the year
  // is given as its ISO period, and its date is the first day concerned.
  void constatsDuCarnet() {
    TReleve releve;
    releve.Annee = 2026;
    releve.Lieu = QStringLiteral("Morlaix");
    // 30 rainy days, Mondays and Tuesdays, from 5 January: 60 mm on Mondays.
    QDate jour(2026, 1, 5);
    // i is incremented before the step is chosen: an odd i goes from Monday to Tuesday, an even
    // one on to the next Monday, six days later. That makes 15 Mondays at 4 mm and 15 Tuesdays at
    // 1 mm, from 5 January to 14 April.
    for (int i = 0; i < 30; ++i, jour = jour.addDays(i % 2 ? 1 : 6))
      releve.Jour(jour.month(), jour.day()).Precipitations =
          jour.dayOfWeek() == 1 ? QStringLiteral("4") : QStringLiteral("1");
    releve.Jour(2, 4).TempsMat = 7;
    releve.Jour(2, 4).TempsApm = 21;
    releve.Jour(2, 4).Precipitations = QStringLiteral("0");
    for (int j = 1; j <= 5; ++j) releve.Jour(6, j).TprApm = QStringLiteral("21");
    // Its 6 mm join the year's rain: 60 mm on Mondays out of 60 + 15 + 6 = 81 gives the 74,1 %
    // expected below.
    releve.Jour(8, 4).TempsMat = 0;  // a Tuesday: 21 mm on the other days in all
    releve.Jour(8, 4).TempsApm = 0;
    releve.Jour(8, 4).Precipitations = QStringLiteral("6");
    // 8 and 8,5 alternate so that no value repeats from one day to the next; all 20 are whole or
    // half degrees, hence the 100 %.
    for (int j = 1; j <= 20; ++j)
      releve.Jour(10, j).TprMat = j % 2 ? QStringLiteral("8") : QStringLiteral("8,5");
    // The next day's minimum, 9, is above this day's maximum, 2. The finding covers both days but
    // carries the first one's field and text.
    releve.Jour(11, 10).TprApm = QStringLiteral("2");
    releve.Jour(11, 11).TprMat = QStringLiteral("9");

    const SortieCli s = LanceCli({"verifie", Ecrit(releve, "morlaix.met")});
    QCOMPARE(s.statut, 0);
    QStringList lignes;
    for (const QJsonValue v : s.liste) {
      const QJsonObject o = v.toObject();
      const QString regle = o.value("regle").toString();
      QCOMPARE(o.value("motif").toString(), regle);
      QVERIFY(o.value("message").toString().startsWith(regle + QStringLiteral(" : ")));
      // This form of arg fills the five places in one pass, so a % inside a value, as in 74,1 %,
      // cannot be taken for a placeholder.
      lignes << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(o.value("date").toString(), o.value("periode").toString(),
                         o.value("champ").toString(), o.value("texte").toString(), regle);
    }
    QCOMPARE(lignes, (QStringList{
                         "2026-01-05 2026 Precipitations 74,1 % pluie_jour_semaine",
                         "2026-02-04 2026-02-04 Precipitations 0 pluie_sans_mesure",
                         "2026-06-01 2026-06-01/2026-06-05 TprApm 21 valeur_repetee",
                         "2026-08-04 2026-08-04 Precipitations 6 soleil_et_pluie",
                         "2026-10-01 2026-10 TprMat 100 % arrondi",
                         "2026-11-10 2026-11-10/2026-11-11 TprApm 2 decalage_jour",
                     }));
  }

  // Two minima 20 degrees apart on consecutive days are not a finding, and an empty list ends with
  // status 0 just as a full one does.
  void releveSansFauteDonneUneListeVide() {
    TReleve releve;
    releve.Annee = 2025;
    releve.Lieu = QStringLiteral("Nice");
    releve.Jour(3, 3).TprMat = QStringLiteral("4");
    releve.Jour(3, 4).TprMat = QStringLiteral("24");
    const SortieCli s = LanceCli({"verifie", Ecrit(releve, "nice.met")});
    QCOMPARE(s.statut, 0);
    QVERIFY(s.liste.isEmpty());
    QVERIFY(s.erreur.isEmpty());
  }

  // A file that cannot be read ends with 1 and a message; no file at all, or two of them, is a
  // usage error and ends with 2.
  void refus() {
    const SortieCli absent = LanceCli({"verifie", m_dossier.filePath("absent.met")});
    QCOMPARE(absent.statut, 1);
    QVERIFY(!absent.erreur.isEmpty());
    QCOMPARE(LanceCli({"verifie"}).statut, 2);
    QCOMPARE(LanceCli({"verifie", m_exemple, m_exemple}).statut, 2);
  }
};

ESSAI_GUILESS_MAIN(TestCommandeVerifie)
#include "tst_commandeverifie.moc"
