#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Reading a CSV file: ";" between fields, quotes around a field that holds ";",
// quotes or line breaks, quotes doubled inside, lines ended by CR LF, LF or CR.

// The text of the file: UTF-8 with or without its byte-order mark; a file that
// is not valid UTF-8 is read as Windows-1252, as older spreadsheets save.
QString DecodeCsv(QByteArrayView octets);

struct EnregistrementCsv {
  int ligne = 0;  // line of the file where it begins, 1 for the first
  QStringList champs;
  bool guillemetOuvert = false;  // the file ended inside a quoted field
};

// The records of the text, one per line (a quoted field may span lines).
std::vector<EnregistrementCsv> DecoupeCsv(QStringView texte);

// Reads a whole file. On failure `erreur` holds the French message.
bool LitFichierCsv(const QString& chemin, QByteArray* contenu, QString* erreur);
