#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252, the single-byte character set of record and settings files.
// Every byte decodes to a character (the five unassigned bytes map to the C1
// controls of the same value, as Windows does), so decoding then encoding gives
// back the same bytes.
namespace Cp1252 {

QString Decode(QByteArrayView octets);
QByteArray Encode(const QString& texte);  // characters it cannot hold become '?'
void AjouteEncode(QStringView texte, QByteArray& octets);  // the same, appended
bool PeutCoder(QChar c);
bool PeutCoder(const QString& texte);
// The characters of the text it cannot hold, each once, in order of appearance.
QStringList Impossibles(const QString& texte);

}  // namespace Cp1252
