/*
 * Builds a calendar page from a Gregorian date: weekday, month, day counts, French saint and
 * public holiday. Everything comes from the date and from constant tables, so the functions share
 * no changing state and may be called in any order. Ephemeride gathers the page; the saint comes
 * from a table indexed by leap-year day, the holiday from the fixed dates first and then from the
 * distance to the Easter Sunday computed by DatePaques. The date has to be valid: the weekday and
 * saint lookups go through at(), which throws std::out_of_range for the index an invalid date
 * yields.
 */
#include "astro/Ephemeride.h"

#include <array>

#include "records/Vocabulaire.h"

namespace {

// The French calendar's saint or feast of each day, 29 February included, in the order
// of a leap year.
constexpr std::array<const char*, 366> kSaints = {
    // Janvier
    "Ste Marie",
    "St Basile",
    "Ste Geneviève",
    "St Odilon",
    "St Édouard",
    "St Mélaine",
    "St Raymond",
    "St Lucien",
    "Ste Alix",
    "St Guillaume",
    "St Paulin",
    "Ste Tatiana",
    "Ste Yvette",
    "Ste Nina",
    "St Rémi",
    "St Marcel",
    "Ste Roseline",
    "Ste Prisca",
    "St Marius",
    "St Sébastien",
    "Ste Agnès",
    "St Vincent",
    "St Barnard",
    "St François de Sales",
    "Conversion de St Paul",
    "Ste Paule",
    "Ste Angèle",
    "St Thomas d'Aquin",
    "St Gildas",
    "Ste Martine",
    "Ste Marcelle",
    // Février
    "Ste Ella",
    "Présentation du Seigneur",
    "St Blaise",
    "Ste Véronique",
    "Ste Agathe",
    "St Gaston",
    "Ste Eugénie",
    "Ste Jacqueline",
    "Ste Apolline",
    "St Arnaud",
    "Notre-Dame de Lourdes",
    "St Félix",
    "Ste Béatrice",
    "St Valentin",
    "St Claude",
    "Ste Julienne",
    "St Alexis",
    "Ste Bernadette",
    "St Gabin",
    "Ste Aimée",
    "St Pierre Damien",
    "Ste Isabelle",
    "St Lazare",
    "St Modeste",
    "St Roméo",
    "St Nestor",
    "Ste Honorine",
    "St Romain",
    "St Auguste",
    // Mars
    "St Aubin",
    "St Charles le Bon",
    "St Guénolé",
    "St Casimir",
    "Ste Olive",
    "Ste Colette",
    "Ste Félicité",
    "St Jean de Dieu",
    "Ste Françoise",
    "St Vivien",
    "Ste Rosine",
    "Ste Justine",
    "St Rodrigue",
    "Ste Mathilde",
    "Ste Louise",
    "Ste Bénédicte",
    "St Patrice",
    "St Cyrille",
    "St Joseph",
    "St Herbert",
    "Ste Clémence",
    "Ste Léa",
    "St Victorien",
    "Ste Catherine de Suède",
    "Annonciation",
    "Ste Larissa",
    "St Habib",
    "St Gontran",
    "Ste Gwladys",
    "St Amédée",
    "St Benjamin",
    // Avril
    "St Hugues",
    "Ste Sandrine",
    "St Richard",
    "St Isidore",
    "Ste Irène",
    "St Marcellin",
    "St Jean-Baptiste de la Salle",
    "Ste Julie",
    "St Gautier",
    "St Fulbert",
    "St Stanislas",
    "St Jules",
    "Ste Ida",
    "St Maxime",
    "St Paterne",
    "St Benoît-Joseph",
    "St Anicet",
    "St Parfait",
    "Ste Emma",
    "Ste Odette",
    "St Anselme",
    "St Alexandre",
    "St Georges",
    "St Fidèle",
    "St Marc",
    "Ste Alida",
    "Ste Zita",
    "Ste Valérie",
    "Ste Catherine de Sienne",
    "St Robert",
    // Mai
    "St Joseph artisan",
    "St Boris",
    "Sts Philippe et Jacques",
    "St Sylvain",
    "Ste Judith",
    "Ste Prudence",
    "Ste Gisèle",
    "St Désiré",
    "St Pacôme",
    "Ste Solange",
    "Ste Estelle",
    "St Achille",
    "Ste Rolande",
    "St Matthias",
    "Ste Denise",
    "St Honoré",
    "St Pascal",
    "St Éric",
    "St Yves",
    "St Bernardin",
    "St Constantin",
    "St Émile",
    "St Didier",
    "St Donatien",
    "Ste Sophie",
    "St Bérenger",
    "St Augustin de Cantorbéry",
    "St Germain",
    "St Aymar",
    "St Ferdinand",
    "Visitation de la Vierge",
    // Juin
    "St Justin",
    "Ste Blandine",
    "St Kévin",
    "Ste Clotilde",
    "St Igor",
    "St Norbert",
    "St Gilbert",
    "St Médard",
    "Ste Diane",
    "St Landry",
    "St Barnabé",
    "St Guy",
    "St Antoine de Padoue",
    "St Élisée",
    "Ste Germaine",
    "St Jean-François Régis",
    "St Hervé",
    "St Léonce",
    "St Romuald",
    "St Silvère",
    "St Rodolphe",
    "St Alban",
    "Ste Audrey",
    "St Jean-Baptiste",
    "St Prosper",
    "St Anthelme",
    "St Fernand",
    "St Irénée",
    "Sts Pierre et Paul",
    "St Martial",
    // Juillet
    "St Thierry",
    "St Martinien",
    "St Thomas",
    "St Florent",
    "St Antoine",
    "Ste Mariette",
    "St Raoul",
    "St Thibaut",
    "Ste Amandine",
    "St Ulrich",
    "St Benoît",
    "St Olivier",
    "Sts Henri et Joël",
    "St Camille",
    "St Donald",
    "Notre-Dame du Mont Carmel",
    "Ste Charlotte",
    "St Frédéric",
    "St Arsène",
    "Ste Marina",
    "St Victor",
    "Ste Marie-Madeleine",
    "Ste Brigitte",
    "Ste Christine",
    "St Jacques",
    "Sts Anne et Joachim",
    "Ste Nathalie",
    "St Samson",
    "Ste Marthe",
    "Ste Juliette",
    "St Ignace de Loyola",
    // Août
    "St Alphonse",
    "St Julien Eymard",
    "Ste Lydie",
    "St Jean-Marie Vianney",
    "St Abel",
    "Transfiguration",
    "St Gaétan",
    "St Dominique",
    "St Amour",
    "St Laurent",
    "Ste Claire",
    "Ste Clarisse",
    "St Hippolyte",
    "St Evrard",
    "Ste Marie",
    "St Armel",
    "St Hyacinthe",
    "Ste Hélène",
    "St Jean Eudes",
    "St Bernard",
    "St Christophe",
    "St Fabrice",
    "Ste Rose de Lima",
    "St Barthélemy",
    "St Louis",
    "Ste Natacha",
    "Ste Monique",
    "St Augustin",
    "Ste Sabine",
    "St Fiacre",
    "St Aristide",
    // Septembre
    "St Gilles",
    "Ste Ingrid",
    "St Grégoire",
    "Ste Rosalie",
    "Ste Raïssa",
    "St Bertrand",
    "Ste Reine",
    "Nativité de Marie",
    "St Alain",
    "Ste Inès",
    "St Adelphe",
    "St Apollinaire",
    "St Aimé",
    "Croix Glorieuse",
    "St Roland",
    "Ste Édith",
    "St Renaud",
    "Ste Nadège",
    "Ste Émilie",
    "St Davy",
    "St Matthieu",
    "St Maurice",
    "St Constant",
    "Ste Thècle",
    "St Hermann",
    "Sts Côme et Damien",
    "St Vincent de Paul",
    "St Venceslas",
    "Sts Michel, Gabriel et Raphaël",
    "St Jérôme",
    // Octobre
    "Ste Thérèse de l'Enfant-Jésus",
    "St Léger",
    "St Gérard",
    "St François d'Assise",
    "Ste Fleur",
    "St Bruno",
    "St Serge",
    "Ste Pélagie",
    "St Denis",
    "St Ghislain",
    "St Firmin",
    "St Wilfried",
    "St Géraud",
    "St Juste",
    "Ste Thérèse d'Avila",
    "Ste Edwige",
    "St Baudouin",
    "St Luc",
    "St René",
    "Ste Adeline",
    "Ste Céline",
    "Ste Élodie",
    "St Jean de Capistran",
    "St Florentin",
    "St Crépin",
    "St Dimitri",
    "Ste Émeline",
    "Sts Simon et Jude",
    "St Narcisse",
    "Ste Bienvenue",
    "St Quentin",
    // Novembre
    "Toussaint",
    "Défunts",
    "St Hubert",
    "St Charles",
    "Ste Sylvie",
    "Ste Bertille",
    "Ste Carine",
    "St Geoffroy",
    "St Théodore",
    "St Léon",
    "St Martin",
    "St Christian",
    "St Brice",
    "St Sidoine",
    "St Albert",
    "Ste Marguerite",
    "Ste Élisabeth",
    "Ste Aude",
    "St Tanguy",
    "St Edmond",
    "Présentation de Marie",
    "Ste Cécile",
    "St Clément",
    "Ste Flora",
    "Ste Catherine",
    "Ste Delphine",
    "St Séverin",
    "St Jacques de la Marche",
    "St Saturnin",
    "St André",
    // Décembre
    "Ste Florence",
    "Ste Viviane",
    "St François-Xavier",
    "Ste Barbara",
    "St Gérald",
    "St Nicolas",
    "St Ambroise",
    "Immaculée Conception",
    "St Pierre Fourier",
    "St Romaric",
    "St Daniel",
    "Ste Jeanne-Françoise de Chantal",
    "Ste Lucie",
    "Ste Odile",
    "Ste Ninon",
    "Ste Alice",
    "St Gaël",
    "St Gatien",
    "St Urbain",
    "St Théophile",
    "St Pierre Canisius",
    "Ste Françoise-Xavière",
    "St Armand",
    "Ste Adèle",
    "Nativité du Seigneur",
    "St Étienne",
    "St Jean",
    "Sts Innocents",
    "St David",
    "St Roger",
    "St Sylvestre",
};

// A holiday with the same month and day every year. Both numbers count from 1, as QDate's do, and
// the name is decoded as UTF-8.
struct FerieFixe {
  int mois;
  int jour;
  const char* nom;
};
// The size is written out, so a ninth row does not compile until it is raised. 1 and 8 May can
// coincide with Ascension; the name here then wins, because JourFerie scans this table first.
constexpr std::array<FerieFixe, 8> kFeriesFixes = {{
    {1, 1, "Jour de l'An"},
    {5, 1, "Fête du Travail"},
    {5, 8, "Victoire 1945"},
    {7, 14, "Fête nationale"},
    {8, 15, "Assomption"},
    {11, 1, "Toussaint"},
    {11, 11, "Armistice 1918"},
    {12, 25, "Noël"},
}};

// Holidays that follow Easter, by their distance in days from Easter Sunday.
struct FerieMobile {
  // Signed like QDate::daysTo: positive after Easter, 0 on Easter Sunday itself.
  int ecart;
  const char* nom;
};
// With Easter on 31 March 2024 these rows give 1 April, 9 May and 20 May. Easter Sunday (0) and
// Whit Sunday (49) have no row, so JourFerie returns an empty name for them.
constexpr std::array<FerieMobile, 3> kFeriesMobiles = {{
    {1, "Lundi de Pâques"},
    {39, "Ascension"},
    {50, "Lundi de Pentecôte"},
}};

// Monday comes first to match QDate::dayOfWeek, which runs from 1 for Monday to 7 for Sunday; the
// index is that number less 1.
constexpr std::array<const char*, 7> kJoursSemaine = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                                      "Vendredi", "Samedi", "Dimanche"};

}  // namespace

