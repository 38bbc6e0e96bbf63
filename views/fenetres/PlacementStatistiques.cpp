// The groups of the statistics tab: their places, captions and value labels.
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <utility>

#include "fenetres/Couleurs.h"
#include "fenetres/ImagesTemps.h"
#include "fenetres/PanneauRepliable.h"
#include "views/fenetres/PageStatistiques.h"

namespace {

// Text a value label carries from its creation. It is also the text LabelValeur measures for the
// label's height, so it has to stay on one line.
const QString kNonCalcule = QStringLiteral("x");

// The colour of an enabled control; a disabled one keeps the disabled colour.
void Colore(QWidget* w, const QColor& couleur) {
  // Only the active and inactive groups are changed in this copy, so a control inside a disabled
  // box still greys out. Nothing shows until setPalette puts the copy back.
  QPalette p = w->palette();
  for (QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive})
    p.setColor(groupe, QPalette::WindowText, couleur);
  w->setPalette(p);
}

// Creates a box whose `place` is in the parent's coordinates and which the parent owns. A colour
// set here passes down to child widgets in Qt, which is why captions and values set their own, and
// why an inner box with the default black does not take the colour of the box around it.
QGroupBox* Boite(QWidget* parent, const char* nom, const QString& titre, const QRect& place,
                 const QColor& couleur = kNoir) {
  auto* boite = new QGroupBox(titre, parent);
  boite->setObjectName(QString::fromUtf8(nom));
  boite->setGeometry(place);
  Colore(boite, couleur);
  return boite;
}

// The pictures of the weather group, by code.
struct Pictogramme {
  // Object name of the picture label, then its tooltip. Both are UTF-8 and go through
  // QString::fromUtf8, as the accents need.
  const char* nom;
  const char* indice;
};
// The position in this table is the weather code: the same number picks the picture from
// ImageTemps and the count from Temps, so reordering rows would put a name and tooltip on the
// wrong picture. Too many rows fail to compile, but a missing one would leave null pointers at the
// end.
constexpr Pictogramme kPictogrammes[kNbCodesTemps] = {
    {"ImageSol", "Soleil"},
    {"ImagePetNuag", "Ensoleillé"},
    {"ImageVoile", "Voilé"},
    {"ImageNuag", "Nuageux"},
    {"ImageTresNuag", "Très nuageux"},
    {"ImageCouvert", "Couvert"},
    {"ImageFPluie", "Pluie faible"},
    {"ImagePluie", "Pluie modérée"},
    {"ImageOrage", "Averses orageuses"},
    {"ImageAverses", "Averses modérées"},
    {"ImageAvNeige", "Averses de neige modérées"},
    {"ImageNeige", "Neige modérées"},
    {"ImgBrouill", "Brouillard"},
    {"ImgBrouillgivr", "Brouillard givrant"},
    {"ImgVerglas", "Verglas"},
    {"ImgAvNeige", "Faibles averses de neige"},
    {"ImgNeigeFaible", "Neige faible"},
    {"ImgPluieNeige", "Pluie et neige mêlées"},
    {"ImgVariable", "Variable"},
    {"ImgFoyOrag", "Foyers orageux"},
    {"ImgOrage", "Orage"},
    {"ImgAvFaible", "Averses faibles"},
    {"ImgAvPluieNeige", "Averses de pluie et de neige"},
};

// Side of a picture in pixels. With the step of 35 below, 3 pixels stay free between two pictures
// of a column.
constexpr int kTaillePicto = 32;
constexpr int kPasPicto = 35;

// The widest figures a year can give, by kind, at the engine's precision.
const QStringList kLargesTemperature = {QStringLiteral("-0,0125"), QStringLiteral("-1,25E-5"),
                                        QStringLiteral("-12,5")};  // and snow depths
// These samples are only measured, never displayed. Several shapes are listed because the font
// decides which one is widest.
const QStringList kLargesPrecipitation = {QStringLiteral("0,12345"), QStringLiteral("1234,5")};
const QStringList kLargesPression = {QStringLiteral("1013,2"), QStringLiteral("999,87")};
const QStringList kLargesJours = {QStringLiteral("182,5"), QStringLiteral("366")};

