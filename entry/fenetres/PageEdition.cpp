#include "entry/fenetres/PageEdition.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QValidator>

#include "document/EtatApplication.h"
#include "entry/ReglesSaisie.h"
#include "entry/fenetres/ControlesSaisie.h"
#include "entry/fenetres/SoleilLuneEdition.h"
#include "fenetres/PanneauRepliable.h"
#include "records/Vocabulaire.h"
#include "verification/fenetres/MarqueValeur.h"

namespace {

constexpr std::array kMoments = {Moment::Mat, Moment::Apm};
int Indice(Moment m) { return m == Moment::Mat ? 0 : 1; }
QString Suffixe(Moment m) {
  return m == Moment::Mat ? QStringLiteral("Mat") : QStringLiteral("Apm");
}

// Before any record exists the calendar shows this year.
constexpr int kAnneeSansReleve = 1999;

// What may be typed into the comment; a longer comment read from a file is shown whole.
constexpr int kSaisieCommentaire = 80;

const QColor kMarine(0, 0, 128);

// The six measured values, in their visual order, with the frame that holds each.
struct DescriptionValeur {
  TexteCourt<6> TJour::*lecture;
  const char* edit;
  const char* caseACocher;
  const char* legende;
  const char* unite;
  Qt::GlobalColor couleur;
  int cadre;
};
const std::array<DescriptionValeur, 6> kValeurs = {{
    {&TJour::TprMat, "EditTprMat", "CBTprMin", "Minimale :", "°C", Qt::blue, 0},
    {&TJour::TprApm, "EditTprApm", "CBTprMax", "Maximale :", "°C", Qt::red, 0},
    {&TJour::Precipitations, "EditPrecipitations", "CBPrec", "Précipitations :", "mm", Qt::black,
     1},
    {&TJour::HautNeige, "EditHauteur", "CBHautNeige", "Hauteur :", "cm", Qt::black, 2},
    {&TJour::PressMat, "EditPressMat", "CBPressMat", "Matin :", "hPa", Qt::blue, 3},
    {&TJour::PressApm, "EditPressApm", "CBPressApm", "Après-midi :", "hPa", Qt::red, 3},
}};
const std::array<const char*, 4> kCadresValeurs = {"Températures:", "",
                                                   "Neige au sol :", "Pression atmosphérique:"};

// Pictogram rows: six to a row, 45 pixels apart, rows 39 pixels apart; the red
// frame lies 2 pixels outside the pictogram.
constexpr int kPasPictos = 45;
constexpr int kHautRang = 2, kPasRangs = 39;
QPoint PositionPicto(int code) {
  const int rang = (GroupeTemps(code) - 1) % 2;
  return {2 + (code % 6) * kPasPictos, kHautRang + rang * kPasRangs};
}
constexpr int kLargeurPanneau = 2 + 5 * kPasPictos + Pictogramme::Cote + 4, kHauteurPanneau = 80;

// Keys that only change what the other keys mean.
bool EstModificateur(int touche) {
  return touche == Qt::Key_Control || touche == Qt::Key_Shift || touche == Qt::Key_Alt ||
         touche == Qt::Key_AltGr || touche == Qt::Key_Meta;
}

// Keys that act on a selector (a label, a pictogram, a list, a check box).
bool ToucheActive(int touche) {
  switch (touche) {
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// The record file holds Windows-1252 text with ";" as separator: a key or a
// paste that would put something else into a value or the comment is refused.
class ValidateurReleve : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texte, int&) const override {
    return TexteAdmis(texte) ? Acceptable : Invalid;
  }
};

// A value field shows six characters whole, the most the record keeps:
// "-12,5", "1013,2", "123456".
// `police` is the page's: the field is not on the page yet.
int LargeurValeur(const QLineEdit& edit, const QFont& police) {
  const QFontMetrics mesure(police);
  int texte = 0;
  for (const char* exemple : {"-12,5", "1013,2", "123456", "-88,88", "1040,0"})
    texte = std::max(texte, mesure.horizontalAdvance(QString::fromLatin1(exemple)));
  // What the field adds around its text, from its own size for 17 "x" characters;
  // one more pixel for the cursor.
  const QFontMetrics propre(edit.font());
  const int bords = edit.sizeHint().width() - 17 * propre.horizontalAdvance(QLatin1Char('x'));
  return texte + bords + 1;
}

int LargeurUnite(const QFont& police) {
  const QFontMetrics mesure(police);
  int largeur = 0;
  for (const char* texte : {"°C", "mm", "cm", "hPa"})
    largeur = std::max(
        largeur, mesure.boundingRect(QRect(), Qt::AlignLeft, QString::fromUtf8(texte)).width());
  return largeur;
}

// One of the three framed areas of the lower panel.
QFrame* Zone(const char* nom) {
  auto* zone = new QFrame;
  zone->setObjectName(QString::fromLatin1(nom));
  zone->setFrameShape(QFrame::StyledPanel);
  return zone;
}

QLabel* Legende(const QString& texte, QWidget* parent = nullptr) {
  return new QLabel(texte, parent);
}

void Colore(QWidget* controle, QPalette::ColorRole role, const QColor& couleur) {
  QPalette palette = controle->palette();
  palette.setColor(role, couleur);
  controle->setPalette(palette);
}

}  // namespace

