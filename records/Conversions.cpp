#include "records/Conversions.h"

#include <cmath>
#include <limits>

#include "ini/Cp1252.h"

ErreurConversion::ErreurConversion(const QString& texte)
    : std::runtime_error(texte.toStdString()), m_texte(texte) {}

QString ErreurConversion::Message() const {
  return QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(m_texte);
}

float LitNombre(const QString& texte, const QLocale& locale) {
  QLocale l(locale);
  l.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double d = l.toDouble(texte.trimmed(), &ok);
  // Infinities, NaN and values beyond a float are not readings.
  if (!ok || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max() ||
      texte.trimmed().isEmpty())
    throw ErreurConversion(texte);
  return static_cast<float>(d);
}

namespace {
float Convertit(const QString& texte, float marqueur, const QLocale& locale) {
  if (texte == QLatin1String("-")) return marqueur;
  return LitNombre(texte, locale);
}
}  // namespace

float ConvertitTemperature(const QString& texte, const QLocale& locale) {
  return Convertit(texte, -100.0f, locale);
}
float ConvertitPression(const QString& texte, const QLocale& locale) {
  return Convertit(texte, 0.0f, locale);
}
float ConvertitPrecipitations(const QString& texte, const QLocale& locale) {
  return Convertit(texte, -1.0f, locale);
}
float ConvertitNeige(const QString& texte, const QLocale& locale) {
  return Convertit(texte, -1.0f, locale);
}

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
