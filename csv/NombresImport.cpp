#include "csv/NombresImport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "records/Conversions.h"

namespace {

// A number in plain decimal notation, split: sign, whole digits, decimals,
// seen in the text read, which outlives it.
struct Decimal {
  bool negatif = false;
  QStringView entier;
  QStringView decimales;
};

bool QueDesChiffres(QStringView texte) {
  for (const QChar c : texte)
    if (c < u'0' || c > u'9') return false;
  return true;
}

std::optional<Decimal> LitDecimal(const QString& texte) {
  QStringView nu = QStringView(texte).trimmed();
  Decimal d;
  if (nu.startsWith(u'-') || nu.startsWith(u'+')) {
    d.negatif = nu.front() == u'-';
    nu = nu.mid(1);
  }
  const qsizetype point = nu.indexOf(u'.'), virgule = nu.indexOf(u',');
  if (point >= 0 && virgule >= 0) return std::nullopt;
  const qsizetype separateur = point >= 0 ? point : virgule;
  const QStringView entier = separateur >= 0 ? nu.left(separateur) : nu;
  const QStringView decimales = separateur >= 0 ? nu.mid(separateur + 1) : QStringView();
  if (entier.isEmpty() && decimales.isEmpty()) return std::nullopt;
  if (!QueDesChiffres(entier) || !QueDesChiffres(decimales)) return std::nullopt;
  d.entier = entier;
  d.decimales = decimales;
  return d;
}

bool Nul(const Decimal& d) {
  const auto zeros = [](QStringView s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u'0'; });
  };
  return zeros(d.entier) && zeros(d.decimales);
}

// The number without the zeros that change nothing: "007,50" and "7,5" give the same.
QString Canonique(const Decimal& d) {
  QString entier = d.entier.toString(), decimales = d.decimales.toString();
  while (entier.size() > 1 && entier.front() == u'0') entier.remove(0, 1);
  if (entier.isEmpty()) entier = QStringLiteral("0");
  while (decimales.endsWith(u'0')) decimales.chop(1);
  const QString nombre = decimales.isEmpty() ? entier : entier + u',' + decimales;
  return d.negatif && !Nul(d) ? u'-' + nombre : nombre;
}

}  // namespace

std::optional<QString> TexteNombreLu(const QString& texte) {
  if (!EssaieNombre(texte)) return std::nullopt;
  // Only the separator changes, so that a record's own text read back is itself.
  if (LitDecimal(texte)) return QString(texte).replace(QLatin1Char('.'), QLatin1Char(','));
  return TexteDixiemes(double(*EssaieNombre(texte)));
}

QString TexteDixiemes(double valeur) {
  // Counted in millionths first, so that 0.25 inch gives 6.35 mm and so 6,4
  // rather than the 6,3 of its binary value.
  const qint64 millioniemes = qint64(std::llround(valeur * 1e6));
  const qint64 dixiemes = (millioniemes + (millioniemes < 0 ? -50000 : 50000)) / 100000;
  const qint64 absolu = std::llabs(dixiemes);
  return QStringLiteral("%1%2,%3")
      .arg(dixiemes < 0 ? QStringLiteral("-") : QString(), QString::number(absolu / 10),
           QString::number(absolu % 10));
}

bool MemeNombre(const QString& a, const QString& b) {
  const std::optional<Decimal> da = LitDecimal(a), db = LitDecimal(b);
  if (da && db) return Canonique(*da) == Canonique(*db);
  const std::optional<float> na = EssaieNombre(a), nb = EssaieNombre(b);
  return na && nb && *na == *nb;
}
