#pragma once

#include <QDate>
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>

#include "entry/ReglesSaisie.h"
#include "records/Releve.h"

class EtatApplication;
class Questions;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class CadreSelection;
class EtiquetteVent;
class ListeForces;
class PanneauRepliable;
class Pictogramme;
class RoseVents;
class SoleilLuneEdition;

// Tab "Edition graphique": choosing the day and editing its readings. Every
// click or key in an editor writes the selected day of the record at once.
class PageEdition : public QWidget {
  Q_OBJECT
 public:
  PageEdition(EtatApplication& etat, Questions& questions, QWidget* parent = nullptr);

  // Operations of the date area, also run by the main window and other tabs.
  void SelJourChange();
  void GroupeMoisClick();
  void MonthCalendarClick();
  void AujourdhuiClick();
  void AfficheJour();

  // Brings the tab to this day of the record's year (a day past the end of the
  // month, 29 February of a common year for instance, becomes the month's last day).
  void PlaceCalendrier(int mois, int jour);
  // Sets the month item / the day field; the change operation runs only on a real change.
  void ChoisitMois(int mois);
  void ChoisitJour(int jour);

  void ActiveAujourdhui(bool actif);
  bool AujourdhuiActif() const;
  void AfficheCommentaires(bool visible);
  void ActiveImageJour(bool actif);

  // Areas filled by the sun-and-moon part: the page-a-day calendar (with the sun
  // text) and the moon picture (64 x 64).
  QWidget* ZoneCalendrier() const { return m_zoneCalendrier; }
  QWidget* ZoneLune() const { return m_zoneLune; }
  SoleilLuneEdition* SoleilLune() const { return m_soleilLune; }

 signals:
  void JourChange(const QDate& date);  // end of every day change (invalid without a record)
  void MoisChange(int mois);           // a month was chosen (1..12)
  void ImageJourDemandee();            // button "Image du jour"
  void DetailsLuneDemandes();          // button "Détails ..." of the moon

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  // Controls of one half-day, morning and afternoon being exact twins.
  struct DemiJournee {
    RoseVents* rose = nullptr;
    QCheckBox* cbDirVent = nullptr;
    ListeForces* force = nullptr;
    QCheckBox* cbForceVent = nullptr;
    QCheckBox* cbTemps = nullptr;
    QWidget* panelTps = nullptr;
    PanneauRepliable* cpTps = nullptr;
    std::array<Pictogramme*, 23> pictos{};
    std::array<CadreSelection*, 4> cadres{};
  };
  // One of the six measured values.
  struct ChampValeur {
    QLineEdit* edit = nullptr;
    QCheckBox* cb = nullptr;
    // The field shows what the program put there for "nothing typed yet" ("-",
    // the "0" of a ticked box): the next typed text replaces it.
    bool remplace = false;
  };

  QWidget* ConstruitZoneDate();
  QWidget* ConstruitVent();
  QWidget* ConstruitPictogrammes();
  QWidget* ConstruitValeurs();
  QWidget* ConstruitTemps(Moment m);
  void OrdreTabulation();
  void Surveille(QWidget* controle);

  bool ReleveOuvert() const;
  int LongueurMois(int mois) const;
  void AppliqueLongueurMois();
  void PlaceDateCalendrier(const QDate& date);
  void AfficheDate();
  const TJour& Jour() const;
  // Every change of the selected day goes through the document, marked as this page's own.
  void Ecrit(const std::function<void(TJour&)>& changement);

  // Editors shown again from the record.
  void MontreVent(Moment m);
  void MontreTemps(Moment m);
  void Plie(Moment m, Pli pli);

  // Handlers of the editors.
  void EtiquetteClick(Moment m, int code);
  void CBDirVentClick(Moment m, bool coche);
  void ForceClick(Moment m, int ligne);
  void ForcePassee(Moment m, int ligne);     // arrows passing over a line
  void ForceConfirmee(Moment m, int ligne);  // the person stays on the line passed over
  void CBForceVentClick(Moment m, bool coche);
  void ImgClick(Moment m, int code);
  void CBTpsClick(Moment m, bool coche);
  void EditValeurChange(int champ, const QString& texte);
  void CBValeurClick(int champ, bool coche);
  void EditExit();
  // A key (none: a context menu) in a value field that shows the program's "-" or "0".
  void RemplaceTexteAffiche(QObject* edit, const QKeyEvent* touche);
  // Frames the value fields whose reading looks wrong; never refuses anything.
  void SignaleValeurs();
  void EditCommentKeyUp();

  EtatApplication& m_etat;

  // Date area.
  QLabel* m_labelDate = nullptr;
  QSpinBox* m_selJour = nullptr;
  QButtonGroup* m_groupeMois = nullptr;
  QCalendarWidget* m_monthCalendar = nullptr;
  QPushButton* m_aujourdhui = nullptr;
  QPushButton* m_imageJour = nullptr;
  QPushButton* m_detailsLune = nullptr;
  QWidget* m_zoneCalendrier = nullptr;
  QWidget* m_zoneLune = nullptr;
  SoleilLuneEdition* m_soleilLune = nullptr;
  bool m_placeCalendrier = false;  // the calendar is being set from code
  bool m_ecriture = false;         // the page itself is writing the selected day

  // Editors.
  QLabel* m_labelComment = nullptr;
  QLineEdit* m_editComment = nullptr;
  QSet<int> m_touchesCommentaire;  // keys pressed in the comment field, not yet released
  std::array<DemiJournee, 2> m_demi;
  std::array<ChampValeur, 6> m_valeurs;
  QList<QObject*> m_controlesSaisie;  // the controls whose mouse press marks the record
  QList<QWidget*> m_ordre;            // visual order, for the Tab key
};
