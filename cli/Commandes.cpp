/*
 * Dispatches the meteo-cli command line to registered functions and holds the printing and
 * argument helpers they share. Inscription objects fill Table() at startup, from an explicit
 * option list or from options parsed out of a usage line. Lance handles the global options, finds
 * the command's Fiche and hands the rest to LanceCommande, which checks the options against it and
 * reorders the arguments before the call. The same Fiche feeds the help, so what is shown and what
 * is accepted stay in step.
 */
#include "cli/Commandes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <map>

#include "ini/NomFichier.h"

namespace {

// nom is compared exactly with what the user types, dashes included; a valeur that is not empty is
// the placeholder quoted in help and error messages.
struct OptionLue {
  QString nom;
  QString valeur;  // empty for a switch
  QString aide;
};

struct Fiche {
  QString nom;
  QString usage;
  QString resume;
  std::vector<OptionLue> options;
  QString exemple;
  Cli::Commande commande = nullptr;
};

// A function-local static is built on first call, so Inscription objects in other source files can
// register whatever order their constructors run in. The map is sorted by name, which gives the
// order of the general help, and its nodes do not move, so g_enCours may point into it.
std::map<QString, Fiche>& Table() {
  static std::map<QString, Fiche> table;
  return table;
}

// The command being run, whose usage a mistake shows.
const Fiche* g_enCours = nullptr;

const QString kAide = QStringLiteral("--help");
const QString kAideCourte = QStringLiteral("-h");
const QString kVersion = QStringLiteral("--version");
const QString kFinOptions = QStringLiteral("--");

// "--csv X.csv" takes a value, "[--remplacer]" and "--annee --sortie" do not.
std::vector<OptionLue> OptionsDeLUsage(const QString& usage) {
  std::vector<OptionLue> options;
  const QStringList mots = usage.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const auto sansCrochets = [](QString mot) {
    while (mot.startsWith(QLatin1Char('[')) || mot.startsWith(QLatin1Char('('))) mot.remove(0, 1);
    return mot;
  };
  // In "importe F.csv [--remplacer] [--siecle 19|20]", --remplacer comes out as a switch and
  // --siecle with the value "19|20". A value word is not skipped: it fails the "--" test on the
  // next turn.
  for (qsizetype i = 0; i < mots.size(); ++i) {
    const QString mot = sansCrochets(mots.at(i));
    if (!mot.startsWith(QLatin1String("--"))) continue;
    QString nom = mot;
    while (nom.endsWith(QLatin1Char(']')) || nom.endsWith(QLatin1Char(')'))) nom.chop(1);
    QString valeur;
    // A bracket that closes right after the name leaves no room for a value: "--remplacer]" loses
    // one character, the sizes differ, and the next word is left alone.
    const bool fermee = nom.size() != mot.size();
    if (!fermee && i + 1 < mots.size()) {
      const QString suivant = mots.at(i + 1);
      if (!suivant.startsWith(QLatin1Char('-')) && !suivant.startsWith(QLatin1Char('[')) &&
          suivant != QLatin1String("|"))
        valeur = suivant;
      // "[--colonne SOURCE=CHAMP]...": the repetition mark, then the bracket.
      if (valeur.endsWith(QLatin1String("..."))) valeur.chop(3);
      while (valeur.endsWith(QLatin1Char(']')) || valeur.endsWith(QLatin1Char(')'))) valeur.chop(1);
    }
    // An option written in several alternatives of the usage line is kept once, with the value of
    // its first appearance.
    const bool dejaVue = std::any_of(options.begin(), options.end(),
                                     [&](const OptionLue& o) { return o.nom == nom; });
    if (!dejaVue) options.push_back({nom, valeur, QString()});
  }
  return options;
}

void Ecrit(std::FILE* flux, const QString& texte) {
  const QByteArray octets = texte.toUtf8();
  std::fwrite(octets.constData(), 1, octets.size(), flux);
}

QString UsageGeneral() {
  qsizetype largeur = 0;
  for (const auto& [nom, fiche] : Table()) largeur = std::max(largeur, nom.size());
  QString texte = QStringLiteral(
      "Usage : meteo-cli COMMANDE [OPTIONS] [FICHIERS]\n"
      "        meteo-cli COMMANDE --help\n"
      "        meteo-cli --help | --version\n\n"
      "Commandes :\n");
  // A negative field width makes arg() pad on the right, so the summaries line up: with a longest
  // name of 14, "stats" is followed by 9 spaces of padding.
  for (const auto& [nom, fiche] : Table())
    texte += QStringLiteral("  %1  %2\n")
                 .arg(nom, -int(largeur))
                 .arg(fiche.resume.isEmpty() ? QStringLiteral("meteo-cli ") + fiche.usage : fiche.resume);
  texte += QStringLiteral(
      "\nOptions générales :\n"
      "  -h, --help  affiche cette aide, ou celle d'une commande (meteo-cli COMMANDE --help)\n"
      "  --version   affiche le nom et la version du programme\n"
      "  --          la suite n'est faite que de fichiers, même s'ils commencent par « - »\n\n"
      "Les options d'une commande s'écrivent avant ou après ses fichiers.\n"
      "Chaque commande écrit son résultat en JSON (UTF-8) sur la sortie standard ;\n"
      "les messages d'erreur vont sur la sortie d'erreur.\n\n"
      "Codes de sortie :\n"
      "  0  réussite\n"
      "  1  entrée refusée, sortie refusée ou écriture impossible (rien n'est écrit)\n"
      "  2  erreur d'usage\n"
      "  3  compare : les deux saisies diffèrent (la liste est sur la sortie standard)\n");
  return texte;
}

QString UsageCommande(const Fiche& fiche) {
  QString texte = QStringLiteral("Usage : meteo-cli %1\n").arg(fiche.usage);
  if (!fiche.resume.isEmpty()) texte += fiche.resume + QLatin1Char('\n');
  std::vector<std::pair<QString, QString>> lignes;
  for (const OptionLue& o : fiche.options)
    lignes.emplace_back(o.valeur.isEmpty() ? o.nom : o.nom + QLatin1Char(' ') + o.valeur, o.aide);
  lignes.emplace_back(QStringLiteral("-h, --help"), QStringLiteral("affiche cette aide"));
  qsizetype largeur = 0;
  for (const auto& [gauche, aide] : lignes) largeur = std::max(largeur, gauche.size());
  texte += QStringLiteral("\nOptions :\n");
  // trimmed() drops the padding left after an option without help text, such as one read from a
  // usage line, but it also eats the indent, which prepend() restores.
  for (const auto& [gauche, aide] : lignes)
    texte += (QStringLiteral("  ") + gauche.leftJustified(largeur) + QStringLiteral("  ") + aide)
                 .trimmed()
                 .prepend(QStringLiteral("  ")) +
             QLatin1Char('\n');
  if (!fiche.exemple.isEmpty())
    texte += QStringLiteral("\nExemple :\n  meteo-cli %1\n").arg(fiche.exemple);
  return texte;
}

int ErreurUsage(const QString& message, const QString& usage) {
  Ecrit(stderr, (message.isEmpty() ? QString() : message + QLatin1Char('\n')) + usage);
  return Cli::kUsage;
}

// Options before or after the files, "--nom=valeur" or "--nom valeur", "--" to end them.
// `octets` holds the bytes of each argument, when known. Usage mistakes are told
// first; then a file or a value that is not UTF-8 is refused.
int LanceCommande(const Fiche& fiche, const QStringList& arguments,
                  const QList<QByteArray>& octets) {
  QStringList fichiers;
  QStringList options;
  QString illisible;
  // Remembers the first argument whose bytes are not UTF-8 instead of stopping, so that a usage
  // mistake further on is still reported first. An empty option means a file name. Arguments
  // beyond the end of octets, which is empty by default, are not checked.
  const auto verifie = [&](qsizetype i, const QString& option) {
    if (!illisible.isEmpty() || i >= octets.size() || EstUtf8(octets.at(i))) return;
    QByteArray brut = octets.at(i);
    if (option.isEmpty()) {
      illisible = MessageNomIllisible(brut);
      return;
    }
    // In "--station=X" the bytes hold the option name too; it is cut off, counted in bytes, so the
    // message shows the value alone.
    if (brut.startsWith(option.toUtf8() + '=')) brut.remove(0, option.toUtf8().size() + 1);
    illisible = QStringLiteral("Valeur de %1 illisible (octets : %2) : elle n'est pas en UTF-8.")
                    .arg(option, OctetsLisibles(brut));
  };
  bool finOptions = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    // A lone "-" and an empty argument count as files; so does everything after "--", even
    // "--help".
    const bool option = !finOptions && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
    if (!option) {
      verifie(i, QString());
      // A file that begins with "-" is passed with its folder so no command takes it for an option.
      fichiers << (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")
                       ? QStringLiteral("./") + argument
                       : argument);
      continue;
    }
    if (argument == kFinOptions) {
      finOptions = true;
      continue;
    }
    // Arguments are read from left to right, so --help wins over mistakes written after it, while
    // an unknown option before it is reported instead.
    if (argument == kAide || argument == kAideCourte) {
      Ecrit(stdout, UsageCommande(fiche));
      return Cli::kOk;
    }
    // Cut at the first "=": "--colonne=tmini=Date" gives the name --colonne and the value
    // "tmini=Date". The command receives name and value as two arguments in both spellings.
    const qsizetype egal = argument.indexOf(QLatin1Char('='));
    const QString nom = egal < 0 ? argument : argument.left(egal);
    const auto connue = std::find_if(fiche.options.begin(), fiche.options.end(),
                                     [&](const OptionLue& o) { return o.nom == nom; });
    if (connue == fiche.options.end())
      return ErreurUsage(QStringLiteral("Option inconnue : %1").arg(nom), UsageCommande(fiche));
    options << nom;
    if (connue->valeur.isEmpty()) {
      if (egal >= 0)
        return ErreurUsage(QStringLiteral("L'option %1 ne prend pas de valeur.").arg(nom),
                           UsageCommande(fiche));
      continue;
    }
    if (egal >= 0) {
      verifie(i, nom);
      options << argument.mid(egal + 1);
    } else if (i + 1 < arguments.size()) {
      // The increment consumes the value, so the loop does not read it again as an option or a
      // file, and the bytes checked are its own.
      verifie(++i, nom);
      options << arguments.at(i);  // taken as it is: "--lon -2"
    } else {
      return ErreurUsage(QStringLiteral("L'option %1 attend une valeur (%2).").arg(nom, connue->valeur),
                         UsageCommande(fiche));
    }
  }
  if (!illisible.isEmpty()) return Cli::Erreur(illisible);
  // Set before the call, so that a mistake the command finds itself is shown with its own usage by
  // Cli::Usage.
  g_enCours = &fiche;
  return fiche.commande(fichiers + options);
}

}  // namespace

