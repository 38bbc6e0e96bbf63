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

  void exempleCommeLesRegles() {
    TReleve releve;
    QVERIFY(ChargeReleve(m_exemple, releve, nullptr));
    const std::vector<Anomalie> attendu = VerifieReleve(releve);
    const SortieCli s = LanceCli({"verifie", m_exemple});
    QCOMPARE(s.statut, 0);
    QVERIFY2(s.erreur.isEmpty(), qPrintable(s.erreur));
    QCOMPARE(size_t(s.liste.size()), attendu.size());
    for (size_t i = 0; i < attendu.size(); ++i) {
      const QJsonObject ligne = s.liste.at(qsizetype(i)).toObject();
      QCOMPARE(ligne.value("champ").toString(), NomChamp(attendu[i].champ));
      QCOMPARE(ligne.value("texte").toString(), attendu[i].texte);
      QCOMPARE(ligne.value("motif").toString(), CodeMotif(attendu[i].motif));
    }
  }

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
    const QJsonArray attendu = {
        QJsonObject{
            {"date", "2026-02-01"}, {"champ", "TprMat"}, {"texte", "19"}, {"motif", "min_sup_max"}},
        QJsonObject{
            {"date", "2026-02-01"}, {"champ", "TprApm"}, {"texte", "18"}, {"motif", "min_sup_max"}},
        QJsonObject{{"date", "2026-07-08"},
                    {"champ", "PressMat"},
                    {"texte", "101,3"},
                    {"motif", "hors_limites"}},
        QJsonObject{{"date", "2026-11-30"},
                    {"champ", "HautNeige"},
                    {"texte", "neige"},
                    {"motif", "illisible"}},
    };
    QCOMPARE(s.liste, attendu);
  }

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
