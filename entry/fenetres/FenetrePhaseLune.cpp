/*
 * Shows the lunar cycle of one date and lets the user edit the record's latitude and longitude.
 * Ouvre stores the date and runs the dialog; showing it triggers FormActivate, which fills the
 * fields from the record and remembers what they display. Editing a field only marks the document
 * as modified. The record itself is written when the close button finds two readable numbers, and
 * the signal that follows tells listeners to catch up.
 */
#include "entry/fenetres/FenetrePhaseLune.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "astro/SoleilLune.h"
#include "document/EtatApplication.h"
#include "entry/ReglesSaisie.h"
#include "entry/fenetres/ImageLune.h"
#include "ini/Questions.h"
#include "records/Conversions.h"

namespace {

constexpr int kLimiteCoordonnee = 90;

QLabel* ChampValeur(QWidget* parent, const char* nom) {
  auto* valeur = new QLabel(parent);
  valeur->setObjectName(QLatin1String(nom));
  QFont gras = valeur->font();
  gras.setBold(true);
  valeur->setFont(gras);
  valeur->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return valeur;
}

// A caption and its value on one row of a grid.
QLabel* Ligne(QGridLayout* grille, const QString& libelle, const char* nom) {
  // rowCount is one past the last row, so each call adds its caption and value below the earlier
  // ones.
  const int rang = grille->rowCount();
  // The grid must already be installed on a widget, which becomes the parent of both labels.
  auto* parent = grille->parentWidget();
  grille->addWidget(new QLabel(libelle, parent), rang, 0);
  QLabel* valeur = ChampValeur(parent, nom);
  grille->addWidget(valeur, rang, 1);
  return valeur;
}

// A spin field turns a text that is no whole number (emptied, a lone sign) into 0
// when it is left or Entrée is pressed. This one keeps such a text, so that
// "Fermer" refuses it and the record keeps its coordinates.
class SpinCoordonnee : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool entree = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (entree && !TexteEntier()) {
      event->ignore();  // the dialog's default button, "Fermer", gets it
      return;
    }
    QSpinBox::keyPressEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    if (TexteEntier()) {
      QSpinBox::focusOutEvent(event);
      return;
    }
    // QSpinBox's handler would interpret the text and replace it, so it is bypassed. The inner
    // line edit still needs the event to end its own focus state, such as the blinking cursor.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
  }

 private:
  bool TexteEntier() const {
    bool ok = false;
    // LitCoordonnee applies the same test to the same cleanText, so a text kept here is exactly
    // one that the close button refuses.
    LitEntier(cleanText(), &ok);
    return ok;
  }
};

QSpinBox* ChampCoordonnee(QWidget* parent, const char* nom) {
  auto* champ = new SpinCoordonnee(parent);
  champ->setObjectName(QLatin1String(nom));
  champ->setRange(-kLimiteCoordonnee, kLimiteCoordonnee);
  champ->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  champ->setSuffix(QStringLiteral("°"));
  champ->setMinimumWidth(70);
  return champ;
}

}  // namespace