// Width of the widest text as a label measures it, in the bold font of `w`.
int Largeur(const QWidget* w, const QStringList& textes) {
  // Starts from the font of the box that will hold the labels, which they inherit before turning
  // bold, so the measure matches what they draw. An empty list gives 0.
  QFont gras = w->font();
  gras.setBold(true);
  const QFontMetrics mesure(gras);
  int largeur = 0;
  for (const QString& texte : textes)
    largeur = std::max(largeur, mesure.boundingRect(QRect(), Qt::AlignLeft, texte).width());
  return largeur;
}

}  // namespace

// Creates a value label and queues it, with the function that finds its figure, in
// m_valeursEnCours. The label belongs to no group until the next AjouteGroupe, so a builder must
// create all the values of a group before closing it.
QLabel* PageStatistiques::LabelValeur(QWidget* parent, const QString& nom, LectureChiffre lecture,
                                      const QColor& couleur, int x, int y, int largeur,
                                      Qt::Alignment alignement) {
  auto* label = new QLabel(kNonCalcule, parent);
  label->setObjectName(nom);
  QFont gras = label->font();
  gras.setBold(true);
  label->setFont(gras);
  Colore(label, couleur);
  label->setAlignment(alignement | Qt::AlignVCenter);
  // The height comes from sizeHint, so the bold font has to be set before this line; the width is
  // the caller's and does not follow the text.
  label->setGeometry(x, y, largeur, label->sizeHint().height());
  m_valeursEnCours.push_back({label, std::move(lecture)});
  return label;
}

// Closes a group: it takes over all the value labels queued since the previous call. Call it once
// after the last LabelValeur of a group and before the first of the next, or figures would be
// filed under the wrong group. `boite` may be null, as it is for precipitation, wind and weather.
void PageStatistiques::AjouteGroupe(GroupeStats groupe, OperationStats operation, QGroupBox* boite,
                                    QList<QLabel*> legendes, bool videAuGrisage) {
  // std::exchange hands over the queued values and leaves the queue empty in one step, so the next
  // group starts with none.
  m_groupes.push_back({groupe, operation, boite, std::move(legendes),
                       std::exchange(m_valeursEnCours, {}), videAuGrisage});
}

namespace {

// Where a value label reads its figure.
PageStatistiques::LectureChiffre LectureDe(ChiffreStats ChiffresStats::*chiffre) {
  // The member pointer is captured by value and applied to whichever result set is passed later.
  // The return type is spelled out because the lambda would otherwise return a copy; the reference
  // lives only as long as `s`.
  return [chiffre](const ChiffresStats& s) -> const ChiffreStats& { return s.*chiffre; };
}

// Rank 0 is the minimum, 1 the maximum, 2 the mean. The rows and columns built below list their
// labels in this same order, so a change here must be made there too.
constexpr ChiffreStats ExtremesStats::*kExtremes[] = {&ExtremesStats::Minimum,
                                                     &ExtremesStats::Maximum,
                                                     &ExtremesStats::Moyenne};

// Same as above, one level deeper: first the quantity, then its minimum, maximum or mean. `rang`
// must be 0, 1 or 2, as it indexes kExtremes unchecked, once, when the reader is created.
PageStatistiques::LectureChiffre LectureDe(ExtremesStats ChiffresStats::*grandeur, int rang) {
  return [grandeur, membre = kExtremes[rang]](const ChiffresStats& s) -> const ChiffreStats& {
    return (s.*grandeur).*membre;
  };
}

// Creates a bold caption already shrunk to its text. The font is set before adjustSize, so callers
// can rely on width() at once to place what follows, before the page is shown.
QLabel* Legende(QWidget* parent, const char* nom, const QString& texte, const QColor& couleur,
                int x, int y) {
  auto* label = new QLabel(texte, parent);
  label->setObjectName(QString::fromUtf8(nom));
  QFont gras = label->font();
  gras.setBold(true);
  label->setFont(gras);
  Colore(label, couleur);
  label->move(x, y);
  label->adjustSize();
  return label;
}

}  // namespace

