#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "ini/CoucheFichier.h"
#include "ini/Reglages.h"
#include "records/Releve.h"
#include "records/Vocabulaire.h"

// Two paths name the same file: their canonical forms are compared (their
// cleaned absolute forms when one of them does not exist).
bool MemeFichier(const QString& a, const QString& b);

// Everything the main program knows besides its windows: the one yearly record
// and the application state around it. Owned by the main window and handed to
// every page and dialog.
class EtatApplication : public QObject {
  Q_OBJECT
 public:
  static inline const QString SansTitre = QStringLiteral("Sans titre");
  static inline const QString LabelAnVide = QStringLiteral("LabelAn");

  explicit EtatApplication(Reglages reglages = Reglages(), QObject* parent = nullptr);

  TReleve Releve;
  TJoursParMois JoursParMois = ::JoursParMois(0);
  QString NomFichier = SansTitre;
  // The record's file as this window last read or wrote it: a save that finds
  // it otherwise asks before writing over another program's work.
  EmpreinteFichier EmpreinteLue;
  QString FichierDemarrage = SansTitre;
  bool ReleveCharge = false;
  bool InitFaite = false;
  bool VisionneusePresente = false;
  int MoisCourant = 1;  // 1..12
  int JourCourant = 1;  // day of the day field, 1..31
  bool ForcageChoix = false;
  // Caption of the hidden year label: "LabelAn" until a record is shown, then its year.
  QString LabelAn = LabelAnVide;
  QString LabelMois = QStringLiteral("Janvier");

  const Reglages& Settings() const { return m_reglages; }

  bool Modifie() const { return m_modifie; }
  // Setting it true announces it each time (the Save button is enabled again).
  void SetModifie(bool modifie);

  bool ReleveExiste() const { return LabelAn != LabelAnVide; }
  // The path names the record's own file, whatever way it is written (relative,
  // absolute, through "..", a symbolic link); false while the record has no file.
  bool EstFichierCourant(const QString& chemin) const;
  void RebatJoursParMois() { JoursParMois = ::JoursParMois(Releve.Annee); }
  // The selected date (record's year, MoisCourant, JourCourant); invalid without a record.
  QDate DateCourante() const;
  TJour& JourSelectionne() { return Releve.Jour(MoisCourant, JourCourant); }

 signals:
  void ModifieChange(bool modifie);

 private:
  Reglages m_reglages;
  bool m_modifie = false;
};
