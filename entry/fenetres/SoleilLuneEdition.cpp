/*
 * Fills the calendar and moon zones and keeps them on the selected day. JourChange passes the date
 * to the widgets and composes the sun text from it and the record's coordinates, while the moon
 * window is opened on the date the picture holds.
 */
#include "entry/fenetres/SoleilLuneEdition.h"

#include <QLayout>

#include "astro/SoleilLune.h"
#include "document/EtatApplication.h"
#include "entry/fenetres/CeJourLa.h"
#include "entry/fenetres/FenetrePhaseLune.h"
#include "entry/fenetres/ImageLune.h"
#include "entry/fenetres/PageCalendrier.h"

SoleilLuneEdition::SoleilLuneEdition(QWidget* zoneCalendrier, QWidget* zoneLune,
                                     EtatApplication& etat, Questions& questions, QWidget* fenetre)
    : QObject(fenetre),
      m_etat(etat),
      m_calendrier(new PageCalendrier(zoneCalendrier)),
      m_lune(new ImageLune(zoneLune)),
      m_questions(questions),
      m_fenetre(fenetre) {
  // Both zones must already have a layout when they are passed in.
  zoneCalendrier->layout()->addWidget(m_calendrier);
  m_ceJourLa = new CeJourLa(etat, zoneCalendrier);
  zoneCalendrier->layout()->addWidget(m_ceJourLa);
  zoneLune->layout()->addWidget(m_lune);
  m_calendrier->SetTexte(TexteSoleil(QDate(), Lieu{}));
}

FenetrePhaseLune* SoleilLuneEdition::FenetreLune() {
  // The connection is made together with the window, so later calls reuse both and the signal is
  // relayed once.
  if (!m_fenetreLune) {
    m_fenetreLune = new FenetrePhaseLune(m_etat, m_questions, m_fenetre);
    connect(m_fenetreLune, &FenetrePhaseLune::CoordonneesAppliquees, this,
            &SoleilLuneEdition::CoordonneesAppliquees);
  }
  return m_fenetreLune;
}

void SoleilLuneEdition::JourChange(const QDate& date) {
  // With an invalid date the widgets keep their last date; the sun text below is set in either
  // case.
  if (date.isValid()) {
    m_calendrier->SetDate(date);
    m_ceJourLa->SetDate(date);
    m_lune->SetDate(QDateTime(date, QTime(0, 0), Qt::UTC));
  }
  const Lieu lieu{static_cast<double>(m_etat.Releve().Latitude),
                  static_cast<double>(m_etat.Releve().Longitude)};
  m_calendrier->SetTexte(TexteSoleil(date, lieu));
}

void SoleilLuneEdition::SpdBtnPhaseluneClick() { FenetreLune()->Ouvre(m_lune->Date().date()); }
