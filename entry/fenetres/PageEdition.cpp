#include "entry/fenetres/PageEdition.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "document/EtatApplication.h"
#include "entry/ReglesSaisie.h"
#include "entry/fenetres/ControlesSaisie.h"
#include "entry/fenetres/PanneauCarnet.h"
#include "entry/fenetres/PanneauTemps.h"
#include "entry/fenetres/PanneauValeurs.h"
#include "entry/fenetres/PanneauVent.h"
#include "entry/fenetres/SaisieJour.h"
#include "entry/fenetres/SoleilLuneEdition.h"
#include "fenetres/Couleurs.h"
#include "records/Vocabulaire.h"

namespace {

// Before any record exists the calendar shows this year.
constexpr int kAnneeSansReleve = 1999;

// What may be typed into the comment; a longer comment read from a file is shown whole.
constexpr int kSaisieCommentaire = 80;


// Keys that only change what the other keys mean.
bool EstModificateur(int touche) {
  return touche == Qt::Key_Control || touche == Qt::Key_Shift || touche == Qt::Key_Alt ||
         touche == Qt::Key_AltGr || touche == Qt::Key_Meta;
}

}  // namespace

PageEdition::PageEdition(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QWidget(parent), m_etat(etat), m_saisie(new SaisieJour(etat, this)) {
  // A compact font, as on the small fixed-size window this page was drawn for.
  QFont police = font();
  police.setPointSizeF(8);
  setFont(police);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(2, 2, 2, 2);
  page->setSpacing(2);
  m_zoneDate = ConstruitZoneDate();
  page->addWidget(m_zoneDate);

  auto* ligneComment = new QHBoxLayout;
  m_labelComment = Edition::Legende(QStringLiteral("Commentaires :"));
  m_editComment = new QLineEdit;
  m_editComment->setObjectName(QStringLiteral("EditComment"));
  m_editComment->setMaxLength(kSaisieCommentaire);
  m_editComment->setValidator(new Edition::ValidateurReleve(m_editComment));
  Edition::Colore(m_editComment, QPalette::Text, Qt::blue);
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
  m_vent = new PanneauVent(*m_saisie, this);
  m_temps = new PanneauTemps(*m_saisie, this);
  m_valeurs = new PanneauValeurs(*m_saisie, this);
  panneau->addWidget(m_vent);
  panneau->addWidget(m_temps);
  panneau->addWidget(m_valeurs, 1);
  page->addLayout(panneau);
  page->addStretch(1);

  m_carnet = new PanneauCarnet(m_etat, this);
  // The folded panel follows the day's buttons, in the room the taller calendar leaves
  // under them.
  m_aujourdhui->installEventFilter(this);
  m_zoneDate->installEventFilter(this);
  m_carnet->Replie();
  connect(m_carnet, &PanneauCarnet::PresenceChangee, this, &PageEdition::PlaceCarnet);
  connect(m_carnet, &PanneauRepliable::PliChange, this, &PageEdition::PlaceCarnet);
  PlaceCarnet();

  m_ordre << m_vent->Ordre() << m_temps->Ordre() << m_valeurs->Ordre();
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
    if (!m_saisie->EnEcriture() && mois == m_etat.MoisCourant() && jour == m_etat.JourCourant())
      AfficheJour();
  });
}

// --- Construction ------------------------------------------------------------------

QWidget* PageEdition::ConstruitZoneDate() {
  auto* zone = new QWidget;
  auto* ligne = new QHBoxLayout(zone);
  ligne->setContentsMargins(0, 0, 0, 0);

  auto* gauche = new QVBoxLayout;
  auto* titre = new QHBoxLayout;
  auto* labelDateEd = Edition::Legende(QStringLiteral("Date d'édition :"));
  labelDateEd->setObjectName(QStringLiteral("LabelDateEd"));
  QFont grasItalique = labelDateEd->font();
  grasItalique.setBold(true);
  grasItalique.setItalic(true);
  labelDateEd->setFont(grasItalique);
  Edition::Colore(labelDateEd, QPalette::WindowText, kMarine);
  m_labelDate = new QLabel;
  m_labelDate->setObjectName(QStringLiteral("LabelDate"));
  QFont gras = m_labelDate->font();
  gras.setBold(true);
  m_labelDate->setFont(gras);
  Edition::Colore(m_labelDate, QPalette::WindowText, kMarine);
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
  auto* labelJourEd = Edition::Legende(QStringLiteral("Jo&ur :"));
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

void PageEdition::OrdreTabulation() {
  for (qsizetype i = 1; i < m_ordre.size(); ++i) setTabOrder(m_ordre[i - 1], m_ordre[i]);
}

// --- Events of the editors ------------------------------------------------------------

bool PageEdition::eventFilter(QObject* objet, QEvent* event) {
  // The notebook page follows the date area as the layout places it.
  if ((objet == m_aujourdhui || objet == m_zoneDate) &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    PlaceCarnet();
  if (objet != m_editComment) return QWidget::eventFilter(objet, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int touche = static_cast<QKeyEvent*>(event)->key();
      if (!EstModificateur(touche)) m_touchesCommentaire.insert(touche);
      break;
    }
    case QEvent::KeyRelease:
      // Only the release of a key typed in the field: not Ctrl or Shift alone, nor the key of
      // a window shortcut (Ctrl+S), whose press never reached the field.
      if (m_touchesCommentaire.remove(static_cast<QKeyEvent*>(event)->key())) EditCommentKeyUp();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(objet, event);
}

void PageEdition::resizeEvent(QResizeEvent* evenement) {
  QWidget::resizeEvent(evenement);
  PlaceCarnet();
}

void PageEdition::PlaceCarnet() {
  // Shown while the month has pages, or while the person keeps it open on a month without.
  const bool visible = m_carnet->PagesPresentes() || !m_carnet->EstReplie();
  m_carnet->setVisible(visible);
  if (!visible) return;
  const QRect zone = m_zoneDate->geometry();
  if (m_carnet->EstReplie()) {
    const QWidget* mois = m_groupeMois->button(0)->parentWidget();
    const int haut = m_carnet->minimumSizeHint().height();
    const int bas = m_aujourdhui->mapTo(this, QPoint(0, m_aujourdhui->height())).y() + 4;
    m_carnet->setGeometry(mois->mapTo(this, QPoint(0, 0)).x(), std::min(bas, zone.bottom() - haut),
                          mois->width(), haut);
  } else {
    const int gauche = m_monthCalendar->mapTo(this, QPoint(0, 0)).x();
    m_carnet->setGeometry(QRect(QPoint(gauche, zone.top()), zone.bottomRight()));
  }
  m_carnet->raise();
}

// --- Date area ------------------------------------------------------------------

bool PageEdition::ReleveOuvert() const { return m_saisie->ReleveOuvert(); }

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
  m_vent->Affiche();
  m_temps->Affiche();
  const TJour& jour = m_saisie->Jour();
  m_valeurs->Affiche(jour);
  // The field limits what is typed, never what it is given.
  m_editComment->setMaxLength(std::max<int>(kSaisieCommentaire, jour.Commentaire.texte().size()));
  m_editComment->setText(jour.Commentaire);
  m_etat.DefinitForcageChoix(false);
  m_valeurs->Signale();
}

void PageEdition::EditCommentKeyUp() {
  m_saisie->Ecrit([this](TJour& jour) { jour.Commentaire = m_editComment->text(); });
  m_etat.SetModifie(true);
}