PageEdition::PageEdition(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QWidget(parent), m_etat(etat) {
  // A compact font, as on the small fixed-size window this page was drawn for.
  QFont police = font();
  police.setPointSizeF(8);
  setFont(police);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(2, 2, 2, 2);
  page->setSpacing(2);
  page->addWidget(ConstruitZoneDate());

  auto* ligneComment = new QHBoxLayout;
  m_labelComment = Legende(QStringLiteral("Commentaires :"));
  m_editComment = new QLineEdit;
  m_editComment->setObjectName(QStringLiteral("EditComment"));
  m_editComment->setMaxLength(kSaisieCommentaire);
  m_editComment->setValidator(new ValidateurReleve(m_editComment));
  Colore(m_editComment, QPalette::Text, Qt::blue);
  m_labelComment->setBuddy(m_editComment);
  m_editComment->installEventFilter(this);
  // A change without a key (paste or cut with the mouse, undo) is stored as well.
  connect(m_editComment, &QLineEdit::textEdited, this, &PageEdition::EditCommentKeyUp);
  m_ordre << m_editComment;
  ligneComment->addWidget(m_labelComment);
  ligneComment->addWidget(m_editComment, 1);
  page->addLayout(ligneComment);

  auto* panneau = new QHBoxLayout;  // PnlRempli: wind, pictograms, values
  panneau->setSpacing(3);
  panneau->addWidget(ConstruitVent());
  panneau->addWidget(ConstruitPictogrammes());
  panneau->addWidget(ConstruitValeurs(), 1);
  page->addLayout(panneau);
  page->addStretch(1);

  OrdreTabulation();

  // Sun and moon of the day: page-a-day calendar, moon picture, moon-cycle window.
  // New coordinates from the moon window: the day change runs again for the new place.
  m_soleilLune = new SoleilLuneEdition(m_zoneCalendrier, m_zoneLune, m_etat, questions, this);
  connect(this, &PageEdition::JourChange, m_soleilLune, &SoleilLuneEdition::JourChange);
  connect(this, &PageEdition::DetailsLuneDemandes, m_soleilLune,
          &SoleilLuneEdition::SpdBtnPhaseluneClick);
  connect(m_soleilLune, &SoleilLuneEdition::CoordonneesAppliquees, this,
          &PageEdition::SelJourChange);

  // A record that is replaced or changed elsewhere is shown again at the selected day.
  connect(&m_etat, &EtatApplication::ReleveChange, this,
          [this] { PlaceCalendrier(m_etat.MoisCourant(), m_etat.JourCourant()); });
  connect(&m_etat, &EtatApplication::JourModifie, this, [this](int mois, int jour) {
    if (!m_ecriture && mois == m_etat.MoisCourant() && jour == m_etat.JourCourant()) AfficheJour();
  });
}

// --- Construction ------------------------------------------------------------------

QWidget* PageEdition::ConstruitZoneDate() {
  auto* zone = new QWidget;
  auto* ligne = new QHBoxLayout(zone);
  ligne->setContentsMargins(0, 0, 0, 0);

  auto* gauche = new QVBoxLayout;
  auto* titre = new QHBoxLayout;
  auto* labelDateEd = Legende(QStringLiteral("Date d'édition :"));
  labelDateEd->setObjectName(QStringLiteral("LabelDateEd"));
  QFont grasItalique = labelDateEd->font();
  grasItalique.setBold(true);
  grasItalique.setItalic(true);
  labelDateEd->setFont(grasItalique);
  Colore(labelDateEd, QPalette::WindowText, kMarine);
  m_labelDate = new QLabel;
  m_labelDate->setObjectName(QStringLiteral("LabelDate"));
  QFont gras = m_labelDate->font();
  gras.setBold(true);
  m_labelDate->setFont(gras);
  Colore(m_labelDate, QPalette::WindowText, kMarine);
  titre->addWidget(labelDateEd);
  titre->addWidget(m_labelDate, 1);
  gauche->addLayout(titre);

  auto* boiteMois = new QGroupBox(QStringLiteral("Mois :"));
  boiteMois->setObjectName(QStringLiteral("GroupeMois"));
  auto* grilleMois = new QGridLayout(boiteMois);
  grilleMois->setContentsMargins(6, 2, 6, 2);
  grilleMois->setVerticalSpacing(1);
  m_groupeMois = new QButtonGroup(this);
  // Four columns filled one after the other: a season per column.
  for (int item = 0; item < 12; ++item) {
    auto* bouton = new QRadioButton(NomMoisCapitale(item + 1));
    m_groupeMois->addButton(bouton, item);
    grilleMois->addWidget(bouton, item % 3, item / 3);
    m_ordre << bouton;
  }
  m_groupeMois->button(0)->setChecked(true);
  connect(m_groupeMois, &QButtonGroup::idToggled, this, [this](int, bool coche) {
    if (coche) GroupeMoisClick();
  });
  gauche->addWidget(boiteMois);

  auto* jour = new QHBoxLayout;
  auto* labelJourEd = Legende(QStringLiteral("Jo&ur :"));
  m_selJour = new ChampJour;
  m_selJour->setObjectName(QStringLiteral("SelJour"));
  m_selJour->setRange(1, 31);
  m_selJour->setValue(1);
  m_selJour->setWrapping(false);
  m_selJour->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  labelJourEd->setBuddy(m_selJour);
  connect(m_selJour, &QSpinBox::valueChanged, this, &PageEdition::SelJourChange);
  m_aujourdhui = new QPushButton(QStringLiteral("Aujourd'hui"));
  m_aujourdhui->setObjectName(QStringLiteral("Aujourdhui"));
  m_aujourdhui->setEnabled(false);
  connect(m_aujourdhui, &QPushButton::clicked, this, &PageEdition::AujourdhuiClick);
  m_imageJour = new QPushButton(QStringLiteral("Image du jour"));
  m_imageJour->setObjectName(QStringLiteral("ImageJour"));
  m_imageJour->setEnabled(false);
  connect(m_imageJour, &QPushButton::clicked, this, &PageEdition::ImageJourDemandee);
  jour->addWidget(labelJourEd);
  jour->addWidget(m_selJour);
  jour->addStretch(1);
  jour->addWidget(m_aujourdhui);
  jour->addWidget(m_imageJour);
  gauche->addLayout(jour);
  gauche->addStretch(1);
  m_ordre << m_selJour << m_aujourdhui << m_imageJour;
  ligne->addLayout(gauche);

  m_monthCalendar = new QCalendarWidget;
  m_monthCalendar->setObjectName(QStringLiteral("MonthCalendar"));
  m_monthCalendar->setLocale(QLocale(QLocale::French, QLocale::France));
  m_monthCalendar->setFirstDayOfWeek(Qt::Monday);
  m_monthCalendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  m_monthCalendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  m_monthCalendar->setDateEditEnabled(false);
  PlaceDateCalendrier(QDate(kAnneeSansReleve, 1, 1));
  // A click or a key in the grid selects a date; the arrows of the title choose a month.
  connect(m_monthCalendar, &QCalendarWidget::selectionChanged, this, [this] {
    if (!m_placeCalendrier) MonthCalendarClick();
  });
  connect(m_monthCalendar, &QCalendarWidget::currentPageChanged, this, [this](int, int mois) {
    if (!m_placeCalendrier) ChoisitMois(mois);
  });
  m_ordre << m_monthCalendar;
  ligne->addWidget(m_monthCalendar);

  m_zoneCalendrier = new QFrame;
  m_zoneCalendrier->setObjectName(QStringLiteral("PageCalendar"));
  static_cast<QFrame*>(m_zoneCalendrier)->setFrameShape(QFrame::StyledPanel);
  m_zoneCalendrier->setFixedWidth(118);
  auto* calendrier = new QVBoxLayout(m_zoneCalendrier);
  calendrier->setContentsMargins(0, 0, 0, 0);
  ligne->addWidget(m_zoneCalendrier);

  auto* lune = new QGroupBox(QStringLiteral("Phase de la lune"));
  lune->setObjectName(QStringLiteral("GroupeLune"));
  auto* colonneLune = new QVBoxLayout(lune);
  m_zoneLune = new QWidget;
  m_zoneLune->setObjectName(QStringLiteral("Lune"));
  m_zoneLune->setFixedSize(64, 64);
  auto* dessinLune = new QVBoxLayout(m_zoneLune);
  dessinLune->setContentsMargins(0, 0, 0, 0);
  m_detailsLune = new QPushButton(QStringLiteral("Détails ..."));
  m_detailsLune->setObjectName(QStringLiteral("DetailsLune"));
  connect(m_detailsLune, &QPushButton::clicked, this, &PageEdition::DetailsLuneDemandes);
  colonneLune->addWidget(m_zoneLune, 0, Qt::AlignHCenter);
  colonneLune->addWidget(m_detailsLune);
  colonneLune->addStretch(1);
  m_ordre << m_detailsLune;
  ligne->addWidget(lune);
  return zone;
}

QWidget* PageEdition::ConstruitVent() {
  QFrame* zone = Zone("ZoneVent");
  auto* grille = new QGridLayout(zone);
  grille->setContentsMargins(4, 2, 4, 2);
  grille->setHorizontalSpacing(4);
  grille->setVerticalSpacing(0);
  grille->addWidget(Legende(QStringLiteral("Direction des vents:")), 0, 0);
  grille->addWidget(Legende(QStringLiteral("Force :")), 0, 1);
  for (Moment m : kMoments) {
    DemiJournee& d = m_demi[Indice(m)];
    const QString nom =
        m == Moment::Mat ? QStringLiteral("Le matin") : QStringLiteral("L'après-midi");
    d.rose = new RoseVents(zone);
    d.rose->setObjectName(QStringLiteral("Rose") + Suffixe(m));
    for (int code = 0; code < kNbDirVent; ++code) {
      EtiquetteVent* etiquette = d.rose->Etiquette(code);
      etiquette->setObjectName(QStringLiteral("Lbl") + Suffixe(m) +
                               QString::fromUtf8(CodeDirVent[code]));
      connect(etiquette, &EtiquetteVent::clicked, this,
              [this, m, code] { EtiquetteClick(m, code); });
      Surveille(etiquette);
    }
    d.cbDirVent = new QCheckBox(nom);
    d.cbDirVent->setObjectName(QStringLiteral("CBDirVent") + Suffixe(m));
    connect(d.cbDirVent, &QCheckBox::clicked, this, [this, m](bool c) { CBDirVentClick(m, c); });
    Surveille(d.cbDirVent);
    d.force = new ListeForces(zone);
    d.force->setObjectName(QStringLiteral("Force") + Suffixe(m));
    d.force->setFixedSize(d.force->sizeHint());
    connect(d.force, &ListeForces::LigneChoisie, this, [this, m](int l) { ForceClick(m, l); });
    connect(d.force, &ListeForces::LignePassee, this, [this, m](int l) { ForcePassee(m, l); });
    connect(d.force, &ListeForces::LigneConfirmee, this, [this, m](int l) { ForceConfirmee(m, l); });
    Surveille(d.force);
    d.cbForceVent = new QCheckBox(nom);
    d.cbForceVent->setObjectName(QStringLiteral("CBForceVent") + Suffixe(m));
    connect(d.cbForceVent, &QCheckBox::clicked, this,
            [this, m](bool c) { CBForceVentClick(m, c); });
    Surveille(d.cbForceVent);

    const int rang = 1 + 2 * Indice(m);
    grille->addWidget(d.rose, rang, 0, Qt::AlignHCenter);
    grille->addWidget(d.cbDirVent, rang + 1, 0, Qt::AlignHCenter);
    grille->addWidget(d.force, rang, 1, Qt::AlignBottom);
    grille->addWidget(d.cbForceVent, rang + 1, 1);
    d.rose->setFixedSize(d.rose->sizeHint());
    for (int code = 0; code < kNbDirVent; ++code) m_ordre << d.rose->Etiquette(code);
    m_ordre << d.cbDirVent << d.force << d.cbForceVent;
  }
  return zone;
}

QWidget* PageEdition::ConstruitPictogrammes() {
  QFrame* zone = Zone("ZoneTemps");
  auto* colonne = new QVBoxLayout(zone);
  colonne->setContentsMargins(4, 3, 4, 3);
  colonne->setSpacing(3);
  for (Moment m : kMoments) colonne->addWidget(ConstruitTemps(m));
  colonne->addStretch(1);
  return zone;
}

QWidget* PageEdition::ConstruitTemps(Moment m) {
  DemiJournee& d = m_demi[Indice(m)];
  auto* zone = new QWidget;
  auto* colonne = new QVBoxLayout(zone);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);
  d.cbTemps = new QCheckBox(m == Moment::Mat ? QStringLiteral("Temps du matin")
                                             : QStringLiteral("Temps de l'après-midi"));
  d.cbTemps->setObjectName(QStringLiteral("CBTps") + Suffixe(m));
  connect(d.cbTemps, &QCheckBox::clicked, this, [this, m](bool c) { CBTpsClick(m, c); });
  Surveille(d.cbTemps);
  colonne->addWidget(d.cbTemps);

  // The fold-out panel's caption bar lies just above the fixed panel; unfolded,
  // the fold-out panel covers it.
  auto* conteneur = new QWidget;
  d.cpTps = new PanneauRepliable(QStringLiteral("Plus de pictogrammes..."), conteneur);
  d.cpTps->setObjectName(QStringLiteral("CPTps") + Suffixe(m));
  const int barre = d.cpTps->minimumSizeHint().height();
  d.cpTps->setGeometry(0, 0, kLargeurPanneau, barre + kHauteurPanneau);
  d.cpTps->Replie();
  d.panelTps = new QWidget(conteneur);
  d.panelTps->setObjectName(QStringLiteral("PanelTps") + Suffixe(m));
  d.panelTps->setGeometry(0, barre, kLargeurPanneau, kHauteurPanneau);
  d.panelTps->setAutoFillBackground(true);
  Colore(d.panelTps, QPalette::Window, Qt::white);
  d.cpTps->raise();
  conteneur->setFixedSize(kLargeurPanneau, barre + kHauteurPanneau);
  colonne->addWidget(conteneur);

  const QString sel = QStringLiteral("Sel") + Suffixe(m);
  for (int groupe = 1; groupe <= 4; ++groupe) {
    QWidget* panneau = groupe <= 2 ? d.panelTps : d.cpTps->Contenu();
    d.cadres[groupe - 1] = new CadreSelection(panneau);
    d.cadres[groupe - 1]->setObjectName(groupe == 1 ? sel : sel + QString::number(groupe));
  }
  m_ordre << d.cbTemps << d.cpTps->findChild<QToolButton*>(QStringLiteral("BoutonRepli"));
  // Fold-out pictograms first: their caption bar comes first on the screen.
  for (int code :
       {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    QWidget* panneau = GroupeTemps(code) <= 2 ? d.panelTps : d.cpTps->Contenu();
    auto* picto = new Pictogramme(code, panneau);
    picto->setObjectName(QStringLiteral("Img") + Suffixe(m) +
                         QString::fromUtf8(CodeTemps[code].pictogramme));
    // The afternoon light snow showers pictogram has no hint.
    if (!(m == Moment::Apm && code == 15)) picto->setToolTip(IndiceTemps(code));
    picto->move(PositionPicto(code));
    connect(picto, &Pictogramme::clicked, this, [this, m, code] { ImgClick(m, code); });
    Surveille(picto);
    d.pictos[code] = picto;
    m_ordre << picto;
  }
  return zone;
}

QWidget* PageEdition::ConstruitValeurs() {
  QFrame* zone = Zone("ZoneValeurs");
  auto* colonne = new QVBoxLayout(zone);
  colonne->setContentsMargins(2, 2, 2, 2);
  colonne->setSpacing(2);
  std::array<QGridLayout*, kCadresValeurs.size()> grilles{};
  for (size_t cadre = 0; cadre < kCadresValeurs.size(); ++cadre) {
    auto* boite = new QGroupBox(QString::fromUtf8(kCadresValeurs[cadre]));
    grilles[cadre] = new QGridLayout(boite);
    grilles[cadre]->setContentsMargins(3, 0, 3, 2);
    grilles[cadre]->setVerticalSpacing(2);
    grilles[cadre]->setColumnStretch(0, 1);
    colonne->addWidget(boite);
  }
  colonne->addStretch(1);
  for (size_t i = 0; i < kValeurs.size(); ++i) {
    const DescriptionValeur& description = kValeurs[i];
    ChampValeur& champ = m_valeurs[i];
    champ.cb = new QCheckBox(QString::fromUtf8(description.legende));
    champ.cb->setObjectName(QString::fromLatin1(description.caseACocher));
    champ.edit = new QLineEdit(Absent::Valeur);
    champ.edit->setObjectName(QString::fromLatin1(description.edit));
    champ.edit->setFixedWidth(LargeurValeur(*champ.edit, font()));
    champ.edit->setAlignment(Qt::AlignRight);
    champ.edit->setValidator(new ValidateurReleve(champ.edit));
    Colore(champ.edit, QPalette::Text, description.couleur);
    connect(champ.edit, &QLineEdit::textChanged, this,
            [this, i](const QString& texte) { EditValeurChange(int(i), texte); });
    connect(champ.edit, &QLineEdit::textEdited, this, [this, i] { m_valeurs[i].remplace = false; });
    connect(champ.cb, &QCheckBox::clicked, this, [this, i](bool c) { CBValeurClick(int(i), c); });
    Surveille(champ.cb);
    Surveille(champ.edit);
    QGridLayout* grille = grilles[description.cadre];
    const int rang = grille->rowCount();
    grille->addWidget(champ.cb, rang, 0);
    grille->addWidget(champ.edit, rang, 1);
    // Units of one width: the fields of the four frames stand in one column.
    QLabel* unite = Legende(QString::fromUtf8(description.unite));
    unite->setFixedWidth(LargeurUnite(font()));
    grille->addWidget(unite, rang, 2);
    m_ordre << champ.cb << champ.edit;
  }
  return zone;
}

void PageEdition::Surveille(QWidget* controle) {
  m_controlesSaisie << controle;
  controle->installEventFilter(this);
  // A list receives its mouse presses through its viewport.
  if (auto* liste = qobject_cast<QAbstractItemView*>(controle)) {
    m_controlesSaisie << liste->viewport();
    liste->viewport()->installEventFilter(this);
  }
}

void PageEdition::OrdreTabulation() {
  for (qsizetype i = 1; i < m_ordre.size(); ++i) setTabOrder(m_ordre[i - 1], m_ordre[i]);
}

// --- Events of the editors ------------------------------------------------------------

bool PageEdition::eventFilter(QObject* objet, QEvent* event) {
  const bool saisie = m_controlesSaisie.contains(objet);
  const bool valeur = saisie && qobject_cast<QLineEdit*>(objet);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (saisie) m_etat.SetModifie(true);
      break;
    case QEvent::KeyPress: {
      const int touche = static_cast<QKeyEvent*>(event)->key();
      // Every key in a value field marks the record; elsewhere only the keys
      // that choose something, so that moving with Tab changes nothing.
      if (valeur || (saisie && ToucheActive(touche))) m_etat.SetModifie(true);
      if (valeur) RemplaceTexteAffiche(objet, static_cast<QKeyEvent*>(event));
      if (objet == m_editComment && !EstModificateur(touche)) m_touchesCommentaire.insert(touche);
      break;
    }
    case QEvent::ContextMenu:
      if (valeur) RemplaceTexteAffiche(objet, nullptr);
      break;
    case QEvent::KeyRelease:
      // Only the release of a key typed in the field: not Ctrl or Shift alone, nor the key of
      // a window shortcut (Ctrl+S), whose press never reached the field.
      if (objet == m_editComment &&
          m_touchesCommentaire.remove(static_cast<QKeyEvent*>(event)->key()))
        EditCommentKeyUp();
      break;
    case QEvent::FocusOut:
      if (valeur) EditExit();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(objet, event);
}

// --- Date area ------------------------------------------------------------------

bool PageEdition::ReleveOuvert() const { return m_etat.Releve().Annee != 0; }

const TJour& PageEdition::Jour() const { return m_etat.JourSelectionne(); }

void PageEdition::Ecrit(const std::function<void(TJour&)>& changement) {
  m_ecriture = true;
  m_etat.ModifieJourSelectionne(changement);
  m_ecriture = false;
}

int PageEdition::LongueurMois(int mois) const { return m_etat.JoursParMois()[mois]; }

void PageEdition::AppliqueLongueurMois() {
  // The day is set again right after: no day change for the clamp itself.
  const QSignalBlocker silence(m_selJour);
  m_selJour->setMaximum(LongueurMois(m_groupeMois->checkedId() + 1));
  m_etat.SelectionneJour(m_etat.MoisCourant(), m_selJour->value());
}

void PageEdition::PlaceDateCalendrier(const QDate& date) {
  m_placeCalendrier = true;
  // Only the record's year can be shown: other years can never be clicked.
  if (m_monthCalendar->minimumDate().year() != date.year())
    m_monthCalendar->setDateRange(QDate(date.year(), 1, 1), QDate(date.year(), 12, 31));
  m_monthCalendar->setSelectedDate(date);
  m_monthCalendar->setCurrentPage(date.year(), date.month());
  m_placeCalendrier = false;
}

void PageEdition::AfficheDate() {
  const QDate date = m_monthCalendar->selectedDate();
  m_labelDate->setText(ReleveOuvert() ? ::AfficheDate(m_etat.Releve().Annee, date.month(), date.day())
                                      : QString());
}

void PageEdition::SelJourChange() {
  m_etat.SelectionneJour(m_groupeMois->checkedId() + 1, m_selJour->value());
  if (!ReleveOuvert()) {
    emit JourChange(QDate());
    return;
  }
  const QDate date(m_etat.Releve().Annee, m_groupeMois->checkedId() + 1, m_selJour->value());
  PlaceDateCalendrier(date);
  AfficheDate();
  AfficheJour();
  emit JourChange(date);
}

void PageEdition::GroupeMoisClick() {
  const int mois = m_groupeMois->checkedId() + 1;
  emit MoisChange(mois);
  PlaceDateCalendrier(QDate(ReleveOuvert() ? m_etat.Releve().Annee : kAnneeSansReleve, mois, 1));
  m_etat.SelectionneMois(mois);
  AppliqueLongueurMois();
  MonthCalendarClick();
}

void PageEdition::MonthCalendarClick() {
  const QDate date = m_monthCalendar->selectedDate();
  if (date.month() == m_groupeMois->checkedId() + 1) {
    {
      const QSignalBlocker silence(m_selJour);
      m_selJour->setValue(date.day());
    }
    // The day change always runs here, even on the same day number: the month or
    // the record behind it may be new.
    SelJourChange();
  } else {
    ChoisitMois(date.month());
  }
  AfficheDate();
}

void PageEdition::AujourdhuiClick() {
  const QDate aujourdhui = QDate::currentDate();
  PlaceCalendrier(aujourdhui.month(), aujourdhui.day());
}

void PageEdition::PlaceCalendrier(int mois, int jour) {
  if (mois < 1 || mois > 12) return;
  ChoisitMois(mois);
  AppliqueLongueurMois();
  const int annee = ReleveOuvert() ? m_etat.Releve().Annee : kAnneeSansReleve;
  PlaceDateCalendrier(QDate(annee, mois, qBound(1, jour, m_selJour->maximum())));
  MonthCalendarClick();
}

void PageEdition::ChoisitMois(int mois) {
  if (mois >= 1 && mois <= 12) m_groupeMois->button(mois - 1)->setChecked(true);
}

void PageEdition::ChoisitJour(int jour) {
  if (jour >= 1 && jour <= m_selJour->maximum()) m_selJour->setValue(jour);
}

void PageEdition::ActiveAujourdhui(bool actif) { m_aujourdhui->setEnabled(actif); }
bool PageEdition::AujourdhuiActif() const { return m_aujourdhui->isEnabled(); }

void PageEdition::AfficheCommentaires(bool visible) {
  m_labelComment->setVisible(visible);
  m_editComment->setVisible(visible);
}

void PageEdition::ActiveImageJour(bool actif) { m_imageJour->setEnabled(actif); }

void PageEdition::AfficheJour() {
  if (!ReleveOuvert()) return;
  m_etat.DefinitForcageChoix(true);
  for (Moment m : kMoments) {
    Ecrit([m](TJour& jour) { ChoisitDirVent(jour, m, DirVent(jour, m), true); });
    MontreVent(m);
  }
  for (Moment m : kMoments) {
    Pli pli = Pli::Inchange;
    Ecrit([m, &pli](TJour& jour) { pli = ::AfficheTemps(jour, m, Temps(jour, m)); });
    Plie(m, pli);
    MontreTemps(m);
  }
  const TJour& jour = Jour();
  for (size_t i = 0; i < kValeurs.size(); ++i) {
    m_valeurs[i].edit->setText(jour.*kValeurs[i].lecture);
    m_valeurs[i].remplace = m_valeurs[i].edit->text() == Absent::Valeur;
  }
  // The field limits what is typed, never what it is given.
  m_editComment->setMaxLength(std::max<int>(kSaisieCommentaire, jour.Commentaire.texte().size()));
  m_editComment->setText(jour.Commentaire);
  m_etat.DefinitForcageChoix(false);
  SignaleValeurs();
}

// --- Editors shown from the record ----------------------------------------------------

void PageEdition::Plie(Moment m, Pli pli) {
  PanneauRepliable* panneau = m_demi[Indice(m)].cpTps;
  if (pli == Pli::Deplie) panneau->Deplie();
  if (pli == Pli::Replie) panneau->Replie();
}

void PageEdition::MontreVent(Moment m) {
  DemiJournee& d = m_demi[Indice(m)];
  const int dir = DirVent(Jour(), m);
  const int force = ForceVent(Jour(), m);
  for (int code = 0; code < kNbDirVent; ++code) d.rose->Etiquette(code)->SetSurligne(code == dir);
  const bool avecForce = force >= 0 && force < kNbForcesVent;
  d.force->MontreLigne(avecForce ? force : -1);
  const QSignalBlocker s1(d.cbDirVent), s2(d.cbForceVent);
  d.cbDirVent->setChecked(dir >= 0 && dir < kNbDirVent);
  d.cbForceVent->setChecked(avecForce);
}

void PageEdition::MontreTemps(Moment m) {
  DemiJournee& d = m_demi[Indice(m)];
  const int code = Temps(Jour(), m);
  const int groupe = GroupeTemps(code);
  for (CadreSelection* cadre : d.cadres) cadre->hide();
  if (groupe > 0) {
    CadreSelection* cadre = d.cadres[groupe - 1];
    cadre->move(d.pictos[code]->pos() - QPoint(2, 2));
    cadre->show();
    cadre->lower();
  }
  const QSignalBlocker silence(d.cbTemps);
  d.cbTemps->setChecked(groupe > 0);
}

// --- Handlers ------------------------------------------------------------------

void PageEdition::EtiquetteClick(Moment m, int code) {
  const bool forcage = m_etat.ForcageChoix();
  Ecrit([=](TJour& jour) { CliqueDirVent(jour, m, code, forcage); });
  MontreVent(m);
}

void PageEdition::CBDirVentClick(Moment m, bool coche) {
  Ecrit([=](TJour& jour) { CocheDirVent(jour, m, coche); });
  MontreVent(m);
}

void PageEdition::ForceClick(Moment m, int ligne) {
  const bool forcage = m_etat.ForcageChoix();
  Ecrit([=](TJour& jour) { ChoisitForceVent(jour, m, ligne, forcage); });
  MontreVent(m);
}

void PageEdition::ForcePassee(Moment m, int ligne) {
  Ecrit([=](TJour& jour) { PasseForceVent(jour, m, ligne); });
  MontreVent(m);
}

void PageEdition::ForceConfirmee(Moment m, int ligne) {
  const int direction = DirVent(Jour(), m);
  Ecrit([=](TJour& jour) { ChoisitForceVent(jour, m, ligne, true); });
  // Leaving the list after a save may still clear the direction: that is a change.
  if (DirVent(Jour(), m) != direction) m_etat.SetModifie(true);
  MontreVent(m);
}

void PageEdition::CBForceVentClick(Moment m, bool coche) {
  Ecrit([=](TJour& jour) { CocheForceVent(jour, m, coche); });
  MontreVent(m);
}

void PageEdition::ImgClick(Moment m, int code) {
  const bool forcage = m_etat.ForcageChoix();
  Pli pli = Pli::Inchange;
  Ecrit([=, &pli](TJour& jour) { pli = CliqueTemps(jour, m, code, forcage); });
  Plie(m, pli);
  MontreTemps(m);
}

void PageEdition::CBTpsClick(Moment m, bool coche) {
  Pli pli = Pli::Inchange;
  Ecrit([=, &pli](TJour& jour) { pli = CocheTemps(jour, m, coche); });
  Plie(m, pli);
  MontreTemps(m);
}

void PageEdition::EditValeurChange(int champ, const QString& texte) {
  Ecrit([&](TJour& jour) { jour.*kValeurs[champ].lecture = texte; });
  const QSignalBlocker silence(m_valeurs[champ].cb);
  m_valeurs[champ].cb->setChecked(CaseValeurCochee(texte));
}

void PageEdition::CBValeurClick(int champ, bool coche) {
  QLineEdit* edit = m_valeurs[champ].edit;
  const EffetCaseValeur effet =
      CaseValeurCliquee(coche, m_etat.ForcageChoix(), edit->text(), Jour().*kValeurs[champ].lecture);
  if (effet.texte && *effet.texte != edit->text()) edit->setText(*effet.texte);
  if (effet.texte) m_valeurs[champ].remplace = true;
  if (effet.focus) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  }
  // The box follows the field whatever the rule left in it.
  const QSignalBlocker silence(m_valeurs[champ].cb);
  m_valeurs[champ].cb->setChecked(CaseValeurCochee(edit->text()));
}

