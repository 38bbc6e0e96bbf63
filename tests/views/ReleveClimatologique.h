#pragma once

#include "records/Releve.h"

// March 2020 of a small record whose figures are worked by hand: every day
// Tn 2, Tx 12, no rain, no snow, cloudy; then a few days apart (the 1st: frost,
// 12,4 mm and thunder in the afternoon only; the 2nd: no thaw; the 3rd and the
// 4th: heat), an unreadable Tn on the 5th and a long comment on the 6th.
inline TReleve ReleveMarsClimatologique(int annee = 2020) {
  TReleve r;
  r.Lieu = QStringLiteral("Essaiville");
  r.Annee = annee;
  r.Latitude = 48;
  r.Longitude = -7;
  for (int jour = 1; jour <= 31; ++jour) {
    TJour& j = r.Jour(3, jour);
    j.TprMat = QStringLiteral("2");
    j.TprApm = QStringLiteral("12");
    j.Precipitations = QStringLiteral("0");
    j.HautNeige = QStringLiteral("0");
    j.TempsMat = 3;
    j.TempsApm = 3;
  }
  TJour& j1 = r.Jour(3, 1);
  j1.TprMat = QStringLiteral("-2");
  j1.TprApm = QStringLiteral("5,5");
  j1.Precipitations = QStringLiteral("12,4");
  j1.TempsApm = 8;
  j1.ForceVentMat = 2;
  j1.DirVentMat = 5;
  j1.ForceVentApm = 0;
  j1.DirVentApm = 12;
  r.Jour(3, 2).TprMat = QStringLiteral("-0,5");
  r.Jour(3, 2).TprApm = QStringLiteral("-1");
  r.Jour(3, 2).Precipitations = QStringLiteral("5");
  r.Jour(3, 3).TprApm = QStringLiteral("25");
  r.Jour(3, 3).Precipitations = QStringLiteral("1");
  r.Jour(3, 4).TprApm = QStringLiteral("30,2");
  r.Jour(3, 15).Precipitations = QStringLiteral("0,5");
  r.Jour(3, 5).TprMat = QStringLiteral("abc");
  r.Jour(3, 6).Commentaire = QStringLiteral(
      "Matinée grise puis éclaircies, vent tournant au nord-ouest en soirée, quelques gouttes "
      "vers minuit ici");
  return r;
}

// The years before, all alike: Tn 1, Tx 11, 2,1 mm on the 1st, nothing else.
inline TReleve ReleveMarsOrdinaire(int annee) {
  TReleve r;
  r.Lieu = QStringLiteral("Essaiville");
  r.Annee = annee;
  for (int jour = 1; jour <= 31; ++jour) {
    TJour& j = r.Jour(3, jour);
    j.TprMat = QStringLiteral("1");
    j.TprApm = QStringLiteral("11");
    j.Precipitations = jour == 1 ? QStringLiteral("2,1") : QStringLiteral("0");
    j.HautNeige = QStringLiteral("0");
    j.TempsMat = 3;
    j.TempsApm = 3;
  }
  return r;
}
