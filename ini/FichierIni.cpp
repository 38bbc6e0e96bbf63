#include "ini/FichierIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "ini/Cp1252.h"

namespace {

// A settings file larger than this is not a settings file: read as empty.
constexpr qint64 kTailleMax = 4 * 1024 * 1024;

QStringList LitLignes(const QString& chemin) {
  QFile fichier(chemin);
  if (fichier.size() > kTailleMax || !fichier.open(QIODevice::ReadOnly)) return {};
  QString texte = Cp1252::Decode(fichier.readAll());
  texte.remove(QLatin1Char('\r'));
  QStringList lignes = texte.split(QLatin1Char('\n'));
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return lignes;
}

// Name of the section opened by this line, or a null string.
QString Section(const QString& ligne) {
  const QString t = ligne.trimmed();
  if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
    return t.mid(1, t.size() - 2).trimmed();
  return {};
}

// Key of a "key=value" line (null when the line holds none), and its value.
QString Cle(const QString& ligne, QString* valeur = nullptr) {
  const int egal = ligne.indexOf(QLatin1Char('='));
  if (egal <= 0 || ligne.trimmed().startsWith(QLatin1Char(';'))) return {};
  if (valeur) *valeur = ligne.mid(egal + 1).trimmed();
  return ligne.left(egal).trimmed();
}

bool Egal(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

namespace FichierIni {

QString EmplacementIni(const QString& dossierProgramme, bool dossierEcrivable, bool iniPresent,
                       const QString& xdgConfigHome, const QString& dossierPersonnel) {
  if (iniPresent || dossierEcrivable) return QDir(dossierProgramme).filePath(QStringLiteral("Meteo.ini"));
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  const QString config = QDir::isAbsolutePath(xdgConfigHome)
                             ? xdgConfigHome
                             : QDir(dossierPersonnel).filePath(QStringLiteral(".config"));
  return QDir(config).filePath(QStringLiteral("nimbolet/Meteo.ini"));
}

QString CheminIni() {
  const QString dossier = QCoreApplication::applicationDirPath();
  const QFileInfo info(dossier);
  return EmplacementIni(dossier, info.isWritable(),
                        QFileInfo::exists(QDir(dossier).filePath(QStringLiteral("Meteo.ini"))),
                        qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

QString Lit(const QString& chemin, const QString& section, const QString& cle,
            const QString& defaut) {
  bool dansSection = false;
  for (const QString& ligne : LitLignes(chemin)) {
    const QString s = Section(ligne);
    if (!s.isNull()) {
      dansSection = Egal(s, section);
      continue;
    }
    QString valeur;
    if (dansSection && Egal(Cle(ligne, &valeur), cle)) return valeur;
  }
  return defaut;
}

bool Ecrit(const QString& chemin, const QString& section, const QString& cle,
           const QString& valeur) {
  QStringList lignes = LitLignes(chemin);
  const QString nouvelle = cle + QLatin1Char('=') + valeur;
  int finSection = -1;  // index after the last line of the section
  bool dansSection = false;
  bool fait = false;
  for (int i = 0; i < lignes.size() && !fait; ++i) {
    const QString s = Section(lignes[i]);
    if (!s.isNull()) {
      dansSection = Egal(s, section);
      if (dansSection) finSection = i + 1;
      continue;
    }
    if (!dansSection) continue;
    if (Egal(Cle(lignes[i]), cle)) {
      lignes[i] = nouvelle;
      fait = true;
    } else if (!lignes[i].trimmed().isEmpty()) {
      finSection = i + 1;
    }
  }
  if (!fait) {
    if (finSection < 0) {
      if (!lignes.isEmpty() && !lignes.last().trimmed().isEmpty()) lignes.append(QString());
      lignes.append(QLatin1Char('[') + section + QLatin1Char(']'));
      lignes.append(nouvelle);
    } else {
      lignes.insert(finSection, nouvelle);
    }
  }
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) return false;
  for (const QString& ligne : lignes) fichier.write(Cp1252::Encode(ligne) + "\r\n");
  return fichier.commit();
}

}  // namespace FichierIni
