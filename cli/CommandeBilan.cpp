// meteo-cli bilan A.met [B.met ...]
#include <QJsonArray>
#include <QJsonObject>

#include "bilan/Bilan.h"
#include "cli/Commandes.h"

namespace {

QJsonValue Valeur(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue Valeur(const std::optional<int>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue Valeur(const std::optional<ExtremeBilan>& e) {
  if (!e) return QJsonValue();
  return QJsonObject{{"valeur", e->Valeur}, {"date", e->Date.Texte()}};
}
QJsonValue Valeur(const std::optional<ExtremeMois>& e) {
  if (!e) return QJsonValue();
  return QJsonObject{{"valeur", e->Valeur}, {"mois", e->Texte()}};
}

QJsonValue Valeur(const std::optional<bool>& v) { return v ? QJsonValue(*v) : QJsonValue(); }

QJsonObject Periode(const BilanPeriode& p) {
  const ManquantsBilan& m = p.Manquants;
  QJsonObject periode{
      {"jours", p.Jours},
      {"jours_tn", p.JoursTn},
      {"jours_tx", p.JoursTx},
      {"jours_rr", p.JoursRr},
      {"tn_moy", Valeur(p.TnMoy)},
      {"tx_moy", Valeur(p.TxMoy)},
      {"tm_moy", Valeur(p.TmMoy)},
      {"tn_min", Valeur(p.TnMin)},
      {"tn_max", Valeur(p.TnMax)},
      {"tx_min", Valeur(p.TxMin)},
      {"tx_max", Valeur(p.TxMax)},
      {"rr_max", Valeur(p.RrMax)},
      {"neige_max", Valeur(p.NeigeMax)},
      {"rr_total", Valeur(p.RrTotal)},
      {"jours_rr_1", Valeur(p.JoursRr1)},
      {"jours_rr_5", Valeur(p.JoursRr5)},
      {"jours_rr_10", Valeur(p.JoursRr10)},
      {"jours_gel", Valeur(p.JoursGel)},
      {"jours_sans_degel", Valeur(p.JoursSansDegel)},
      {"jours_chaleur", Valeur(p.JoursChaleur)},
      {"jours_forte_chaleur", Valeur(p.JoursForteChaleur)},
      {"nuits_tropicales", Valeur(p.NuitsTropicales)},
      {"jours_neige", Valeur(p.JoursNeige)},
      {"p_moy", Valeur(p.PMoy)},
      {"dju_chauffage", Valeur(p.DjuChauffage)},
      {"dju_climatisation", Valeur(p.DjuClimatisation)},
      {"mois_sec", Valeur(p.MoisSec)},
      {"manquants",
       QJsonObject{{"tn", m.Tn}, {"tx", m.Tx}, {"rr", m.Rr}, {"neige", m.Neige}, {"p", m.P}}},
      {"incomplets", QJsonArray::fromStringList(p.Incomplets)},
  };
  if (p.Ecarts)
    periode.insert("ecarts", QJsonObject{{"tn_moy", Valeur(p.Ecarts->TnMoy)},
                                         {"tx_moy", Valeur(p.Ecarts->TxMoy)},
                                         {"tm_moy", Valeur(p.Ecarts->TmMoy)},
                                         {"rr_total", Valeur(p.Ecarts->RrTotal)}});
  return periode;
}

QJsonObject Json(const ComparaisonAnnees& c) {
  QJsonArray annees, illisibles;
  for (const BilanAnnee& a : c.Annees) {
    QJsonArray mois;
    for (const BilanPeriode& p : a.Mois) mois.append(Periode(p));
    annees.append(QJsonObject{
        {"Annee", a.Annee}, {"Mois", mois}, {"Annee_entiere", Periode(a.AnneeEntiere)}});
    for (const Illisible& i : a.Illisibles)
      illisibles.append(QJsonObject{{"date", i.Date.Texte()}, {"champ", i.Champ}, {"texte", i.Texte}});
  }
  const RecordsBilan& r = c.Records;
  const QJsonObject records{
      {"tn_min", Valeur(r.TnMin)},         {"tn_max", Valeur(r.TnMax)},
      {"tx_min", Valeur(r.TxMin)},         {"tx_max", Valeur(r.TxMax)},
      {"rr_max", Valeur(r.RrMax)},         {"neige_max", Valeur(r.NeigeMax)},
      {"rr_mois_max", Valeur(r.RrMoisMax)}, {"tm_mois_max", Valeur(r.TmMoisMax)},
      {"tm_mois_min", Valeur(r.TmMoisMin)},
  };
  QJsonArray normales;
  for (const NormaleMois& n : c.Normales) {
    const AnneesNormale& a = n.NbAnnees;
    normales.append(QJsonObject{{"tn_moy", Valeur(n.TnMoy)},
                                {"tx_moy", Valeur(n.TxMoy)},
                                {"tm_moy", Valeur(n.TmMoy)},
                                {"rr_total", Valeur(n.RrTotal)},
                                {"jours_gel", Valeur(n.JoursGel)},
                                {"jours_rr_1", Valeur(n.JoursRr1)},
                                {"dju_chauffage", Valeur(n.DjuChauffage)},
                                {"nb_annees", QJsonObject{{"tn_moy", a.TnMoy},
                                                          {"tx_moy", a.TxMoy},
                                                          {"tm_moy", a.TmMoy},
                                                          {"rr_total", a.RrTotal},
                                                          {"jours_gel", a.JoursGel},
                                                          {"jours_rr_1", a.JoursRr1},
                                                          {"dju_chauffage", a.DjuChauffage}}}});
  }
  return QJsonObject{{"Lieu", c.Lieu},
                     {"Annees", annees},
                     {"Records", records},
                     {"Normales", normales},
                     {"Illisibles", illisibles}};
}

int Bilan(const QStringList& arguments) {
  if (arguments.isEmpty()) return Cli::Usage(QStringLiteral("bilan attend un fichier au moins."));
  const ResultatComparaison r = CompareFichiers(arguments, arguments);
  if (!r.Refus.empty()) {
    QStringList messages;
    for (const RefusComparaison& refus : r.Refus) messages << refus.Message;
    return Cli::Erreur(messages.join(QLatin1Char('\n')));
  }
  Cli::Imprime(Json(r.Comparaison));
  return Cli::kOk;
}

const Cli::Inscription kBilan(
    {.nom = "bilan",
     .usage = "bilan A.met [B.met ...]",
     .resume = "Bilan climatologique de relevés d'un même lieu, un par année : mois, année, "
               "records et normales.",
     .options = {},
     .exemple = "bilan Rennes-2025.met Rennes-2026.met"},
    Bilan);

}  // namespace
