#include "bilan/Bilan.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "records/Vocabulaire.h"

QString DateBilan::Texte() const {
  return QStringLiteral("%1-%2-%3")
      .arg(Annee, 4, 10, QLatin1Char('0'))
      .arg(Mois, 2, 10, QLatin1Char('0'))
      .arg(Jour, 2, 10, QLatin1Char('0'));
}

QString DateBilan::TexteCourt() const {
  return QStringLiteral("%1/%2").arg(Jour, 2, 10, QLatin1Char('0')).arg(Mois, 2, 10, QLatin1Char('0'));
}

QString DateBilan::TexteMois() const {
  return QStringLiteral("%1-%2").arg(Annee, 4, 10, QLatin1Char('0')).arg(Mois, 2, 10, QLatin1Char('0'));
}

QString ExtremeMois::Texte() const { return DateBilan{Annee, Mois, 1}.TexteMois(); }

namespace {

// The decimal a reading was typed as: 12,3 read through a float is 12.30000019,
// whose shortest writing gives back 12.3.
double Decimal(float lu) {
  char tampon[32];
  const auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, lu);
  double valeur = lu;
  if (ec == std::errc()) std::from_chars(tampon, fin, valeur);
  return valeur;
}

// Half away from zero. Sums of decimal readings carry binary noise (0,1 + 0,2
// is 0.30000000000000004): it is cleared first, so 2,25 rounds to 2,3.
double ArrondiDixieme(double valeur) {
  const double dixiemes = std::round(valeur * 10 * 1e6) / 1e6;
  const double arrondi = std::round(dixiemes) / 10;
  return arrondi == 0 ? 0.0 : arrondi;  // no "-0"
}

struct Moyenne {
  double somme = 0;
  int nombre = 0;
  void Ajoute(double valeur) {
    somme += valeur;
    ++nombre;
  }
  std::optional<double> Valeur() const {
    if (nombre == 0) return std::nullopt;
    return ArrondiDixieme(somme / nombre);
  }
};

// Days meeting a condition among the days having the reading.
struct Compte {
  int nombre = 0;
  bool lu = false;
  void Ajoute(bool oui) {
    lu = true;
    if (oui) ++nombre;
  }
  std::optional<int> Valeur() const { return lu ? std::optional<int>(nombre) : std::nullopt; }
};

// Days come in date order: a strict comparison keeps the first day reaching the extreme.
template <typename Extreme, typename... Quand>
void Minimum(std::optional<Extreme>& extreme, double valeur, const Quand&... quand) {
  if (!extreme || valeur < extreme->Valeur) extreme = Extreme{valeur, quand...};
}
template <typename Extreme, typename... Quand>
void Maximum(std::optional<Extreme>& extreme, double valeur, const Quand&... quand) {
  if (!extreme || valeur > extreme->Valeur) extreme = Extreme{valeur, quand...};
}
void Minimum(std::optional<ExtremeBilan>& extreme, const std::optional<ExtremeBilan>& autre) {
  if (autre) Minimum(extreme, autre->Valeur, autre->Date);
}
void Maximum(std::optional<ExtremeBilan>& extreme, const std::optional<ExtremeBilan>& autre) {
  if (autre) Maximum(extreme, autre->Valeur, autre->Date);
}

// One day's readings as numbers; empty for "-" and for an unreadable text.
struct JourLu {
  DateBilan date;
  std::optional<double> tn, tx, pressMat, pressApm, rr, neige;
};

class Lecteur {
 public:
  explicit Lecteur(std::vector<Illisible>& illisibles) : m_illisibles(illisibles) {}

  JourLu Lit(const TJour& jour, const DateBilan& date) {
    m_date = date;
    JourLu lu{date, {}, {}, {}, {}, {}, {}};
    lu.tn = Nombre(jour.TprMat, "TprMat");
    lu.tx = Nombre(jour.TprApm, "TprApm");
    lu.pressMat = Nombre(jour.PressMat, "PressMat");
    lu.pressApm = Nombre(jour.PressApm, "PressApm");
    lu.rr = Nombre(jour.Precipitations, "Precipitations");
    lu.neige = Nombre(jour.HautNeige, "HautNeige");
    return lu;
  }

 private:
  std::optional<double> Nombre(const QString& texte, const char* champ) {
    if (texte == Absent::Valeur) return std::nullopt;
    // A year repeats the same few hundred texts: each is converted once.
    auto it = m_lus.constFind(texte);
    if (it == m_lus.cend()) {
      const std::optional<float> nombre = EssaieNombre(texte);
      it = m_lus.insert(texte, nombre ? std::optional<double>(Decimal(*nombre)) : std::nullopt);
    }
    if (!it.value()) m_illisibles.push_back({m_date, QString::fromLatin1(champ), texte});
    return it.value();
  }

  std::vector<Illisible>& m_illisibles;
  DateBilan m_date;
  QHash<QString, std::optional<double>> m_lus;
};

