// The import preview never makes the window wait for a large file: every read
// goes on beside it, with a progress bar; « Annuler » and a new choice stop
// the read under way, and what it read is never shown.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "csv/fenetres/ApercuImportCsv.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/csv/AttenteApercu.h"

namespace {

constexpr int kStationsGrandFichier = 14;

// The minimum of a day at one station: each station its own tenths.
QByteArray MiniGrandFichier(int station, const QDate& jour) {
  return QByteArray::number(jour.day() % 10) + "." + QByteArray::number(station % 10);
}

// A national-style daily file of several stations over seventy years: some
// twenty megabytes, each station's lines together.
QByteArray GrandFichier() {
  QByteArray t = "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;TN;TX\r\n";
  t.reserve(qsizetype(kStationsGrandFichier) * 70 * 366 * 60);
  for (int s = 0; s < kStationsGrandFichier; ++s) {
    const QByteArray debut = QByteArray::number(29000001 + s * 1000) + ";STATION " +
                             QByteArray::number(s) + ";48.44;-4.41;94;";
    for (QDate d(1950, 1, 1); d.year() < 2020; d = d.addDays(1))
      t += debut + d.toString(QStringLiteral("yyyyMMdd")).toLatin1() + ";1.2;" +
           MiniGrandFichier(s, d) + ";12.5\r\n";
  }
  return t;
}

QString IdentifiantGrandFichier(int station) { return QString::number(29000001 + station * 1000); }

TReleve ReleveGrandFichier() {
  TReleve r;
  r.Lieu = QStringLiteral("Brest");
  r.Annee = 2003;  // not the current year: the window stays on January
  return r;
}

}  // namespace

class TestLectureApercuUi : public QObject {
  Q_OBJECT
  BancFenetre m_banc;
  QString m_grand;

  std::unique_ptr<FenetrePrincipale> FenetreGrandFichier() {
    const QString met = m_banc.Dossier.filePath(QStringLiteral("Brest.met"));
    if (!EnregistreReleve(met, ReleveGrandFichier(), nullptr)) qFatal("écriture");
    auto f = m_banc.Fenetre({met});
    m_banc.Demandes->Ouvrir = [this](const QuestionsEssai::Demande&) { return m_grand; };
    return f;
  }

