#include "ini/FichierIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <optional>

#include "ini/Cp1252.h"
#include "ini/CoucheFichier.h"

namespace {

// A settings file larger than this is not a settings file: read as empty, never written.
const qint64 kTailleMax = TailleMax(GenreFichier::Reglages);

// The lines of the file (none when it is absent); nothing when it cannot be read whole.
std::optional<QStringList> LitLignes(const QString& chemin, QString* erreur = nullptr) {
  QByteArray contenu;
  const Lecture lu = LitFichierEntier(chemin, kTailleMax, &contenu);
  switch (lu) {
    case Lecture::Lu: break;
    case Lecture::Absent: return QStringList();
    default:
      if (erreur) *erreur = MessageLecture(lu, chemin);
      return std::nullopt;
  }
  QString texte = Cp1252::Decode(contenu);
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
  for (const QString& ligne : LitLignes(chemin).value_or(QStringList())) {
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

namespace {

// Puts one value into the lines: replaces the key's line, or adds it at the end
// of its section, or adds the section at the end of the file.
void Remplace(QStringList& lignes, const Ecriture& e) {
  const QString nouvelle = e.cle + QLatin1Char('=') + e.valeur;
  int finSection = -1;  // index after the last line of the section
  bool dansSection = false;
  for (int i = 0; i < lignes.size(); ++i) {
    const QString s = Section(lignes[i]);
    if (!s.isNull()) {
      dansSection = Egal(s, e.section);
      if (dansSection) finSection = i + 1;
      continue;
    }
    if (!dansSection) continue;
    if (Egal(Cle(lignes[i]), e.cle)) {
      lignes[i] = nouvelle;
      return;
    }
    if (!lignes[i].trimmed().isEmpty()) finSection = i + 1;
  }
  if (finSection >= 0) {
    lignes.insert(finSection, nouvelle);
    return;
  }
  if (!lignes.isEmpty() && !lignes.last().trimmed().isEmpty()) lignes.append(QString());
  lignes.append(QLatin1Char('[') + e.section + QLatin1Char(']'));
  lignes.append(nouvelle);
}

}  // namespace

bool Ecrit(const QString& chemin, const QList<Ecriture>& ecritures, QString* erreur) {
  // A file that could not be read whole is left as it is: rewriting it from
  // what was read would wipe every other setting.
  std::optional<QStringList> lignes = LitLignes(chemin, erreur);
  if (!lignes) return false;
  for (const Ecriture& e : ecritures) Remplace(*lignes, e);
  QByteArray contenu;
  for (const QString& ligne : *lignes) contenu += Cp1252::Encode(ligne) + "\r\n";
  // Nor is a file written that could not be read back.
  if (contenu.size() > kTailleMax) {
    if (erreur) *erreur = MessageFichier::AccesRefuse;
    return false;
  }
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  return EcritFichierEntier(chemin, contenu, erreur);
}

bool Ecrit(const QString& chemin, const QString& section, const QString& cle,
           const QString& valeur, QString* erreur) {
  return Ecrit(chemin, {{section, cle, valeur}}, erreur);
}

}  // namespace FichierIni
