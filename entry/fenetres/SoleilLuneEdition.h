#pragma once

#include <QDate>
#include <QObject>

class CeJourLa;
class EtatApplication;
class FenetrePhaseLune;
class ImageLune;
class Questions;
class PageCalendrier;
class QWidget;

// The sun and moon of the "Edition graphique" tab: the page-a-day calendar with the
// sun text, the moon picture and its "Détails ..." window, placed in the zones the
// Edition page gives them. The page tells each day change.
class SoleilLuneEdition : public QObject {
  Q_OBJECT
 public:
  SoleilLuneEdition(QWidget* zoneCalendrier, QWidget* zoneLune, EtatApplication& etat,
                    Questions& questions, QWidget* fenetre);

  PageCalendrier* Calendrier() const { return m_calendrier; }
  CeJourLa* JourDesAnnees() const { return m_ceJourLa; }
  ImageLune* Lune() const { return m_lune; }
  // The "Détails ..." window, made the first time it is asked for.
  FenetrePhaseLune* FenetreLune();

  // Day change: the calendar and the moon take the date, the calendar the sun text.
  // Without a record (invalid date) only the sun text is set, with empty times.
  void JourChange(const QDate& date);
  void SpdBtnPhaseluneClick();

 signals:
  // "Fermer" of the moon window wrote new coordinates.
  void CoordonneesAppliquees();

 private:
  EtatApplication& m_etat;
  PageCalendrier* m_calendrier;
  CeJourLa* m_ceJourLa = nullptr;
  ImageLune* m_lune;
  Questions& m_questions;
  QWidget* m_fenetre;
  FenetrePhaseLune* m_fenetreLune = nullptr;
};
