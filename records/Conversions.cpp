#include "records/Conversions.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "ini/Cp1252.h"

ErreurConversion::ErreurConversion(const QString& texte)
    : std::runtime_error(texte.toStdString()), m_texte(texte) {}

QString ErreurConversion::Message() const {
  return QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(m_texte);
}

std::optional<float> EssaieNombre(const QString& texte) {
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
