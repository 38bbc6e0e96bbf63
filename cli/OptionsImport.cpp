/*
 * Reads the options CSV imports share and puts their refusals and results into words and JSON.
 * LitArgumentsImport first sorts the arguments into files, switches, column mappings and raw
 * values, then converts the raw values into lus.options; it stops at the first mistake and returns
 * its text. RefusFichierImport adds to a refusal the option that can settle it, and ResumeImport
 * counts what a plan holds. kOptionsImport, AideOptionsImport and the names tested in
 * LitArgumentsImport cover the same ten options and have to change together.
 */
#include "cli/OptionsImport.h"

#include <QJsonArray>
#include <QSet>
#include <QTimeZone>

#include "csv/JoursHoraires.h"

namespace Cli {

const char kOptionsImport[] =
    "[--remplacer] [--lignes-valides] [--separateur ';'|','|tab] [--colonne SOURCE=CHAMP]... "
    "[--unites us|metrique] [--station NOM] [--ordre-date jma|mja] [--siecle 19|20] [--heures H,H] "
    "[--fuseau ZONE]";

// A null second text marks a switch; otherwise it is quoted as the expected value in help and
// errors. For a command registered with this list, a name left out here is refused by the
// dispatcher before LitArgumentsImport sees it.
std::vector<OptionCli> AideOptionsImport() {
  return {{"--remplacer", nullptr, "remplace aussi les jours déjà remplis (sinon, seuls les vides)"},
          {"--lignes-valides", nullptr,
           "écrit les lignes acceptées malgré des lignes refusées, listées dans le JSON"},
          {"--separateur", "';'|','|tab", "séparateur des champs (lu dans l'en-tête sinon)"},
          {"--colonne", "SOURCE=CHAMP",
           "lit la colonne SOURCE comme CHAMP, colonne de l'export ou « - » pour l'ignorer ; "
           "SOURCE est le nom de la colonne, ou sa position (1, 2…) dans un fichier sans ligne "
           "d'en-tête ; se répète"},
          {"--unites", "us|metrique",
           "unités des colonnes dont l'en-tête n'en donne pas : us, °F, pouces et mph écrits en °C, "
           "mm, cm ; metrique (par défaut), °C, mm, cm et km/h (archive américaine : neige en mm, "
           "vent en m/s)"},
          {"--station", "NOM", "la station à lire (nom ou numéro) dans un fichier de plusieurs"},
          {"--ordre-date", "jma|mja",
           "ordre des dates : JJ/MM/AA(AA) (jma) ou MM/JJ/AA(AA) (mja), quand aucun jour au-delà "
           "du 12 ne le montre"},
          {"--siecle", "19|20",
           "siècle des années sur deux chiffres (sinon, la dernière qui ne dépasse pas l'année en "
           "cours)"},
          {"--heures", "H,H",
           "fichier horaire : heures UTC de la pression et du vent du matin et de l'après-midi "
           "(6,15 sans cette option)"},
          {"--fuseau", "ZONE",
           "fichier horaire : fuseau de ses heures (Europe/Paris…) ; UTC sans cette option"}};
}

// Returns a null text on success. After a mistake lus is only partly filled and must not be used.
// It has to be empty on entry, since a value already in lus.valeurs would count as given twice.
QString LitArgumentsImport(const QStringList& arguments, const QStringList& avecValeur,
                           ArgumentsImport& lus) {
  const QStringList partagees = {"--separateur", "--unites", "--station", "--ordre-date",
                                 "--siecle", "--heures", "--fuseau"};
  QSet<int> cibles;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // The dispatcher has already turned a file that begins with "-" into "./-x.met", so the prefix
    // is enough to tell options from files.
    if (!argument.startsWith(QLatin1String("--"))) {
      lus.positionnels.append(argument);
      continue;
    }
    if (argument == QLatin1String("--remplacer")) {
      lus.remplacer = true;
      continue;
    }
    if (argument == QLatin1String("--lignes-valides")) {
      lus.lignesValides = true;
      continue;
    }
    // --colonne may be repeated, so it goes straight to the list of mappings; the other options
    // with a value wait in valeurs, where a repeat is refused.
    const bool colonne = argument == QLatin1String("--colonne");
    if (!colonne && !avecValeur.contains(argument) && !partagees.contains(argument))
      return QStringLiteral("Option inconnue : %1").arg(argument);
    if (i + 1 >= arguments.size()) return QStringLiteral("%1 attend une valeur.").arg(argument);
    const QString valeur = arguments[++i];
    if (colonne) {
      // Cut at the last "=", because the source column may have one in its name: "a=b=Date" reads
      // column "a=b" as Date. egal > 0 turns away both a missing "=" and an empty source.
      const qsizetype egal = valeur.lastIndexOf(QLatin1Char('='));
      const std::optional<int> cible =
          egal > 0 ? ChampCible(valeur.mid(egal + 1)) : std::optional<int>();
      if (!cible)
        return QStringLiteral("--colonne attend SOURCE=CHAMP, CHAMP étant « - » ou le nom d'une "
                              "colonne de l'export (« Date », « Température mini »…) : %1")
            .arg(valeur);
      // A target of 0 or more can be fed by one column only; a negative one may be named for
      // several sources.
      if (*cible >= 0 && cibles.contains(*cible))
        return QStringLiteral("Deux colonnes sont données pour « %1 ».").arg(valeur.mid(egal + 1));
      cibles.insert(*cible);
      lus.options.colonnes.emplace_back(valeur.left(egal), valeur.mid(egal + 1));
      continue;
    }
    if (lus.valeurs.contains(argument)) return QStringLiteral("%1 est donnée deux fois.").arg(argument);
    lus.valeurs.insert(argument, valeur);
  }
  // value() gives a null text for an option that was not written, and the default in lus.options
  // then stays. The other isNull() tests below work the same way.
  if (const QString s = lus.valeurs.value(QStringLiteral("--separateur")); !s.isNull()) {
    if (s == QLatin1String(";") || s == QLatin1String(","))
      lus.options.separateur = s.at(0).toLatin1();
    else if (s == QLatin1String("tab") || s == QLatin1String("\t"))
      lus.options.separateur = '\t';
    else
      return QStringLiteral("--separateur attend « ; », « , » ou « tab ».");
  }
  if (const QString u = lus.valeurs.value(QStringLiteral("--unites")); !u.isNull()) {
    if (u.compare(QLatin1String("us"), Qt::CaseInsensitive) == 0)
      lus.options.unites = Unites::US;
    else if (u.compare(QLatin1String("metrique"), Qt::CaseInsensitive) == 0 ||
             u.compare(QStringLiteral("métrique"), Qt::CaseInsensitive) == 0)
      lus.options.unites = Unites::Metriques;
    else
      return QStringLiteral("--unites attend « us » (°F, pouces, mph) ou « metrique ».");
  }
  // Copied without a test: it is null when not given, and there is no list of stations here to
  // check the name against.
  lus.options.station = lus.valeurs.value(QStringLiteral("--station"));
  if (const QString o = lus.valeurs.value(QStringLiteral("--ordre-date")); !o.isNull()) {
    const std::optional<OrdreDate> ordre = OrdreDeTexte(o);
    if (!ordre)
      return QStringLiteral("--ordre-date attend « jma » (jour/mois/année) ou « mja » "
                            "(mois/jour/année).");
    lus.options.ordreDate = *ordre;
  }
  if (const QString s = lus.valeurs.value(QStringLiteral("--siecle")); !s.isNull()) {
    // Compared as text, so toInt() below cannot fail, and "019" is refused.
    if (s != QLatin1String("19") && s != QLatin1String("20"))
      return QStringLiteral("--siecle attend « 19 » ou « 20 ».");
    lus.options.siecle = s.toInt();
  }
  if (const QString h = lus.valeurs.value(QStringLiteral("--heures")); !h.isNull()) {
    // The result holds both hours or nothing, so the morning and afternoon hours change together.
    const auto heures = HeuresDeTexte(h);
    if (!heures)
      return QStringLiteral("--heures attend deux heures UTC de 0 à 23, celle du matin d'abord "
                            "(par exemple « 6,15 »).");
    lus.options.heureMatin = heures->first;
    lus.options.heureApm = heures->second;
  }
  if (const QString f = lus.valeurs.value(QStringLiteral("--fuseau")); !f.isNull()) {
    // QTimeZone is not valid for a name it does not know. The trimmed text is both tested and
    // stored, so the name checked is the name used.
    if (!QTimeZone(f.trimmed().toUtf8()).isValid())
      return QStringLiteral("--fuseau attend un fuseau horaire connu (par exemple « Europe/Paris » "
                            "ou « UTC ») : %1").arg(f);
    lus.options.fuseau = f.trimmed();
  }
  return {};
}

