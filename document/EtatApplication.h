#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

#include "document/Recuperation.h"
#include "ini/CoucheFichier.h"
#include "ini/Reglages.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Two paths name the same file: their canonical forms are compared (their
// cleaned absolute forms when one of them does not exist).
bool MemeFichier(const QString& a, const QString& b);

// The open document: the one yearly record, the selected day and the state
// around them. It changes only through the operations below, each of which
// announces what changed; the windows observe it and refresh themselves.
class EtatApplication : public QObject {
  Q_OBJECT
 public:
  static inline const QString SansTitre = QStringLiteral("Sans titre");
  static inline const QString LabelAnVide = QStringLiteral("LabelAn");

  explicit EtatApplication(Reglages reglages = Reglages(), QObject* parent = nullptr);

  const Reglages& Settings() const { return m_reglages; }

  // ---- The record
  const TReleve& Releve() const { return m_releve; }
  // Length of each month of the record's year (index 1..12).
  TJoursParMois JoursParMois() const { return ::JoursParMois(m_releve.Annee); }
  // The whole record changes (new, open, restore): JourCourant is kept within its month.
  void RemplaceReleve(const TReleve& releve);
  // Many days or the record's heading change at once (an import, the coordinates).
  void ModifieReleve(const std::function<void(TReleve&)>& changement);
  // One day's fields change; announced only when something did change.
  void ModifieJour(int mois, int jour, const std::function<void(TJour&)>& changement);
  void ModifieJourSelectionne(const std::function<void(TJour&)>& changement) {
    ModifieJour(m_moisCourant, m_jourCourant, changement);
  }

  // ---- The selected day
  int MoisCourant() const { return m_moisCourant; }  // 1..12
  int JourCourant() const { return m_jourCourant; }  // 1..length of the month
  // Out-of-range values are brought back into the year and into the month.
  void SelectionneJour(int mois, int jour);
  void SelectionneMois(int mois) { SelectionneJour(mois, m_jourCourant); }
  const TJour& JourSelectionne() const { return m_releve.Jour(m_moisCourant, m_jourCourant); }
  // The selected date (record's year, MoisCourant, JourCourant); invalid without a record.
  QDate DateCourante() const;
  QString LabelMois() const;

  // ---- The file and its state
  const QString& NomFichier() const { return m_nomFichier; }
  void DefinitNomFichier(const QString& nom) { m_nomFichier = nom; }
  // The path names the record's own file, whatever way it is written (relative,
  // absolute, through "..", a symbolic link); false while the record has no file.
  bool EstFichierCourant(const QString& chemin) const;
  // The record's file as this window last read or wrote it: a save that finds
  // it otherwise asks before writing over another program's work.
  const EmpreinteFichier& EmpreinteLue() const { return m_empreinteLue; }
  void DefinitEmpreinteLue(const EmpreinteFichier& empreinte) { m_empreinteLue = empreinte; }
  // What the record's file held when the record shown was based on it (read,
  // written, or kept by a restored recovery copy): the recovery copy keeps it
  // beside itself. None when not known.
  const std::optional<Recuperation::Origine>& OrigineFichier() const { return m_origineFichier; }
  void DefinitOrigineFichier(const std::optional<Recuperation::Origine>& origine) {
    m_origineFichier = origine;
  }
  const QString& FichierDemarrage() const { return m_fichierDemarrage; }
  void DefinitFichierDemarrage(const QString& chemin) { m_fichierDemarrage = chemin; }
  bool ReleveCharge() const { return m_releveCharge; }
  void DefinitReleveCharge(bool charge) { m_releveCharge = charge; }

  bool Modifie() const { return m_modifie; }
  // Setting it true announces it each time (the Save button is enabled again).
  void SetModifie(bool modifie);

  // Caption of the hidden year label: "LabelAn" until a record is shown, then its year.
  const QString& LabelAn() const { return m_labelAn; }
  void DefinitLabelAn(const QString& annee) { m_labelAn = annee; }
  bool ReleveExiste() const { return m_labelAn != LabelAnVide; }

  // ---- The session
  bool InitFaite() const { return m_initFaite; }
  void DefinitInitFaite(bool faite) { m_initFaite = faite; }
  bool VisionneusePresente() const { return m_visionneusePresente; }
  void DefinitVisionneusePresente(bool presente) { m_visionneusePresente = presente; }
  // The editors are being set from the record, not by the person.
  bool ForcageChoix() const { return m_forcageChoix; }
  void DefinitForcageChoix(bool forcage) { m_forcageChoix = forcage; }

 signals:
  void JourModifie(int mois, int jour);
  void ReleveChange();
  void SelectionChange(int mois, int jour);
  void ModifieChange(bool modifie);

 private:
  // JourCourant past the end of its month becomes the month's last day; true when it moved.
  bool BorneSelection();

  Reglages m_reglages;
  TReleve m_releve;
  int m_moisCourant = 1;
  int m_jourCourant = 1;
  QString m_nomFichier = SansTitre;
  EmpreinteFichier m_empreinteLue;
  std::optional<Recuperation::Origine> m_origineFichier;
  QString m_fichierDemarrage = SansTitre;
  bool m_releveCharge = false;
  bool m_modifie = false;
  QString m_labelAn = LabelAnVide;
  bool m_initFaite = false;
  bool m_visionneusePresente = false;
  bool m_forcageChoix = false;
};
