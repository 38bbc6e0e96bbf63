// meteo-cli stats F.met --mois N | --du JJ/MM --au JJ/MM
#include <QDate>
#include <QJsonObject>

#include "bilan/Stats.h"
#include "cli/Commandes.h"
#include "records/FichierMet.h"

namespace {

// "JJ/MM" as a date of the record's year; invalid when it is not one.
QDate LitJourMois(const QString& texte, int annee) {
  const QStringList parties = texte.split(QLatin1Char('/'));
  if (parties.size() != 2) return {};
  bool okJour = false;
  bool okMois = false;
  const int jour = parties.at(0).toInt(&okJour);
  const int mois = parties.at(1).toInt(&okMois);
  if (!okJour || !okMois) return {};
  return QDate(annee, mois, jour);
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
  if (!mois.isNull() && du.isNull() && au.isNull()) {
    bool ok = false;
    const int n = mois.toInt(&ok);
    if (!ok || n < 1 || n > 12)
      return Cli::Usage(QStringLiteral("--mois attend un numéro de mois de 1 à 12."));
    periode = TPeriodeStats::MoisEntier(n);
  } else if (mois.isNull() && !du.isNull() && !au.isNull()) {
    const QDate debut = LitJourMois(du, releve.Annee);
    const QDate fin = LitJourMois(au, releve.Annee);
    if (!debut.isValid() || !fin.isValid())
      return Cli::Usage(QStringLiteral("--du et --au attendent des jours JJ/MM de l'année %1.")
                            .arg(releve.Annee));
    if (fin < debut) return Cli::Usage(kIntervalleInvalide);
    periode = TPeriodeStats::Dates(debut.day(), debut.month(), fin.day(), fin.month());
  } else {
    return Cli::Usage(QStringLiteral("stats attend --mois N ou --du JJ/MM --au JJ/MM."));
  }

  QJsonObject chiffres;
  for (OperationStats operation : kOperationsStats) {
    const ResultatStats resultat = RecueilleStats(operation, releve, periode);
    if (resultat.Erreur) return Cli::Erreur(resultat.Erreur->Message());
    for (const auto& [nom, texte] : resultat.Chiffres) chiffres.insert(nom, texte);
  }
  Cli::Imprime(chiffres);
  return Cli::kOk;
}

const Cli::Inscription kStats("stats", "stats F.met --mois N | --du JJ/MM --au JJ/MM", Stats);

}  // namespace
