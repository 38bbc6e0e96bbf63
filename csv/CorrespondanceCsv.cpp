/*
 * Reads the first line of a CSV file that has any text, and keeps in the settings which export
 * column each of its columns stands for. The names found by LitEnteteCsv become a settings key in
 * CleEnteteCsv; RetientCorrespondance writes under that key and CorrespondanceRetenue reads under
 * it, so a change to the key loses the mappings already stored. Columns are stored by position and
 * turned back into names with the header at hand.
 */
#include "csv/CorrespondanceCsv.h"

#include <QCryptographicHash>
#include <QFile>

#include "csv/DatesCsv.h"
#include "csv/ImportCsv.h"
#include "csv/LectureCsv.h"
#include "csv/SuiviLecture.h"
#include "ini/Cp1252.h"
#include "ini/Reglages.h"

namespace {
// Long keys make Meteo.ini hard to read by hand; a digest is as good a key.
constexpr qsizetype kLongueurMaxCle = 200;

// The first line of the file opened.
EnteteCsv EnteteDuFichier(FichierCsv& fichier, char separateur) {
  EnteteCsv entete;
  LecteurCsv lecteur(fichier.Flux());
  // A damaged archive is found by the reader's first look through the file,
  // whatever it then makes of the bytes it got.
  const QString erreurLecture = fichier.ErreurLecture();
  entete.refus = erreurLecture.isEmpty() ? lecteur.RefusFichier() : erreurLecture;
  if (!entete.refus.isEmpty()) return entete;
  if (separateur)
    lecteur.FixeSeparateur(separateur);
  else
    lecteur.DetecteSeparateur();
  entete.separateur = lecteur.Separateur();
  EnregistrementCsv e;
  // Goes past lines whose fields are all blank, such as ";;", and stops at the first line with
  // text or at the first refused record.
  while (lecteur.Suivant(e)) {
    if (!e.refus.isEmpty()) {
      entete.refus = QStringLiteral("Ligne %1 : %2").arg(QString::number(e.ligne), e.refus);
      return entete;
    }
    for (const QString& champ : e.champs) entete.noms.append(champ.trimmed());
    if (std::any_of(entete.noms.cbegin(), entete.noms.cend(),
                    [](const QString& n) { return !n.isEmpty(); })) {
      // A line such as "2026-01-01;3,5" is data: it goes to exemples and the names become "1" and
      // "2". These count from 1, whereas the positions stored in the settings count from 0.
      if (LigneDeDonnees(entete.noms)) {
        entete.sansEntete = true;
        entete.exemples = entete.noms;
        for (qsizetype i = 0; i < entete.noms.size(); ++i) entete.noms[i] = QString::number(i + 1);
      }
      return entete;
    }
    entete.noms.clear();
  }
  entete.refus = AvecSeparateur(QStringLiteral("Le fichier est vide."), entete.separateur);
  return entete;
}

}  // namespace

EnteteCsv LitEnteteCsv(const QString& chemin, char separateur, SuiviLecture* suivi) {
  EnteteCsv entete;
  FichierCsv fichier;
  if (!fichier.Ouvre(chemin, &entete.refus, suivi)) return entete;
  entete = EnteteDuFichier(fichier, separateur);
  // What was read of a cancelled file is only its beginning.
  if (suivi && suivi->Annulee()) {
    // The whole header is replaced, so that no names from a partial read remain beside the
    // refusal.
    entete = EnteteCsv();
    entete.refus = MessageLectureAnnulee();
  }
  return entete;
}

QString CleEnteteCsv(const QStringList& entete) {
  QStringList noms;
  for (const QString& nom : entete) noms.append(NormaliseEntete(nom));
  const QString cle = noms.join(QLatin1Char(';'));
  // A key of 200 characters is kept as text, one of 201 becomes a digest. The digest is taken from
  // the normalised names, so headers that compare alike share it too.
  const bool lisible = !cle.isEmpty() && cle.size() <= kLongueurMaxCle && Cp1252::PeutCoder(cle) &&
                       std::none_of(cle.cbegin(), cle.cend(), [](QChar c) {
                         return c == QLatin1Char('=') || c == QLatin1Char('[') ||
                                c == QLatin1Char(']') || c.unicode() < 0x20 ||
                                (c.unicode() >= 0x7F && c.unicode() < 0xA0);
                       });
  if (lisible) return cle;
  return QStringLiteral("SHA-256 ") +
         QString::fromLatin1(QCryptographicHash::hash(cle.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::vector<std::pair<QString, QString>> CorrespondanceRetenue(const Reglages& reglages,
                                                               const QStringList& entete) {
  std::vector<std::pair<QString, QString>> colonnes;
  const QString valeur = reglages.Lit(kSectionColonnesCsv, CleEnteteCsv(entete), QString());
  // "3=Température mini;5=-": the position in the header, then the column given to it.
  for (const QString& element : valeur.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype egal = element.indexOf(QLatin1Char('='));
    bool ok = false;
    // "3=Neige au sol" gives position 3; an element with no "=" or nothing before it gives -1 and
    // is dropped below.
    const int position = egal > 0 ? element.left(egal).toInt(&ok) : -1;
    const QString cible = element.mid(egal + 1);
    // The settings can be edited by hand: a bad element is left out alone and the others still
    // count.
    if (!ok || position < 0 || position >= entete.size() || !ChampCible(cible)) continue;
    colonnes.emplace_back(entete[position], cible);
  }
  return colonnes;
}

bool RetientCorrespondance(const Reglages& reglages, const QStringList& entete,
                           const std::vector<std::pair<QString, QString>>& colonnes) {
  QStringList elements;
  for (const auto& [source, cible] : colonnes) {
    const QString cle = NormaliseEntete(source);
    // The first column whose normalised name matches is the one stored, so of two columns with the
    // same name only the earlier is kept. A source not in the header is left out.
    for (qsizetype i = 0; i < entete.size(); ++i)
      if (NormaliseEntete(entete[i]) == cle) {
        elements.append(QStringLiteral("%1=%2").arg(i).arg(cible));
        break;
      }
  }
  return reglages.Ecrit(kSectionColonnesCsv, CleEnteteCsv(entete), elements.join(QLatin1Char(';')));
}

std::vector<std::pair<QString, QString>> CorrespondanceDepart(const Reglages& reglages,
                                                              const EnteteCsv& entete) {
  // Names "1", "2"... would give the same key to unrelated files with as many columns, and one
  // file's mapping would be applied to another.
  if (entete.sansEntete) return {};
  return CorrespondanceRetenue(reglages, entete.noms);
}
