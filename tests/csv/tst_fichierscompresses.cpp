// Files that are not plain CSV text: compressed by gzip, read as they are
// decompressed; damaged archives and files that are no text refused whole.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "csv/CorrespondanceCsv.h"
#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"
#include "ini/CoucheFichier.h"
#include "tests/CompresseEssai.h"
#include "tests/Essais.h"

namespace {

TReleve ReleveCompresse() {
  TReleve r;
  r.Lieu = QStringLiteral("Essai");
  r.Annee = 2026;
  return r;
}

const QByteArray kBomCompresse = "\xEF\xBB\xBF";
const QByteArray kEnteteCompresse = "Date;Température mini;Commentaire\r\n";

// A year of days, each with its own readings: enough to fill several pieces
// of the decompressed stream.
QByteArray AnneeCompresse() {
  QByteArray t = kEnteteCompresse;
  for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1))
    t += d.toString(Qt::ISODate).toLatin1() + ";" + QByteArray::number(d.dayOfYear() % 30 - 10) +
         ";jour " + QByteArray::number(d.dayOfYear()) + "\r\n";
  return t;
}

QString NonTexte(const char* quoi, int ligne) {
  return QStringLiteral("Ce fichier n'est pas un fichier texte (%1 ligne %2) : ce n'est pas un "
                        "fichier CSV.")
      .arg(QString::fromUtf8(quoi))
      .arg(ligne);
}

}  // namespace

class TestFichiersCompresses : public QObject {
  Q_OBJECT
  QTemporaryDir m_dossier;

  QString Ecrit(const QString& nom, const QByteArray& contenu) const {
    QFile f(m_dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  // What the plan says, in short: days to fill, refusals, the file's refusal.
  static QStringList Resume(const PlanImport& plan) {
    QStringList r{plan.refusFichier, QString::number(plan.aRemplir.size())};
    r += MessagesRefus(plan);
    for (const JourImporte& j : plan.aRemplir) r += ValeursJour(j.nouveau);
    return r;
  }

 private slots:
  // A compressed file gives the same import as the text it holds, however it
  // is named and however many members it is made of.
  void commeLeTexte_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QByteArray>("texte");
    const QByteArray annee = AnneeCompresse();
    QTest::newRow("un membre") << "annee.csv.gz" << CompresseGzip(annee) << annee;
    QTest::newRow("trois membres")
        << "membres.csv.gz"
        << CompresseGzip(annee.left(100)) + CompresseGzip(annee.mid(100, 5000)) +
               CompresseGzip(annee.mid(5100))
        << annee;
    QTest::newRow("avec la marque de l'UTF-8")
        << "marque.gz" << CompresseGzip(kBomCompresse + annee) << kBomCompresse + annee;
    const QByteArray windows = kEnteteCompresse.left(kEnteteCompresse.indexOf("\xC3\xA9")) +
                               "\xE9" + kEnteteCompresse.mid(kEnteteCompresse.indexOf("\xC3\xA9") + 2) +
                               "2026-03-05;2;\xE9t\xE9\r\n";
    QTest::newRow("Windows-1252") << "windows.csv.gz" << CompresseGzip(windows) << windows;
    QTest::newRow("nommé .csv") << "cache.csv" << CompresseGzip(annee) << annee;
  }
  void commeLeTexte() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(QByteArray, texte);
    const QString chemin = Ecrit(nom, contenu);
    const PlanImport plan = PrepareImportFichier(ReleveCompresse(), chemin);
    QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
    QCOMPARE(Resume(plan), Resume(PrepareImport(ReleveCompresse(), texte)));
    QVERIFY(!plan.aRemplir.empty());
    const EnteteCsv entete = LitEnteteCsv(chemin);
    QVERIFY2(entete.refus.isEmpty(), qPrintable(entete.refus));
    QCOMPARE(entete.noms, (QStringList{"Date", "Température mini", "Commentaire"}));
  }

