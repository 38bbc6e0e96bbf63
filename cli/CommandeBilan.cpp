// meteo-cli bilan A.met [B.met ...]
#include <QJsonArray>
#include <QJsonObject>

#include "bilan/Bilan.h"
#include "cli/Commandes.h"

namespace {

// An absent value becomes JSON null, so its key stays in the output and can't be mistaken for a
// measured 0.
QJsonValue Valeur(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue Valeur(const std::optional<int>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue Valeur(const std::optional<ExtremeBilan>& e) {
  if (!e) return QJsonValue();
  return QJsonObject{{"valeur", e->Valeur}, {"date", e->Date.Texte()}};
}
// A monthly extreme is placed by its month, under "mois", where the overload above gives a "date".
QJsonValue Valeur(const std::optional<ExtremeMois>& e) {
  if (!e) return QJsonValue();
  return QJsonObject{{"valeur", e->Valeur}, {"mois", e->Texte()}};
}

// Keeps three outcomes apart: true, false, and null when the optional holds nothing.
QJsonValue Valeur(const std::optional<bool>& v) { return v ? QJsonValue(*v) : QJsonValue(); }

QJsonObject Ecarts(const EcartsMois& e) {
  QJsonObject ecarts{{"tn_moy", Valeur(e.TnMoy)},
                     {"tx_moy", Valeur(e.TxMoy)},
                     {"tm_moy", Valeur(e.TmMoy)},
                     {"rr_total", Valeur(e.RrTotal)}};
  // Each group supplies its JSON key and a pointer to the member that holds its deviation, so a
  // group added to GroupesTempsVus() appears here without a change.
  for (const GroupeTempsVu& g : GroupesTempsVus()) ecarts.insert(*g.Cle, Valeur(e.*g.Ecart));
  return ecarts;
}

// `moisSecs`: a year or a season, which counts its dry months.
QJsonObject Periode(const BilanPeriode& p, bool moisSecs = false) {
  const ManquantsBilan& m = p.Manquants;
  // The day counts are plain numbers and are written directly; values that may be unknown go
  // through Valeur and can be null. QJsonObject sorts its keys, so the order of this list doesn't
  // show in the output.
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
  // These keys share the object with the fixed ones above: a group whose key equals one of them
  // would replace its value, since insert overwrites.
  for (const GroupeTempsVu& g : GroupesTempsVus()) periode.insert(*g.Cle, Valeur(p.*g.Jours));
  // Months and ten-day periods lack these two keys altogether, which differs from a null, where
  // the count applies but isn't known.
  if (moisSecs) {
    periode.insert("mois_secs", Valeur(p.MoisSecs));
    periode.insert("mois_indetermines", Valeur(p.MoisIndetermines));
  }
  // Without deviations the key is left out, so a reader must test for it before looking inside.
  if (p.Ecarts) periode.insert("ecarts", Ecarts(*p.Ecarts));
  if (!p.Decades.empty()) {
    QJsonArray decades;
    // Each ten-day period takes the same path as its month, with `moisSecs` left false; the
    // recursion stops at a period whose own Decades is empty.
    for (const BilanPeriode& d : p.Decades) decades.append(Periode(d));
    periode.insert("Decades", decades);
  }
  return periode;
}

// Writes two objects with matching keys: the normals, and under "nb_annees" the number of years
// behind each one. The counts are kept per field because they may differ: a tn_moy could rest on 8
// years while rr_total rests on 10.
QJsonObject Normale(const NormaleMois& n) {
  const AnneesNormale& a = n.NbAnnees;
  QJsonObject normale{{"tn_moy", Valeur(n.TnMoy)},
                      {"tx_moy", Valeur(n.TxMoy)},
                      {"tm_moy", Valeur(n.TmMoy)},
                      {"rr_total", Valeur(n.RrTotal)},
                      {"jours_gel", Valeur(n.JoursGel)},
                      {"jours_rr_1", Valeur(n.JoursRr1)},
                      {"dju_chauffage", Valeur(n.DjuChauffage)}};
  QJsonObject annees{{"tn_moy", a.TnMoy},
                     {"tx_moy", a.TxMoy},
                     {"tm_moy", a.TmMoy},
                     {"rr_total", a.RrTotal},
                     {"jours_gel", a.JoursGel},
                     {"jours_rr_1", a.JoursRr1},
                     {"dju_chauffage", a.DjuChauffage}};
  // Both objects are filled in the same pass, so a group's normal and its number of years can't
  // get different keys.
  for (const GroupeTempsVu& g : GroupesTempsVus()) {
    normale.insert(*g.Cle, Valeur(n.*g.Normale));
    annees.insert(*g.Cle, a.*g.Annees);
  }
  normale.insert("nb_annees", annees);
  return normale;
}

// Turns the whole comparison into one object: the years with their months and seasons, then the
// records, the normals and the unreadable entries.
QJsonObject Json(const ComparaisonAnnees& c) {
  QJsonArray annees, illisibles;
  for (const BilanAnnee& a : c.Annees) {
    QJsonArray mois;
    for (const BilanPeriode& p : a.Mois) mois.append(Periode(p));
    QJsonArray saisons;
    // The index `s` selects both the figures and the name, so Saisons and NomSaison must keep the
    // same season order.
    for (int s = 0; s < kNbSaisons; ++s) {
      QJsonObject saison = Periode(a.Saisons[size_t(s)], true);
      saison.insert("saison", NomSaison(s));
      saisons.append(saison);
    }
    annees.append(QJsonObject{{"Annee", a.Annee},
                              {"Mois", mois},
                              {"Annee_entiere", Periode(a.AnneeEntiere, true)},
                              {"Saisons", saisons}});
    // Entries from all the years go into one list beside "Annees", not inside the year they come
    // from.
    for (const Illisible& i : a.Illisibles)
      illisibles.append(QJsonObject{{"date", i.Date.Texte()}, {"champ", i.Champ}, {"texte", i.Texte}});
  }
  const RecordsBilan& r = c.Records;
  QJsonObject records{
      {"tn_min", Valeur(r.TnMin)},          {"tn_max", Valeur(r.TnMax)},
      {"tx_min", Valeur(r.TxMin)},          {"tx_max", Valeur(r.TxMax)},
      {"rr_max", Valeur(r.RrMax)},          {"neige_max", Valeur(r.NeigeMax)},
      {"rr_mois_max", Valeur(r.RrMoisMax)}, {"tm_mois_max", Valeur(r.TmMoisMax)},
      {"tm_mois_min", Valeur(r.TmMoisMin)},
  };
  // TempsVusMax has no keys of its own: its position g is matched with group g, so the two must
  // stay in the same order. A group key "x" gives the record "x_mois_max".
  for (size_t g = 0; g < size_t(kNbTempsVus); ++g)
    records.insert(*GroupesTempsVus()[g].Cle + QStringLiteral("_mois_max"),
                   Valeur(r.TempsVusMax[g]));
  QJsonArray normales, normalesSaisons;
  for (const NormaleMois& n : c.Normales) normales.append(Normale(n));
  for (int s = 0; s < kNbSaisons; ++s) {
    // The season's name is added to the finished object, as Normale serves months too and doesn't
    // know which period it is given.
    QJsonObject normale = Normale(c.NormalesSaisons[size_t(s)]);
    normale.insert("saison", NomSaison(s));
    normalesSaisons.append(normale);
  }
  return QJsonObject{{"Lieu", c.Lieu},
                     {"Annees", annees},
                     {"Records", records},
                     {"Normales", normales},
                     {"Normales_saisons", normalesSaisons},
                     {"Illisibles", illisibles}};
}

int Bilan(const QStringList& arguments) {
  if (arguments.isEmpty()) return Cli::Usage(QStringLiteral("bilan attend un fichier au moins."));
  const ResultatComparaison r = CompareFichiers(arguments, arguments);
  // One refused file stops the command: the messages are joined, one per line, and no JSON is
  // printed for the files that were accepted.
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
