// What the import preview says speaks of its own controls, and a file of
// several years or a file that is no text reads as such in the window.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "csv/fenetres/ApercuImportCsv.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/CompresseEssai.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/csv/AttenteApercu.h"

namespace {

TReleve ReleveApercu() {
  TReleve r;
  r.Lieu = QStringLiteral("Quimper");
  r.Annee = 2004;
  return r;
}

}  // namespace

class TestApercuMessagesUi : public QObject {
  Q_OBJECT
  BancFenetre m_banc;

  QString Ecrit(const QString& nom, const QByteArray& contenu) {
    QFile f(m_banc.Dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  std::unique_ptr<FenetrePrincipale> Fenetre() {
    const QString met = m_banc.Dossier.filePath(QStringLiteral("Quimper.met"));
    if (!EnregistreReleve(met, ReleveApercu(), nullptr)) qFatal("écriture");
    return m_banc.Fenetre({met});
  }

 private slots:
  void init() { m_banc.Boites.clear(); }

  // Refusals the preview can mend point at its own controls, never at options
  // of the command line.
  void conseils_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("conseil");
    QTest::newRow("colonnes") << QByteArray("jour;mini\n2004-01-01;3\n")
                              << "Choisissez le relevé de chaque colonne dans le cadre « Lecture du "
                                 "fichier ».";
    QTest::newRow("stations") << QByteArray("station;date;tn\nA;2004-01-01;1\nB;2004-01-01;2\n")
                              << "Choisissez-en une dans la liste « Station » du cadre « Lecture du "
                                 "fichier ».";
  }
  void conseils() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, conseil);
    ApercuImportCsv apercu(PrepareImport(ReleveApercu(), contenu), 2004, QStringLiteral("x.csv"));
    apercu.show();
    const QString texte = apercu.LabelResume->text();
    QVERIFY2(texte.split(QLatin1Char('\n')).contains(conseil), qPrintable(texte));
    QVERIFY2(!texte.contains(QStringLiteral("--")), qPrintable(texte));
    QVERIFY2(!texte.contains(QStringLiteral("meteo-cli")), qPrintable(texte));
  }

  // Other years: one line of the summary, no refused line, the year can be imported.
  void autresAnnees() {
    QByteArray contenu = "Date;Tmin\n";
    for (QDate d(2003, 1, 1); d.year() < 2006; d = d.addDays(1))
      contenu += d.toString(Qt::ISODate).toLatin1() + ";1\n";
    ApercuImportCsv apercu(PrepareImport(ReleveApercu(), contenu), 2004, QStringLiteral("x.csv"));
    apercu.show();
    const QStringList lignes = apercu.LabelResume->text().split(QLatin1Char('\n'));
    QCOMPARE(lignes.filter(QStringLiteral("autres années")),
             QStringList{"730 lignes d'autres années (2003 à 2005) laissées de côté."});
    QCOMPARE(apercu.ListeRefus->count(), 0);
    QCOMPARE(apercu.ListeRemplir->count(), 366);
    QVERIFY(apercu.BoutonRemplir->isEnabled());
  }

  // Through the File menu: a compressed file is previewed and imported like
  // the text it holds; a file that is no text is refused, nothing of it shown.
  void parLeMenu() {
    auto f = Fenetre();
    const QString gz = Ecrit(QStringLiteral("station.csv.gz"),
                             CompresseGzip("Date;Vent (m/s);Pluie (mm)\n2004-02-03;10;1,5\n"));
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return gz; };
    m_banc.Demandes->Dialogue = [](QDialog& d) {
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QVERIFY(ApercuAJour(apercu));
      QCOMPARE(apercu.ListeRemplir->count(), 1);
      QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QVERIFY2(m_banc.Boites.isEmpty(), qPrintable(m_banc.Boites.value(0).texte));
    QCOMPARE(f->Etat().Releve().Jour(2, 3).ForceVentMat, 2);  // 36 km/h: Modéré
    QCOMPARE(f->Etat().Releve().Jour(2, 3).Precipitations.texte(), QStringLiteral("1,5"));

    const QString binaire = Ecrit(QStringLiteral("photo.csv"), QByteArray("\x89PNG\r\n\x1A\n\0\0", 10));
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return binaire; };
    // Its first line is never shown as columns: the preview closes at once.
    m_banc.Demandes->Dialogue = [](QDialog& d) {
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QVERIFY(ApercuAJour(apercu));
      QVERIFY(!apercu.Refus().isEmpty());
      QCOMPARE(apercu.TableColonnes->rowCount(), 0);
      QVERIFY(!apercu.BoutonRemplir->isEnabled());
    };
    f->MenuImporterCsv->trigger();
    QCOMPARE(m_banc.Boites.size(), 1);
    QCOMPARE(m_banc.Boites[0].texte,
             QStringLiteral("Ce fichier n'est pas un fichier texte (le caractère de contrôle 0x1A "
                            "ligne 2) : ce n'est pas un fichier CSV."));
  }
};

ESSAI_MAIN(TestApercuMessagesUi)
#include "tst_apercumessages_ui.moc"
