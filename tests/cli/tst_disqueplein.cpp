#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "csv/EcritureCsv.h"
#include "ini/FichierIni.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/cli/LanceCli.h"
#include "tests/ini/DisqueReduit.h"

// Every writer on a disk that is full, nearly full or read-only: the old file
// keeps every byte, the cause is told in French and meteo-cli ends with 1.
class TestDisquePlein : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;
  const QString m_exemple = QStringLiteral(SAMPLES_DIR "/Rennes-2026.met");

  static QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static bool Pose(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
  }
  // The sample's place and year without any reading: what the commands write differs from it.
  QByteArray ReleveVide() const {
    TReleve r;
    if (!ChargeReleve(m_exemple, r, nullptr)) qFatal("exemple");
    EffaceReleve(r);
    return ContenuMet(r);
  }
  // Puts the disk in its state: `libre` bytes left, or read-only when negative.
  static bool Prepare(DisqueReduit& disque, qint64 libre) {
    return libre < 0 ? disque.LectureSeule() : disque.Remplit(libre);
  }
  static QString Attendu(qint64 libre) {
    return libre < 0 ? QStringLiteral("Accès au fichier refusé") : QStringLiteral("Disque plein");
  }
  // Only the old file and the filling are left: no temporary file either.
  static void VerifieRienDePlus(const DisqueReduit& disque, const QString& nom) {
    QStringList fichiers = QDir(disque.Chemin(QStringLiteral("."))).entryList(QDir::Files | QDir::Hidden);
    fichiers.removeAll(QStringLiteral("remplissage"));
    QCOMPARE(fichiers, QStringList{nom});
  }

 private slots:
  void commandes_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("libre");
    const QString csv = m_dossier.filePath(QStringLiteral("annee.csv"));
    TReleve r;
    QVERIFY(ChargeReleve(m_exemple, r, nullptr));
    QVERIFY(Pose(csv, ContenuCsv(r, 0)));
    const struct {
      const char* titre;
      const char* nom;
      QStringList arguments;  // "@" stands for the file on the small disk
    } commandes[] = {
        {"copie", "a.met", {"copie", m_exemple, "@"}},
        {"importe", "a.met", {"importe", "@", "--csv", csv, "--sortie", "@"}},
        {"exporte .csv", "a.csv", {"exporte", m_exemple, "--annee", "--sortie", "@"}},
        {"exporte .xlsx", "a.xlsx", {"exporte", m_exemple, "--annee", "--sortie", "@"}},
    };
    const std::pair<const char*, qint64> etats[] = {
        {"0 Ko libres", 0}, {"8 Ko libres", 8192}, {"lecture seule", -1}};
    for (const auto& c : commandes)
      for (const auto& [etat, libre] : etats)
        QTest::addRow("%s, %s", c.titre, etat) << QString::fromLatin1(c.nom) << c.arguments << libre;
  }

  void commandes() {
    QFETCH(QString, nom);
    QFETCH(QStringList, arguments);
    QFETCH(qint64, libre);
    DisqueReduit disque;
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QString cible = disque.Chemin(nom);
    QVERIFY(Pose(cible, ReleveVide()));
    const QByteArray avant = Octets(cible);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), cible);
    QVERIFY(Prepare(disque, libre));

    const SortieCli s = LanceCli(arguments);
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.erreur, Attendu(libre));
    QCOMPARE(Octets(cible), avant);
    VerifieRienDePlus(disque, nom);
  }

  void reglages_data() {
    QTest::addColumn<qint64>("libre");
    QTest::newRow("0 Ko libres") << qint64(0);
    QTest::newRow("8 Ko libres") << qint64(8192);
    QTest::newRow("lecture seule") << qint64(-1);
  }

  // A settings file larger than the room left, as one with many favourites.
  void reglages() {
    QFETCH(qint64, libre);
    DisqueReduit disque;
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QString ini = disque.Chemin(QStringLiteral("Meteo.ini"));
    QByteArray contenu = "[Favoris]\r\n";
    for (int i = 0; contenu.size() < 12000; ++i)
      contenu += "Favori" + QByteArray::number(i) + "=https://meteo.example/carte/" + QByteArray::number(i) + "\r\n";
    QVERIFY(Pose(ini, contenu));
    QVERIFY(Prepare(disque, libre));

    QString erreur;
    QVERIFY(!FichierIni::Ecrit(ini, QStringLiteral("Démarrage"), QStringLiteral("Fenêtre active"),
                               QStringLiteral("Statistiques"), &erreur));
    QCOMPARE(erreur, Attendu(libre));
    QCOMPARE(Octets(ini), contenu);
    VerifieRienDePlus(disque, QStringLiteral("Meteo.ini"));
  }

  // importe-annees whose disk fills up after the first record: the run stops,
  // its JSON lists the record written, the next one is not left half written.
  void importeAnneesInterrompue() {
    DisqueReduit disque;
    if (!disque.Pret()) QSKIP(disque.Raison());
    const QString csv = m_dossier.filePath(QStringLiteral("deux-annees.csv"));
    QVERIFY(Pose(csv, "date,temp_min\n2012-01-01,5.0\n2013-01-01,2.8\n"));
    const QString dossier = disque.Chemin(QStringLiteral("releves"));
    QVERIFY(QDir().mkpath(dossier));
    // Room for one record (11 Ko, three pages of the disk) and a page, not for two.
    QVERIFY(disque.Remplit(4 * 4096));

    const SortieCli s = LanceCli({"importe-annees", csv, "--dossier", dossier, "--lieu", "Essai"});
    QCOMPARE(s.statut, 1);
    QCOMPARE(s.liste.size(), 1);
    const QString premier = QDir(dossier).filePath(QStringLiteral("Essai-2012.met"));
    const QString second = QDir(dossier).filePath(QStringLiteral("Essai-2013.met"));
    QCOMPARE(s.liste.at(0).toObject().value("fichier").toString(), premier);
    QCOMPARE(s.liste.at(0).toObject().value("annee").toInt(), 2012);
    QCOMPARE(s.erreur, QStringLiteral("%1 : Disque plein").arg(second));
    TReleve r;
    QVERIFY(ChargeReleve(premier, r, nullptr));
    QCOMPARE(r.Jour(1, 1).TprMat.texte(), QStringLiteral("5,0"));
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList{"Essai-2012.met"});
  }
};

ESSAI_GUILESS_MAIN(TestDisquePlein)
#include "tst_disqueplein.moc"
