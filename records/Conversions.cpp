#include "records/Conversions.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ini/Cp1252.h"

ErreurConversion::ErreurConversion(const QString& texte)
    : std::runtime_error(texte.toStdString()), m_texte(texte) {}

QString ErreurConversion::Message() const {
  return QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(m_texte);
}

namespace {

// A plain decimal ("-12.5", "0,4", "7"), read without the locale: with at most
// 15 digits the integer they make and the power of ten are both exact in a
// double, so their one division rounds as a full reading of the text would.
// None for anything else (exponents, signs "+", leading zeros, long numbers),
// which the locale reads.
std::optional<double> DecimalSimple(QStringView nu) {
  static constexpr double kPuissances[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  qsizetype k = 0;
  const bool negatif = !nu.isEmpty() && nu.front() == u'-';
  if (negatif) ++k;
  int64_t entier = 0;
  int avant = 0, apres = 0;
  bool separateur = false;
  for (; k < nu.size(); ++k) {
    const char16_t c = nu[k].unicode();
    if (c >= u'0' && c <= u'9') {
      entier = entier * 10 + (c - u'0');
      ++(separateur ? apres : avant);
      if (avant + apres > 15) return std::nullopt;
    } else if ((c == u'.' || c == u',') && !separateur) {
      separateur = true;
    } else {
      return std::nullopt;
    }
  }
  if (avant == 0 || (separateur && apres == 0)) return std::nullopt;
  if (avant > 1 && nu[negatif ? 1 : 0] == u'0') return std::nullopt;
  const double valeur = double(entier) / kPuissances[apres];
  return negatif ? -valeur : valeur;
}

}  // namespace

std::optional<float> EssaieNombre(const QString& texte) {
  if (const std::optional<double> simple = DecimalSimple(texte)) return static_cast<float>(*simple);
  // Without a digit a text gives no finite number ("-", "inf", "nan"): no locale needed.
  if (std::none_of(texte.cbegin(), texte.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return std::nullopt;
  QString nu = texte.trimmed();
  // One separator at most, either one; the C locale then reads a plain "."
  // and, with group separators refused, nothing else.
  if (nu.count(QLatin1Char(',')) + nu.count(QLatin1Char('.')) > 1) return std::nullopt;
  nu.replace(QLatin1Char(','), QLatin1Char('.'));
  static const QLocale c = [] {
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::RejectGroupSeparator);
    return l;
  }();
  bool ok = false;
  const double d = c.toDouble(nu, &ok);
  // Infinities, NaN and values beyond a float are not readings.
  if (!ok || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max() || nu.isEmpty())
    return std::nullopt;
  return static_cast<float>(d);
}

float LitNombre(const QString& texte) {
  const std::optional<float> nombre = EssaieNombre(texte);
  if (!nombre) throw ErreurConversion(texte);
  return *nombre;
}

namespace {
float Convertit(const QString& texte, float marqueur) {
  if (texte == QLatin1String("-")) return marqueur;
  return LitNombre(texte);
}
}  // namespace

float ConvertitTemperature(const QString& texte) { return Convertit(texte, -100.0f); }
float ConvertitPression(const QString& texte) { return Convertit(texte, 0.0f); }
float ConvertitPrecipitations(const QString& texte) { return Convertit(texte, -1.0f); }
float ConvertitNeige(const QString& texte) { return Convertit(texte, -1.0f); }

int32_t LitEntier(const QString& texte, bool* ok) {
  bool lu = false;
  const qlonglong v = texte.trimmed().toLongLong(&lu, 10);
  lu = lu && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  if (ok) *ok = lu;
  return lu ? static_cast<int32_t>(v) : 0;
}

int32_t LitEntier(QByteArrayView octets, bool* ok) {
  // Blanks beyond ASCII (a no-break space) are trimmed by the text rule: let it decide.
  for (const char c : octets)
    if (static_cast<unsigned char>(c) >= 0x80) return LitEntier(Cp1252::Decode(octets), ok);
  bool lu = false;
  const qlonglong v = octets.trimmed().toLongLong(&lu, 10);
  lu = lu && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  if (ok) *ok = lu;
  return lu ? static_cast<int32_t>(v) : 0;
}

QString MessageEntierIncorrect(const QString& texte) {
  return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte);
}
