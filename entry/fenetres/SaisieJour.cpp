/*
 * Gives the editors one way to write the selected day and watches their controls to mark the
 * record modified. The two jobs are separate: Ecrit hands a change to the document and raises a
 * flag meanwhile, whereas the event filter reacts to presses and keys whether or not a write
 * follows.
 */
#include "entry/fenetres/SaisieJour.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "document/EtatApplication.h"
#include "entry/ReglesSaisie.h"

namespace {

// Keys that act on a selector (a label, a pictogram, a list, a check box).
bool ToucheActive(int touche) {
  // Tab, the left and right arrows and letters fall to the default, so they mark nothing on a
  // selector.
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

}  // namespace

SaisieJour::SaisieJour(EtatApplication& etat, QObject* parent) : QObject(parent), m_etat(etat) {}

// A year of 0 stands for no open record.
bool SaisieJour::ReleveOuvert() const { return m_etat.Releve().Annee != 0; }

const TJour& SaisieJour::Jour() const { return m_etat.JourSelectionne(); }

void SaisieJour::Ecrit(const std::function<void(TJour&)>& changement) {
  // The flag covers just the synchronous call below; whatever reacts after Ecrit has returned sees
  // it false again.
  m_ecriture = true;
  m_etat.ModifieJourSelectionne(changement);
  m_ecriture = false;
}

void SaisieJour::Surveille(QWidget* controle) {
  m_controles << controle;
  controle->installEventFilter(this);
  // A list receives its mouse presses through its viewport.
  if (auto* liste = qobject_cast<QAbstractItemView*>(controle)) {
    m_controles << liste->viewport();
    liste->viewport()->installEventFilter(this);
  }
}

bool SaisieJour::eventFilter(QObject* objet, QEvent* event) {
  if (!m_controles.contains(objet)) return QObject::eventFilter(objet, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Set before the control handles the event, so a press marks the record even if it ends up
      // changing no value.
      m_etat.SetModifie(true);
      break;
    case QEvent::KeyPress:
      if (qobject_cast<QLineEdit*>(objet) || ToucheActive(static_cast<QKeyEvent*>(event)->key()))
        m_etat.SetModifie(true);
      break;
    default:
      break;
  }
  // The base filter does not consume the event, so the control still receives it.
  return QObject::eventFilter(objet, event);
}

namespace Edition {

QString Suffixe(Moment m) {
  return m == Moment::Mat ? QStringLiteral("Mat") : QStringLiteral("Apm");
}

void FaitZone(QFrame* zone, const char* nom) {
  zone->setObjectName(QString::fromLatin1(nom));
  zone->setFrameShape(QFrame::StyledPanel);
}

QLabel* Legende(const QString& texte, QWidget* parent) { return new QLabel(texte, parent); }

void Colore(QWidget* controle, QPalette::ColorRole role, const QColor& couleur) {
  // Works on a copy of the current palette so that the other roles keep their colours.
  QPalette palette = controle->palette();
  palette.setColor(role, couleur);
  controle->setPalette(palette);
}

QValidator::State ValidateurReleve::validate(QString& texte, int&) const {
  // Intermediate is not used: a refused edit leaves the field as it was.
  return TexteAdmis(texte) ? Acceptable : Invalid;
}

}  // namespace Edition
