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

void EffaceReleve(TReleve& releve) {
  for (auto& mois : releve.Jours) mois.fill(TJour{});
}
