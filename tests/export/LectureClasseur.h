#pragma once

// Reads a written workbook back with openpyxl (Debian's python3-openpyxl),
// through tests/export/decrit_classeur.py, which describes it as JSON.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTest>

namespace LectureClasseur {

inline QJsonObject Decrit(const QString& chemin) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(FIXTURES_DIR "/../export/decrit_classeur.py"), chemin});
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    qWarning("%s", python.readAllStandardError().constData());
    return {};
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Column width as the spreadsheet shows it: the file stores it with 5 pixels
// of padding for a 7-pixel digit.
inline double LargeurAffichee(double largeurFichier) { return largeurFichier - 5.0 / 7.0; }

// "style couleur" of a border as described by the script, "" when none.
inline QString TexteBordure(const QJsonValue& b) {
  if (!b.isArray()) return {};
  return b[0].toString() + QLatin1Char(' ') + b[1].toString();
}

}  // namespace LectureClasseur
