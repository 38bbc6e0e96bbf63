#include "document/RelevesRecents.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "ini/Cp1252.h"
#include "ini/NomFichier.h"

namespace {

QString CleRang(int rang) { return QStringLiteral("Relevé%1").arg(rang); }

QString Normalise(const QString& chemin) { return QFileInfo(chemin).absoluteFilePath(); }

// A value of the settings file is one line, trimmed, in Windows-1252.
bool Gardable(const QString& chemin) {
  return !chemin.isEmpty() && chemin == chemin.trimmed() && !chemin.contains(QLatin1Char('\n')) &&
         !chemin.contains(QLatin1Char('\r')) && Cp1252::PeutCoder(chemin);
}

bool EcritListeRecents(const Reglages& reglages, const QStringList& liste, QString* erreur) {
  QList<FichierIni::Ecriture> ecritures;
  for (int rang = 1; rang <= RelevesRecents::kNombre; ++rang)
    ecritures.append({RelevesRecents::Section, CleRang(rang),
                      rang <= liste.size() ? liste.at(rang - 1) : QString()});
  return reglages.Ecrit(ecritures, erreur);
}

// The last `nombre` parts of the folder, or the whole folder when it has no more.
QString FinDossier(const QStringList& parties, int nombre) {
  return parties.mid(std::max(0, int(parties.size()) - nombre)).join(QLatin1Char('/'));
}

}  // namespace

namespace RelevesRecents {

QStringList Liste(const Reglages& reglages) {
  QStringList liste;
  for (int rang = 1; rang <= kNombre; ++rang) {
    const QString chemin = reglages.Lit(Section, CleRang(rang), QString());
    // A name that may stand for a file whose name is not UTF-8 is not offered:
    // it would open another file.
    if (!chemin.isEmpty() && !liste.contains(chemin) && RefusNomDecode(chemin).isEmpty())
      liste.append(chemin);
  }
  return liste;
}

bool Ajoute(const Reglages& reglages, const QString& chemin, QString* erreur) {
  const QString absolu = Normalise(chemin);
  if (chemin.isEmpty() || !Gardable(absolu)) return true;
  QStringList liste = Liste(reglages);
  liste.removeAll(absolu);
  liste.prepend(absolu);
  return EcritListeRecents(reglages, liste.mid(0, kNombre), erreur);
}

bool Retire(const Reglages& reglages, const QString& chemin, QString* erreur) {
  QStringList liste = Liste(reglages);
  if (liste.removeAll(chemin) + liste.removeAll(Normalise(chemin)) == 0) return true;
  return EcritListeRecents(reglages, liste, erreur);
}

QString MessageEchec(const QString& cause) {
  return QStringLiteral("La liste des relevés récents n'a pas pu être enregistrée : %1.").arg(cause);
}

QStringList Noms(const QStringList& chemins) {
  QStringList noms;
  QList<QStringList> dossiers;
  for (const QString& chemin : chemins) {
    const QFileInfo info(chemin);
    noms.append(info.fileName());
    dossiers.append(info.path().split(QLatin1Char('/')));
  }
  QStringList affiches;
  for (qsizetype i = 0; i < chemins.size(); ++i) {
    QList<qsizetype> memeNom;
    for (qsizetype j = 0; j < chemins.size(); ++j)
      if (j != i && noms.at(j) == noms.at(i)) memeNom.append(j);
    if (memeNom.isEmpty()) {
      affiches.append(noms.at(i));
      continue;
    }
    // Ends with different numbers of parts never look alike: one part more is
    // added until no other folder ends the same way.
    const QStringList& parties = dossiers.at(i);
    int nombre = 1;
    while (nombre < parties.size() &&
           std::any_of(memeNom.cbegin(), memeNom.cend(), [&](qsizetype j) {
             return FinDossier(dossiers.at(j), nombre) == FinDossier(parties, nombre);
           }))
      ++nombre;
    affiches.append(noms.at(i) + QStringLiteral(" — ") +
                    QDir::toNativeSeparators(FinDossier(parties, nombre)));
  }
  return affiches;
}

}  // namespace RelevesRecents
