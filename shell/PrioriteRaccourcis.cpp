/*
 * Lets the window's shortcuts win over the keys of the focused field. Qt sends a ShortcutOverride
 * event before a key press, and a field accepts it to keep the key. The filter sits on the
 * application to see that event first, and stops it when an enabled action of the window holds the
 * key.
 */
#include "shell/PrioriteRaccourcis.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool EstChampTexte(const QObject* objet) {
  return qobject_cast<const QLineEdit*>(objet) || qobject_cast<const QPlainTextEdit*>(objet) ||
         qobject_cast<const QTextEdit*>(objet) || qobject_cast<const QAbstractSpinBox*>(objet);
}

}  // namespace

PrioriteRaccourcis::PrioriteRaccourcis(QWidget* fenetre) : QObject(fenetre), m_fenetre(fenetre) {
  qApp->installEventFilter(this);
}

bool PrioriteRaccourcis::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() != QEvent::ShortcutOverride) return false;
  const auto* widget = qobject_cast<const QWidget*>(objet);
  if (!widget || widget->window() != m_fenetre) return false;
  const auto* touche = static_cast<QKeyEvent*>(evenement);
  // Typing stays the field's: every shortcut of the window holds Ctrl or Alt.
  if (!(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  // The keypad flag is removed so that Ctrl with the keypad's 5 equals a Ctrl+5 shortcut.
  const QKeySequence sequence(
      QKeyCombination(touche->modifiers() & ~Qt::KeypadModifier, Qt::Key(touche->key())));
  if (sequence == QKeySequence(QKeySequence::SelectAll) && EstChampTexte(objet)) return false;
  for (const QAction* action : m_fenetre->findChildren<QAction*>()) {
    // A disabled action does not count, so its key stays with the field.
    if (action->isEnabled() && action->shortcuts().contains(sequence)) {
      // Left unaccepted, the override lets the shortcut run instead of the field's own key.
      evenement->ignore();
      return true;
    }
  }
  return false;
}
