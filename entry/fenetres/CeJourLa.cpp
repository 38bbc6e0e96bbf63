/*
 * Shows a short text about one month and day, computed from the open record and the years of the
 * open station. SetDate and the station's Change signal both lead to Actualise, which rebuilds the
 * text or hides the label, so the label starts hidden and appears once there are lines to show.
 */
#include "entry/fenetres/CeJourLa.h"

#include "bilan/AnneesDossier.h"
#include "bilan/JourAnnees.h"
#include "bilan/fenetres/StationOuverte.h"
#include "document/EtatApplication.h"

CeJourLa::CeJourLa(EtatApplication& etat, QWidget* parent) : QLabel(parent), m_etat(etat) {
  setObjectName(QStringLiteral("CeJourLa"));
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Clear of the calendar's frame, which holds it without margins.
  setContentsMargins(3, 0, 2, 3);
  QFont petite = font();
  petite.setPointSizeF(petite.pointSizeF() * 0.85);
  setFont(petite);
  setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
  connect(&StationOuverte(m_etat), &AnneesDossier::Change, this, &CeJourLa::Actualise);
  hide();
}

// The height is measured at the parent's inner width, not the label's own, which may still be out
// of date before the layout has run. Without a parent the current width serves.
QSize CeJourLa::sizeHint() const {
  const int largeur = parentWidget() ? parentWidget()->contentsRect().width() : width();
  return {QLabel::minimumSizeHint().width(), heightForWidth(largeur)};
}

QSize CeJourLa::minimumSizeHint() const { return sizeHint(); }

void CeJourLa::SetDate(const QDate& date) {
  m_date = date;
  Actualise();
}

void CeJourLa::Actualise() {
  const AnneesDossier& station = StationOuverte(m_etat);
  if (station.Vide() || !m_date.isValid()) {
    hide();
    return;
  }
  // The folder's years and the open record, as it stands.
  std::vector<const TReleve*> releves{&m_etat.Releve()};
  for (const TReleve& r : station.Lecture().Releves) releves.push_back(&r);
  const QStringList lignes =
      LignesCeJourLa(CalculeJourAnnees(releves, m_date.month(), m_date.day()));
  // An empty result hides the label, so the first() below has a line to take.
  if (lignes.isEmpty()) {
    hide();
    return;
  }
  setText(QStringLiteral("<b>%1</b><br>%2")
              .arg(lignes.first().toHtmlEscaped(), lignes.mid(1).join(QStringLiteral("<br>"))));
  show();
}
