// meteo-cli indices A.met [B.met ...]
#include <QJsonArray>
#include <QJsonObject>

#include "bilan/Indices.h"
#include "cli/Commandes.h"

namespace {

// Computes frost, temperature-sum and ETCCDI indices for the records of one place and prints them
// as a JSON array, one object per year. CommandeIndices loads all the records together, passes
// them as a group to CalculeIndices, and JsonAnnee turns each result into nested objects. The
// JsonIndice overloads share one rule: a value that could not be established becomes JSON null, so
// a key is present even when its figure is missing.
QJsonValue JsonIndice(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
// Counts have their own overload so that they enter the JSON as integers instead of being
// converted through optional<double>.
QJsonValue JsonIndice(const std::optional<int>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
// "2026-04-12", "aucune" when the year has no such day, null when a missing reading could move it.
QJsonValue JsonIndice(const DateIndice& d) {
  // Connue is tested first because an empty Date means "no such day" only when the answer is
  // known; otherwise the two cases would be confused.
  if (!d.Connue) return QJsonValue();
  return d.Date ? QJsonValue(d.Date->Texte()) : QJsonValue(QStringLiteral("aucune"));
}

// QJsonObject keeps its keys sorted, so the printed order is annee, etccdi, gel, sommes, whatever
// the order written here. Readers must go by key; renaming one changes the command's output
// format.
QJsonObject JsonAnnee(const IndicesAnnee& i) {
  const GelAnnee& g = i.Gel;
  const SommesAnnee& s = i.Sommes;
  const EtccdiAnnee& e = i.Etccdi;
  return QJsonObject{
      {"annee", i.Annee},
      {"gel", QJsonObject{{"derniere_printemps", JsonIndice(g.DernierePrintemps)},
                          {"premiere_automne", JsonIndice(g.PremiereAutomne)},
                          {"saison_sans_gel", JsonIndice(g.SaisonSansGel)}}},
      {"sommes", QJsonObject{{"dj_0", JsonIndice(s.Dj0)},
                             {"dj_5", JsonIndice(s.Dj5)},
                             {"dj_10", JsonIndice(s.Dj10)},
                             {"t200", JsonIndice(s.T200)},
                             {"huglin", JsonIndice(s.Huglin)}}},
      {"etccdi", QJsonObject{{"FD", JsonIndice(e.FD)},
                             {"SU", JsonIndice(e.SU)},
                             {"ID", JsonIndice(e.ID)},
                             {"TR", JsonIndice(e.TR)},
                             {"GSL", JsonIndice(e.GSL)},
                             {"TXx", JsonIndice(e.TXx)},
                             {"TNx", JsonIndice(e.TNx)},
                             {"TXn", JsonIndice(e.TXn)},
                             {"TNn", JsonIndice(e.TNn)},
                             {"DTR", JsonIndice(e.DTR)},
                             {"Rx1day", JsonIndice(e.Rx1day)},
                             {"Rx5day", JsonIndice(e.Rx5day)},
                             {"SDII", JsonIndice(e.SDII)},
                             {"R10mm", JsonIndice(e.R10mm)},
                             {"R20mm", JsonIndice(e.R20mm)},
                             {"CDD", JsonIndice(e.CDD)},
                             {"CWD", JsonIndice(e.CWD)},
                             {"PRCPTOT", JsonIndice(e.PRCPTOT)}}},
  };
}

int CommandeIndices(const QStringList& arguments) {
  if (arguments.isEmpty()) return Cli::Usage(QStringLiteral("indices attend un fichier au moins."));
  // One place, one record a year, as the summary compares them: the years
  // given beside each other carry runs and 5-day totals across New Year.
  std::vector<RefusComparaison> refus;
  const std::vector<ReleveNomme> releves = ChargeComparables(arguments, arguments, refus);
  // One refused file is enough to end the command: all the messages are joined and no partial
  // result is printed.
  if (!refus.empty()) {
    QStringList messages;
    for (const RefusComparaison& r : refus) messages << r.Message;
    return Cli::Erreur(messages.join(QLatin1Char('\n')));
  }
  // Only pointers to the records are passed on. They point into releves, which must therefore
  // outlive this list and must not grow or be reassigned while it is in use.
  std::vector<const TReleve*> annees;
  for (const ReleveNomme& r : releves) annees.push_back(&r.Releve);
  QJsonArray liste;
  // The years are computed in one call and not file by file, since the runs that cross New Year
  // need the neighbouring records.
  for (const IndicesAnnee& i : CalculeIndices(annees)) liste.append(JsonAnnee(i));
  Cli::Imprime(liste);
  return Cli::kOk;
}

// The option list is empty because the arguments are all taken as file names.
const Cli::Inscription kIndices(
    {.nom = "indices",
     .usage = "indices A.met [B.met ...]",
     .resume = "Saisons de gel et de croissance, sommes de températures et indices climatiques "
               "internationaux (ETCCDI), année par année, de relevés d'un même lieu.",
     .options = {},
     .exemple = "indices Rennes-2025.met Rennes-2026.met"},
    CommandeIndices);

}  // namespace
