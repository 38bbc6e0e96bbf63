/*
 * Ties six text fields and their check boxes to the measured values of the selected day. One index
 * links a row of the table, its widgets and the member of the day it edits. Each change of text,
 * typed or set by the program, goes through EditValeurChange, which writes the day and updates the
 * box; a click on a box goes through a rule that may set the text, and so takes the same path. The
 * event filter sees keys before the field does, and on loss of focus refills empty fields and
 * renews the marks.
 */
#include "entry/fenetres/PanneauValeurs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "document/EtatApplication.h"
#include "entry/ReglesSaisie.h"
#include "entry/fenetres/SaisieJour.h"
#include "verification/fenetres/MarqueValeur.h"

using namespace Edition;

namespace {

// The six measured values, in their visual order, with the frame that holds each.
struct DescriptionValeur {
  // Pointer to a member of the day: the same code can read or write any of the six values through
  // jour.*lecture.
  TexteCourt<6> TJour::*lecture;
  const char* edit;
  const char* caseACocher;
  const char* legende;
  const char* unite;
  Qt::GlobalColor couleur;
  // Index into kCadresValeurs, so from 0 to 3.
  int cadre;
};
// The order counts: it sets the index shared with m_valeurs, the rows inside each frame and the
// Tab order.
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

// A value field shows six characters whole, the most the record keeps:
// "-12,5", "1013,2", "123456".
// `police` is the page's: the field is not on the page yet.
int LargeurValeur(const QLineEdit& edit, const QFont& police) {
  // The samples are measured in the page's font, but the border below in the field's own font,
  // since sizeHint is computed with that one.
  const QFontMetrics mesure(police);
  int texte = 0;
  for (const char* exemple : {"-12,5", "1013,2", "123456", "-88,88", "1040,0"})
    texte = std::max(texte, mesure.horizontalAdvance(QString::fromLatin1(exemple)));
  // What the field adds around its text, from its own size for 17 "x" characters;
  // one more pixel for the cursor.
  const QFontMetrics propre(edit.font());
  // With a hint of 150 pixels and an "x" of 7, the border is 150 - 17 * 7 = 31.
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

}  // namespace

PanneauValeurs::PanneauValeurs(SaisieJour& saisie, QWidget* parent)
    : QFrame(parent), m_saisie(saisie) {
  FaitZone(this, "ZoneValeurs");
  auto* colonne = new QVBoxLayout(this);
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
    // The text is given before textChanged is connected, so building the panel writes nothing to
    // the day.
    champ.edit = new QLineEdit(Absent::Valeur);
    champ.edit->setObjectName(QString::fromLatin1(description.edit));
    champ.edit->setFixedWidth(LargeurValeur(*champ.edit, font()));
    champ.edit->setAlignment(Qt::AlignRight);
    champ.edit->setValidator(new ValidateurReleve(champ.edit));
    Colore(champ.edit, QPalette::Text, description.couleur);
    connect(champ.edit, &QLineEdit::textChanged, this,
            [this, i](const QString& texte) { EditValeurChange(int(i), texte); });
    // textEdited comes only from the person's editing, not from setText: the mark falls at the
    // first edit but survives texts set by the program.
    connect(champ.edit, &QLineEdit::textEdited, this, [this, i] { m_valeurs[i].remplace = false; });
    connect(champ.cb, &QCheckBox::clicked, this, [this, i](bool c) { CBValeurClick(int(i), c); });
    // Qt runs the filter installed last first: the key marks the record, then the field reacts.
    champ.edit->installEventFilter(this);
    m_saisie.Surveille(champ.cb);
    m_saisie.Surveille(champ.edit);
    QGridLayout* grille = grilles[description.cadre];
    // The next unused row, so that two values of one frame, such as the two temperatures, come one
    // under the other.
    const int rang = grille->rowCount();
    grille->addWidget(champ.cb, rang, 0);
    grille->addWidget(champ.edit, rang, 1);
    // Units of one width: the fields of the four frames stand in one column.
    QLabel* unite = Legende(QString::fromUtf8(description.unite));
    unite->setFixedWidth(LargeurUnite(font()));
    grille->addWidget(unite, rang, 2);
    m_ordre << champ.cb << champ.edit;
  }
}