// Builds the two ways of choosing a period: free dates or a whole month. The two main radio
// buttons share PeriodeStats as parent, so Qt keeps them exclusive; the twelve month buttons sit
// in another box and do not interfere. Initial states are set before the signals are connected, so
// building the group starts no handler.
void PageStatistiques::ConstruitPeriode() {
  PeriodeStats = Boite(this, "PeriodeStats", QStringLiteral("Période des statistiques :"),
                       {8, 2, 769, 148}, kMarine);

  RadioButtonDatePerso = new QRadioButton(PeriodeStats);
  RadioButtonDatePerso->setObjectName(QStringLiteral("RadioButtonDatePerso"));
  // The button has no text of its own, the title of the box beside it playing that part; the
  // accessible name gives screen readers something to say.
  RadioButtonDatePerso->setAccessibleName(QStringLiteral("Dates personnalisées"));
  RadioButtonDatePerso->move(8, 44);
  // Must agree with StatsMois being disabled further down: free dates are the starting choice, and
  // no handler runs here to bring the boxes into line.
  RadioButtonDatePerso->setChecked(true);

  GroupDatePerso = Boite(PeriodeStats, "GroupDatePerso", QStringLiteral("Dates personnalisées"),
                         {32, 16, 481, 57});
  LabelDu = Legende(GroupDatePerso, "LabelDu", QStringLiteral("Du"), kNoir, 16, 29);
  LabelAu = Legende(GroupDatePerso, "LabelAu", QStringLiteral("au"), kNoir, 196, 29);
  const auto picker = [this](const char* nom, int x) {
    auto* date = new QDateEdit(GroupDatePerso);
    date->setObjectName(QString::fromUtf8(nom));
    date->setCalendarPopup(true);
    // The date is shown in the short form of the default locale, not in a fixed pattern.
    date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    date->setGeometry(x, 24, 145, 24);
    return date;
  };
  DatePersDeb = picker("DatePersDeb", 40);
  DatePersFin = picker("DatePersFin", 216);
  ButtonCalculer = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload),
                                   QStringLiteral("Calculer"), GroupDatePerso);
  ButtonCalculer->setObjectName(QStringLiteral("ButtonCalculer"));
  ButtonCalculer->setGeometry(384, 24, 81, 24);

  RadioButtonMois = new QRadioButton(PeriodeStats);
  RadioButtonMois->setObjectName(QStringLiteral("RadioButtonMois"));
  RadioButtonMois->setAccessibleName(QStringLiteral("Mois complet"));
  RadioButtonMois->move(8, 102);

  StatsMois = Boite(PeriodeStats, "StatsMois", QStringLiteral("Mois complet"), {32, 76, 705, 66});
  m_itemsMois = new QButtonGroup(this);
  // Button ids run from 0 to 11 while NomMoisCapitale is given 1 to 12. For June, i = 5: column 5
  // / 2 = 2 gives x = 12 + 230 = 242, and row 5 % 2 = 1 gives y = 42.
  for (int i = 0; i < 12; ++i) {
    auto* item = new QRadioButton(NomMoisCapitale(i + 1), StatsMois);
    // Six columns filled top to bottom, two months each.
    item->move(12 + (i / 2) * 115, 20 + (i % 2) * 22);
    m_itemsMois->addButton(item, i);
  }
  m_itemsMois->button(0)->setChecked(true);
  StatsMois->setEnabled(false);

  auto* information =
      Boite(PeriodeStats, "GBExportPDF", QStringLiteral("Information"), {520, 16, 241, 57});
  auto* infos = Legende(
      information, "LblInfos",
      QStringLiteral("Les stats ne prennent en compte que les champs renseignés."), kNoir, 8, 18);
  // Legende has sized this text on a single line; wrapping and the fixed rectangle set below
  // replace that size, so the sentence folds inside the box.
  infos->setWordWrap(true);
  infos->setAlignment(Qt::AlignCenter);
  infos->setGeometry(6, 16, 229, 38);

  // toggled fires for the button released as well as for the one pressed, hence the test. Unlike
  // clicked, it also fires when code changes the choice.
  connect(RadioButtonDatePerso, &QRadioButton::toggled, this, [this](bool coche) {
    if (coche) RadioButtonDatePersoClick();
  });
  connect(RadioButtonMois, &QRadioButton::toggled, this, [this](bool coche) {
    if (coche) RadioButtonMoisClick();
  });
  connect(ButtonCalculer, &QPushButton::clicked, this, &PageStatistiques::ButtonCalculerClick);
  // A change of month sends two signals, one for the old button and one for the new; only the
  // second calls StatsMoisClick. Pressing the month already chosen sends none.
  connect(m_itemsMois, &QButtonGroup::idToggled, this, [this](int, bool coche) {
    if (coche) StatsMoisClick();
  });
}