FenetrePhaseLune::FenetrePhaseLune(EtatApplication& etat, Questions& questions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_etat(etat),
      m_questions(questions) {
  setWindowTitle(QStringLiteral("Le Nimbolet météo - Le cycle de la lune"));
  setFixedSize(420, 366);
  setModal(true);

  auto* haut = new QWidget(this);
  auto* infos = new QGridLayout(haut);
  infos->setContentsMargins(0, 0, 0, 0);
  val_local = Ligne(infos, QStringLiteral("Date Locale:"), "val_local");
  val_age = Ligne(infos, QStringLiteral("Age de la lune:"), "val_age");
  val_phase = Ligne(infos, QStringLiteral("Phase de la lune:"), "val_phase");
  val_moon_phase = ChampValeur(haut, "val_moon_phase");
  infos->addWidget(val_moon_phase, infos->rowCount(), 1);
  infos->setColumnStretch(1, 1);
  Moon = new ImageLune(this);
  Moon->setObjectName(QStringLiteral("Moon"));

  auto* GroupBoxCycle = new QGroupBox(QStringLiteral("Infos sur le cycle lunaire en cours"), this);
  auto* cycle = new QGridLayout(GroupBoxCycle);
  val_newmoon = Ligne(cycle, QStringLiteral("Dernière nouvelle lune:"), "val_newmoon");
  val_firstquart = Ligne(cycle, QStringLiteral("Premier quartier:"), "val_firstquart");
  val_full = Ligne(cycle, QStringLiteral("Pleine lune:"), "val_full");
  val_lastquart = Ligne(cycle, QStringLiteral("Dernier quartier:"), "val_lastquart");
  val_nextnew = Ligne(cycle, QStringLiteral("Prochaine nouvelle lune:"), "val_nextnew");
  cycle->setColumnStretch(1, 1);

  auto* GBCoord = new QGroupBox(QStringLiteral("Coordonnées du lieu d'observation"), this);
  auto* coord = new QHBoxLayout(GBCoord);
  EdtLat = ChampCoordonnee(GBCoord, "EdtLat");
  EdtLong = ChampCoordonnee(GBCoord, "EdtLong");
  auto* LblLat = new QLabel(QStringLiteral("&Latitude :"), GBCoord);
  LblLat->setBuddy(EdtLat);
  auto* LblLong = new QLabel(QStringLiteral("L&ongitude :"), GBCoord);
  LblLong->setBuddy(EdtLong);
  coord->addWidget(LblLat);
  coord->addWidget(EdtLat);
  coord->addSpacing(20);
  coord->addWidget(LblLong);
  coord->addWidget(EdtLong);
  // The record counts west as positive: say which side the figure means.
  LblSensLong = new QLabel(GBCoord);
  LblSensLong->setObjectName(QStringLiteral("LblSensLong"));
  // Room is reserved for a wide text, so the row does not shift when the side or the number of
  // digits changes.
  LblSensLong->setMinimumWidth(LblSensLong->fontMetrics().horizontalAdvance(QStringLiteral("(180° O)")));
  coord->addWidget(LblSensLong);
  coord->addStretch();

  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
  // Being the default button, it receives the Enter key that SpinCoordonnee ignores when its text
  // is no whole number.
  BtnFermer->setDefault(true);

  auto* dessus = new QHBoxLayout;
  dessus->addWidget(haut, 1);
  dessus->addWidget(Moon, 0, Qt::AlignTop);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BtnFermer);
  auto* page = new QVBoxLayout(this);
  page->addLayout(dessus);
  page->addWidget(GroupBoxCycle);
  page->addWidget(GBCoord);
  page->addStretch();
  page->addLayout(bas);

  // Connected after the fields have their ranges, so setting them up cannot reach the slots.
  connect(BtnFermer, &QPushButton::clicked, this, &FenetrePhaseLune::BtnFermerClick);
  connect(EdtLat, &QSpinBox::valueChanged, this, &FenetrePhaseLune::EdtLatChange);
  connect(EdtLong, &QSpinBox::valueChanged, this, &FenetrePhaseLune::EdtLongChange);
}

void FenetrePhaseLune::Ouvre(const QDate& date) {
  // The date has to be stored before exec, because the show event it causes reads m_date.
  SetDate(date);
  exec();
}

void FenetrePhaseLune::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Each showing refills the window, so edits abandoned by closing it another way do not come
  // back.
  FormActivate();
}