class Cumul {
 public:
  void Ajoute(const JourLu& j) {
    ++m_resultat.Jours;
    if (j.tn) {
      ++m_resultat.JoursTn;
      m_tn.Ajoute(*j.tn);
      Minimum(m_resultat.TnMin, *j.tn, j.date);
      Maximum(m_resultat.TnMax, *j.tn, j.date);
      m_gel.Ajoute(*j.tn <= 0);
      m_nuitsTropicales.Ajoute(*j.tn >= 20);
    }
    if (j.tx) {
      ++m_resultat.JoursTx;
      m_tx.Ajoute(*j.tx);
      Minimum(m_resultat.TxMin, *j.tx, j.date);
      Maximum(m_resultat.TxMax, *j.tx, j.date);
      m_sansDegel.Ajoute(*j.tx <= 0);
      m_chaleur.Ajoute(*j.tx >= 25);
      m_forteChaleur.Ajoute(*j.tx >= 30);
    }
    if (j.tn && j.tx) m_tm.Ajoute((*j.tn + *j.tx) / 2);
    if (j.rr) {
      ++m_resultat.JoursRr;
      m_rr.Ajoute(*j.rr);
      Maximum(m_resultat.RrMax, *j.rr, j.date);
      m_rr1.Ajoute(*j.rr >= 1);
      m_rr5.Ajoute(*j.rr >= 5);
      m_rr10.Ajoute(*j.rr >= 10);
    }
    if (j.neige) {
      Maximum(m_resultat.NeigeMax, *j.neige, j.date);
      m_neige.Ajoute(*j.neige >= 1);
    }
    if (j.pressMat) m_pression.Ajoute(*j.pressMat);
    if (j.pressApm) m_pression.Ajoute(*j.pressApm);
  }

  BilanPeriode Resultat() const {
    BilanPeriode r = m_resultat;
    r.TnMoy = m_tn.Valeur();
    r.TxMoy = m_tx.Valeur();
    r.TmMoy = m_tm.Valeur();
    if (m_rr.nombre > 0) r.RrTotal = ArrondiDixieme(m_rr.somme);
    r.JoursRr1 = m_rr1.Valeur();
    r.JoursRr5 = m_rr5.Valeur();
    r.JoursRr10 = m_rr10.Valeur();
    r.JoursGel = m_gel.Valeur();
    r.JoursSansDegel = m_sansDegel.Valeur();
    r.JoursChaleur = m_chaleur.Valeur();
    r.JoursForteChaleur = m_forteChaleur.Valeur();
    r.NuitsTropicales = m_nuitsTropicales.Valeur();
    r.JoursNeige = m_neige.Valeur();
    r.PMoy = m_pression.Valeur();
    return r;
  }

 private:
  BilanPeriode m_resultat;
  Moyenne m_tn, m_tx, m_tm, m_rr, m_pression;
  Compte m_rr1, m_rr5, m_rr10, m_gel, m_sansDegel, m_chaleur, m_forteChaleur, m_nuitsTropicales,
      m_neige;
};

QString Repere(const QString& lieu) { return lieu.trimmed().toCaseFolded(); }

}  // namespace

BilanAnnee CalculeBilan(const TReleve& releve) {
  BilanAnnee bilan;
  bilan.Annee = releve.Annee;
  bilan.Lieu = releve.Lieu.trimmed();
  const TJoursParMois jours = JoursParMois(releve.Annee);
  Lecteur lecteur(bilan.Illisibles);
  Cumul annee;
  for (int m = 1; m <= 12; ++m) {
    Cumul mois;
    for (int d = 1; d <= jours[m]; ++d) {
      const JourLu lu = lecteur.Lit(releve.Jour(m, d), DateBilan{releve.Annee, m, d});
      mois.Ajoute(lu);
      annee.Ajoute(lu);
    }
    bilan.Mois[m - 1] = mois.Resultat();
  }
  bilan.AnneeEntiere = annee.Resultat();
  return bilan;
}