// Inside the groups, places follow the widths of the texts and of the widest figures.
void PageStatistiques::ConstruitTemperatures() {
  GroupTemper =
      Boite(this, "GroupTemper", QStringLiteral("Températures"), {8, 155, 305, 121}, kMarron);
  // One row of the table: its caption, its colour, the names of its three value labels and the
  // quantity they read.
  struct Ligne {
    const char* tete;
    const char* texte;
    QColor couleur;
    QStringList valeurs;
    ExtremesStats ChiffresStats::*chiffres;
  };
  // `valeurs` runs minimum, maximum, mean, matching both the column heads and the ranks of
  // kExtremes.
  const Ligne lignes[] = {
      {"TempMat", "Matin :", kBleu, {"ValMinMat", "ValMaxMat", "ValMatMoy"},
       &ChiffresStats::TemperatureMat},
      {"TempApm", "Après midi :", kRouge, {"ValMinApm", "ValMaxApm", "ValApmMoy"},
       &ChiffresStats::TemperatureApm},
      {"TempJournee", "Journée :", kSarcelle, {"ValMinJour", "ValMaxJour", "ValJourMoy"},
       &ChiffresStats::TemperatureJour}};
  QStringList textesTetes;
  for (const Ligne& ligne : lignes) textesTetes << QString::fromUtf8(ligne.texte);
  // Three columns share what the row heads leave.
  const int gauche = 8 + Largeur(GroupTemper, textesTetes) + 8;
  // Whole pixels, the remainder staying on the right. If the widest row head measures 80, gauche
  // is 96 and each column gets (305 - 8 - 96) / 3 = 67.
  const int colonne = (GroupTemper->width() - 8 - gauche) / 3;
  QList<QLabel*> legendes;
  const std::pair<const char*, const char*> colonnes[] = {
      {"TempMin", "Minimale"}, {"TempMax", "Maximale"}, {"TempMoy", "Moyenne"}};
  for (int c = 0; c < 3; ++c) {
    QLabel* tete = Legende(GroupTemper, colonnes[c].first, QString::fromUtf8(colonnes[c].second),
                           kNoir, 0, 22);
    tete->setAlignment(Qt::AlignHCenter);
    // The head is created at x = 0, then stretched over its column so that it centres above
    // figures given the same x and width.
    tete->setGeometry(gauche + c * colonne, 22, colonne, tete->height());
    legendes << tete;
  }
  // Rows fall at y = 46, 70 and 94, under the heads at 22.
  int y = 46;
  for (const Ligne& ligne : lignes) {
    legendes << Legende(GroupTemper, ligne.tete, QString::fromUtf8(ligne.texte), ligne.couleur, 8,
                        y);
    for (int c = 0; c < 3; ++c)
      LabelValeur(GroupTemper, ligne.valeurs.at(c), LectureDe(ligne.chiffres, c), ligne.couleur,
                  gauche + c * colonne, y, colonne, Qt::AlignHCenter);
    y += 24;
  }
  AjouteGroupe(GroupeStats::Temperatures, StatsTemperatures, GroupTemper, legendes, false);
}

