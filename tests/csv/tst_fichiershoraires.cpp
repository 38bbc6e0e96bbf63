// Hourly files made into days: the national service's hourly file (several
// stations, gzip, its full header) whose day windows this test works out,
// files of a date and an hour, local hours, lines within one hour refused.
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "csv/ImportCsv.h"
#include "csv/JoursHoraires.h"
#include "tests/CompresseEssai.h"
#include "tests/Essais.h"

namespace {

const QByteArray kEnteteHoraireNational =
    "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJHH;RR1;QRR1;DRR1;QDRR1;FF;QFF;DD;QDD;FXY;QFXY;DXY;"
    "QDXY;HXY;QHXY;FXI;QFXI;DXI;QDXI;HXI;QHXI;FF2;QFF2;DD2;QDD2;FXI2;QFXI2;DXI2;QDXI2;HXI2;QHXI2;"
    "FXI3S;QFXI3S;DXI3S;QDXI3S;HFXI3S;QHFXI3S;T;QT;TD;QTD;TN;QTN;HTN;QHTN;TX;QTX;HTX;QHTX;DG;QDG;"
    "T10;QT10;T20;QT20;T50;QT50;T100;QT100;TNSOL;QTNSOL;TN50;QTN50;TCHAUSSEE;QTCHAUSSEE;DHUMEC;"
    "QDHUMEC;U;QU;UN;QUN;HUN;QHUN;UX;QUX;HUX;QHUX;DHUMI40;QDHUMI40;DHUMI80;QDHUMI80;TSV;QTSV;"
    "PMER;QPMER;PSTAT;QPSTAT;PMERMIN;QPMERMIN;GEOP;QGEOP;N;QN;NBAS;QNBAS;CL;QCL;CM;QCM;CH;QCH;N1;"
    "QN1;C1;QC1;B1;QB1;N2;QN2;C2;QC2;B2;QB2;N3;QN3;B3;QB3;C3;QC3;N4;QN4;C4;QC4;B4;QB4;VV;QVV;"
    "DVV200;QDVV200;WW;QWW;W1;QW1;W2;QW2;SOL;QSOL;SOLNG;QSOLNG;TMER;QTMER;VVMER;QVVMER;ETATMER;"
    "QETATMER;DIRHOULE;QDIRHOULE;HVAGUE;QHVAGUE;PVAGUE;QPVAGUE;HNEIGEF;QHNEIGEF;NEIGETOT;"
    "QNEIGETOT;TSNEIGE;QTSNEIGE;TUBENEIGE;QTUBENEIGE;HNEIGEFI3;QHNEIGEFI3;HNEIGEFI1;QHNEIGEFI1;"
    "ESNEIGE;QESNEIGE;CHARGENEIGE;QCHARGENEIGE;GLO;QGLO;GLO2;QGLO2;DIR;QDIR;DIR2;QDIR2;DIF;QDIF;"
    "DIF2;QDIF2;UV;QUV;UV2;QUV2;UV_INDICE;QUV_INDICE;INFRAR;QINFRAR;INFRAR2;QINFRAR2;INS;QINS;"
    "INS2;QINS2;TLAGON;QTLAGON;TVEGETAUX;QTVEGETAUX;ECOULEMENT;QECOULEMENT";

// Hours of the file for station 35281001: labelled 1 to 120 hours after
// 1 January 2026 00 UTC, the rain of 2 January 12 UTC missing.
constexpr int kDerniereHeure = 120;
const int kHeureSansPluie = 24 + 12;

struct HeureEssai {
  std::optional<double> rr, t, tn, tx, pmer, ff, dd;
};

HeureEssai ValeursHeure(int k) {
  HeureEssai h;
  if (k < 1 || k > kDerniereHeure) return h;
  h.t = ((k * 7) % 23 - 5) / 2.0;
  if (k % 3 == 0) h.tn = *h.t - 0.4;
  if (k % 4 == 0) h.tx = *h.t + 0.6;
  if (k != kHeureSansPluie) h.rr = k % 5 == 0 ? 0.4 : 0.0;
  h.ff = k % 9;
  h.dd = (k * 40) % 360;
  h.pmer = 1000 + k % 20 + 0.3;
  return h;
}

QByteArray Texte(const std::optional<double>& v) {
  return v ? QByteArray::number(*v, 'f', 1) : QByteArray();
}

// The national file: a few hours of another station first, then ours.
QByteArray FichierHoraireNational() {
  const QList<QByteArray> noms = kEnteteHoraireNational.split(';');
  const auto ligne = [&noms](const QByteArray& poste, const QByteArray& nom, int k,
                             const HeureEssai& h) {
    QList<QByteArray> champs(noms.size());
    const auto met = [&](const char* colonne, const QByteArray& valeur) {
      champs[noms.indexOf(colonne)] = valeur;
    };
    met("NUM_POSTE", poste);
    met("NOM_USUEL", nom);
    met("LAT", "48.068833");
    met("LON", "-1.734000");
    met("ALTI", "36");
    const QDateTime moment = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(k * 3600);
    met("AAAAMMJJHH", moment.toString(QStringLiteral("yyyyMMddhh")).toLatin1());
    met("RR1", Texte(h.rr));
    met("QRR1", h.rr ? "1" : "");
    met("T", Texte(h.t));
    met("QT", "1");
    met("TN", Texte(h.tn));
    met("TX", Texte(h.tx));
    met("HTN", h.tn ? "1230" : "");
    met("FF", Texte(h.ff));
    met("DD", h.dd ? QByteArray::number(int(*h.dd)) : QByteArray());
    met("PMER", Texte(h.pmer));
    met("U", "87");
    return champs.join(';') + "\n";
  };
  QByteArray t = kEnteteHoraireNational + "\n";
  for (int k = 1; k <= 30; ++k) t += ligne("29075001", "BREST-GUIPAVAS", k, ValeursHeure(k + 3));
  for (int k = 1; k <= kDerniereHeure; ++k)
    t += ligne("35281001", "RENNES-ST JACQUES", k, ValeursHeure(k));
  return t;
}

QString TexteAttendu(std::optional<double> v) {
  if (!v) return QStringLiteral("-");
  return QString::number(*v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// What day `jour` (0: 1 January) should hold, worked out from the hours above
// by the rules of the national service; `manquantes` counts what it lacks.
TJour JourAttendu(int jour, int heureMatin, int heureApm, int* manquantes) {
  TJour attendu;
  const int minuit = jour * 24;
  double pluie = 0;
  int heuresPluie = 0;
  for (int k = minuit + 7; k <= minuit + 30; ++k)
    if (const auto rr = ValeursHeure(k).rr) {
      pluie += *rr;
      ++heuresPluie;
    }
  const auto extreme = [](int debut, bool mini) -> std::optional<double> {
    std::optional<double> retenu;
    int heures = 0;
    for (int k = debut; k < debut + 24; ++k) {
      const HeureEssai h = ValeursHeure(k);
      const std::optional<double> v = mini ? (h.tn ? h.tn : h.t) : (h.tx ? h.tx : h.t);
      if (!v) continue;
      ++heures;
      retenu = !retenu ? *v : mini ? std::min(*retenu, *v) : std::max(*retenu, *v);
    }
    return heures >= 20 ? retenu : std::nullopt;
  };
  const std::optional<double> tn = extreme(minuit - 5, true), tx = extreme(minuit + 7, false);
  attendu.Precipitations = TexteAttendu(heuresPluie == 24 ? std::optional(pluie) : std::nullopt);
  attendu.TprMat = TexteAttendu(tn);
  attendu.TprApm = TexteAttendu(tx);
  *manquantes += (heuresPluie < 24) + !tn + !tx;
  for (const Moment m : {Moment::Mat, Moment::Apm}) {
    const HeureEssai h = ValeursHeure(minuit + (m == Moment::Mat ? heureMatin : heureApm));
    Pression(attendu, m) = TexteAttendu(h.pmer);
    *manquantes += !h.pmer + !h.ff;
    if (h.ff) ForceVent(attendu, m) = *h.ff == 0 ? 0 : *h.ff * 3.6 < 25 ? 1 : 2;
    if (h.ff && *h.ff == 0) continue;  // calm: no direction
    if (h.dd) DirVent(attendu, m) = int(std::floor((*h.dd + 22.5) / 45)) % 8;
    *manquantes += !h.dd;
  }
  return attendu;
}

TReleve ReleveHoraire(int annee) {
  TReleve r;
  r.Lieu = QStringLiteral("Essai");
  r.Annee = annee;
  return r;
}

// A file of a date and an hour, the hours 00 to 23 of 1 to 3 January 2026:
// 1 mm of rain at 07:00 of 2 January, none at the other hours.
QByteArray FichierDateHeure() {
  QByteArray t = "Date;Heure;Pluie\n";
  for (int jour = 1; jour <= 3; ++jour)
    for (int heure = 0; heure < 24; ++heure)
      t += "2026-01-0" + QByteArray::number(jour) + ";" +
           QByteArray::number(heure).rightJustified(2, '0') + ":00;" +
           (jour == 2 && heure == 7 ? "1" : "0") + "\n";
  return t;
}

}  // namespace

class TestFichiersHoraires : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  QString EcritHoraire(const QString& nom, const QByteArray& contenu) const {
    QFile f(m_dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

 private slots:
  void nationalCompresse_data() {
    QTest::addColumn<int>("heureMatin");
    QTest::addColumn<int>("heureApm");
    QTest::newRow("06 et 15 UTC") << 6 << 15;
    QTest::newRow("09 et 18 UTC") << 9 << 18;
  }
  void nationalCompresse() {
    QFETCH(int, heureMatin);
    QFETCH(int, heureApm);
    const QString chemin = EcritHoraire(QStringLiteral("H_35_2020-2029.csv.gz"),
                                        CompresseGzip(FichierHoraireNational()));
    OptionsImport options;
    options.heureMatin = heureMatin;
    options.heureApm = heureApm;
    // Several stations: one must be chosen, as for daily files.
    PlanImport plan = PrepareImportFichier(ReleveHoraire(2026), chemin, options);
    QCOMPARE(plan.conseil, ConseilImport::Station);
    QVERIFY(plan.horaire);
    options.station = QStringLiteral("35281001");
    plan = PrepareImportFichier(ReleveHoraire(2026), chemin, options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY2(plan.refus.empty(), qPrintable(MessagesRefus(plan).join('\n')));
    QVERIFY(plan.horaire);
    // Quality codes are left out silently; the columns of no day are listed.
    QVERIFY(plan.colonnesIgnorees.contains(QStringLiteral("TD")));
    QVERIFY(!plan.colonnesIgnorees.contains(QStringLiteral("QRR1")));
    // A day for each day an hour is labelled in: 1 to 6 January, the last
    // one (its hour 00 only) giving no figure.
    QCOMPARE(plan.aRemplir.size(), size_t(5));
    QCOMPARE(plan.vides, 1);
    int manquantes = 0;
    for (int jour = 0; jour < 6; ++jour) {
      const TJour attendu = JourAttendu(jour, heureMatin, heureApm, &manquantes);
      if (jour == 5) {
        QCOMPARE(attendu, TJour());
        continue;
      }
      const JourImporte& lu = plan.aRemplir[size_t(jour)];
      QCOMPARE(QDate(2026, lu.mois, lu.jour), QDate(2026, 1, 1).addDays(jour));
      QCOMPARE(ValeursJour(lu.nouveau), ValeursJour(attendu));
    }
    QCOMPARE(plan.valeursManquantes, manquantes);
    // By hand: the first day's minimum lacks the evening before; 2 January
    // lacks an hour of rain; 3 January has all of them.
    QCOMPARE(plan.aRemplir[0].nouveau.TprMat.texte(), QStringLiteral("-"));
    QCOMPARE(plan.aRemplir[1].nouveau.Precipitations.texte(), QStringLiteral("-"));
    QVERIFY(plan.aRemplir[2].nouveau.Precipitations.texte() != QStringLiteral("-"));
    QVERIFY(plan.aRemplir[1].nouveau.TprMat.texte() != QStringLiteral("-"));
  }

  // "Date;Heure" files are UTC unless their time zone is named: 07:00 in
  // Paris in winter is 06 UTC, which ends the rain day before.
  void fuseau() {
    const QString chemin = EcritHoraire(QStringLiteral("date-heure.csv"), FichierDateHeure());
    PlanImport plan = PrepareImportFichier(ReleveHoraire(2026), chemin);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY(plan.horaire);
    QCOMPARE(plan.aRemplir[0].nouveau.Precipitations.texte(), QStringLiteral("0,0"));
    QCOMPARE(plan.aRemplir[1].nouveau.Precipitations.texte(), QStringLiteral("1,0"));
    OptionsImport paris;
    paris.fuseau = QStringLiteral("Europe/Paris");
    plan = PrepareImportFichier(ReleveHoraire(2026), chemin, paris);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(plan.aRemplir[0].nouveau.Precipitations.texte(), QStringLiteral("1,0"));
    QCOMPARE(plan.aRemplir[1].nouveau.Precipitations.texte(), QStringLiteral("0,0"));
    paris.fuseau = QStringLiteral("Europe/Atlantide");
    QCOMPARE(PrepareImportFichier(ReleveHoraire(2026), chemin, paris).refusFichier,
             QStringLiteral("Fuseau horaire inconnu : « Europe/Atlantide » (par exemple "
                            "« Europe/Paris »)."));
  }

  // Hours follow the unit rules of daily files: a header's unit, else the
  // person's choice. 24 hours of 50 °F and 0.01 in of rain make a day of 10 °C
  // and 6,1 mm (0.24 in).
  void unitesDesHeures_data() {
    QTest::addColumn<QByteArray>("entete");
    QTest::addColumn<bool>("us");
    QTest::newRow("en-tête") << QByteArray("Date;Heure;T (°F);Pluie (in)\n") << false;
    QTest::newRow("choix") << QByteArray("Date;Heure;T;Pluie\n") << true;
  }
  void unitesDesHeures() {
    QFETCH(QByteArray, entete);
    QFETCH(bool, us);
    QByteArray t = entete;
    for (int jour = 1; jour <= 3; ++jour)
      for (int heure = 0; heure < 24; ++heure)
        t += "2026-01-0" + QByteArray::number(jour) + ";" +
             QByteArray::number(heure).rightJustified(2, '0') + ":00;50;0.01\n";
    OptionsImport options;
    if (us) options.unites = Unites::US;
    const PlanImport plan = PrepareImport(ReleveHoraire(2026), t, options);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    const auto jour2 = std::find_if(plan.aRemplir.begin(), plan.aRemplir.end(),
                                    [](const JourImporte& j) { return j.mois == 1 && j.jour == 2; });
    QVERIFY(jour2 != plan.aRemplir.end());
    QCOMPARE(QString(jour2->nouveau.TprMat.texte()), QStringLiteral("10,0"));
    QCOMPARE(QString(jour2->nouveau.TprApm.texte()), QStringLiteral("10,0"));
    QCOMPARE(QString(jour2->nouveau.Precipitations.texte()), QStringLiteral("6,1"));
  }

  // When clocks go back, the local hour 02:00 comes twice: the second is the
  // hour after the first, not the same hour given twice.
  void heureDHiver() {
    QByteArray t = "Date;Heure;T\n";
    for (int jour = 24; jour <= 26; ++jour)
      for (int heure = 0; heure < 24; ++heure) {
        const QByteArray ligne = "2026-10-" + QByteArray::number(jour) + ";" +
                                 QByteArray::number(heure).rightJustified(2, '0') + ":00;" +
                                 QByteArray::number(heure % 12) + "\n";
        t += ligne;
        if (jour == 25 && heure == 2) t += ligne;
      }
    OptionsImport paris;
    paris.fuseau = QStringLiteral("Europe/Paris");
    const PlanImport plan = PrepareImport(ReleveHoraire(2026), t, paris);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY2(plan.refus.empty(), qPrintable(MessagesRefus(plan).join('\n')));
  }

  // When clocks go forward, 02:00 does not exist: a line that gives it is refused.
  void heureDEte() {
    QByteArray t = "Date;Heure;T\n";
    for (int jour = 28; jour <= 29; ++jour)
      for (int heure = 0; heure < 24; ++heure)
        t += "2026-03-" + QByteArray::number(jour) + ";" +
             QByteArray::number(heure).rightJustified(2, '0') + ":00;5\n";
    OptionsImport paris;
    paris.fuseau = QStringLiteral("Europe/Paris");
    const PlanImport plan = PrepareImport(ReleveHoraire(2026), t, paris);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(MessagesRefus(plan),
             QStringList{"Ligne 28 : l'heure « 2026-03-29 02:00 » n'existe pas dans le fuseau "
                         "« Europe/Paris » (passage à l'heure d'été)."});
  }

  void infraHoraire() {
    const PlanImport plan =
        PrepareImport(ReleveHoraire(2026),
                      "Date;Heure;T\n2026-01-01;06:00;3\n2026-01-01;07:00;3\n2026-01-01;07:30;4\n"
                      "2026-01-01;08:00;4\n2026-01-01;09:00;5\n");
    QCOMPARE(plan.refusFichier,
             QStringLiteral("Ce fichier donne des données infra-horaires : les lignes 4 "
                            "(01/01/2026 à 07:30 UTC) et 5 (01/01/2026 à 08:00 UTC) sont dans la "
                            "même heure. Seuls les fichiers quotidiens et horaires sont lus."));
  }

  // The same hour twice is a line refused, as a day given twice is.
  void heureEnDouble() {
    const PlanImport plan =
        PrepareImport(ReleveHoraire(2026),
                      "AAAAMMJJHH;T\n2026010106;3\n2026010107;3\n2026010107;4\n2026010108;5\n");
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(MessagesRefus(plan),
             QStringList{"Ligne 4 : le 01/01/2026 à 07:00 UTC est déjà donné ligne 3."});
  }

  // One line a day with the hour of the reading: a daily file still.
  void heureDeLectureQuotidienne() {
    const PlanImport plan =
        PrepareImport(ReleveHoraire(2026),
                      "Date;Heure;Température "
                      "mini\n2026-01-01;07:00;3\n2026-01-02;07:00;4\n2026-01-03;07:00;5\n");
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QVERIFY(!plan.horaire);
    QCOMPARE(plan.aRemplir.size(), size_t(3));
    QCOMPARE(plan.aRemplir[0].nouveau.TprMat.texte(), QStringLiteral("3"));
  }

  void heures_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("matin");
    QTest::addColumn<int>("apm");
    QTest::newRow("défaut") << "6,15" << 6 << 15;
    QTest::newRow("blancs") << " 7 , 18 " << 7 << 18;
    QTest::newRow("une seule") << "6" << -1 << -1;
    QTest::newRow("à l'envers") << "15,6" << -1 << -1;
    QTest::newRow("24 h") << "6,24" << -1 << -1;
    QTest::newRow("pas des heures") << "six,quinze" << -1 << -1;
  }
  void heures() {
    QFETCH(QString, texte);
    QFETCH(int, matin);
    QFETCH(int, apm);
    const auto lues = HeuresDeTexte(texte);
    QCOMPARE(lues ? lues->first : -1, matin);
    QCOMPARE(lues ? lues->second : -1, apm);
  }
};

ESSAI_GUILESS_MAIN(TestFichiersHoraires)
#include "tst_fichiershoraires.moc"
