#include "document/Recuperation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QUrl>
#include <algorithm>

#include "ini/CoucheFichier.h"
#include "records/FichierMet.h"

namespace {

const QByteArray kFichier = "Fichier:";
const QByteArray kCopie = "Copie:";
// Far more instances than anyone runs at once; the bound only stops a runaway search.
constexpr int kRangMax = 64;
// A copy is a record and two short lines.
const qint64 kTailleMax = TailleMax(GenreFichier::Recuperation);

QString CheminVerrou(const QString& copie) { return copie + QStringLiteral(".verrou"); }

const QByteArray kAbsent = "Absent";
const QByteArray kTaille = "Taille:";
const QByteArray kModification = "Modification:";
const QByteArray kSha256 = "SHA-256:";

QByteArray TexteOrigine(const Recuperation::Origine& origine) {
  if (!origine.existe) return kAbsent + "\r\n";
  return kTaille + QByteArray::number(origine.taille) + "\r\n" + kModification +
         QByteArray::number(origine.modifieNs) + "\r\n" + kSha256 + origine.sha256.toHex() + "\r\n";
}

// Anything but a whole origin, as written above, is no origin at all.
std::optional<Recuperation::Origine> LitTexteOrigine(const QByteArray& texte) {
  const QList<QByteArray> lignes = texte.trimmed().split('\n');
  if (lignes.size() == 1 && lignes.first().trimmed() == kAbsent) return Recuperation::Origine{};
  if (lignes.size() != 3) return std::nullopt;
  const QByteArray taille = lignes[0].trimmed(), modification = lignes[1].trimmed(),
                   sha256 = lignes[2].trimmed();
  if (!taille.startsWith(kTaille) || !modification.startsWith(kModification) ||
      !sha256.startsWith(kSha256))
    return std::nullopt;
  Recuperation::Origine origine;
  origine.existe = true;
  bool tailleLue = false, modificationLue = false;
  origine.taille = taille.mid(kTaille.size()).toLongLong(&tailleLue);
  origine.modifieNs = modification.mid(kModification.size()).toLongLong(&modificationLue);
  const QByteArray hexa = sha256.mid(kSha256.size());
  origine.sha256 = QByteArray::fromHex(hexa);
  const bool empreinteLue = hexa.size() == 64 && origine.sha256.toHex() == hexa.toLower();
  if (!tailleLue || !modificationLue || !empreinteLue || origine.taille < 0) return std::nullopt;
  return origine;
}

// The lock of a copy's place, taken for this instance; null when a live program holds it.
std::unique_ptr<QLockFile> Verrouille(const QString& copie, QLockFile::LockError* erreur = nullptr) {
  auto verrou = std::make_unique<QLockFile>(CheminVerrou(copie));
  // Only a dead owner makes a lock stale, never its age: a program may run for weeks.
  verrou->setStaleLockTime(0);
  const bool pris = verrou->tryLock(0);
  if (erreur) *erreur = verrou->error();
  return pris ? std::move(verrou) : nullptr;
}

}  // namespace