// The truncating divisions and remainders are part of the method, so the arithmetic has to stay in
// integers. Traced for 2024: a = 10, h = 4, l = 5 and m = 0 lead to 31 March.
QDate DatePaques(int annee) {
  // Anonymous Gregorian computus (Meeus, Jones, Butcher).
  const int a = annee % 19;
  // The century is handled apart from the year within it because century years are leap only when
  // divisible by 400; d and e place the century in that cycle. For 2024, b = 20, c = 24, d = 5 and
  // e = 0.
  const int b = annee / 100;
  const int c = annee % 100;
  const int d = b / 4;
  const int e = b % 4;
  // f and g correct the drift of the 19-year lunar cycle and change only with the century: 1 and 6
  // for b = 20.
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  // Days from 21 March to the Paschal full moon, 0 to 29, before the correction by m. For 2024,
  // (190 + 20 - 5 - 6 + 15) % 30 = 4, so 25 March.
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  // Days from that full moon to the Sunday after it, less one. The 32 keeps the dividend from
  // going negative, since h is at most 29 and k at most 3. For 2024, 40 % 7 = 5.
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  // Becomes 1 only for the latest full moons and then takes a week off, which keeps Easter at 25
  // April or earlier. With a = 0, h = 29 and l = 6 the sum is exactly 451, and 26 April becomes 19
  // April.
  const int m = (a + 11 * h + 22 * l) / 451;
  // 114 is 3 * 31 + 21, which stands for 22 March, the earliest Easter: the quotient is the month
  // and the remainder the day counted from 0. For 2024, 4 + 5 + 114 = 123 gives month 3 and day 30
  // + 1.
  const int mois = (h + l - 7 * m + 114) / 31;
  const int jour = (h + l - 7 * m + 114) % 31 + 1;
  return QDate(annee, mois, jour);
}

