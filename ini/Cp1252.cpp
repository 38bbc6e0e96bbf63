/*
 * Converts between text and single bytes with one table for 0x80 to 0x9F and equal codes
 * elsewhere. Octet is the reverse lookup shared by encoding and the checks, so a character
 * PeutCoder accepts is not turned into '?'. Impossibles tells a caller beforehand what encoding
 * would lose.
 */
#include "ini/Cp1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80..0x9F; the other bytes equal their Latin-1 code.
constexpr std::array<char16_t, 32> kPlage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// U+0153 stands at index 28 of the table and gives 0x9C; U+0080 is not in it and gives -1.
int Octet(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kPlage80[i] == u) return 0x80 + i;
  return -1;
}

}  // namespace

namespace Cp1252 {

QString Decode(QByteArrayView octets) {
  QString texte(octets.size(), Qt::Uninitialized);
  QChar* sortie = texte.data();
  for (const char o : octets) {
    // Plain char may be signed: 0xE9 would then be negative and give a wrong character.
    const auto b = static_cast<unsigned char>(o);
    *sortie++ = (b >= 0x80 && b < 0xA0) ? QChar(kPlage80[b - 0x80]) : QChar(b);
  }
  return texte;
}

void AjouteEncode(QStringView texte, QByteArray& octets) {
  for (const QChar c : texte) {
    const int b = Octet(c);
    octets.append(b < 0 ? '?' : static_cast<char>(b));
  }
}

QByteArray Encode(const QString& texte) {
  QByteArray octets;
  octets.reserve(texte.size());
  AjouteEncode(texte, octets);
  return octets;
}

bool PeutCoder(QChar c) { return Octet(c) >= 0; }

bool PeutCoder(const QString& texte) {
  for (const QChar c : texte)
    if (!PeutCoder(c)) return false;
  return true;
}

QStringList Impossibles(const QString& texte) {
  QStringList impossibles;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    // A character beyond the first 65536 is two QChars: kept whole.
    const qsizetype n = texte.at(i).isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
    const QString c = texte.mid(i, n);
    // Testing the first half is enough for a pair, since no surrogate has a byte.
    if (!PeutCoder(c.front()) && !impossibles.contains(c)) impossibles << c;
    i += n - 1;
  }
  return impossibles;
}

}  // namespace Cp1252
