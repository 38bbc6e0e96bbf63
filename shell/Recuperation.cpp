/*
 * Writes, reads and deletes the recovery copy of a record. Ecrit() adds two marked lines after the
 * record's content, and Lit() returns nothing if the file cannot be opened or its record cannot be
 * read.
 */
#include "shell/Recuperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "records/FichierMet.h"

namespace {
const QByteArray kFichier = "Fichier:";
const QByteArray kCopie = "Copie:";
}  // namespace

namespace Recuperation {

QString Chemin(const QString& cheminIni) {
  return QFileInfo(cheminIni).dir().filePath(QStringLiteral("Meteo.recup.met"));
}

bool Ecrit(const QString& chemin, const TReleve& releve, const QString& nomFichier) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  // The content goes to a temporary file that replaces the old copy only at commit(), so a failed
  // write leaves the previous copy whole.
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) return false;
  fichier.write(ContenuMet(releve));
  // Percent encoding keeps the name in ASCII and on one line: "é" becomes "%C3%A9".
  fichier.write(kFichier + QUrl::toPercentEncoding(nomFichier) + "\r\n");
  fichier.write(kCopie + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + "\r\n");
  return fichier.commit();
}

std::optional<Copie> Lit(const QString& chemin) {
  QFile fichier(chemin);
  if (!fichier.exists() || !fichier.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray contenu = fichier.readAll();
  Copie copie;
  if (!LitContenuMet(contenu, copie.releve, nullptr)) return std::nullopt;
  // The two extra lines follow the 376 lines of the record.
  const QList<QByteArray> lignes = contenu.split('\n');
  for (qsizetype i = 376; i < lignes.size(); ++i) {
    const QByteArray l = lignes.at(i).trimmed();
    if (l.startsWith(kFichier))
      copie.nomFichier = QUrl::fromPercentEncoding(l.mid(kFichier.size()));
    else if (l.startsWith(kCopie))
      copie.quand = QDateTime::fromString(QString::fromLatin1(l.mid(kCopie.size())), Qt::ISODate);
  }
  // Without a readable time line, the file's own modification time is used.
  if (!copie.quand.isValid()) copie.quand = QFileInfo(chemin).lastModified();
  return copie;
}

void Efface(const QString& chemin) { QFile::remove(chemin); }

}  // namespace Recuperation
