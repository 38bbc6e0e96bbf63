#include "bilan/TableauBilan.h"

#include <variant>

#include "export/ClasseurMeteo.h"
#include "records/Vocabulaire.h"

namespace {

using Figure = std::variant<int BilanPeriode::*, std::optional<int> BilanPeriode::*,
                            std::optional<double> BilanPeriode::*,
                            std::optional<ExtremeBilan> BilanPeriode::*>;

struct Colonne {
  const char* titre;
  Figure figure;
  bool temperature;
};

// The columns of the month and year tables, left to right.
const Colonne kColonnes[] = {
    {"Tn moy. (°C)", &BilanPeriode::TnMoy, true},
    {"Tx moy. (°C)", &BilanPeriode::TxMoy, true},
    {"Tm moy. (°C)", &BilanPeriode::TmMoy, true},
    {"Tn mini (°C)", &BilanPeriode::TnMin, true},
    {"Tn maxi (°C)", &BilanPeriode::TnMax, true},
    {"Tx mini (°C)", &BilanPeriode::TxMin, true},
    {"Tx maxi (°C)", &BilanPeriode::TxMax, true},
    {"Pluie (mm)", &BilanPeriode::RrTotal, false},
    {"Pluie maxi (mm)", &BilanPeriode::RrMax, false},
    {"Pluie ≥ 1 mm (j)", &BilanPeriode::JoursRr1, false},
    {"Pluie ≥ 5 mm (j)", &BilanPeriode::JoursRr5, false},
    {"Pluie ≥ 10 mm (j)", &BilanPeriode::JoursRr10, false},
    {"Gel, Tn ≤ 0 °C (j)", &BilanPeriode::JoursGel, false},
    {"Sans dégel, Tx ≤ 0 °C (j)", &BilanPeriode::JoursSansDegel, false},
    {"Chaleur, Tx ≥ 25 °C (j)", &BilanPeriode::JoursChaleur, false},
    {"Forte chaleur, Tx ≥ 30 °C (j)", &BilanPeriode::JoursForteChaleur, false},
    {"Nuits tropicales, Tn ≥ 20 °C", &BilanPeriode::NuitsTropicales, false},
    {"Neige maxi (cm)", &BilanPeriode::NeigeMax, false},
    {"Neige ≥ 1 cm (j)", &BilanPeriode::JoursNeige, false},
    {"Pression moy. (hPa)", &BilanPeriode::PMoy, false},
    {"Jours avec Tn", &BilanPeriode::JoursTn, false},
    {"Jours avec Tx", &BilanPeriode::JoursTx, false},
    {"Jours avec pluie relevée", &BilanPeriode::JoursRr, false},
};

std::optional<uint32_t> Couleur(const std::optional<double>& valeur, bool temperature) {
  if (!temperature || !valeur) return std::nullopt;
  return CouleurTemperature(static_cast<float>(*valeur));
}

CaseBilan CaseValeur(const std::optional<double>& valeur, bool temperature, const QLocale& locale) {
  return CaseBilan{TexteValeur(valeur, locale), valeur, {}, Couleur(valeur, temperature)};
}

CaseBilan CaseFigure(const BilanPeriode& p, const Colonne& c, const QLocale& locale) {
  struct Visiteur {
    const BilanPeriode& p;
    const Colonne& c;
    const QLocale& locale;
    CaseBilan operator()(int BilanPeriode::*f) const {
      return CaseBilan{QString::number(p.*f), double(p.*f), {}, {}};
    }
    CaseBilan operator()(std::optional<int> BilanPeriode::*f) const {
      const std::optional<int>& v = p.*f;
      return CaseBilan{TexteNombre(v), v ? std::optional<double>(*v) : std::nullopt, {}, {}};
    }
    CaseBilan operator()(std::optional<double> BilanPeriode::*f) const {
      return CaseValeur(p.*f, c.temperature, locale);
    }
    CaseBilan operator()(std::optional<ExtremeBilan> BilanPeriode::*f) const {
      const std::optional<ExtremeBilan>& e = p.*f;
      if (!e) return CaseBilan{Absent::Valeur, {}, {}, {}};
      return CaseBilan{TexteExtremeJour(e, false, locale), e->Valeur, e->Date.Texte(),
                       Couleur(e->Valeur, c.temperature)};
    }
  };
  return std::visit(Visiteur{p, c, locale}, c.figure);
}

std::vector<ColonneTable> ColonnesPeriode() {
  std::vector<ColonneTable> colonnes;
  for (const Colonne& c : kColonnes)
    colonnes.push_back(
        {QString::fromUtf8(c.titre),
         std::holds_alternative<std::optional<ExtremeBilan> BilanPeriode::*>(c.figure)});
  return colonnes;
}

std::vector<CaseBilan> LignePeriode(const BilanPeriode& p, const QLocale& locale) {
  std::vector<CaseBilan> ligne;
  for (const Colonne& c : kColonnes) ligne.push_back(CaseFigure(p, c, locale));
  return ligne;
}

}  // namespace

QString TitreBilan(const QString& lieu, int annee) {
  return QStringLiteral("Bilan climatologique de %1 en %2").arg(lieu, QString::number(annee));
}

TableBilan TableMois(const BilanAnnee& bilan, const QLocale& locale) {
  TableBilan t{TitreBilan(bilan.Lieu, bilan.Annee),
               QStringLiteral("Bilan %1").arg(bilan.Annee), ColonnesPeriode(), {}, {}};
  for (int m = 1; m <= 12; ++m) {
    t.Lignes << NomMoisCapitale(m);
    t.Cases.push_back(LignePeriode(bilan.Mois[m - 1], locale));
  }
  t.Lignes << QStringLiteral("Année");
  t.Cases.push_back(LignePeriode(bilan.AnneeEntiere, locale));
  return t;
}