// refus should be a finished sentence, since the advice usually follows as another one; for Unites
// it goes inside the sentence, in place of the final full stop. Without advice the text comes back
// unchanged.
QString RefusFichierImport(const QString& refus, ConseilImport conseil) {
  switch (conseil) {
    case ConseilImport::Colonnes:
      return refus + QStringLiteral(" Indiquez le relevé de chaque colonne avec --colonne "
                                    "SOURCE=CHAMP (par exemple --colonne \"tmini=Température mini\").");
    case ConseilImport::Station:
      return refus + QStringLiteral(" Choisissez-en une avec --station NOM (son nom ou son numéro).");
    case ConseilImport::Unites:
      // "…; les températures semblent en °F : --unites us."
      return (refus.endsWith(QLatin1Char('.')) ? refus.chopped(1) : refus) +
             QStringLiteral(" : --unites us.");
    case ConseilImport::Positions:
      return refus + QStringLiteral(" Indiquez le relevé de chaque colonne par sa position avec "
                                    "--colonne N=CHAMP, la date comprise (par exemple --colonne "
                                    "1=Date --colonne \"2=Température mini\").");
    case ConseilImport::OrdreDates:
      return refus + QStringLiteral(" Indiquez-le avec --ordre-date jma (jour/mois/année) ou "
                                    "--ordre-date mja (mois/jour/année).");
    case ConseilImport::Aucun: break;
  }
  return refus;
}

// Only counts: nothing is written here, so remplacer must be the mode the caller really applies.
// With 3 days in aChanger, true gives jours_remplaces 3 and jours_laisses 0; false gives 0 and 3.
QJsonObject ResumeImport(const PlanImport& plan, bool remplacer) {
  // The casts are needed because QJsonValue has no constructor for size_t, and the conversion
  // would be ambiguous.
  const int changes = int(plan.aChanger.size());
  return QJsonObject{{"fichier_horaire", plan.horaire},
                     {"jours_remplis", int(plan.aRemplir.size())},
                     {"jours_remplaces", remplacer ? changes : 0},
                     {"jours_laisses", remplacer ? 0 : changes},
                     {"jours_identiques", plan.identiques},
                     {"jours_vides", plan.vides},
                     {"valeurs_manquantes", plan.valeursManquantes},
                     {"autres_annees", plan.autresAnnees},
                     {"colonnes_ignorees", QJsonArray::fromStringList(plan.colonnesIgnorees)},
                     {"refus", QJsonArray::fromStringList(MessagesRefus(plan))},
                     {"a_verifier", QJsonArray::fromStringList(MessagesAVerifier(plan))}};
}

}  // namespace Cli
