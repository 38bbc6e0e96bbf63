#include <QtTest>

#include "bilan/AnneesDossier.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/FichiersBruts.h"

// The other years of a station's folder: a record whose name is not UTF-8 is
// listed by Qt as "�.met", the name of another file. It is passed over, and
// never read in place of that other file.
class TestBilanDossier : public QObject {
  Q_OBJECT

  static QByteArray ContenuAnnee(int annee) {
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = annee;
    r.Jour(3, 15).TprMat = QStringLiteral("4,5");
    return ContenuMet(r);
  }

  // A temporary folder emptied through the system's calls when done.
  struct DossierBrut {
    QTemporaryDir dossier;
    ~DossierBrut() { FichiersBruts::Vide(FichiersBruts::Octets(dossier.path())); }
  };

  static std::vector<int> Annees(const LectureDossier& lecture) {
    std::vector<int> annees;
    for (const TReleve& r : lecture.Releves) annees.push_back(r.Annee);
    return annees;
  }

 private slots:
  // "\xfe.met" (2024) and "\xef\xbf\xbd.met" (2025, truly named "�.met") are both
  // listed as "�.met": neither can be told from the other, neither is read.
  void nomsIllisiblesPasses() {
    DossierBrut brutDossier;
    const QTemporaryDir& dossier = brutDossier.dossier;
    const QByteArray brut = FichiersBruts::Octets(dossier.path()) + '/';
    QVERIFY(FichiersBruts::Ecrit(brut + "ouvert.met", ContenuAnnee(2026)));
    QVERIFY(FichiersBruts::Ecrit(brut + "autre.met", ContenuAnnee(2023)));
    QVERIFY(FichiersBruts::Ecrit(brut + "\xfe.met", ContenuAnnee(2024)));
    QVERIFY(FichiersBruts::Ecrit(brut + "\xef\xbf\xbd.met", ContenuAnnee(2025)));
    const LectureDossier lecture =
        LitAutresAnnees(dossier.path(), dossier.filePath(QStringLiteral("ouvert.met")),
                        QStringLiteral("Rennes"), 2026);
    QCOMPARE(Annees(lecture), std::vector<int>{2023});
    QCOMPARE(lecture.Fichiers, QStringList{dossier.filePath(QStringLiteral("autre.met"))});
    QCOMPARE(lecture.Bilans.size(), size_t(1));
  }

  // Alone in its folder, the file truly named "�.met" is what its name says: read.
  void vraiNomGarde() {
    DossierBrut brutDossier;
    const QTemporaryDir& dossier = brutDossier.dossier;
    const QByteArray brut = FichiersBruts::Octets(dossier.path()) + '/';
    QVERIFY(FichiersBruts::Ecrit(brut + "ouvert.met", ContenuAnnee(2026)));
    QVERIFY(FichiersBruts::Ecrit(brut + "\xef\xbf\xbd.met", ContenuAnnee(2025)));
    const LectureDossier lecture =
        LitAutresAnnees(dossier.path(), dossier.filePath(QStringLiteral("ouvert.met")),
                        QStringLiteral("Rennes"), 2026);
    QCOMPARE(Annees(lecture), std::vector<int>{2025});
  }

  // The only other year has a name that is not UTF-8: no other year at all.
  void seulIllisible() {
    DossierBrut brutDossier;
    const QTemporaryDir& dossier = brutDossier.dossier;
    const QByteArray brut = FichiersBruts::Octets(dossier.path()) + '/';
    QVERIFY(FichiersBruts::Ecrit(brut + "ouvert.met", ContenuAnnee(2026)));
    QVERIFY(FichiersBruts::Ecrit(brut + "\xe9t\xe9.met", ContenuAnnee(2024)));
    const LectureDossier lecture =
        LitAutresAnnees(dossier.path(), dossier.filePath(QStringLiteral("ouvert.met")),
                        QStringLiteral("Rennes"), 2026);
    QVERIFY(lecture.Releves.empty());
    QVERIFY(lecture.Fichiers.isEmpty());
  }

  // A control keying holds another record's year: never one of the station's years,
  // even when its name comes first or its record is not there.
  void saisiesDeControlePassees() {
    QTemporaryDir dossier;
    const auto ecrit = [&dossier](const char* nom, int annee) {
      return FichiersBruts::Ecrit(FichiersBruts::Octets(dossier.filePath(QString::fromUtf8(nom))),
                                  ContenuAnnee(annee));
    };
    QVERIFY(ecrit("ouvert.met", 2026));
    QVERIFY(ecrit("Rennes-2025.met", 2025));
    QVERIFY(ecrit("Rennes-2025.controle.met", 2025));
    QVERIFY(ecrit("Rennes-2024.controle.met", 2024));
    const LectureDossier lecture =
        LitAutresAnnees(dossier.path(), dossier.filePath(QStringLiteral("ouvert.met")),
                        QStringLiteral("Rennes"), 2026);
    QCOMPARE(Annees(lecture), std::vector<int>{2025});
    QCOMPARE(lecture.Fichiers, QStringList{dossier.filePath(QStringLiteral("Rennes-2025.met"))});

    // Named among the records to compare, it is left out with its reason.
    const ResultatComparaison r = CompareFichiers(
        {dossier.filePath("ouvert.met"), dossier.filePath("Rennes-2024.controle.met")},
        {QStringLiteral("ouvert.met"), QStringLiteral("Rennes-2024.controle.met")});
    QCOMPARE(r.Comparaison.Annees.size(), size_t(1));
    QCOMPARE(r.Refus.size(), size_t(1));
    QCOMPARE(
        r.Refus.front().Message,
        QStringLiteral("Rennes-2024.controle.met est une saisie de contrôle : elle ne compte pas "
                       "parmi les années."));
  }
};

ESSAI_GUILESS_MAIN(TestBilanDossier)
#include "tst_bilandossier.moc"
