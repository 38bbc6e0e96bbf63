// Reading large files: records cut where they lie in the reader's buffer,
// whatever falls on the edge of a piece read; lines of other stations let go
// unread; the encoding told from the whole file without decoding it.
#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"
#include "tests/Essais.h"

namespace {

// The size of the pieces the reader reads at a time.
constexpr qsizetype kPieceLecteurRapide = 256 * 1024;

struct EnregistrementAttendu {
  int ligne = 0;
  QList<QByteArray> champs;
  bool ouvert = false;
};

// The records of `octets`, cut the simple way, the whole text in hand: the
// reader must give the same.
std::vector<EnregistrementAttendu> DecoupeAttendue(const QByteArray& octets, char separateur) {
  std::vector<EnregistrementAttendu> enregistrements;
  const qsizetype n = octets.size();
  qsizetype k = 0;
  int ligne = 1;
  while (k < n) {
    EnregistrementAttendu e;
    e.ligne = ligne;
    QByteArray champ;
    enum class Etat { Debut, Simple, Cite, Apres } etat = Etat::Debut;
    for (;;) {
      const int c = k < n ? uchar(octets.at(k++)) : -1;
      if (etat == Etat::Debut) {
        if (c == '"') {
          etat = Etat::Cite;
          continue;
        }
        etat = Etat::Simple;
      }
      if (etat != Etat::Cite) {
        if (c < 0 || c == '\n' || c == '\r') {
          if (c == '\r' && k < n && octets.at(k) == '\n') ++k;
          if (c >= 0) ++ligne;
          e.champs.append(champ);
          break;
        }
        if (c == separateur) {
          e.champs.append(champ);
          champ.clear();
          etat = Etat::Debut;
        } else {
          champ.append(char(c));
        }
        continue;
      }
      if (c < 0) {
        e.ouvert = true;
        e.champs.append(champ);
        break;
      }
      if (c == '"') {
        if (k < n && octets.at(k) == '"') {
          ++k;
          champ.append('"');
        } else {
          etat = Etat::Apres;
        }
      } else if (c == '\r' && k < n && octets.at(k) == '\n') {
        ++k;
        champ.append("\r\n");
        ++ligne;
      } else {
        if (c == '\n' || c == '\r') ++ligne;
        champ.append(char(c));
      }
    }
    enregistrements.push_back(e);
  }
  return enregistrements;
}

// About `taille` bytes of records of every kind, drawn from `graine`.
QByteArray FichierAuHasard(quint32 graine, qsizetype taille, const char* finsDeLigne) {
  QRandomGenerator hasard(graine);
  static const char* const champs[] = {
      "abc",          "",     " ",    "12,5", "-0.4",     "\"q;uo\"\"te\"", "\"sur\ndeux lignes\"",
      "\"cr\r\nlf\"", "a\"b", "\"\"", "mq",   "20260101", "\"fin\"apres",   "  espacé  "};
  const QByteArray fins(finsDeLigne);
  QByteArray octets;
  while (octets.size() < taille) {
    const int nombre = hasard.bounded(1, 9);
    for (int i = 0; i < nombre; ++i) {
      if (i) octets.append(';');
      octets.append(champs[hasard.bounded(int(std::size(champs)))]);
    }
    const int fin = hasard.bounded(int(fins.size()));
    if (fins.at(fin) == 'n')
      octets.append('\n');
    else if (fins.at(fin) == 'r')
      octets.append('\r');
    else
      octets.append("\r\n");
  }
  return octets;
}

// A line ended by CR LF whose CR is the last byte of the first piece read.
QByteArray CrEnFinDePiece() {
  QByteArray octets;
  while (octets.size() < kPieceLecteurRapide - 40) octets.append("2026-01-01;1,5;2,5\r\n");
  octets.append(QByteArray(kPieceLecteurRapide - 1 - octets.size(), 'x'));
  octets.append("\r\nsuite;1\r\n");
  return octets;
}

}  // namespace

class TestLectureRapide : public QObject {
  Q_OBJECT

