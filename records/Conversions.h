#pragma once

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

// Reads a decimal number whose separator is "," or "." whatever the system's
// regional settings: a record typed in one country reads the same in another.
// There is no thousands separator ("1,234" is 1.234; "1.234,5" is no number).
// The result goes through a 32-bit float. Throws ErreurConversion.
float LitNombre(const QString& texte);
// The same rule without the exception: nothing when the text is no number.
std::optional<float> EssaieNombre(const QString& texte);

// "-" gives the marker of each field; any other text must be a number.
float ConvertitTemperature(const QString& texte);     // "-" -> -100
float ConvertitPression(const QString& texte);        // "-" -> 0
float ConvertitPrecipitations(const QString& texte);  // "-" -> -1
float ConvertitNeige(const QString& texte);           // "-" -> -1

// Whole number in plain decimal; nullopt-like: ok false when not one.
int32_t LitEntier(const QString& texte, bool* ok);
// The same rule read straight from Windows-1252 bytes.
int32_t LitEntier(QByteArrayView octets, bool* ok);
// "'%s' n'est pas une valeur entière correcte"
QString MessageEntierIncorrect(const QString& texte);
