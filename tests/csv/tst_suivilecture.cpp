// A read of a CSV file followed from elsewhere: how far it is in the file,
// and stopped at once when asked, its result then refused as cancelled.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "csv/CorrespondanceCsv.h"
#include "csv/ImportCsv.h"
#include "csv/SuiviLecture.h"
#include "tests/CompresseEssai.h"
#include "tests/Essais.h"

namespace {

// Seventy years of days: a few hundred kilobytes, many steps of the follower.
QByteArray SoixanteDixAns() {
  QByteArray t = "Date;Température mini;Commentaire\r\n";
  for (QDate d(1950, 1, 1); d.year() < 2020; d = d.addDays(1))
    t += d.toString(Qt::ISODate).toLatin1() + ";" + QByteArray::number(d.dayOfYear() % 30 - 10) +
         ";jour " + QByteArray::number(d.dayOfYear()) + "\r\n";
  return t;
}

}  // namespace

class TestSuiviLecture : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  QString m_texte, m_compresse;

 private slots:
  void initTestCase() {
    const QByteArray contenu = SoixanteDixAns();
    for (const auto& [nom, octets] :
         {std::pair{QStringLiteral("annees.csv"), contenu},
          std::pair{QStringLiteral("annees.csv.gz"), CompresseGzip(contenu)}}) {
      QFile f(m_dossier.filePath(nom));
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
    }
    m_texte = m_dossier.filePath(QStringLiteral("annees.csv"));
    m_compresse = m_dossier.filePath(QStringLiteral("annees.csv.gz"));
  }

  void suitLaLecture_data() {
    QTest::addColumn<bool>("compresse");
    QTest::newRow("texte") << false;
    QTest::newRow("gzip") << true;
  }
  // The same days as without a follower; the way through the file goes
  // forward by steps of about `pas` and ends at its size on disk (the
  // compressed bytes of a compressed file).
  void suitLaLecture() {
    QFETCH(bool, compresse);
    const QString chemin = compresse ? m_compresse : m_texte;
    SuiviLecture suivi;
    suivi.pas = 16 * 1024;
    // Each report: bytes read, size.
    std::vector<std::pair<qint64, qint64>> rapports;
    suivi.progression = [&](qint64 lus, qint64 taille) { rapports.emplace_back(lus, taille); };
    const LectureJours suivie = LitJoursFichierCsv(chemin, {}, 0, &suivi);
    const LectureJours seule = LitJoursFichierCsv(chemin, {});
    QVERIFY2(suivie.refusFichier.isEmpty(), qPrintable(suivie.refusFichier));
    QCOMPARE(suivie.parAnnee.size(), size_t(70));
    QCOMPARE(suivie.parAnnee.size(), seule.parAnnee.size());
    QCOMPARE(suivie.parAnnee.at(1983).size(), seule.parAnnee.at(1983).size());

    const qint64 taille = QFileInfo(chemin).size();
    // The reader takes the file by pieces of its own: a report at least for each.
    QVERIFY2(rapports.size() >= size_t(taille / (256 * 1024)),
             qPrintable(QString::number(rapports.size())));
    QCOMPARE(rapports.back().first, taille);
    // Within a pass (the reader goes back to the start for another look),
    // forward by steps of about `pas` or of the reader's pieces, never beyond
    // the size.
    for (size_t i = 0; i < rapports.size(); ++i) {
      QCOMPARE(rapports[i].second, taille);
      QVERIFY(rapports[i].first <= taille);
      if (i + 1 < rapports.size() && rapports[i + 1].first >= rapports[i].first)
        QVERIFY2(rapports[i + 1].first - rapports[i].first <= suivi.pas + 256 * 1024,
                 qPrintable(
                     QStringLiteral("%1 → %2").arg(rapports[i].first).arg(rapports[i + 1].first)));
    }
    QCOMPARE(suivi.Lus(), taille);
    QCOMPARE(suivi.Taille(), taille);
    QVERIFY(!suivi.Annulee());
  }

  // Cancelled at its first report, the read stops there: it never reaches the
  // end of the file, and what it gives is refused as cancelled.
  void annuleeEnRoute_data() { suitLaLecture_data(); }
  void annuleeEnRoute() {
    QFETCH(bool, compresse);
    const QString chemin = compresse ? m_compresse : m_texte;
    SuiviLecture suivi;
    suivi.pas = 1024;
    int rapports = 0;
    suivi.progression = [&](qint64 lus, qint64) {
      ++rapports;
      if (lus > 0) suivi.Annule();
    };
    const LectureJours lecture = LitJoursFichierCsv(chemin, {}, 0, &suivi);
    QCOMPARE(lecture.refusFichier, QStringLiteral("Lecture du fichier annulée."));
    QVERIFY(lecture.parAnnee.empty());
    QVERIFY(suivi.Annulee());
    QVERIFY2(suivi.Lus() < QFileInfo(chemin).size(),
             qPrintable(QStringLiteral("%1 / %2").arg(suivi.Lus()).arg(QFileInfo(chemin).size())));

    TReleve releve;
    releve.Annee = 1983;
    SuiviLecture plan;
    plan.Annule();
    const PlanImport refuse = PrepareImportFichier(releve, chemin, {}, &plan);
    QCOMPARE(refuse.refusFichier, QStringLiteral("Lecture du fichier annulée."));
    QVERIFY(refuse.aRemplir.empty());
    QCOMPARE(plan.Lus(), qint64(0));  // cancelled before: not a byte read

    SuiviLecture entete;
    entete.Annule();
    QCOMPARE(LitEnteteCsv(chemin, 0, &entete).refus, QStringLiteral("Lecture du fichier annulée."));
    SuiviLecture enteteEnRoute;
    enteteEnRoute.pas = 1024;
    enteteEnRoute.progression = [&enteteEnRoute](qint64 lus, qint64) {
      if (lus > 0) enteteEnRoute.Annule();
    };
    const EnteteCsv lue = LitEnteteCsv(chemin, 0, &enteteEnRoute);
    QCOMPARE(lue.refus, QStringLiteral("Lecture du fichier annulée."));
    QVERIFY(lue.noms.isEmpty());
  }

  // A file that cannot be opened says why, follower or not.
  void fichierAbsent() {
    SuiviLecture suivi;
    const LectureJours lecture =
        LitJoursFichierCsv(m_dossier.filePath(QStringLiteral("absent.csv")), {}, 0, &suivi);
    QCOMPARE(lecture.refusFichier,
             LitJoursFichierCsv(m_dossier.filePath(QStringLiteral("absent.csv")), {}).refusFichier);
    QVERIFY(!lecture.refusFichier.isEmpty());
  }
};

ESSAI_GUILESS_MAIN(TestSuiviLecture)
#include "tst_suivilecture.moc"