 private slots:
  void initTestCase() {
    const QByteArray contenu = GrandFichier();
    QVERIFY(contenu.size() > 16 * 1024 * 1024);
    QFile f(m_banc.Dossier.filePath(QStringLiteral("grand.csv")));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size());
    m_grand = f.fileName();
  }

  void init() { m_banc.Boites.clear(); }

  // While the file is read, the window handles what comes to it: a call posted
  // to it runs before the read's end is shown; the bar is shown and moves.
  void resteDisponible() {
    auto f = FenetreGrandFichier();
    bool traite = false, enLecture = false, barreMontree = false;
    QList<int> valeurs;
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& d) {
      ++apercus;
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QVERIFY(apercu.EnLecture());
      connect(apercu.BarreLecture, &QProgressBar::valueChanged, &apercu,
              [&valeurs](int valeur) { valeurs.append(valeur); });
      QMetaObject::invokeMethod(
          &apercu,
          [&] {
            traite = true;
            enLecture = apercu.EnLecture();
            barreMontree = apercu.BarreLecture->isVisibleTo(&apercu);
          },
          Qt::QueuedConnection);
      QVERIFY(!apercu.BoutonRemplir->isEnabled() && !apercu.BoutonRemplacer->isEnabled());
      QVERIFY(apercu.BoutonAnnuler->isEnabled());
      QVERIFY(ApercuAJour(apercu));
      QVERIFY(traite);
      QVERIFY(enLecture);
      QVERIFY(barreMontree);
      QVERIFY(!apercu.BarreLecture->isVisibleTo(&apercu));
      // Several stations: the first read lists them.
      QCOMPARE(apercu.Plan().conseil, ConseilImport::Station);
      QCOMPARE(apercu.ChoixStation->count(), kStationsGrandFichier + 1);
      QTest::mouseClick(apercu.BoutonAnnuler, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(apercus, 1);
    QVERIFY(m_banc.Boites.isEmpty());
    // The bar went forward, through the file, more than a step or two.
    QVERIFY2(valeurs.size() >= 5, qPrintable(QString::number(valeurs.size())));
    QVERIFY(std::any_of(valeurs.cbegin(), valeurs.cend(), [](int v) { return v > 0 && v < 1000; }));
    int avances = 0;
    for (qsizetype i = 1; i < valeurs.size(); ++i) avances += valeurs[i] > valeurs[i - 1];
    QVERIFY2(avances >= 4, qPrintable(QString::number(avances)));
  }

  // « Annuler » during a read closes the preview at once; the read stops
  // before the end of the file and nothing of it is shown or imported, in one
  // year's record or in the records of several years.
  void annulerPendantLaLecture_data() {
    QTest::addColumn<bool>("plusieursAnnees");
    QTest::newRow("un relevé") << false;
    QTest::newRow("plusieurs années") << true;
  }
  void annulerPendantLaLecture() {
    QFETCH(bool, plusieursAnnees);
    auto f = FenetreGrandFichier();
    const QString dossier = m_banc.Dossier.filePath(QStringLiteral("annees"));
    QVERIFY(QDir().mkpath(dossier));
    m_banc.Demandes->Dossier = [&dossier](const QuestionsEssai::Demande&) { return dossier; };
    m_banc.Demandes->Texte = [](const QuestionsEssai::Demande&) {
      return std::optional<QString>(QString());
    };
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& d) {
      ++apercus;
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QSignalSpy finies(&apercu, &ApercuImportCsv::LectureFinie);
      QSignalSpy abandonnees(&apercu, &ApercuImportCsv::LectureAbandonnee);
      // Clicked as the bar moves: the read is then surely under way.
      bool clique = false, enLecture = false;
      connect(apercu.BarreLecture, &QProgressBar::valueChanged, &apercu, [&](int valeur) {
        if (valeur <= 0 || clique) return;
        clique = true;
        enLecture = apercu.EnLecture();
        QTest::mouseClick(apercu.BoutonAnnuler, Qt::LeftButton);
      });
      QVERIFY(QTest::qWaitFor([&clique] { return clique; }));
      QVERIFY(enLecture);
      QCOMPARE(apercu.result(), int(QDialog::Rejected));
      QVERIFY(!apercu.EnLecture());
      QVERIFY(abandonnees.count() == 1 || abandonnees.wait());
      QCOMPARE(abandonnees.count(), 1);
      const qint64 lus = abandonnees.at(0).at(0).toLongLong();
      const qint64 taille = abandonnees.at(0).at(1).toLongLong();
      QCOMPARE(taille, QFileInfo(m_grand).size());
      QVERIFY2(lus < taille, qPrintable(QStringLiteral("%1 / %2").arg(lus).arg(taille)));
      // Nothing of it shown.
      QCOMPARE(finies.count(), 0);
      QVERIFY(apercu.Plan().aRemplir.empty() && apercu.Plan().stations.isEmpty());
      QVERIFY(apercu.Refus().isEmpty());
      QVERIFY(!apercu.Choix());
    };
    const TReleve avant = f->Etat().Releve();
    (plusieursAnnees ? f->MenuImporterAnnees : f->MenuImporterCsv)->trigger();
    QCOMPARE(apercus, 1);
    QVERIFY(m_banc.Boites.isEmpty());
    QVERIFY(f->Etat().Releve() == avant);
    QVERIFY(!f->Etat().Modifie());
    QVERIFY(QDir(dossier).isEmpty());
  }

  // A station chosen, then another while the first is read: the first read is
  // dropped, only the second station's days are shown, then imported.
  void nouveauChoixPendantLaLecture() {
    auto f = FenetreGrandFichier();
    int apercus = 0;
    m_banc.Demandes->Dialogue = [&](QDialog& d) {
      ++apercus;
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QVERIFY(ApercuAJour(apercu));
      QCOMPARE(apercu.Plan().conseil, ConseilImport::Station);
      QSignalSpy finies(&apercu, &ApercuImportCsv::LectureFinie);
      QSignalSpy abandonnees(&apercu, &ApercuImportCsv::LectureAbandonnee);
      const int premiere = apercu.ChoixStation->findData(IdentifiantGrandFichier(3));
      const int seconde = apercu.ChoixStation->findData(IdentifiantGrandFichier(7));
      QVERIFY(premiere > 0 && seconde > 0);
      // The second station is chosen as the bar of the first one's read moves:
      // that read is then surely under way.
      bool choisie = false, enLecture = false, importPermis = true;
      connect(apercu.BarreLecture, &QProgressBar::valueChanged, &apercu, [&](int valeur) {
        if (valeur <= 0 || choisie) return;
        choisie = true;
        enLecture = apercu.EnLecture();
        importPermis = apercu.BoutonRemplir->isEnabled();
        apercu.ChoixStation->setCurrentIndex(seconde);
      });
      apercu.ChoixStation->setCurrentIndex(premiere);
      QVERIFY(apercu.EnLecture());
      QVERIFY(QTest::qWaitFor([&choisie] { return choisie; }));
      QVERIFY(enLecture);
      QVERIFY(!importPermis);
      QVERIFY(ApercuAJour(apercu));
      QVERIFY(abandonnees.count() == 1 || abandonnees.wait());
      QCOMPARE(abandonnees.count(), 1);
      QVERIFY(abandonnees.at(0).at(0).toLongLong() < abandonnees.at(0).at(1).toLongLong());
      QCOMPARE(finies.count(), 1);
      QCOMPARE(apercu.Options().station, IdentifiantGrandFichier(7));
      QVERIFY2(apercu.Plan().Lisible(), qPrintable(apercu.Plan().refusFichier));
      QCOMPARE(apercu.Plan().aRemplir.size(), size_t(365));
      for (const JourImporte& j : apercu.Plan().aRemplir)
        QCOMPARE(j.nouveau.TprMat.texte().toUtf8(),
                 MiniGrandFichier(7, QDate(2003, j.mois, j.jour)).replace('.', ','));
      QVERIFY(apercu.BoutonRemplir->isEnabled());
      QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(apercus, 1);
    QVERIFY2(m_banc.Boites.isEmpty(), qPrintable(m_banc.Boites.value(0).texte));
    QCOMPARE(f->Etat().Releve().Jour(3, 15).TprMat.texte(), QStringLiteral("5,7"));
    QVERIFY(f->Etat().Modifie());
  }
};

ESSAI_MAIN(TestLectureApercuUi)
#include "tst_lectureapercu_ui.moc"
