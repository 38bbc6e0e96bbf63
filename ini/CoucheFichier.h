#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "ini/FichierEntier.h"
#include "ini/NomFichier.h"

// The one way our programs read and write their files. A file is written whole
// into a temporary file beside it, every byte is pushed to the disk and checked,
// and only then is the temporary file renamed over the old one: on any failure
// the old file keeps every byte and the caller gets the French cause.

// French messages of the file layer.
namespace MessageFichier {
inline const QString Introuvable = QStringLiteral("Fichier introuvable");
inline const QString AccesRefuse = QStringLiteral("Accès au fichier refusé");
inline const QString NomIncorrect = QStringLiteral("Nom de fichier incorrect");
inline const QString DisquePlein = QStringLiteral("Disque plein");
inline const QString TropGros = QStringLiteral("Fichier trop gros");
inline const QString CompresseIllisible = QStringLiteral("Fichier compressé illisible");
}  // namespace MessageFichier

// The kinds of files read whole, each with the size beyond which a file of that
// kind is not one of ours and is refused without being read.
enum class GenreFichier { Releve, Reglages, Recuperation, Classeur, Image };
qint64 TailleMax(GenreFichier genre);

// The French message of a refused reading of `chemin`.
QString MessageLecture(Lecture lecture, const QString& chemin = {});

// Reads a whole file of one kind: regular files only, within the size of the
// kind. On failure `erreur` holds the French message.
bool LitFichier(const QString& chemin, GenreFichier genre, QByteArray* contenu, QString* erreur);

// For readers that read by themselves (pictures, animations): the file can be
// read, it is a regular file within the size of the kind. Nothing is read.
bool PeutLire(const QString& chemin, GenreFichier genre, QString* erreur = nullptr);

// Writes `contenu` as the whole file at `chemin`, safely. On failure nothing
// at `chemin` changed and `erreur` holds the French cause.
bool EcritFichierEntier(const QString& chemin, const QByteArray& contenu, QString* erreur);

// The same in one call: an empty text when written, else the French cause.
QString EcritFichierSur(const QString& chemin, const QByteArray& contenu);

// For libraries that can only write to a path of their own (the workbooks):
// `genere` writes a draft at the path it is given, in a private temporary
// folder; the draft is then written safely at `chemin`.
bool EcritParBrouillon(const QString& chemin, const std::function<bool(const QString&)>& genere,
                       QString* erreur);

// Output and input that are one file, however the paths are written (links,
// "./", ".."); a path not there yet is compared by its folder and name.
bool MemeFichierDisque(const QString& a, const QString& b);

// Why `sortie` may not be written by a command that reads `entrees`: its
// folder does not exist, or it is one of them. Empty when it may.
QString RefusSortie(const QString& sortie, const QStringList& entrees);

// Why a file cannot be saved at `chemin` with at least `place` bytes free on
// its disk: the path names a folder, its folder is absent or cannot be
// written, the disk lacks room. Empty when it can; nothing is written.
QString RefusEnregistrement(const QString& chemin, qint64 place = 0);

// The names a folder holds, hidden ones included: what was there before a save
// that writes several files by itself (a whole web page).
QStringList EntreesDossier(const QString& dossier);

// Removes what such a save of `chemin` left when it failed: the entries of its
// folder that were not in `avant` and whose name holds the file's base name (the
// file, its folder of resources, partial files). Links are removed, not followed.
void RetireRestesEnregistrement(const QString& chemin, const QStringList& avant);

// What tells that a file was replaced or written since it was last seen: its
// identity on the disk (a safe write gives a new one), size and time.
struct EmpreinteFichier {
  bool existe = false;
  quint64 disque = 0, noeud = 0;
  qint64 taille = 0, modifieNs = 0;
  bool operator==(const EmpreinteFichier&) const = default;
};
EmpreinteFichier Empreinte(const QString& chemin);

// The French message of a system error number met while writing.
QString MessageErreurSysteme(int numero);

// Where tests make a write fail on purpose, as a full or read-only disk would.
namespace PanneFichier {
enum class Etape { Ouverture, Ecriture, Vidage, Remplacement };
// Returns the system error number to fake at this step of writing `chemin`,
// or 0 to let it run.
using Fonction = std::function<int(Etape etape, const QString& chemin)>;
void Installe(Fonction panne);
void Retire();
}  // namespace PanneFichier

// For libraries that write several files by themselves (a whole web page and
// its folder of pictures): a folder of the program's own, hidden, beside
// `chemin` and so on its disk, where they write before their files are moved
// into place. Its path, or empty with the French cause in `erreur`.
QString CreeDossierVoisin(const QString& chemin, QString* erreur);

// Moves a file or a folder (a link as a link) to `cible`, a name not taken yet
// on the same disk, in one step. Other special files are refused. On failure
// nothing moved and `erreur` holds the French cause.
bool DeplaceEntree(const QString& source, const QString& cible, QString* erreur);

// Removes a file or a folder with what it holds; links are removed, not followed.
void RetireEntree(const QString& chemin);

// There is something at that path, even a link to nothing.
bool EntreePresente(const QString& chemin);