bool PanneauValeurs::eventFilter(QObject* objet, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      RemplaceTexteAffiche(objet, static_cast<QKeyEvent*>(event));
      break;
    case QEvent::ContextMenu:
      RemplaceTexteAffiche(objet, nullptr);
      break;
    case QEvent::FocusOut:
      EditExit();
      break;
    default:
      break;
  }
  // The event is not consumed: the field then handles the key itself, and its character replaces
  // the text just selected.
  return QFrame::eventFilter(objet, event);
}

// Setting a text that differs sends textChanged, which writes it to the selected day. The day
// passed in must therefore already be the selected one, or its values would land in another day.
void PanneauValeurs::Affiche(const TJour& jour) {
  for (size_t i = 0; i < kValeurs.size(); ++i) {
    m_valeurs[i].edit->setText(jour.*kValeurs[i].lecture);
    // Only the text for an absent value is marked here; a "0" read from the record is a real
    // reading and is edited normally.
    m_valeurs[i].remplace = m_valeurs[i].edit->text() == Absent::Valeur;
  }
}

void PanneauValeurs::EditValeurChange(int champ, const QString& texte) {
  m_saisie.Ecrit([&](TJour& jour) { jour.*kValeurs[champ].lecture = texte; });
  // The box is only following the text, so its signals are held back.
  const QSignalBlocker silence(m_valeurs[champ].cb);
  m_valeurs[champ].cb->setChecked(CaseValeurCochee(texte));
}

void PanneauValeurs::CBValeurClick(int champ, bool coche) {
  QLineEdit* edit = m_valeurs[champ].edit;
  // The rule may give a new text, or none to leave the field as it is, and says whether the field
  // should take the focus.
  const EffetCaseValeur effet =
      CaseValeurCliquee(coche, m_saisie.Etat().ForcageChoix(), edit->text(),
                        m_saisie.Jour().*kValeurs[champ].lecture);
  if (effet.texte && *effet.texte != edit->text()) edit->setText(*effet.texte);
  // This text comes from the program, so the next character typed should replace it rather than be
  // added to it.
  if (effet.texte) m_valeurs[champ].remplace = true;
  if (effet.focus) {
    edit->setFocus(Qt::OtherFocusReason);
    // After setFocus, so that the selection is the last thing done to the field.
    edit->selectAll();
  }
  // The box follows the field whatever the rule left in it.
  const QSignalBlocker silence(m_valeurs[champ].cb);
  m_valeurs[champ].cb->setChecked(CaseValeurCochee(edit->text()));
}

void PanneauValeurs::EditExit() {
  // Goes through all six fields, not just the one being left. Filled fields are skipped, so a
  // typed value is not altered.
  for (ChampValeur& champ : m_valeurs) {
    if (!champ.edit->text().isEmpty()) continue;
    champ.edit->setText(TexteQuittant(champ.edit->text()));
    champ.remplace = true;
  }
  // Comes after the refill: setText has by then passed the new texts on to the day, and the checks
  // read the record.
  Signale();
}

void PanneauValeurs::Signale() {
  if (!m_saisie.ReleveOuvert()) return;
  const EtatApplication& etat = m_saisie.Etat();
  const JourMois jour{etat.MoisCourant(), etat.JourCourant()};
  // A value for which ChampMesureDe finds no measure is passed over and its field is not marked.
  for (size_t i = 0; i < kValeurs.size(); ++i)
    if (const std::optional<ChampMesure> champ = ChampMesureDe(kValeurs[i].lecture))
      MarqueValeur(m_valeurs[i].edit, VerifieChamp(etat.Releve(), jour, *champ));
}

void PanneauValeurs::RemplaceTexteAffiche(QObject* edit, const QKeyEvent* touche) {
  for (ChampValeur& champ : m_valeurs) {
    // Acts only on the field that received the event, and only while it shows a text put there by
    // the program.
    if (champ.edit != edit || !champ.remplace) continue;
    // A context menu: its "Coller" then replaces the text.
    if (!touche) {
      // The mark stays, as the menu may be closed without pasting; a paste clears it through
      // textEdited.
      champ.edit->selectAll();
      return;
    }
    const QString texte = touche->text();
    // Arrows, Tab and Backspace carry no printable text, so they leave the selection and the mark
    // alone. Paste is tested apart because its shortcut is not a printable character.
    if ((!texte.isEmpty() && texte.front().isPrint()) || touche->matches(QKeySequence::Paste)) {
      // With "0" shown, typing 7 gives "7" and not "07".
      champ.edit->selectAll();
      champ.remplace = false;  // a "-" typed over "-" starts a negative value
    }
  }
}