void FenetrePhaseLune::FormActivate() {
  // Filling the fields is not a change by the user: Modifie keeps its state.
  m_remplissage = true;
  // setValue emits valueChanged at once when the value differs, which runs the two change slots
  // while m_remplissage is still raised. It also clamps to the field's range.
  EdtLat->setValue(m_etat.Releve().Latitude);
  EdtLong->setValue(m_etat.Releve().Longitude);
  m_remplissage = false;
  // Called directly because setValue emits nothing when the field already holds the value, as with
  // a longitude of 0 at the first opening.
  MontreSensLongitude();
  // Taken from the fields, not the record, so that clamping does not look like an edit. A record
  // longitude of 120 shows as 90 and 90 is remembered; closing with 90 still there leaves 120 in
  // the record.
  m_latAffichee = EdtLat->value();
  m_longAffichee = EdtLong->value();

  // The long date, as the edition tab writes it.
  val_local->setText(AfficheDate(m_date.year(), m_date.month(), m_date.day()));
  // The picture is drawn for midnight UTC at the start of the date.
  const QDateTime moment(m_date, QTime(0, 0), Qt::UTC);
  Moon->SetDate(moment);
  const CycleLunaire cycle = CalculeCycleLunaire(m_date);
  val_newmoon->setText(cycle.nouvelleLune);
  val_firstquart->setText(cycle.premierQuartier);
  val_full->setText(cycle.pleineLune);
  val_lastquart->setText(cycle.dernierQuartier);
  val_nextnew->setText(cycle.prochaineNouvelleLune);
  val_age->setText(cycle.age);
  val_phase->setText(cycle.phase);
  val_moon_phase->setText(cycle.nomPhase);
  if (cycle.pourcentage != m_dernierPourcentage) {
    // The window's icon shows the moon of the date, and the application takes it.
    const QIcon icone(ImageLune::Dessine(moment, 32));
    setWindowIcon(icone);
    QGuiApplication::setWindowIcon(icone);
    // Remembered so that reopening at the same percentage does not draw the icon again. The
    // starting value of 199 differs from any percentage, so the first opening sets it.
    m_dernierPourcentage = cycle.pourcentage;
  }
}

void FenetrePhaseLune::EdtLatChange() {
  if (!m_remplissage) m_etat.SetModifie(true);
}

void FenetrePhaseLune::EdtLongChange() {
  // The side follows the field even while it is being filled; only the modified mark depends on
  // who made the change.
  MontreSensLongitude();
  if (!m_remplissage) m_etat.SetModifie(true);
}

void FenetrePhaseLune::MontreSensLongitude() {
  LblSensLong->setText(QStringLiteral("(%1)").arg(SensLongitude(EdtLong->value())));
}

bool FenetrePhaseLune::LitCoordonnee(QSpinBox* champ, int& valeur) {
  // The text is read instead of value(), which would still return the last valid number when the
  // field is empty or holds a lone sign. cleanText leaves out the degree suffix.
  const QString texte = champ->cleanText();
  bool ok = false;
  const int lu = LitEntier(texte, &ok);
  if (!ok) {
    m_questions.Erreur(this, windowTitle(), MessageEntierIncorrect(texte));
    // The focus returns to the refused field so it can be corrected at once; valeur is left
    // untouched.
    champ->setFocus();
    return false;
  }
  valeur = std::clamp(lu, -kLimiteCoordonnee, kLimiteCoordonnee);
  return true;
}

void FenetrePhaseLune::BtnFermerClick() {
  int latitude = 0;
  int longitude = 0;
  // Both fields are read before anything is written, so one bad field leaves the record whole. A
  // bad latitude stops the test, and only one error is shown at a time.
  if (!LitCoordonnee(EdtLat, latitude) || !LitCoordonnee(EdtLong, longitude)) return;
  // A field left as shown keeps the record's value, even one beyond the fields' range.
  m_etat.ModifieReleve([&](TReleve& releve) {
    if (latitude != m_latAffichee) releve.Latitude = latitude;
    if (longitude != m_longAffichee) releve.Longitude = longitude;
  });
  // Sent once the record holds the new values, so listeners read them, and before the dialog
  // closes. It is sent even when neither coordinate changed.
  emit CoordonneesAppliquees();
  accept();
}
