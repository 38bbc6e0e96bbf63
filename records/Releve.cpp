/*
 * Gives callers that hold a Moment the morning or afternoon field of a day, by reference so that
 * they can also write it, and resets the day slots of a record.
 */
#include "records/Releve.h"

int32_t& Temps(TJour& jour, Moment m) { return m == Moment::Mat ? jour.TempsMat : jour.TempsApm; }
int32_t& DirVent(TJour& jour, Moment m) {
  return m == Moment::Mat ? jour.DirVentMat : jour.DirVentApm;
}
int32_t& ForceVent(TJour& jour, Moment m) {
  return m == Moment::Mat ? jour.ForceVentMat : jour.ForceVentApm;
}
TexteCourt<6>& Temperature(TJour& jour, Moment m) {
  return m == Moment::Mat ? jour.TprMat : jour.TprApm;
}
TexteCourt<6>& Pression(TJour& jour, Moment m) {
  return m == Moment::Mat ? jour.PressMat : jour.PressApm;
}

// The cast picks the non-const overload, which just selects a field; without it this function
// would call itself endlessly.
int32_t Temps(const TJour& jour, Moment m) { return Temps(const_cast<TJour&>(jour), m); }
int32_t DirVent(const TJour& jour, Moment m) { return DirVent(const_cast<TJour&>(jour), m); }
int32_t ForceVent(const TJour& jour, Moment m) { return ForceVent(const_cast<TJour&>(jour), m); }
const TexteCourt<6>& Temperature(const TJour& jour, Moment m) {
  return Temperature(const_cast<TJour&>(jour), m);
}
const TexteCourt<6>& Pression(const TJour& jour, Moment m) {
  return Pression(const_cast<TJour&>(jour), m);
}

void EffaceReleve(TReleve& releve) {
  // The slots past a month's end, such as 31 February, are reset too.
  for (auto& mois : releve.Jours) mois.fill(TJour{});
}
