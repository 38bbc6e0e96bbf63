// meteo-cli imprime F.met [G.met ...] --tableau | --courbe | --mensuel | --bilan | --comparaison
// [--mois N] --sortie X.pdf
#include <QFileInfo>

#include "bilan/AnneesDossier.h"
#include "bilan/Bilan.h"
#include "bilan/RoseVents.h"
#include "bilan/dessin/ImpressionBilan.h"
#include "cli/Commandes.h"
#include "ini/CoucheFichier.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "views/CourbeTemperatures.h"
#include "views/dessin/ImpressionClimatologique.h"
#include "views/dessin/ImpressionReleve.h"

namespace {

// Prints one or several records to a PDF, in exactly one of five kinds. Arguments, month and
// output path are checked first, then the records are loaded, then the chosen branch sets a title,
// an orientation and a drawing function, which DocumentPdf uses at the very end. The rest of the
// code refers to the kinds by their index in this list, from 0 for --tableau to 4 for --mensuel,
// so reordering it would change what each option prints.
const QStringList kGenres = {QStringLiteral("--tableau"), QStringLiteral("--courbe"),
                             QStringLiteral("--bilan"), QStringLiteral("--comparaison"),
                             QStringLiteral("--mensuel")};

// The comparison of the files, or the message that refuses them.
std::optional<ComparaisonAnnees> Compare(const QStringList& fichiers, QString* refus) {
  ResultatComparaison r = CompareFichiers(fichiers, fichiers);
  // A member of a local object is not moved implicitly by return, hence the std::move, which
  // avoids copying the whole comparison.
  if (r.Refus.empty()) return std::move(r.Comparaison);
  QStringList messages;
  // All the refusals are gathered, one per line, so that the user sees every rejected file in one
  // run.
  for (const RefusComparaison& refusFichier : r.Refus) messages << refusFichier.Message;
  *refus = messages.join(QLatin1Char('\n'));
  return std::nullopt;
}

int Imprime(const QStringList& arguments) {
  QStringList fichiers;
  // The files are the arguments before the first option: in "A.met B.met --bilan --sortie X.pdf"
  // the list is A.met and B.met.
  for (const QString& a : arguments) {
    if (a.startsWith(QLatin1String("--"))) break;
    fichiers << a;
  }
  // Collecting the kinds instead of stopping at the first lets the size test refuse both none and
  // several.
  QStringList genres;
  for (const QString& g : kGenres)
    if (Cli::Drapeau(arguments, g)) genres << g;
  const QString sortie = Cli::Option(arguments, QStringLiteral("--sortie"));
  const bool avecMois = Cli::Drapeau(arguments, QStringLiteral("--mois"));
  if (fichiers.isEmpty() || genres.size() != 1 || sortie.isEmpty())
    return Cli::Usage(
        QStringLiteral("imprime attend un relevé au moins, --tableau, --courbe, --mensuel, "
                       "--bilan ou --comparaison, et --sortie."));
  const QString genre = genres.first();
  const bool mensuel = genre == kGenres[0] || genre == kGenres[1] || genre == kGenres[4];
  if (avecMois && !mensuel)
    return Cli::Usage(QStringLiteral("--mois ne vaut que pour --tableau, --courbe et --mensuel."));
  // Only --bilan and --comparaison take several files; the three monthly kinds need exactly one.
  if (genre != kGenres[3] && genre != kGenres[2] && fichiers.size() != 1)
    return Cli::Usage(QStringLiteral("%1 imprime un seul relevé.").arg(genre));
  // Either the single requested month or all of 1 to 12; the monthly drawings receive this list as
  // it is.
  std::vector<int> mois;
  if (avecMois) {
    bool ok = true;
    const int numero = LitEntier(Cli::Option(arguments, QStringLiteral("--mois")), &ok);
    if (!ok || numero < 1 || numero > 12)
      return Cli::Usage(QStringLiteral("Le mois doit être un nombre de 1 à 12."));
    mois.push_back(numero);
  } else {
    for (int m = 1; m <= 12; ++m) mois.push_back(m);
  }
  // The suffix is compared in lower case, so X.PDF is accepted too.
  if (QFileInfo(sortie).suffix().toLower() != QLatin1String("pdf"))
    return Cli::Erreur(
        QStringLiteral("« %1 » : la sortie doit se terminer par .pdf. Rien n'est écrit.")
            .arg(sortie));
  // The input files are passed along with the output path; an empty answer means that the path is
  // accepted.
  const QString refusSortie = RefusSortie(sortie, fichiers);
  if (!refusSortie.isEmpty()) return Cli::Erreur(refusSortie);

  // Everything is read and checked before a page is drawn.
  std::function<void(QPagedPaintDevice&)> dessin;
  QString titre;
  // These variables are declared outside the branches because the drawing functions capture them
  // by reference and run only at the end, inside DocumentPdf.
  TReleve releve;
  std::optional<ComparaisonAnnees> comparaison;
  // The monthly kinds load their only record here. The two others go through Compare first, so a
  // file it refuses ends the run before anything is drawn.
  if (mensuel) {
    RefusFichier refus;
    if (!ChargeReleve(fichiers.first(), releve, &refus)) return Cli::Erreur(refus.texte);
  } else {
    QString refus;
    comparaison = Compare(fichiers, &refus);
    if (!comparaison) return Cli::Erreur(refus);
  }
  const TJoursParMois jours = JoursParMois(releve.Annee);
  // Landscape is the default; only --mensuel switches to portrait.
  bool paysage = true;
  ClimatAnnee climat;
  if (genre == kGenres[4]) {
    // The other years of the place in the record's folder bring the normals.
    const QFileInfo fichier(fichiers.first());
    // Absolute paths let the folder be searched whatever the current directory, and the record's
    // own path, place and year go with the request.
    climat = CalculeClimat(
        releve,
        LitAutresAnnees(fichier.absolutePath(), fichier.absoluteFilePath(), releve.Lieu, releve.Annee)
            .Bilans);
    titre = QStringLiteral("Tableau climatologique de %1 en %2")
                .arg(releve.Lieu.trimmed())
                .arg(releve.Annee);
    paysage = false;
    // Pages is built inside the function because the device to draw on exists only when
    // DocumentPdf calls it.
    dessin = [&](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      ImprimeTableauClimatologique(pages, releve, climat, mois);
    };
  } else if (genre == kGenres[0]) {
    titre = QStringLiteral("Relevé de %1 en %2").arg(releve.Lieu.trimmed()).arg(releve.Annee);
    dessin = [&](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      ImprimeTableauMois(pages, releve, jours, mois);
    };
  } else if (genre == kGenres[1]) {
    titre = TitreCourbe(releve);
    dessin = [&](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      ImprimeCourbeMois(pages, releve, jours, mois);
    };
  } else if (genre == kGenres[2]) {
    // The first file's year; the others, of the same place, bring the normals.
    RefusFichier refus;
    // Compare gives yearly summaries but does not fill releve, which is needed here for the year
    // and for the wind rose.
    if (!ChargeReleve(fichiers.first(), releve, &refus)) return Cli::Erreur(refus.texte);
    // With a single file this summary, computed from the record alone, is the one printed, without
    // normals.
    BilanAnnee bilan = CalculeBilan(releve);
    const bool normales = comparaison->Annees.size() > 1;
    // With several files the summary of the same year is taken from the comparison instead. Given
    // 2026, 2025 and 2024 in that order, the entry for 2026 replaces the one computed above.
    for (const BilanAnnee& a : comparaison->Annees)
      if (normales && a.Annee == releve.Annee) bilan = a;
    titre = TitreBilan(bilan.Lieu, bilan.Annee);
    // normales and bilan are copied into the function because they are locals of this branch and
    // would be gone when it runs; what it captures by reference belongs to the whole function.
    dessin = [&, normales, bilan](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      ImprimeBilan(pages, bilan, normales ? &comparaison->Normales : nullptr,
                   CalculeRose(releve, 0));
    };
  } else {
    // The optional is known to hold a value here, since an empty one has already returned with the
    // refusals.
    titre = TitreComparaison(*comparaison);
    dessin = [&](QPagedPaintDevice& appareil) {
      Pages pages(appareil);
      ImprimeComparaison(pages, *comparaison,
                         {GrandeurCourbe::TnMoy, GrandeurCourbe::TxMoy, GrandeurCourbe::TmMoy,
                          GrandeurCourbe::RrTotal});
    };
  }
  QString erreur;
  // The document is produced in full before it is handed over for writing, so the drawing never
  // works on the output file directly.
  if (!EcritFichierEntier(sortie, DocumentPdf(titre, paysage, dessin), &erreur))
    return Cli::Erreur(erreur);
  return Cli::kOk;
}

// A nullptr in place of a value name marks an option that stands alone, such as --tableau.
const Cli::Inscription kImprime(
    {.nom = "imprime",
     .usage = "imprime F.met [G.met ...] --tableau | --courbe | --mensuel | --bilan | "
              "--comparaison [--mois N] --sortie X.pdf",
     .resume = "Écrit une impression en PDF (A4 paysage ; A4 portrait pour --mensuel) : le "
               "tableau, la courbe ou le tableau climatologique d'un mois (de chaque mois sans "
               "--mois), le bilan de l'année ou la comparaison des relevés.",
     .options = {{"--tableau", nullptr, "le tableau du mois"},
                 {"--courbe", nullptr, "la courbe des températures du mois"},
                 {"--mensuel", nullptr,
                  "le tableau climatologique mensuel, une page par mois (les autres années du "
                  "lieu dans le dossier de F.met donnent les normales et les écarts)"},
                 {"--bilan", nullptr,
                  "le bilan de l'année de F.met (les autres relevés donnent les normales)"},
                 {"--comparaison", nullptr, "la comparaison des relevés, un par année"},
                 {"--mois", "N", "un seul mois, de 1 à 12 (tableau, courbe et tableau climatologique)"},
                 {"--sortie", "X.pdf", "le document PDF à écrire"}},
     .exemple = "imprime Rennes-2026.met --tableau --mois 3 --sortie Rennes-mars.pdf"},
    Imprime);

}  // namespace
