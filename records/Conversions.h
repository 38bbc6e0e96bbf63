#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <stdexcept>

// A reading text that is neither "-" nor a number in the locale's format.
class ErreurConversion : public std::runtime_error {
 public:
  explicit ErreurConversion(const QString& texte);
  const QString& Texte() const { return m_texte; }
  // "'12.5' n'est pas une valeur en virgule flottante correcte"
  QString Message() const;

 private:
  QString m_texte;
};

// Reads a decimal number written with the locale's decimal separator (group
// separators refused); the result goes through a 32-bit float. Throws
// ErreurConversion. The default locale is QLocale(), set from the system.
float LitNombre(const QString& texte, const QLocale& locale = QLocale());
// The same rule without the exception: nothing when the text is no number.
std::optional<float> EssaieNombre(const QString& texte, const QLocale& locale = QLocale());

// "-" gives the marker of each field; any other text must be a number.
float ConvertitTemperature(const QString& texte, const QLocale& locale = QLocale());     // "-" -> -100
float ConvertitPression(const QString& texte, const QLocale& locale = QLocale());        // "-" -> 0
float ConvertitPrecipitations(const QString& texte, const QLocale& locale = QLocale());  // "-" -> -1
float ConvertitNeige(const QString& texte, const QLocale& locale = QLocale());           // "-" -> -1

// Whole number in plain decimal; nullopt-like: ok false when not one.
int32_t LitEntier(const QString& texte, bool* ok);
// The same rule read straight from Windows-1252 bytes.
int32_t LitEntier(QByteArrayView octets, bool* ok);
// "'%s' n'est pas une valeur entière correcte"
QString MessageEntierIncorrect(const QString& texte);