namespace Cli {

// A null valeur becomes an empty text, which LanceCommande takes as the mark of a switch. A name
// registered twice keeps the later Fiche.
Inscription::Inscription(Description description, Commande commande) {
  Fiche fiche{QString::fromUtf8(description.nom), QString::fromUtf8(description.usage),
              QString::fromUtf8(description.resume), {}, QString::fromUtf8(description.exemple),
              commande};
  for (const OptionCli& o : description.options)
    fiche.options.push_back({QString::fromUtf8(o.nom),
                             o.valeur ? QString::fromUtf8(o.valeur) : QString(),
                             QString::fromUtf8(o.aide)});
  Table()[fiche.nom] = fiche;
}

Inscription::Inscription(const char* nom, const char* usage, Commande commande) {
  // The usage line first; the lines after it say what the command does, and the
  // one that begins with "exemple : meteo-cli " gives the example.
  const QStringList lignes = QString::fromUtf8(usage).split(QLatin1Char('\n'));
  const QString premiere = lignes.first();
  // Kept local because this constructor can run during static initialisation, when the constants
  // of this file may not be built yet.
  const QString kExemple = QStringLiteral("exemple : meteo-cli ");
  QStringList resume;
  QString exemple;
  for (qsizetype i = 1; i < lignes.size(); ++i) {
    const QString ligne = lignes.at(i).trimmed();
    if (ligne.startsWith(kExemple))
      exemple = ligne.mid(kExemple.size());
    else if (!ligne.isEmpty())
      resume << ligne;
  }
  QString phrase = resume.join(QLatin1Char(' '));
  if (!phrase.isEmpty()) phrase[0] = phrase[0].toUpper();
  Table()[QString::fromUtf8(nom)] =
      Fiche{QString::fromUtf8(nom), premiere, phrase, OptionsDeLUsage(premiere), exemple, commande};
}

int Lance(const QStringList& arguments, const QList<QByteArray>& octets) {
  if (arguments.isEmpty()) return ErreurUsage(QStringLiteral("Commande manquante."), UsageGeneral());
  const QString& premier = arguments.first();
  if (premier == kAide || premier == kAideCourte) {
    Ecrit(stdout, UsageGeneral());
    return kOk;
  }
  if (premier == kVersion) {
    Ecrit(stdout, QStringLiteral("meteo-cli (Le Nimbolet météo) %1\n").arg(QStringLiteral(METEO_VERSION)));
    return kOk;
  }
  // A lone "-" passes this test and ends as an unknown command. "--foo=1" is reported as "--foo".
  if (premier.size() > 1 && premier.startsWith(QLatin1Char('-')))
    return ErreurUsage(QStringLiteral("Option inconnue : %1").arg(premier.section(QLatin1Char('='), 0, 0)),
                       UsageGeneral());
  const auto it = Table().find(premier);
  if (it == Table().end())
    return ErreurUsage(QStringLiteral("Commande inconnue : %1").arg(premier), UsageGeneral());
  // Both lists lose their first element together, since LanceCommande matches arguments and bytes
  // by index; mid(1) of an empty list stays empty.
  return LanceCommande(it->second, arguments.mid(1), octets.mid(1));
}

void Imprime(const QJsonValue& valeur) {
  // A value that is neither an object nor an array leaves json empty, and nothing is printed.
  // Indented output already ends with a newline.
  QByteArray json;
  if (valeur.isObject())
    json = QJsonDocument(valeur.toObject()).toJson(QJsonDocument::Indented);
  else if (valeur.isArray())
    json = QJsonDocument(valeur.toArray()).toJson(QJsonDocument::Indented);
  std::fwrite(json.constData(), 1, json.size(), stdout);
}

int Erreur(const QString& message, int statut) {
  Ecrit(stderr, message + QLatin1Char('\n'));
  return statut;
}

int Usage(const QString& message) {
  const QString usage = g_enCours ? UsageCommande(*g_enCours) : UsageGeneral();
  return ErreurUsage(message, usage);
}

QString Option(const QStringList& arguments, const QString& nom) {
  // The first occurrence wins when an option is repeated. The bound test covers a name that stands
  // last, with nothing after it.
  const qsizetype i = arguments.indexOf(nom);
  if (i < 0 || i + 1 >= arguments.size()) return {};
  return arguments.at(i + 1);
}

bool Drapeau(const QStringList& arguments, const QString& nom) { return arguments.contains(nom); }

}  // namespace Cli