void PageEdition::EditExit() {
  for (ChampValeur& champ : m_valeurs) {
    if (!champ.edit->text().isEmpty()) continue;
    champ.edit->setText(TexteQuittant(champ.edit->text()));
    champ.remplace = true;
  }
  SignaleValeurs();
}

void PageEdition::SignaleValeurs() {
  if (!ReleveOuvert()) return;
  const JourMois jour{m_etat.MoisCourant(), m_etat.JourCourant()};
  for (size_t i = 0; i < kValeurs.size(); ++i)
    if (const std::optional<ChampMesure> champ = ChampMesureDe(kValeurs[i].lecture))
      MarqueValeur(m_valeurs[i].edit, VerifieChamp(m_etat.Releve(), jour, *champ));
}

void PageEdition::RemplaceTexteAffiche(QObject* edit, const QKeyEvent* touche) {
  for (ChampValeur& champ : m_valeurs) {
    if (champ.edit != edit || !champ.remplace) continue;
    // A context menu: its "Coller" then replaces the text.
    if (!touche) {
      champ.edit->selectAll();
      return;
    }
    const QString texte = touche->text();
    if ((!texte.isEmpty() && texte.front().isPrint()) || touche->matches(QKeySequence::Paste)) {
      champ.edit->selectAll();
      champ.remplace = false;  // a "-" typed over "-" starts a negative value
    }
  }
}

void PageEdition::EditCommentKeyUp() {
  Ecrit([this](TJour& jour) { jour.Commentaire = m_editComment->text(); });
  m_etat.SetModifie(true);
}