void PageStatistiques::ConstruitPrecipitations() {
  GroupPrec =
      Boite(this, "GroupPrec", QStringLiteral("Précipitations"), {8, 286, 305, 105}, kMarine);
  auto* total = Legende(GroupPrec, "LabelTotalPrec1", QStringLiteral("Total :"), kPourpre, 8, 24);
  // Places are chained from left to right: caption, figure, unit. A longer caption pushes the rest
  // along, and the unit follows the width reserved for the figure, not the figure shown.
  const int xTotal = 8 + total->width() + 6;
  const int largeurTotal = Largeur(GroupPrec, kLargesPrecipitation) + 4;
  LabelValeur(GroupPrec, QStringLiteral("LabelTotalPrec2"),
              LectureDe(&ChiffresStats::TotalPrecipitations), kBleu, xTotal, 24, largeurTotal);
  auto* mm = Legende(GroupPrec, "LabelTotalPrec3", QStringLiteral("mm"), kPourpre,
                     xTotal + largeurTotal + 4, 24);
  auto* avec = Legende(GroupPrec, "LabelNbJoursAvecPrec1",
                       QStringLiteral("Nombre de jours avec précipitations :"), kPourpre, 8, 50);
  auto* sans = Legende(GroupPrec, "LabelNbJoursSansPrec1",
                       QStringLiteral("Nombre de jours sans précipitations :"), kPourpre, 8, 76);
  // Both day counts start after the longer of the two captions, so they line up whatever the font.
  const int x = 8 + std::max(avec->width(), sans->width()) + 6;
  const int largeur = GroupPrec->width() - 8 - x;
  LabelValeur(GroupPrec, QStringLiteral("LabelNbJoursAvecPrec2"),
              LectureDe(&ChiffresStats::JoursAvecPrecipitations), kBleu, x, 50, largeur);
  LabelValeur(GroupPrec, QStringLiteral("LabelNbJoursSansPrec2"),
              LectureDe(&ChiffresStats::JoursSansPrecipitations), kBleu, x, 76, largeur);
  AjouteGroupe(GroupeStats::Precipitations, StatsPrecipitations, nullptr, {total, mm, avec, sans},
               false);
}

