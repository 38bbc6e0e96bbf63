#include <QtTest>

#include "records/FichierMet.h"
#include "saisie/EtatSaisies.h"
#include "tests/Essais.h"

// How far the second keying of a notebook has gone: month by month, and for
// each year of a folder.
class TestEtatSaisies : public QObject {
  Q_OBJECT

  // January and March keyed; March's 10th with `tn` in the morning.
  static TReleve CarnetEtat(int annee, const QString& tn = QStringLiteral("2,5"),
                            const QString& lieu = QStringLiteral("Rennes")) {
    TReleve r;
    r.Lieu = lieu;
    r.Annee = annee;
    r.Jour(1, 3).Precipitations = QStringLiteral("1");
    r.Jour(3, 10).TprMat = tn;
    return r;
  }

  static void EcritEtat(const QTemporaryDir& dossier, const QString& nom, const TReleve& r) {
    QVERIFY(EnregistreReleve(dossier.filePath(nom), r, nullptr));
  }

 private slots:
  void moisSaisi() {
    TReleve r = CarnetEtat(1957);
    QVERIFY(MoisSaisi(r, 1));
    QVERIFY(!MoisSaisi(r, 2));
    QVERIFY(MoisSaisi(r, 3));
    // A comment alone, or a pictogram alone, is keyed too; a slot past the month's end is not.
    r.Jour(4, 2).Commentaire = QStringLiteral("Carnet taché");
    r.Jour(5, 2).TempsApm = 0;
    r.Jour(2, 30).TprMat = QStringLiteral("3");
    QVERIFY(MoisSaisi(r, 4));
    QVERIFY(MoisSaisi(r, 5));
    QVERIFY(!MoisSaisi(r, 2));
    r.Jour(6, 2).Commentaire = QStringLiteral("   ");
    QVERIFY(!MoisSaisi(r, 6));
  }

  void etatDuMois_data() {
    QTest::addColumn<bool>("avecReleve");
    QTest::addColumn<bool>("avecControle");
    QTest::addColumn<QString>("tnControle");
    QTest::addColumn<int>("mois");
    QTest::addColumn<QString>("etat");
    QTest::newRow("sans contrôle") << true << false << "" << 3 << "une saisie";
    QTest::newRow("contrôle seul") << false << true << "2,5" << 3 << "une saisie";
    QTest::newRow("concordant") << true << true << "2.5" << 3 << "concordant";
    QTest::newRow("différent") << true << true << "5,2" << 3 << "deux saisies";
    QTest::newRow("mois non saisi") << true << true << "2,5" << 2 << "";
    QTest::newRow("autre mois concordant") << true << true << "5,2" << 1 << "concordant";
  }
  void etatDuMois() {
    QFETCH(bool, avecReleve);
    QFETCH(bool, avecControle);
    QFETCH(QString, tnControle);
    QFETCH(int, mois);
    QFETCH(QString, etat);
    const TReleve releve = CarnetEtat(1957);
    const TReleve controle = CarnetEtat(1957, tnControle);
    QCOMPARE(TexteEtatMois(EtatSaisieMois(avecReleve ? &releve : nullptr,
                                          avecControle ? &controle : nullptr, mois)),
             etat);
  }

  // A month whose second keying has nothing yet is keyed once, not twice.
  void controleVideDansLeMois() {
    const TReleve releve = CarnetEtat(1957);
    TReleve controle = CarnetEtat(1957);
    controle.Jour(3, 10).TprMat = QStringLiteral("-");
    QCOMPARE(EtatSaisieMois(&releve, &controle, 3), EtatMois::UneSaisie);
    QCOMPARE(EtatSaisieMois(&releve, &controle, 1), EtatMois::Concordant);
  }

  void dossier() {
    QTemporaryDir d;
    EcritEtat(d, "Rennes-1957.met", CarnetEtat(1957));
    EcritEtat(d, "Rennes-1957.controle.met", CarnetEtat(1957, "3"));
    EcritEtat(d, "Rennes-1956.met", CarnetEtat(1956));
    EcritEtat(d, "Rennes-1956.controle.met", CarnetEtat(1956, "2.50"));
    EcritEtat(d, "Rennes-1958.controle.met", CarnetEtat(1958));
    const EtatDossier etat = EtatsDossier(d.path());
    QCOMPARE(etat.Refus, QStringList());
    QCOMPARE(etat.Annees.size(), size_t(3));
    QCOMPARE(etat.Annees[0].Annee, 1956);
    QCOMPARE(etat.Annees[0].Fichier, QStringLiteral("Rennes-1956.met"));
    QCOMPARE(etat.Annees[0].Mois[2], EtatMois::Concordant);
    QCOMPARE(etat.Annees[1].Annee, 1957);
    QCOMPARE(etat.Annees[1].Mois[0], EtatMois::Concordant);
    QCOMPARE(etat.Annees[1].Mois[1], EtatMois::NonSaisi);
    QCOMPARE(etat.Annees[1].Mois[2], EtatMois::DeuxSaisies);
    // Only the control keying of 1958 exists yet: its months are keyed once.
    QCOMPARE(etat.Annees[2].Annee, 1958);
    QCOMPARE(etat.Annees[2].Fichier, QStringLiteral("Rennes-1958.met"));
    QCOMPARE(etat.Annees[2].Mois[2], EtatMois::UneSaisie);
  }

  // A keying that cannot be read, or that is another year's, is told by name.
  void dossierRefus() {
    QTemporaryDir d;
    EcritEtat(d, "Rennes-1957.met", CarnetEtat(1957));
    EcritEtat(d, "Rennes-1957.controle.met", CarnetEtat(1958));
    QFile abime(d.filePath("Rennes-1960.met"));
    QVERIFY(abime.open(QIODevice::WriteOnly));
    abime.write("pas un relevé\r\n");
    abime.close();
    const EtatDossier etat = EtatsDossier(d.path());
    QCOMPARE(etat.Refus.size(), 2);
    QVERIFY2(etat.Refus.join('\n').contains(QStringLiteral("Rennes-1957.controle.met (1958)")),
             qPrintable(etat.Refus.join('\n')));
    QVERIFY2(etat.Refus.join('\n').contains(QStringLiteral("Rennes-1960.met : ")),
             qPrintable(etat.Refus.join('\n')));
  }
};

ESSAI_GUILESS_MAIN(TestEtatSaisies)
#include "tst_etatsaisies.moc"
