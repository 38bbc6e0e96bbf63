/*
 * Feeds good and spoilt gzip archives to FluxGzip through an in-memory QBuffer and checks both the
 * bytes that come out and the final state. Predictable text is compressed, spoilt where a row
 * needs it, then drained in pieces of a chosen size. Another case moves back and forth in a
 * two-member stream, and the last one checks how gzip data is recognised. An empty read does not
 * tell an end from a failure, so the state has to be read as well.
 */
#include <QBuffer>
#include <QtTest>

#include "ini/FluxGzip.h"
#include "tests/CompresseEssai.h"
#include "tests/Essais.h"

// Compressed files read as they are decompressed: members one after the other,
// damaged or cut archives and too many bytes stopped with their cause, and
// reading that can start again from the beginning.
class TestFluxGzip : public QObject {
  Q_OBJECT

  // Everything the stream gives, `morceau` bytes at a time, and its state.
  static std::pair<QByteArray, FluxGzip::Etat> Decompresse(const QByteArray& archive,
                                                           qint64 tailleMax, qint64 morceau) {
    // QBuffer works on an array it can modify, so the const archive is copied. The declaration
    // order counts: octets must outlive source, and source must outlive flux, which reads from it.
    QByteArray octets = archive;
    QBuffer source(&octets);
    source.open(QIODevice::ReadOnly);
    FluxGzip flux(source, tailleMax);
    if (!flux.open(QIODevice::ReadOnly)) return {QByteArray(), flux.EtatLecture()};
    QByteArray lu;
    for (;;) {
      // An empty piece ends the loop at the end of the data and on failure alike; EtatLecture
      // separates the two.
      const QByteArray m = flux.read(morceau);
      if (m.isEmpty()) break;
      lu += m;
    }
    return {lu, flux.EtatLecture()};
  }

  static QByteArray Texte(int lignes) {
    QByteArray t;
    // Days stay within 1 to 28 and are not padded: for i = 143, 143 % 28 + 1 = 4 and 1001 % 1000 =
    // 1, so the row is 2026-01-4;1.
    for (int i = 0; i < lignes; ++i) t += "2026-01-" + QByteArray::number(i % 28 + 1) + ";" +
                                         QByteArray::number(i * 7 % 1000) + "\r\n";
    return t;
  }

 private slots:
  void lecture_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QByteArray>("attendu");
    QTest::addColumn<qint64>("tailleMax");
    QTest::addColumn<int>("etat");
    const QByteArray a = Texte(20000), b = "Date;Commentaire\r\n2026-03-05;été\r\n";
    const QByteArray za = CompresseGzip(a), zb = CompresseGzip(b);
    const qint64 grand = qint64(1) << 30;
    const int bon = int(FluxGzip::Etat::Bon), abime = int(FluxGzip::Etat::Abime);
    QTest::newRow("un membre") << za << a << grand << bon;
    QTest::newRow("deux membres") << za + zb << a + b << grand << bon;
    QTest::newRow("membre vide d'abord") << CompresseGzip({}) + zb << b << grand << bon;
    QTest::newRow("rien qu'un membre vide") << CompresseGzip({}) << QByteArray() << grand << bon;
    QTest::newRow("coupée") << za.left(za.size() / 2) << QByteArray() << grand << abime;
    // The gzip trailer is a four-byte CRC-32 then a four-byte length; this cut removes just the
    // length.
    QTest::newRow("sans sa fin") << za.chopped(4) << QByteArray() << grand << abime;
    QTest::newRow("en-tête seul") << QByteArray("\x1F\x8B") << QByteArray() << grand << abime;
    QByteArray altere = zb;
    altere[altere.size() / 2] = char(altere[altere.size() / 2] ^ 0x55);
    QTest::newRow("octet altéré") << altere << QByteArray() << grand << abime;
    QByteArray crc = zb;
    // Size - 6 falls in the CRC-32, which fills size - 8 to size - 5.
    crc[crc.size() - 6] = char(crc[crc.size() - 6] ^ 1);
    QTest::newRow("somme de contrôle fausse") << crc << QByteArray() << grand << abime;
    QTest::newRow("octets après le membre") << zb + "fin" << QByteArray() << grand << abime;
    QTest::newRow("pas du gzip") << b << QByteArray() << grand << abime;
    QTest::newRow("juste la limite") << zb << b << qint64(b.size()) << bon;
    QTest::newRow("un octet de trop") << zb << QByteArray() << qint64(b.size() - 1)
                                      << int(FluxGzip::Etat::TropGros);
    // b is 36 bytes, so the limit is 46: the first member fits and the second brings the total to
    // 72. The limit covers the whole stream, not each member.
    QTest::newRow("trop au second membre") << zb + zb << QByteArray() << qint64(b.size() + 10)
                                           << int(FluxGzip::Etat::TropGros);
  }
  // Read by large and by small pieces, the bytes and the verdict are the same;
  // nothing of a refused archive is trusted.
  void lecture() {
    QFETCH(QByteArray, archive);
    QFETCH(QByteArray, attendu);
    QFETCH(qint64, tailleMax);
    QFETCH(int, etat);
    for (const qint64 morceau : {qint64(256 * 1024), qint64(1000), qint64(7)}) {
      const auto [lu, etatLu] = Decompresse(archive, tailleMax, morceau);
      QCOMPARE(int(etatLu), etat);
      // Refused rows carry empty expected bytes that are not compared, as good bytes may come out
      // before the damage is met.
      if (etat == int(FluxGzip::Etat::Bon)) QCOMPARE(lu, attendu);
    }
  }

  // What a reader of text does: peek, skip, read to the end, go back and read again.
  void retourAuDebut() {
    const QByteArray texte = "\xEF\xBB\xBF" + Texte(30000);
    // The cut at byte 1000 puts a member boundary inside the 64 KiB peek and before the seek to
    // 200000.
    QByteArray archive = CompresseGzip(texte.left(1000)) + CompresseGzip(texte.mid(1000));
    QBuffer source(&archive);
    source.open(QIODevice::ReadOnly);
    FluxGzip flux(source, qint64(1) << 30);
    QVERIFY(flux.open(QIODevice::ReadOnly));
    QCOMPARE(flux.peek(4), texte.left(4));
    QVERIFY(flux.skip(3));
    QCOMPARE(flux.pos(), 3);
    const QByteArray debut = flux.peek(64 * 1024);
    QCOMPARE(debut, texte.mid(3, 64 * 1024));
    QCOMPARE(flux.readAll(), texte.mid(3));
    QVERIFY(flux.seek(3));
    QCOMPARE(flux.read(10), texte.mid(3, 10));
    QVERIFY(flux.seek(200000));
    QCOMPARE(flux.read(50), texte.mid(200000, 50));
    QVERIFY(flux.seek(0));
    QCOMPARE(flux.readAll(), texte);
    QCOMPARE(flux.EtatLecture(), FluxGzip::Etat::Bon);
  }

  void reconnaissance() {
    QVERIFY(EstGzip(CompresseGzip("x")));
    QVERIFY(!EstGzip("Date;x"));
    QVERIFY(!EstGzip("\x1F"));
    QVERIFY(!EstGzip({}));
  }
};

ESSAI_APPLESS_MAIN(TestFluxGzip)
#include "tst_fluxgzip.moc"
