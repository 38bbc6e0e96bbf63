// meteo-cli jour A.met [B.met ...] --date MM-JJ
#include <QJsonArray>
#include <QJsonObject>

#include "bilan/Bilan.h"
#include "bilan/JourAnnees.h"
#include "cli/Commandes.h"

namespace {

// Shows one calendar day across the years of a place: the readings of each year, the records with
// their year, and the means. Jour sorts the arguments into files and a date, checks the date
// before opening anything, loads the records as a comparable group and hands them to
// CalculeJourAnnees. Json then lays out the result through the JsonJour overloads, where a missing
// value becomes null.
QJsonValue JsonJour(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
// A record is worth nothing without its year, so both go in one object; when there is none, the
// whole object is null rather than its two fields.
QJsonValue JsonJour(const std::optional<RecordJourAnnee>& r) {
  if (!r) return QJsonValue();
  return QJsonObject{{"valeur", r->Valeur}, {"annee", r->Annee}};
}

// The date is echoed as typed, and a year lacking a reading keeps its entry, with null in that
// place.
QJsonObject Json(const QString& date, const JourAnnees& j) {
  QJsonArray annees;
  for (const LectureJourAnnee& l : j.Annees)
    annees.append(QJsonObject{
        {"annee", l.Annee}, {"tn", JsonJour(l.Tn)}, {"tx", JsonJour(l.Tx)}, {"rr", JsonJour(l.Rr)}});
  return QJsonObject{
      {"date", date},
      {"annees", annees},
      {"records", QJsonObject{{"tn_min", JsonJour(j.TnMin)},
                              {"tn_max", JsonJour(j.TnMax)},
                              {"tx_min", JsonJour(j.TxMin)},
                              {"tx_max", JsonJour(j.TxMax)},
                              {"rr_max", JsonJour(j.RrMax)}}},
      {"moyennes", QJsonObject{{"tn", JsonJour(j.TnMoy)}, {"tx", JsonJour(j.TxMoy)}}},
  };
}

int Jour(const QStringList& arguments) {
  QStringList fichiers;
  QString date;
  bool dateDonnee = false;
  // An index is needed because --date consumes the argument after it. In "A.met --date 07-14
  // B.met", i is 1 at --date, moves to 2 for the value, and the loop resumes at 3 with B.met, so
  // files may stand on both sides.
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments.at(i);
    if (a == QLatin1String("--date")) {
      // This refuses a second --date as well as one that ends the line without a value.
      if (dateDonnee || i + 1 >= arguments.size())
        return Cli::Usage(QStringLiteral("jour attend une seule date après --date."));
      date = arguments.at(++i);
      dateDonnee = true;
    } else if (a.startsWith(QLatin1String("--"))) {
      return Cli::Usage(QStringLiteral("Option inconnue : %1").arg(a));
    } else {
      fichiers << a;
    }
  }
  if (fichiers.isEmpty()) return Cli::Usage(QStringLiteral("jour attend un fichier au moins."));
  // The flag, not the text, tells whether a date was given, so an empty one goes on to LitMoisJour
  // instead of being reported as absent.
  if (!dateDonnee) return Cli::Usage(QStringLiteral("jour attend --date MM-JJ."));
  const std::optional<std::pair<int, int>> jour = LitMoisJour(date);
  if (!jour)
    return Cli::Usage(
        QStringLiteral("« %1 » n'est pas un jour du calendrier (MM-JJ, par exemple 02-29).")
            .arg(date));

  std::vector<RefusComparaison> refus;
  const std::vector<ReleveNomme> releves = ChargeComparables(fichiers, fichiers, refus);
  // Any refused file ends the command, with all the refusals reported together.
  if (!refus.empty()) {
    QStringList messages;
    for (const RefusComparaison& r : refus) messages << r.Message;
    return Cli::Erreur(messages.join(QLatin1Char('\n')));
  }
  // The pointers refer to elements of releves, which has to stay unchanged until the calculation
  // is done.
  std::vector<const TReleve*> tous;
  for (const ReleveNomme& r : releves) tous.push_back(&r.Releve);
  Cli::Imprime(Json(date, CalculeJourAnnees(tous, jour->first, jour->second)));
  return Cli::kOk;
}

const Cli::Inscription kJour(
    {.nom = "jour",
     .usage = "jour A.met [B.met ...] --date MM-JJ",
     .resume = "Un jour du calendrier à travers les années d'un lieu : ses relevés, ses records et "
               "ses moyennes.",
     .options = {{"--date", "MM-JJ", "le jour du calendrier, mois puis jour (02-29 compris)"}},
     .exemple = "jour Rennes-2024.met Rennes-2025.met --date 07-14"},
    Jour);

}  // namespace