// Snow and pressure have the same layout, so one loop builds both from a table; a change in the
// loop affects the two boxes.
void PageStatistiques::ConstruitNeigeEtPression() {
  struct Rangee {
    const char* legende;
    const char* texte;
    const char* valeur;
    const char* unite;
  };
  struct Cadre {
    GroupeStats groupe;
    OperationStats operation;
    ExtremesStats ChiffresStats::*chiffres;
    // Address of the page's own pointer, which the loop fills once the box exists.
    QGroupBox** boite;
    const char* nom;
    const char* titre;
    QRect place;
    QColor couleur;
    const char* texteUnite;
    // A reference, not a copy: it must name a list that outlives the table, as the file-level ones
    // do.
    const QStringList& larges;
    // First row and step between rows, in pixels: 30, 58, 86 for snow and 24, 50, 76 for pressure,
    // whose box is lower.
    int premiereLigne;
    int pas;
    Rangee rangees[3];
  };
  const Cadre cadres[] = {
      {GroupeStats::Neige,
       StatsNeige,
       &ChiffresStats::Neige,
       &GroupHauteurNeige,
       "GroupHauteurNeige",
       "Hauteur de neige",
       {515, 155, 262, 121},
       kVert,
       "cm",
       kLargesTemperature,
       30,
       28,
       {{"LabelNgMin", "Minimale :", "HautMin", "LabelcmMin"},
        {"LabelNgMax", "Maximale :", "HautMax", "LabelcmMax"},
        {"LabelNgMoy", "Moyenne :", "HautMoy", "LabelCmMoy"}}},
      {GroupeStats::Pression,
       StatsPression,
       &ChiffresStats::Pression,
       &GroupPression,
       "GroupPression",
       "Pression atmosphérique",
       {515, 286, 262, 105},
       kMarron,
       "hPa",
       kLargesPression,
       24,
       26,
       {{"LabelPressMin", "Minimale :", "pressmin", "LabelMbaMin"},
        {"LabelPressMax", "Maximale :", "pressmax", "LabelMbaMax"},
        {"LabelPressMoy", "Moyenne :", "pressmoy", "LabelMbaMoy"}}},
  };
  for (const Cadre& cadre : cadres) {
    QGroupBox* boite =
        Boite(this, cadre.nom, QString::fromUtf8(cadre.titre), cadre.place, cadre.couleur);
    *cadre.boite = boite;
    QStringList textes;
    for (const Rangee& r : cadre.rangees) textes << QString::fromUtf8(r.texte);
    const int xValeur = 24 + Largeur(boite, textes) + 8;
    // The width is reserved for the widest sample figure, so the right-aligned values and the
    // units after them stay in line.
    const int largeur = Largeur(boite, cadre.larges) + 4;
    QList<QLabel*> legendes;
    int y = cadre.premiereLigne;
    // `rang` picks both the row of the table and the figure through kExtremes, so the rows must
    // stay in the order minimum, maximum, mean.
    for (int rang = 0; rang < 3; ++rang) {
      const Rangee& r = cadre.rangees[rang];
      legendes << Legende(boite, r.legende, QString::fromUtf8(r.texte), kNoir, 24, y);
      LabelValeur(boite, QString::fromUtf8(r.valeur), LectureDe(cadre.chiffres, rang), kBleu, xValeur,
                  y, largeur, Qt::AlignRight);
      legendes << Legende(boite, r.unite, QString::fromUtf8(cadre.texteUnite), kNoir,
                          xValeur + largeur + 6, y);
      y += cadre.pas;
    }
    // Called inside the loop so that the three values of this box leave the queue before the next
    // box adds its own.
    AjouteGroupe(cadre.groupe, cadre.operation, boite, legendes, true);
  }
}

// Works in two passes, because the gap between directions depends on the total width: the first
// creates the captions and adds up the space needed, the second places them with their figures.
void PageStatistiques::ConstruitVents() {
  GroupVent = Boite(this, "GroupVent", QStringLiteral("Vents"), {8, 404, 769, 50}, kSarcelle);
  auto* titre = Legende(GroupVent, "LabelVent", QStringLiteral("Répartition des vents en jours  :"),
                        kNoir, 8, 24);
  QList<QLabel*> legendes = {titre};
  // Each direction and its figure, spread evenly over what the title leaves.
  const int largeur = Largeur(GroupVent, kLargesJours) + 2;
  QList<QLabel*> directions;
  int occupe = 0;
  for (const char* direction : CodeDirVent) {
    // Kept in a named variable so that the pointer from constData stays valid during the call.
    const QByteArray nomLegende = "LabelVent" + QByteArray(direction);
    directions << Legende(GroupVent, nomLegende.constData(), QString::fromUtf8(direction), kNoir, 0,
                          24);
    occupe += directions.last()->width() + 3 + largeur;
  }
  int x = 8 + titre->width() + 12;
  // Space left over, shared among the directions. When the texts are too wide the gap is held at 0
  // rather than going negative, which would make them overlap.
  const int ecart = std::max(0, (GroupVent->width() - 8 - x - occupe) / kNbDirVent);
  // `code` indexes the captions, made in the order of CodeDirVent, and also Vents, so both must
  // follow the same order. The lambda captures it by value, since the loop variable is gone when
  // the figure is read.
  for (int code = 0; code < kNbDirVent; ++code) {
    QLabel* direction = directions.at(code);
    direction->move(x, 24);
    LabelValeur(GroupVent, QStringLiteral("Label") + direction->text(),
                [code](const ChiffresStats& s) -> const ChiffreStats& { return s.Vents[code]; },
                kBleu, x + direction->width() + 3, 24, largeur);
    legendes << direction;
    x += direction->width() + 3 + largeur + ecart;
  }
  AjouteGroupe(GroupeStats::Vent, StatsVents, nullptr, legendes, true);
}

