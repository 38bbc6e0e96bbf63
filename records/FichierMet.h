#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "ini/CoucheFichier.h"
#include "records/Releve.h"

// The ".met" record file: Windows-1252 text, CR LF, 376 lines.

inline const QString kFiltreMet = QStringLiteral("Fichier de relevé météo (*.met)");

// Why a file was not loaded: the caption and text of the message box to show.
struct RefusFichier {
  QString titre;
  QString texte;
};

// Field n (0-based) of a day line; empty when the line has fewer than n + 1
// fields closed by ";".
QString ExtraitChamp(const QString& ligne, int n);

// The lines of a file content, by the line-end rule of every record path: LF,
// CR LF and CR CR LF end a line, a lone CR is dropped.
QList<QByteArray> LignesMet(const QByteArray& contenu);

// The whole file content of a record.
QByteArray ContenuMet(const TReleve& releve);

// Parses a whole file content. On success fills `releve` and returns true; on a
// refusal leaves `releve` untouched and describes the refusal.
bool LitContenuMet(const QByteArray& contenu, TReleve& releve, RefusFichier* refus);

// Reads the file at `chemin` into `releve`, replacing it only when the whole
// file is valid. On failure `releve` is untouched and `refus` tells why.
bool ChargeReleve(const QString& chemin, TReleve& releve, RefusFichier* refus);

// Writes the record through a temporary file renamed over the old one, so a
// failed save leaves the previous file intact. On failure `erreur` holds the
// French message of the file layer.
bool EnregistreReleve(const QString& chemin, const TReleve& releve, QString* erreur);