  // A damaged archive is refused whole, wherever the damage lies, by the first
  // look at the file (its header) as by the import.
  void archiveAbimee_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("enteteLue");  // the header comes before the damage is found
    const QByteArray annee = CompresseGzip(AnneeCompresse());
    QTest::newRow("coupée") << annee.left(annee.size() * 2 / 3) << false;
    QTest::newRow("sans sa somme de contrôle") << annee.chopped(8) << false;
    QByteArray altere = annee;
    altere[altere.size() - 100] = char(altere[altere.size() - 100] ^ 0x0F);
    QTest::newRow("octet altéré vers la fin") << altere << false;
    QTest::newRow("fatras après le membre") << annee + "\x01\x02zz" << false;
    QTest::newRow("en-tête seul") << QByteArray("\x1F\x8B\x08") << false;
    // Past the start looked at: with a byte-order mark, nothing reads further before the import.
    const QByteArray marque = CompresseGzip(kBomCompresse + AnneeCompresse().repeated(64));
    QTest::newRow("marque de l'UTF-8, coupée loin") << marque.left(marque.size() - 20) << true;
  }
  void archiveAbimee() {
    QFETCH(QByteArray, contenu);
    QFETCH(bool, enteteLue);
    const QString chemin = Ecrit(QStringLiteral("abimee.csv.gz"), contenu);
    const PlanImport plan = PrepareImportFichier(ReleveCompresse(), chemin);
    QCOMPARE(plan.refusFichier, QStringLiteral("Fichier compressé illisible"));
    QVERIFY(plan.aRemplir.empty() && plan.refus.empty());
    const LectureJours jours = LitJoursFichierCsv(chemin, {});
    QCOMPARE(jours.refusFichier, MessageFichier::CompresseIllisible);
    QVERIFY(jours.parAnnee.empty());
    const EnteteCsv entete = LitEnteteCsv(chemin);
    QCOMPARE(entete.refus.isEmpty(), enteteLue);
    if (!enteteLue) QCOMPARE(entete.refus, MessageFichier::CompresseIllisible);
  }

  // A NUL byte or a control character (tab, CR and LF aside) near the start:
  // the file is no text, and none of it is shown as columns.
  void pasDuTexte_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("refus");
    const QByteArray e = kEnteteCompresse;
    QTest::newRow("octet nul dans l'en-tête") << QByteArray("Date\0;x\r\n", 9) << NonTexte("un octet nul", 1);
    QTest::newRow("octet nul ligne 3")
        << e + "2026-01-01;1;a\r\n" + QByteArray("2026-01-02;2;\0\r\n", 16) << NonTexte("un octet nul", 3);
    QTest::newRow("0x01") << e + "\x01" << NonTexte("le caractère de contrôle 0x01", 2);
    QTest::newRow("échappement") << e + "2026-01-01;\x1B[1m;a\r\n" << NonTexte("le caractère de contrôle 0x1B", 2);
    QTest::newRow("saut de page") << "\x0C" + e << NonTexte("le caractère de contrôle 0x0C", 1);
    QTest::newRow("effacement") << e + "2026-01-01;1;a\x7F\r\n" << NonTexte("le caractère de contrôle 0x7F", 2);
    QTest::newRow("fin de fichier DOS") << e + "2026-01-01;1;a\r\n\x1A" << NonTexte("le caractère de contrôle 0x1A", 3);
    QTest::newRow("après la marque de l'UTF-8") << kBomCompresse + "Date\x02" << NonTexte("le caractère de contrôle 0x02", 1);
    QByteArray classeur("PK\x03\x04\x14\0\x06\0", 8);
    QTest::newRow("classeur") << classeur << NonTexte("le caractère de contrôle 0x03", 1);
    QTest::newRow("tabulations, CR et LF") << QByteArray("Date\tCommentaire\r2026-01-01\tx\n") << QString();
    QTest::newRow("octets hauts de Windows-1252") << e + "2026-01-01;1;\x80\x85\x9F\xA0\xFF\r\n" << QString();
    QByteArray loin = e;
    while (loin.size() <= kDebutTexteVerifie) loin += "2026-01-01;1;ligne pour aller loin\r\n";
    loin += QByteArray("2026-01-02;2;\0\r\n", 16);
    QTest::newRow("octet nul au-delà de 64 Ko") << loin << QString();
  }
  void pasDuTexte() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, refus);
    const PlanImport plan = PrepareImport(ReleveCompresse(), contenu);
    if (refus.isEmpty()) {
      QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
      return;
    }
    QCOMPARE(plan.refusFichier, refus);
    // The same from the file, plain or compressed, and no column to choose.
    for (const QByteArray& octets : {contenu, CompresseGzip(contenu)}) {
      const QString chemin = Ecrit(QStringLiteral("binaire.csv"), octets);
      QCOMPARE(PrepareImportFichier(ReleveCompresse(), chemin).refusFichier, refus);
      const EnteteCsv entete = LitEnteteCsv(chemin);
      QCOMPARE(entete.refus, refus);
      QVERIFY(entete.noms.isEmpty());
    }
  }
};

ESSAI_GUILESS_MAIN(TestFichiersCompresses)
#include "tst_fichierscompresses.moc"