void PageStatistiques::ConstruitTemps() {
  GroupTemps = Boite(this, "GroupTemps", QStringLiteral("Temps"), {319, 150, 190, 251}, kMarine);
  constexpr int kLargeurPanneau = 174;
  PanelTpsStats = new QWidget(GroupTemps);
  PanelTpsStats->setObjectName(QStringLiteral("PanelTpsStats"));
  PanelTpsStats->setGeometry(8, 16, kLargeurPanneau, 233);
  // A plain child widget does not paint its own background by default; without this the white set
  // below would not show.
  PanelTpsStats->setAutoFillBackground(true);
  QPalette blanc = PanelTpsStats->palette();
  blanc.setColor(QPalette::Window, Qt::white);
  PanelTpsStats->setPalette(blanc);

  CPTpsStats = new PanneauRepliable(QStringLiteral("Plus de pictogrammes..."), PanelTpsStats);
  CPTpsStats->setObjectName(QStringLiteral("CPTpsStats"));
  CPTpsStats->setGeometry(0, 0, kLargeurPanneau, 233);

  // Codes 0..11 under the panel's caption bar, 12..22 inside the panel; a
  // left column of six and a right column, each picture with its figure on its right.
  const int colonne = kLargeurPanneau / 2;
  // Half the panel less margins, picture and gap: 87 - 2 - 32 - 2 - 4 = 47 pixels. A figure in the
  // left column thus ends at x = 83, short of the right column.
  const int largeurChiffre = colonne - 2 - kTaillePicto - 2 - 4;
  // Places one picture and its figure; `premier` is the code that takes the first cell of `parent`
  // and `haut` the top of its first row.
  const auto place = [&](QWidget* parent, int code, int premier, int haut) {
    // The rank restarts in each parent. Code 7 under the caption bar has rank 7, so x = 2 + 87 =
    // 89 and y = 22 + 35 = 57; code 15 in the folding panel has rank 3, so x = 2 and y = 2 + 105 =
    // 107.
    const int rang = code - premier;
    const int x = 2 + (rang < 6 ? 0 : colonne);
    const int y = haut + (rang % 6) * kPasPicto;
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromUtf8(kPictogrammes[code].nom));
    image->setToolTip(QString::fromUtf8(kPictogrammes[code].indice));
    image->setPixmap(ImageTemps(code, QSize(kTaillePicto, kTaillePicto)));
    image->setGeometry(x, y, kTaillePicto, kTaillePicto);
    QLabel* chiffre = LabelValeur(
        parent, QStringLiteral("nbj%1").arg(code),
        [code](const ChiffresStats& s) -> const ChiffreStats& { return s.Temps[code]; }, kMarine,
        x + kTaillePicto + 2, y, largeurChiffre);
    // LabelValeur puts the figure level with the top of the picture; this centres it. A label 16
    // pixels high moves down by 8.
    chiffre->move(chiffre->x(), y + (kTaillePicto - chiffre->height()) / 2);
  };
  // The sixth row starts at 22 + 5 * 35 = 197 and ends at 229, just inside the 233 pixels of the
  // panel: a seventh would not fit.
  for (int code = 0; code < 12; ++code) place(PanelTpsStats, code, 0, 22);
  for (int code = 12; code < kNbCodesTemps; ++code) place(CPTpsStats->Contenu(), code, 12, 2);
  // The first twelve pictures are siblings created after the folding panel, so Qt stacks them
  // above it; without this they would be drawn over it.
  CPTpsStats->raise();
  // No captions to register: the pictures play that part, and only the figures were queued, in the
  // order of their codes.
  AjouteGroupe(GroupeStats::Temps, StatsTemps, nullptr, {}, true);
}