 private slots:
  void memesEnregistrements_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("hasard LF") << FichierAuHasard(1, 3 * kPieceLecteurRapide, "n");
    QTest::newRow("hasard CR LF") << FichierAuHasard(2, 3 * kPieceLecteurRapide, "c");
    QTest::newRow("hasard CR seul") << FichierAuHasard(3, 3 * kPieceLecteurRapide, "r");
    QTest::newRow("hasard mêlé") << FichierAuHasard(4, 3 * kPieceLecteurRapide, "nrc");
    QTest::newRow("CR en fin de pièce") << CrEnFinDePiece();
    QTest::newRow("CR en fin de fichier") << QByteArray("a;b\rc;d\r");
    QTest::newRow("sans fin de ligne") << QByteArray("a;b\nc;d");
    QTest::newRow("séparateur en fin") << QByteArray("a;\n;\n;");
    QTest::newRow("guillemet jamais fermé") << QByteArray("a;b\n\"c;d\ne");
    QTest::newRow("ligne vide") << QByteArray("\n\r\n\r;\n");
    QTest::newRow("guillemet à cheval sur deux pièces")
        << QByteArray(kPieceLecteurRapide - 3, 'x') + "\n\"a\nb\";c\n";
  }
  void memesEnregistrements() {
    QFETCH(QByteArray, octets);
    const std::vector<EnregistrementAttendu> attendus = DecoupeAttendue(octets, ';');

    QBuffer tampon(&octets);
    QVERIFY(tampon.open(QIODevice::ReadOnly));
    LecteurCsv lecteur(tampon);
    lecteur.FixeSeparateur(';');
    EnregistrementCsv e;
    size_t i = 0;
    for (; lecteur.Suivant(e); ++i) {
      QVERIFY2(i < attendus.size(), qPrintable(QStringLiteral("enregistrement %1 de trop").arg(i)));
      const EnregistrementAttendu& attendu = attendus[i];
      QCOMPARE(e.ligne, attendu.ligne);
      QCOMPARE(e.guillemetOuvert, attendu.ouvert);
      QVERIFY(e.refus.isEmpty());
      QStringList champs;
      for (const QByteArray& champ : attendu.champs) champs.append(QString::fromUtf8(champ));
      QCOMPARE(e.champs, champs);
    }
    QCOMPARE(i, attendus.size());

    // The same records as bytes, read again after going back to the start.
    lecteur.Rembobine();
    EnregistrementBrut brut;
    i = 0;
    for (; lecteur.SuivantBrut(brut); ++i) {
      QVERIFY(i < attendus.size());
      QCOMPARE(brut.ligne, attendus[i].ligne);
      // The first field alone asked for first, then all of them.
      QCOMPARE(brut.Octets(0).toByteArray(), attendus[i].champs.first());
      QCOMPARE(brut.Taille(), attendus[i].champs.size());
      for (qsizetype c = 0; c < brut.Taille(); ++c)
        QCOMPARE(brut.Octets(c).toByteArray(), attendus[i].champs.at(c));
      QVERIFY(!brut.Existe(brut.Taille()));
    }
    QCOMPARE(i, attendus.size());
  }

  void ligneTropLongueEnPlusieursPieces() {
    QByteArray octets = "Date;Commentaire\n2026-01-01;";
    octets.append(QByteArray(kLongueurMaxLigneCsv + 10, 'x'));
    octets.append("\n2026-01-02;court\n");
    QBuffer tampon(&octets);
    QVERIFY(tampon.open(QIODevice::ReadOnly));
    LecteurCsv lecteur(tampon);
    EnregistrementBrut brut;
    QVERIFY(lecteur.SuivantBrut(brut));
    QCOMPARE(brut.Taille(), 2);
    QVERIFY(lecteur.SuivantBrut(brut));
    QCOMPARE(brut.ligne, 2);
    QVERIFY(brut.refus.contains(QStringLiteral("laissée de côté")));
    QCOMPARE(brut.Taille(), 0);
    QVERIFY(lecteur.SuivantBrut(brut));
    QCOMPARE(brut.ligne, 3);
    QCOMPARE(brut.Octets(1).toByteArray(), QByteArray("court"));
  }

  // The encoding is told from every byte, read piece by piece: a character
  // cut by the edge of a piece is still UTF-8.
  void encodageSurToutLeFichier_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("encodage");
    const QByteArray avant(kPieceLecteurRapide - 1, 'a');
    QTest::newRow("é à cheval") << avant + "\xC3\xA9\n" << int(EncodageCsv::Utf8);
    QTest::newRow("€ à cheval") << QByteArray(kPieceLecteurRapide - 2, 'a') + "\xE2\x82\xAC\n"
                                << int(EncodageCsv::Utf8);
    QTest::newRow("𝄞 à cheval") << QByteArray(kPieceLecteurRapide - 3, 'a') + "\xF0\x9D\x84\x9E"
                                << int(EncodageCsv::Utf8);
    QTest::newRow("é coupé par la fin du fichier")
        << avant + "\xC3" << int(EncodageCsv::Windows1252);
    QTest::newRow("Windows-1252 dans la deuxième pièce") << avant + "ab\xE9t\xE9\n"
                                                         << int(EncodageCsv::Windows1252);
    QTest::newRow("octet de suite seul") << avant + "a\x80\n" << int(EncodageCsv::Windows1252);
  }
  void encodageSurToutLeFichier() {
    QFETCH(QByteArray, octets);
    QFETCH(int, encodage);
    QBuffer tampon(&octets);
    QVERIFY(tampon.open(QIODevice::ReadOnly));
    LecteurCsv lecteur(tampon);
    QCOMPARE(int(lecteur.Encodage()), encodage);
  }

  // The encoding of the first byte beyond ASCII is that of the whole file, even
  // when what tells it lies far after; reading goes on where it was.
  void encodageDuPremierCaractere_data() {
    QTest::addColumn<QByteArray>("fin");
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("dernier");
    QTest::newRow("UTF-8") << QByteArray("\xE2\x82\xAC") << QStringLiteral("é")
                           << QStringLiteral("€");
    QTest::newRow("Windows-1252") << QByteArray("\xE9") << QStringLiteral("Ã©")
                                  << QStringLiteral("é");
  }
  void encodageDuPremierCaractere() {
    QFETCH(QByteArray, fin);
    QFETCH(QString, premier);
    QFETCH(QString, dernier);
    QByteArray octets = "a;\xC3\xA9\n";
    while (octets.size() < 3 * kPieceLecteurRapide) octets.append("2026-01-01;ascii\n");
    octets.append("b;" + fin + "\n");
    QBuffer tampon(&octets);
    QVERIFY(tampon.open(QIODevice::ReadOnly));
    LecteurCsv lecteur(tampon);
    lecteur.FixeSeparateur(';');
    EnregistrementCsv e;
    QVERIFY(lecteur.Suivant(e));
    QCOMPARE(e.champs, (QStringList{QStringLiteral("a"), premier}));
    int lignes = 1;
    EnregistrementCsv dernierLu;
    while (lecteur.Suivant(e)) {
      ++lignes;
      dernierLu = e;
    }
    QCOMPARE(dernierLu.ligne, lignes);
    QCOMPARE(dernierLu.champs, (QStringList{QStringLiteral("b"), dernier}));
  }

  // With a station asked for, the lines of the others are let go on their
  // station alone: what else they hold is neither read nor refused. The lines
  // of the station keep their line numbers.
  void autresStationsNonLues() {
    const QByteArray contenu =
        "NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;QRR;TN;QTN;HTN;QHTN;TX;QTX\n"
        "29075001;BREST-GUIPAVAS;48.444167;-4.412000;94;2026-13-45;5.0;1;6.2;1;;;11.0;1\n"
        "29075001;BREST-GUIPAVAS;48.444167;-4.412000;94;20260101;5.0;1;abc;1;;;11.0;1\n"
        "35281001;RENNES-ST JACQUES;48.068833;-1.734000;36;20260101;2.4;1;3.1;1;;;9.8;1\n"
        "29075001;BREST-GUIPAVAS;48.444167;-4.412000;94;;;;;;;;;\n"
        "35281001;RENNES-ST JACQUES;48.068833;-1.734000;36;20260102;;;-0.5;1;0712;9;7.2;1\n"
        "35281001;RENNES-ST JACQUES;48.068833;-1.734000;36;20260102;1.0;1;0.5;1;;;7.0;1\n"
        "29075001;BREST-GUIPAVAS;48.444167;-4.412000;94;20260102;x;1;y;1;;;z;1\n";
    for (const QString& station :
         {QStringLiteral("35281001"), QStringLiteral("Rennes-St Jacques")}) {
      OptionsImport options;
      options.station = station;
      TReleve releve;
      releve.Lieu = QStringLiteral("Rennes");
      releve.Annee = 2026;
      const PlanImport plan = PrepareImport(releve, contenu, options);
      QVERIFY2(plan.Lisible(), qPrintable(plan.refusFichier));
      QCOMPARE(plan.aRemplir.size(), size_t(2));
      QCOMPARE(plan.aRemplir[0].ligne, 4);
      QCOMPARE(plan.aRemplir[1].ligne, 6);
      QCOMPARE(plan.aRemplir[1].nouveau.TprMat.texte(), QStringLiteral("-0,5"));
      // Only the station's own second line of the 2nd is refused.
      QCOMPARE(MessagesRefus(plan),
               QStringList{QStringLiteral("Ligne 7 : le 02/01/2026 est déjà donné ligne 6.")});
    }
  }
};

ESSAI_GUILESS_MAIN(TestLectureRapide)
#include "tst_lecturerapide.moc"
