// meteo-cli nouveau --lieu L --annee A [--lat N] [--lon N] --sortie F.met
#include <QFileInfo>

#include "cli/Commandes.h"
#include "ini/CoucheFichier.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "records/Lieu.h"

namespace {

// Creates an empty record for a place and a year. The arguments are first checked as strict name
// and value pairs, then the year, the place and the coordinates are validated while the record is
// filled in memory. The output path is examined last, just before saving, and an existing file is
// refused.
int Nouveau(const QStringList& arguments) {
  const QStringList avecValeur = {"--lieu", "--annee", "--lat", "--lon", "--sortie"};
  // The step of two keeps i on option names. In "--lieu Rennes 2027" the third argument falls
  // where a name is expected and is refused.
  for (qsizetype i = 0; i < arguments.size(); i += 2) {
    // The three tests refuse an unknown name, a name without a value, and a repeated one. The
    // search starts after i and gives -1 when nothing is found, so any hit is above 0.
    if (!avecValeur.contains(arguments[i]) || i + 1 >= arguments.size() ||
        arguments.indexOf(arguments[i], i + 1) > 0)
      return Cli::Usage(QStringLiteral("nouveau : argument inattendu « %1 ».").arg(arguments[i]));
  }
  const QString lieu = Cli::Option(arguments, QStringLiteral("--lieu"));
  const QString texteAnnee = Cli::Option(arguments, QStringLiteral("--annee"));
  const QString sortie = Cli::Option(arguments, QStringLiteral("--sortie"));
  // An empty place is let through here, to be judged by RefusLieu, but an empty output path counts
  // as missing.
  if (lieu.isNull() || texteAnnee.isNull() || sortie.isEmpty())
    return Cli::Usage(QStringLiteral("nouveau attend --lieu, --annee et --sortie."));
  TReleve releve;
  bool ok = false;
  releve.Annee = LitEntier(texteAnnee, &ok);
  // The length and the sign are both needed: "12027" fails on its length, while "-202" has four
  // characters but is not positive.
  if (!ok || texteAnnee.size() != 4 || releve.Annee <= 0)
    return Cli::Usage(QStringLiteral("L'année doit avoir quatre chiffres (par exemple 2027)."));
  if (const QString refus = RefusLieu(lieu); !refus.isEmpty()) return Cli::Usage(refus);
  releve.Lieu = lieu;
  // One loop applies the same check to both coordinates; valeur points at the field of releve to
  // fill, and limite is its inclusive bound, 90 or 180.
  for (const auto& [option, valeur, limite] :
       {std::tuple{QStringLiteral("--lat"), &releve.Latitude, 90},
        std::tuple{QStringLiteral("--lon"), &releve.Longitude, 180}}) {
    const QString texte = Cli::Option(arguments, option);
    // An absent option leaves the value that the new record started with.
    if (texte.isNull()) continue;
    *valeur = LitEntier(texte, &ok);
    if (!ok || *valeur < -limite || *valeur > limite)
      return Cli::Usage(QStringLiteral("%1 attend un nombre entier de degrés, de %2 à %3.")
                            .arg(option, QString::number(-limite), QString::number(limite)));
  }
  if (QFileInfo::exists(sortie))
    return Cli::Erreur(
        QStringLiteral("« %1 » existe déjà : un nouveau relevé ne remplace jamais un fichier.")
            .arg(sortie));
  // The list is empty because this command reads no record.
  if (const QString refus = RefusSortie(sortie, {}); !refus.isEmpty()) return Cli::Erreur(refus);
  QString erreur;
  if (!EnregistreReleve(sortie, releve, &erreur)) return Cli::Erreur(erreur);
  return Cli::kOk;
}

const Cli::Inscription kNouveau(
    {.nom = "nouveau",
     .usage = "nouveau --lieu L --annee AAAA [--lat N] [--lon N] --sortie F.met",
     .resume = "Crée un relevé vide (latitude et longitude en degrés entiers, longitude comptée "
               "positive vers l'ouest ; 48 et -2 si absentes).",
     .options = {{"--lieu", "L", "nom du lieu"},
                 {"--annee", "AAAA", "année du relevé, en quatre chiffres"},
                 {"--lat", "N", "latitude en degrés entiers, de -90 à 90 (48 si absente)"},
                 {"--lon", "N", "longitude en degrés entiers, positive vers l'ouest (-2 si absente)"},
                 {"--sortie", "F.met", "relevé à créer ; un fichier existant n'est jamais remplacé"}},
     .exemple = "nouveau --lieu Rennes --annee 2027 --lat 48 --lon 2 --sortie Rennes-2027.met"},
    Nouveau);

}  // namespace