namespace Recuperation {

QString Chemin(const QString& cheminIni, int rang) {
  const QString nom = rang <= 1 ? QStringLiteral("Meteo.recup.met")
                                : QStringLiteral("Meteo.recup-%1.met").arg(rang);
  return QFileInfo(cheminIni).dir().filePath(nom);
}

Emplacement::Emplacement(QString chemin, std::unique_ptr<QLockFile> verrou)
    : m_chemin(std::move(chemin)), m_verrou(std::move(verrou)) {}
Emplacement::Emplacement(Emplacement&&) noexcept = default;
Emplacement& Emplacement::operator=(Emplacement&&) noexcept = default;
Emplacement::~Emplacement() = default;

std::vector<Emplacement> Abandonnees(const QString& cheminIni) {
  std::vector<std::pair<QDateTime, Emplacement>> trouvees;
  for (int rang = 1; rang <= kRangMax; ++rang) {
    const QString copie = Chemin(cheminIni, rang);
    if (!QFileInfo::exists(copie)) continue;
    if (auto verrou = Verrouille(copie))
      trouvees.emplace_back(QFileInfo(copie).lastModified(), Emplacement(copie, std::move(verrou)));
  }
  std::stable_sort(trouvees.begin(), trouvees.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Emplacement> emplacements;
  for (auto& [quand, emplacement] : trouvees) emplacements.push_back(std::move(emplacement));
  return emplacements;
}

std::optional<Emplacement> Reserve(const QString& cheminIni, QString* erreur) {
  QDir().mkpath(QFileInfo(cheminIni).absolutePath());
  for (int rang = 1; rang <= kRangMax; ++rang) {
    const QString copie = Chemin(cheminIni, rang);
    QLockFile::LockError refus = QLockFile::NoError;
    auto verrou = Verrouille(copie, &refus);
    if (!verrou && refus != QLockFile::LockFailedError) {
      // The folder cannot be written: the lock says no more, the folder tells why.
      if (erreur) {
        *erreur = RefusEnregistrement(CheminVerrou(copie));
        if (erreur->isEmpty()) *erreur = MessageFichier::AccesRefuse;
      }
      return std::nullopt;
    }
    // A place whose copy is still there keeps it for the next start to offer.
    if (verrou && !QFileInfo::exists(copie)) return Emplacement(copie, std::move(verrou));
  }
  if (erreur)
    *erreur = QStringLiteral("trop de programmes ouverts ou de copies gardées dans le dossier « %1 »")
                  .arg(QDir::toNativeSeparators(QFileInfo(cheminIni).absolutePath()));
  return std::nullopt;
}

std::optional<Origine> OrigineDe(const QString& chemin) {
  const EmpreinteFichier avant = Empreinte(chemin);
  QByteArray contenu;
  const Lecture lecture = LitFichierEntier(chemin, TailleMax(GenreFichier::Releve), &contenu);
  const EmpreinteFichier apres = Empreinte(chemin);
  if (lecture == Lecture::Absent && !avant.existe && !apres.existe) return Origine{};
  // Unreadable, or written while it was read (what was read may then be neither
  // the old file nor the new one): not known.
  if (lecture != Lecture::Lu || !avant.existe || apres != avant || contenu.size() != avant.taille)
    return std::nullopt;
  return Origine{.existe = true,
                 .taille = avant.taille,
                 .modifieNs = avant.modifieNs,
                 .sha256 = QCryptographicHash::hash(contenu, QCryptographicHash::Sha256)};
}

bool FichierChange(const std::optional<Origine>& origine, const QString& chemin) {
  if (!origine) return true;
  const std::optional<Origine> maintenant = OrigineDe(chemin);
  return !maintenant || *maintenant != *origine;
}

QString CheminEmpreinte(const QString& chemin) { return chemin + QStringLiteral(".empreinte"); }

bool Ecrit(const QString& chemin, const TReleve& releve, const QString& nomFichier,
           const std::optional<Origine>& origine, QString* erreur) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  const QByteArray contenu = ContenuMet(releve) + kFichier + QUrl::toPercentEncoding(nomFichier) +
                             "\r\n" + kCopie +
                             QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + "\r\n";
  // A side file never speaks for a copy it was not written with: one that says
  // something else goes before the copy changes, and comes back after it. A
  // crash in between leaves a copy without one, restored as from a changed file.
  const QString cote = CheminEmpreinte(chemin);
  const QByteArray texte = origine ? TexteOrigine(*origine) : QByteArray();
  QByteArray deja;
  const bool aJour =
      origine && LitFichier(cote, GenreFichier::Recuperation, &deja, nullptr) && deja == texte;
  if (!aJour) QFile::remove(cote);
  if (!EcritFichierEntier(chemin, contenu, erreur)) return false;
  // The copy is there and can be restored: a side file that cannot be written
  // only makes its first save ask.
  if (origine && !aJour) EcritFichierEntier(cote, texte, nullptr);
  return true;
}

std::optional<Copie> Lit(const QString& chemin) {
  QByteArray contenu;
  if (LitFichierEntier(chemin, kTailleMax, &contenu) != Lecture::Lu) return std::nullopt;
  Copie copie;
  if (!LitContenuMet(contenu, copie.releve, nullptr)) return std::nullopt;
  // The two extra lines follow the 376 lines of the record.
  const QList<QByteArray> lignes = LignesMet(contenu);
  for (qsizetype i = 376; i < lignes.size(); ++i) {
    const QByteArray l = lignes.at(i).trimmed();
    if (l.startsWith(kFichier))
      copie.nomFichier = QUrl::fromPercentEncoding(l.mid(kFichier.size()));
    else if (l.startsWith(kCopie))
      copie.quand = QDateTime::fromString(QString::fromLatin1(l.mid(kCopie.size())), Qt::ISODate);
  }
  if (!copie.quand.isValid()) copie.quand = QFileInfo(chemin).lastModified();
  QByteArray origine;
  if (LitFichier(CheminEmpreinte(chemin), GenreFichier::Recuperation, &origine, nullptr))
    copie.origine = LitTexteOrigine(origine);
  return copie;
}

void Efface(const QString& chemin) {
  QFile::remove(chemin);
  QFile::remove(CheminEmpreinte(chemin));
}

}  // namespace Recuperation
