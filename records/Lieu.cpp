/*
 * Tests a place name against what the place line of a record file can hold, and turns a name into
 * a part of a file name.
 */
#include "records/Lieu.h"

#include "ini/Cp1252.h"

QString RefusLieu(const QString& lieu) {
  if (lieu.trimmed().isEmpty()) return QStringLiteral("Le nom du lieu est vide.");
  if (!Cp1252::PeutCoder(lieu) || lieu.contains(QLatin1Char('\r')) || lieu.contains(QLatin1Char('\n')))
    return QStringLiteral("Le nom du lieu contient des caractères qui ne peuvent pas être enregistrés.");
  // LitLigneLieu ends the name at the first ";" and expects the first "|" after "Lon:", so either
  // character in a name would spoil the reading back.
  if (lieu.contains(QLatin1Char(';')) || lieu.contains(QLatin1Char('|')))
    return QStringLiteral("Le nom du lieu ne peut pas contenir « ; » ni « | ».");
  if (lieu.contains(QLatin1String("Lon:")) || lieu.contains(QLatin1String("Lat:")))
    return QStringLiteral("Le nom du lieu ne peut pas contenir « Lon: » ni « Lat: ».");
  return {};
}

QString LieuPourNomDeFichier(const QString& lieu) {
  QString nom = lieu.trimmed();
  for (QChar& c : nom)
    if (c < u' ' || QStringView(u"/\\:*?\"<>|").contains(c)) c = u'_';
  if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String("..")) nom = QStringLiteral("Releve");
  return nom;
}
