/*
 * Adds the sun text, the day's notes and the moon picture to the edition page and keeps them in
 * step with its day. A day change from the page updates the three widgets, using the record's
 * coordinates for the sun text. New coordinates applied in the moon window make the page run its
 * day change again.
 */
#include "entry/SoleilLuneEdition.h"

#include <QLayout>

#include "astro/SoleilLune.h"
#include "entry/CeJourLa.h"
#include "entry/FenetrePhaseLune.h"
#include "entry/ImageLune.h"
#include "entry/PageCalendrier.h"
#include "entry/PageEdition.h"
#include "shell/EtatApplication.h"

SoleilLuneEdition::SoleilLuneEdition(PageEdition& page, EtatApplication& etat)
    : QObject(&page),
      m_page(page),
      m_etat(etat),
      m_calendrier(new PageCalendrier(page.ZoneCalendrier())),
      m_lune(new ImageLune(page.ZoneLune())),
      m_fenetreLune(new FenetrePhaseLune(etat, &page)) {
  // The page must already have given both zones a layout, as these are used unchecked.
  page.ZoneCalendrier()->layout()->addWidget(m_calendrier);
  m_ceJourLa = new CeJourLa(etat, page.ZoneCalendrier());
  page.ZoneCalendrier()->layout()->addWidget(m_ceJourLa);
  page.ZoneLune()->layout()->addWidget(m_lune);
  m_calendrier->SetTexte(TexteSoleil(QDate(), Lieu{}));
  connect(&page, &PageEdition::JourChange, this, &SoleilLuneEdition::JourChange);
  connect(&page, &PageEdition::DetailsLuneDemandes, this, &SoleilLuneEdition::SpdBtnPhaseluneClick);
  // "Fermer" wrote new coordinates: the day change runs again for the new place.
  connect(m_fenetreLune, &FenetrePhaseLune::CoordonneesAppliquees, &page,
          &PageEdition::SelJourChange);
}

void SoleilLuneEdition::JourChange(const QDate& date) {
  // On an invalid date the widgets keep their last day, while the sun text is still recomputed.
  if (date.isValid()) {
    m_calendrier->SetDate(date);
    m_ceJourLa->SetDate(date);
    m_lune->SetDate(QDateTime(date, QTime(0, 0), Qt::UTC));
  }
  const Lieu lieu{static_cast<double>(m_etat.Releve.Latitude),
                  static_cast<double>(m_etat.Releve.Longitude)};
  m_calendrier->SetTexte(TexteSoleil(date, lieu));
}

// Opens on the day the moon picture shows, not on the state's current day.
void SoleilLuneEdition::SpdBtnPhaseluneClick() { m_fenetreLune->Ouvre(m_lune->Date().date()); }