ComparaisonAnnees CompareAnnees(std::vector<BilanAnnee> annees) {
  ComparaisonAnnees c;
  std::stable_sort(annees.begin(), annees.end(),
                   [](const BilanAnnee& a, const BilanAnnee& b) { return a.Annee < b.Annee; });
  c.Annees = std::move(annees);
  if (!c.Annees.empty()) c.Lieu = c.Annees.front().Lieu;

  RecordsBilan& r = c.Records;
  std::array<std::array<Moyenne, 6>, 12> normales{};
  for (const BilanAnnee& a : c.Annees) {
    const BilanPeriode& p = a.AnneeEntiere;
    Minimum(r.TnMin, p.TnMin);
    Maximum(r.TnMax, p.TnMax);
    Minimum(r.TxMin, p.TxMin);
    Maximum(r.TxMax, p.TxMax);
    Maximum(r.RrMax, p.RrMax);
    Maximum(r.NeigeMax, p.NeigeMax);
    for (int m = 1; m <= 12; ++m) {
      const BilanPeriode& mois = a.Mois[m - 1];
      if (mois.RrTotal) Maximum(r.RrMoisMax, *mois.RrTotal, a.Annee, m);
      if (mois.TmMoy) {
        Maximum(r.TmMoisMax, *mois.TmMoy, a.Annee, m);
        Minimum(r.TmMoisMin, *mois.TmMoy, a.Annee, m);
      }
      const std::optional<double> valeurs[] = {
          mois.TnMoy, mois.TxMoy, mois.TmMoy, mois.RrTotal,
          mois.JoursGel ? std::optional<double>(*mois.JoursGel) : std::nullopt,
          mois.JoursRr1 ? std::optional<double>(*mois.JoursRr1) : std::nullopt};
      for (size_t i = 0; i < std::size(valeurs); ++i)
        if (valeurs[i]) normales[m - 1][i].Ajoute(*valeurs[i]);
    }
  }
  for (int m = 0; m < 12; ++m) {
    const auto& n = normales[m];
    c.Normales[m] = NormaleMois{n[0].Valeur(), n[1].Valeur(), n[2].Valeur(),
                                n[3].Valeur(), n[4].Valeur(), n[5].Valeur()};
  }
  return c;
}

std::vector<RefusComparaison> RetientComparables(std::vector<ReleveNomme>& releves) {
  std::vector<RefusComparaison> refus;
  std::vector<ReleveNomme> retenus;
  for (ReleveNomme& r : releves) {
    if (!retenus.empty() && Repere(r.Releve.Lieu) != Repere(retenus.front().Releve.Lieu)) {
      const ReleveNomme& premier = retenus.front();
      refus.push_back({r.Nom, QStringLiteral("Les relevés %1 (%2) et %3 (%4) ne sont pas du même lieu.")
                                  .arg(premier.Nom, premier.Releve.Lieu.trimmed(), r.Nom,
                                       r.Releve.Lieu.trimmed())});
      continue;
    }
    const auto meme = std::find_if(retenus.begin(), retenus.end(), [&r](const ReleveNomme& autre) {
      return autre.Releve.Annee == r.Releve.Annee;
    });
    if (meme != retenus.end()) {
      refus.push_back({r.Nom, QStringLiteral("Les relevés %1 et %2 sont tous deux de l'année %3.")
                                  .arg(meme->Nom, r.Nom, QString::number(r.Releve.Annee))});
      continue;
    }
    retenus.push_back(std::move(r));
  }
  releves = std::move(retenus);
  return refus;
}

ResultatComparaison CompareFichiers(const QStringList& chemins, const QStringList& noms) {
  ResultatComparaison resultat;
  std::vector<ReleveNomme> releves;
  for (qsizetype i = 0; i < chemins.size(); ++i) {
    ReleveNomme r{noms.value(i, chemins[i]), {}};
    RefusFichier refus;
    if (ChargeReleve(chemins[i], r.Releve, &refus))
      releves.push_back(std::move(r));
    else
      resultat.Refus.push_back({r.Nom, QStringLiteral("%1 : %2").arg(r.Nom, refus.texte)});
  }
  for (RefusComparaison& refus : RetientComparables(releves)) resultat.Refus.push_back(std::move(refus));
  std::vector<BilanAnnee> bilans;
  bilans.reserve(releves.size());
  for (const ReleveNomme& r : releves) bilans.push_back(CalculeBilan(r.Releve));
  resultat.Comparaison = CompareAnnees(std::move(bilans));
  return resultat;
}

QString TexteValeur(const std::optional<double>& valeur, const QLocale& locale) {
  if (!valeur) return Absent::Valeur;
  // Figures are written as the readings are typed: "1013,2", never "1 013,2".
  QLocale sansGroupes = locale;
  sansGroupes.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return sansGroupes.toString(*valeur, 'f', 1);
}

QString TexteNombre(const std::optional<int>& valeur) {
  return valeur ? QString::number(*valeur) : Absent::Valeur;
}

QString TexteExtremeJour(const std::optional<ExtremeBilan>& extreme, bool avecAnnee,
                         const QLocale& locale) {
  if (!extreme) return Absent::Valeur;
  const DateBilan& d = extreme->Date;
  const QString jour = avecAnnee ? QStringLiteral("%1/%2").arg(d.TexteCourt()).arg(d.Annee)
                                 : d.TexteCourt();
  return QStringLiteral("%1 (%2)").arg(TexteValeur(extreme->Valeur, locale), jour);
}

QString TexteExtremeMois(const std::optional<ExtremeMois>& extreme, const QLocale& locale) {
  if (!extreme) return Absent::Valeur;
  return QStringLiteral("%1 (%2 %3)")
      .arg(TexteValeur(extreme->Valeur, locale), NomMois(extreme->Mois),
           QString::number(extreme->Annee));
}
