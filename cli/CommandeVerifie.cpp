// meteo-cli verifie F.met
#include <QJsonArray>
#include <QJsonObject>

#include "cli/Commandes.h"
#include "records/FichierMet.h"
#include "verification/Verification.h"

namespace {

// Lists the suspect values of a record as JSON, one object per finding. VerifieReleve finds them;
// the two functions here only write their dates, and PeriodeIso cuts shorter forms out of what
// DateIso returns. Its zero padding is therefore required: year 2026, month 3, day 7 must give
// 2026-03-07.
QString DateIso(int annee, JourMois jour) {
  return QStringLiteral("%1-%2-%3")
      .arg(annee, 4, 10, QLatin1Char('0'))
      .arg(jour.mois, 2, 10, QLatin1Char('0'))
      .arg(jour.jour, 2, 10, QLatin1Char('0'));
}

// What the finding covers, in ISO 8601: a day, an interval of days, a month, a year.
QString PeriodeIso(int annee, const Anomalie& a) {
  switch (a.etendue) {
    case Etendue::Jour:
      return DateIso(annee, a.jour);
    case Etendue::Suite:
      return DateIso(annee, a.jour) + QLatin1Char('/') + DateIso(annee, a.fin);
    case Etendue::Mois:
      // The first seven characters keep the year and month: 2026-03-01 becomes 2026-03.
      return DateIso(annee, a.jour).left(7);
    case Etendue::Annee:
      // Leaves the switch for the final return, which keeps the four characters of the year.
      break;
  }
  return DateIso(annee, a.jour).left(4);
}

int Verifie(const QStringList& arguments) {
  if (arguments.size() != 1) return Cli::Usage(QStringLiteral("verifie attend un fichier."));
  TReleve releve;
  RefusFichier refus;
  if (!ChargeReleve(arguments.first(), releve, &refus)) return Cli::Erreur(refus.texte);
  QJsonArray liste;
  // "date" is the finding's first day whatever its extent, while "periode" tells how far it
  // reaches. Both "motif" and "regle" derive from the same a.motif.
  for (const Anomalie& a : VerifieReleve(releve))
    liste.append(QJsonObject{{"date", DateIso(releve.Annee, a.jour)},
                             {"periode", PeriodeIso(releve.Annee, a)},
                             {"champ", NomChamp(a.champ)},
                             {"texte", a.texte},
                             {"motif", CodeMotif(a.motif)},
                             {"regle", CodeRegle(a.motif)},
                             {"message", MessageAnomalie(a)}});
  // A record without findings prints an empty array. The return code is kOk in both cases, so a
  // script has to look at the array to know whether something was found.
  Cli::Imprime(liste);
  return Cli::kOk;
}

const Cli::Inscription kVerifie(
    {.nom = "verifie",
     .usage = "verifie F.met",
     .resume = "Liste en JSON les valeurs suspectes d'un relevé, chacune avec sa règle.",
     .options = {},
     .exemple = "verifie Rennes-2026.met"},
    Verifie);

}  // namespace