// Returns at the first match, so a day carries a single name. 1 May 2008 was also Ascension,
// Easter being on 23 March, and gives "Fête du Travail".
QString JourFerie(const QDate& date) {
  for (const FerieFixe& f : kFeriesFixes)
    if (date.month() == f.mois && date.day() == f.jour) return QString::fromUtf8(f.nom);
  // Negative before Easter, so those days match no row. The Easter of the date's own year is
  // enough, because 50 days after it is still the same year.
  const qint64 ecart = DatePaques(date.year()).daysTo(date);
  for (const FerieMobile& f : kFeriesMobiles)
    if (ecart == f.ecart) return QString::fromUtf8(f.nom);
  return {};
}

// Only the month and day enter the lookup, so a date keeps its saint in common and leap years. 1
// March is day 61 of 2000, hence index 60, "St Aubin"; its own day number in 2023 would lead to
// the entry of 29 February.
QString SaintDuJour(const QDate& date) {
  // 2000 is a leap year: its day numbers index every day of the table.
  return QString::fromUtf8(kSaints.at(QDate(2000, date.month(), date.day()).dayOfYear() - 1));
}

// Only the first of the month is written as an ordinal: "1er", then plain "2", "3".
QString DateLongue(const QDate& date) {
  const QString jour = date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
  return jour + QLatin1Char(' ') + NomMois(date.month()) + QLatin1Char(' ') +
         QString::number(date.year());
}

PageEphemeride Ephemeride(const QDate& date) {
  PageEphemeride page;
  page.annee = date.year();
  page.jourSemaine = QString::fromUtf8(kJoursSemaine.at(date.dayOfWeek() - 1));
  page.jour = date.day();
  page.mois = NomMoisCapitale(date.month());
  page.jourAnnee = date.dayOfYear();
  // The date itself is not counted: 365 on 1 January of a leap year, 0 on 31 December.
  page.joursRestants = date.daysInYear() - date.dayOfYear();
  page.saint = SaintDuJour(date);
  // Set independently of dimanche: a holiday falling on a Sunday fills both.
  page.ferie = JourFerie(date);
  page.dimanche = date.dayOfWeek() == Qt::Sunday;
  return page;
}
