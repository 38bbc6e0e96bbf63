// meteo-cli stats F.met --mois N | --du JJ/MM --au JJ/MM
#include <QDate>
#include <QJsonObject>
#include <optional>
#include <utility>

#include "bilan/Stats.h"
#include "cli/Commandes.h"
#include "records/FichierMet.h"

namespace {

// Prints the statistics of a record for a whole month or for a span of days within its year. Stats
// loads the record first, since the span needs its year, then builds a TPeriodeStats from --mois
// or from --du and --au, the latter read by LitJourMois into this pair. CalculeStats does the
// work, and its named figures are printed as one JSON object.
struct JourMoisLu {
  int jour = 0;
  int mois = 0;
};

// "JJ/MM": day 1..31 and month 1..12; empty when the text is not of that form.
std::optional<JourMoisLu> LitJourMois(const QString& texte) {
  // Empty parts are kept by split, so "3/" has two parts and fails on the number, while "1/2/3"
  // has three and fails on the count.
  const QStringList parties = texte.split(QLatin1Char('/'));
  if (parties.size() != 2) return std::nullopt;
  bool okJour = false;
  bool okMois = false;
  const JourMoisLu lu{parties.at(0).toInt(&okJour), parties.at(1).toInt(&okMois)};
  // The day is not compared with its month: "31/02" passes here and is refused later, once the
  // year is known.
  if (!okJour || !okMois || lu.jour < 1 || lu.jour > 31 || lu.mois < 1 || lu.mois > 12)
    return std::nullopt;
  return lu;
}

int Stats(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")))
    return Cli::Usage(QStringLiteral("stats attend un fichier."));
  TReleve releve;
  RefusFichier refus;
  if (!ChargeReleve(arguments.first(), releve, &refus)) return Cli::Erreur(refus.texte);

  TPeriodeStats periode;
  const QString mois = Cli::Option(arguments, QStringLiteral("--mois"));
  const QString du = Cli::Option(arguments, QStringLiteral("--du"));
  const QString au = Cli::Option(arguments, QStringLiteral("--au"));
  // The two forms exclude each other: --mois along with --du or --au, or only one of these two,
  // matches neither branch and ends in the usage message.
  if (!mois.isNull() && du.isNull() && au.isNull()) {
    bool ok = false;
    const int n = mois.toInt(&ok);
    if (!ok || n < 1 || n > 12)
      return Cli::Usage(QStringLiteral("--mois attend un numéro de mois de 1 à 12."));
    periode = TPeriodeStats::MoisEntier(n);
  } else if (mois.isNull() && !du.isNull() && !au.isNull()) {
    const std::optional<JourMoisLu> luDebut = LitJourMois(du);
    const std::optional<JourMoisLu> luFin = LitJourMois(au);
    if (!luDebut || !luFin)
      return Cli::Usage(QStringLiteral("--du et --au attendent des jours JJ/MM."));
    // A well-formed period can still be refused by the record: a day its year lacks, or an
    // end before the start. Those are errors, not usage mistakes.
    const QDate debut(releve.Annee, luDebut->mois, luDebut->jour);
    const QDate fin(releve.Annee, luFin->mois, luFin->jour);
    // The start is tested before the end, so when both are wrong the message names the start.
    for (const auto& [date, texte] : {std::pair{debut, du}, std::pair{fin, au}})
      if (!date.isValid())
        return Cli::Erreur(
            QStringLiteral("Le %1 n'est pas un jour de l'année %2.").arg(texte).arg(releve.Annee));
    // Equal dates are allowed and make a period of one day. Both lie in the same year, so 15/12 to
    // 10/01 is refused as reversed.
    if (fin < debut) return Cli::Erreur(kIntervalleInvalide);
    periode = TPeriodeStats::Dates(debut.day(), debut.month(), fin.day(), fin.month());
  } else {
    return Cli::Usage(QStringLiteral("stats attend --mois N ou --du JJ/MM --au JJ/MM."));
  }

  const ResultatStats resultat = CalculeStats(releve, periode);
  if (resultat.Erreur) return Cli::Erreur(resultat.Erreur->Message());
  QJsonObject chiffres;
  // The figures are output as their prepared text, not as JSON numbers, so a reader gets strings.
  for (const auto& [nom, chiffre] : ChiffresNommes(resultat.Chiffres))
    chiffres.insert(nom, chiffre->Texte);
  Cli::Imprime(chiffres);
  return Cli::kOk;
}

const Cli::Inscription kStats(
    {.nom = "stats",
     .usage = "stats F.met --mois N | --du JJ/MM --au JJ/MM",
     .resume = "Statistiques d'un mois ou d'une période, telles que les montre l'onglet "
               "« Statistiques ».",
     .options = {{"--mois", "N", "un mois entier, de 1 à 12"},
                 {"--du", "JJ/MM", "premier jour de la période"},
                 {"--au", "JJ/MM", "dernier jour de la période"}},
     .exemple = "stats Rennes-2026.met --du 01/03 --au 15/04"},
    Stats);

}  // namespace