TableBilan TableAnnees(const ComparaisonAnnees& c, const QLocale& locale) {
  TableBilan t{QStringLiteral("Les années à %1").arg(c.Lieu), QStringLiteral("Années"),
               ColonnesPeriode(), {}, {}};
  for (const BilanAnnee& a : c.Annees) {
    t.Lignes << QString::number(a.Annee);
    t.Cases.push_back(LignePeriode(a.AnneeEntiere, locale));
  }
  return t;
}

TableBilan TableRecords(const ComparaisonAnnees& c, const QLocale& locale) {
  TableBilan t{QStringLiteral("Records de %1").arg(c.Lieu),
               QStringLiteral("Records"),
               {{QStringLiteral("Valeur"), false}, {QStringLiteral("Date"), false}},
               {},
               {}};
  const RecordsBilan& r = c.Records;
  const auto jour = [&](const char* nom, const std::optional<ExtremeBilan>& e, bool temperature) {
    t.Lignes << QString::fromUtf8(nom);
    if (!e) {
      t.Cases.push_back({CaseValeur({}, false, locale), CaseBilan{Absent::Valeur, {}, {}, {}}});
      return;
    }
    const DateBilan& d = e->Date;
    t.Cases.push_back({CaseValeur(e->Valeur, temperature, locale),
                       CaseBilan{QStringLiteral("%1/%2").arg(d.TexteCourt()).arg(d.Annee), {},
                                 d.Texte(), {}}});
  };
  const auto mois = [&](const char* nom, const std::optional<ExtremeMois>& e, bool temperature) {
    t.Lignes << QString::fromUtf8(nom);
    if (!e) {
      t.Cases.push_back({CaseValeur({}, false, locale), CaseBilan{Absent::Valeur, {}, {}, {}}});
      return;
    }
    t.Cases.push_back(
        {CaseValeur(e->Valeur, temperature, locale),
         CaseBilan{QStringLiteral("%1 %2").arg(NomMois(e->Mois)).arg(e->Annee), {}, e->Texte(), {}}});
  };
  jour("Tn la plus basse (°C)", r.TnMin, true);
  jour("Tn la plus haute (°C)", r.TnMax, true);
  jour("Tx la plus basse (°C)", r.TxMin, true);
  jour("Tx la plus haute (°C)", r.TxMax, true);
  jour("Pluie la plus forte en un jour (mm)", r.RrMax, false);
  jour("Neige au sol la plus haute (cm)", r.NeigeMax, false);
  mois("Mois le plus pluvieux (mm)", r.RrMoisMax, false);
  mois("Mois le plus chaud, Tm moy. (°C)", r.TmMoisMax, true);
  mois("Mois le plus froid, Tm moy. (°C)", r.TmMoisMin, true);
  return t;
}

TableBilan TableNormales(const ComparaisonAnnees& c, const QLocale& locale) {
  TableBilan t{QStringLiteral("Normales de %1").arg(c.Lieu),
               QStringLiteral("Normales"),
               {{QStringLiteral("Tn moy. (°C)"), false},
                {QStringLiteral("Tx moy. (°C)"), false},
                {QStringLiteral("Tm moy. (°C)"), false},
                {QStringLiteral("Pluie (mm)"), false},
                {QStringLiteral("Gel, Tn ≤ 0 °C (j)"), false},
                {QStringLiteral("Pluie ≥ 1 mm (j)"), false}},
               {},
               {}};
  for (int m = 1; m <= 12; ++m) {
    const NormaleMois& n = c.Normales[m - 1];
    t.Lignes << NomMoisCapitale(m);
    t.Cases.push_back({CaseValeur(n.TnMoy, true, locale), CaseValeur(n.TxMoy, true, locale),
                       CaseValeur(n.TmMoy, true, locale), CaseValeur(n.RrTotal, false, locale),
                       CaseValeur(n.JoursGel, false, locale),
                       CaseValeur(n.JoursRr1, false, locale)});
  }
  return t;
}

QString NomGrandeur(GrandeurCourbe g) {
  switch (g) {
    case GrandeurCourbe::TnMoy:
      return QStringLiteral("Tn moyenne (°C)");
    case GrandeurCourbe::TxMoy:
      return QStringLiteral("Tx moyenne (°C)");
    case GrandeurCourbe::TmMoy:
      return QStringLiteral("Tm moyenne (°C)");
    case GrandeurCourbe::RrTotal:
      return QStringLiteral("Cumul de pluie (mm)");
  }
  return {};
}

std::optional<double> ValeurMois(const BilanPeriode& mois, GrandeurCourbe g) {
  switch (g) {
    case GrandeurCourbe::TnMoy:
      return mois.TnMoy;
    case GrandeurCourbe::TxMoy:
      return mois.TxMoy;
    case GrandeurCourbe::TmMoy:
      return mois.TmMoy;
    case GrandeurCourbe::RrTotal:
      return mois.RrTotal;
  }
  return std::nullopt;
}

std::optional<double> ValeurNormale(const NormaleMois& normale, GrandeurCourbe g) {
  switch (g) {
    case GrandeurCourbe::TnMoy:
      return normale.TnMoy;
    case GrandeurCourbe::TxMoy:
      return normale.TxMoy;
    case GrandeurCourbe::TmMoy:
      return normale.TmMoy;
    case GrandeurCourbe::RrTotal:
      return normale.RrTotal;
  }
  return std::nullopt;
}
