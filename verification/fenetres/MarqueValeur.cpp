/*
 * Sets or clears the orange frame and tool tip of a value field, remembering the current state in
 * a dynamic property of the widget itself.
 */
#include "verification/fenetres/MarqueValeur.h"

#include <QLineEdit>
#include <QVariant>

namespace {
const char* const kPropriete = "valeurSuspecte";
}  // namespace

void MarqueValeur(QLineEdit* champ, const std::optional<Anomalie>& anomalie) {
  const bool marque = anomalie.has_value();
  champ->setToolTip(marque ? anomalie->explication : QString());
  // The tool tip is already up to date here, since the reason can change while the mark stays; the
  // style sheet is only rebuilt when the state flips.
  if (marque == ValeurMarquee(champ)) return;
  champ->setProperty(kPropriete, marque);
  // The frame replaces the style's one; the text keeps the field's own colour.
  const QColor texte = champ->palette().color(QPalette::Text);
  champ->setStyleSheet(marque
                           ? QStringLiteral("QLineEdit { border: 2px solid rgb(230, 110, 0); "
                                            "border-radius: 2px; background: rgb(255, 243, 224); "
                                            "color: %1; }")
                                 .arg(texte.name())
                           : QString());
}

// A field never marked has no such property: the invalid QVariant reads as false.
bool ValeurMarquee(const QLineEdit* champ) { return champ->property(kPropriete).toBool(); }
