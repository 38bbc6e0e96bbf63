#pragma once

#include <QString>
#include <array>
#include <cstdint>

// A text of fixed capacity: storing a longer text keeps its first N characters.
template <int N>
class TexteCourt {
 public:
  TexteCourt() = default;
  TexteCourt(const QString& texte) : m_texte(texte.left(N)) {}  // NOLINT: stored like a string
  TexteCourt(const char* texte) : TexteCourt(QString::fromUtf8(texte)) {}
  TexteCourt& operator=(const QString& texte) {
    m_texte = texte.left(N);
    return *this;
  }
  const QString& texte() const { return m_texte; }
  operator const QString&() const { return m_texte; }  // NOLINT
  bool operator==(const TexteCourt&) const = default;
  static constexpr int Capacite = N;

 private:
  QString m_texte;
};

// Values meaning "no reading".
namespace Absent {
constexpr int32_t Temps = 24;
constexpr int32_t DirVent = 12;
constexpr int32_t ForceVent = 8;
inline const QString Valeur = QStringLiteral("-");
}  // namespace Absent

// One day's readings. Mat = morning, Apm = afternoon.
struct TJour {
  int32_t TempsMat = Absent::Temps;
  int32_t TempsApm = Absent::Temps;
  TexteCourt<6> TprMat = Absent::Valeur;
  TexteCourt<6> TprApm = Absent::Valeur;
  int32_t DirVentMat = Absent::DirVent;
  int32_t ForceVentMat = Absent::ForceVent;
  int32_t DirVentApm = Absent::DirVent;
  int32_t ForceVentApm = Absent::ForceVent;
  TexteCourt<6> PressMat = Absent::Valeur;
  TexteCourt<6> PressApm = Absent::Valeur;
  TexteCourt<6> Precipitations = Absent::Valeur;
  TexteCourt<6> HautNeige = Absent::Valeur;
  TexteCourt<100> Commentaire;

  bool operator==(const TJour&) const = default;
};

// Half-day selector for the Mat/Apm twin fields.
enum class Moment { Mat, Apm };

int32_t& Temps(TJour& jour, Moment m);
int32_t& DirVent(TJour& jour, Moment m);
int32_t& ForceVent(TJour& jour, Moment m);
TexteCourt<6>& Temperature(TJour& jour, Moment m);
TexteCourt<6>& Pression(TJour& jour, Moment m);
int32_t Temps(const TJour& jour, Moment m);
int32_t DirVent(const TJour& jour, Moment m);
int32_t ForceVent(const TJour& jour, Moment m);
const TexteCourt<6>& Temperature(const TJour& jour, Moment m);
const TexteCourt<6>& Pression(const TJour& jour, Moment m);

// The yearly record: one place, one year, 12 x 31 day slots (slots past the end
// of a month exist and keep their absent values).
struct TReleve {
  QString Lieu;
  int32_t Longitude = -2;  // whole degrees, counted positive toward the West
  int32_t Latitude = 48;   // whole degrees, positive toward the North
  int32_t Annee = 0;       // 0 while no record exists
  std::array<std::array<TJour, 31>, 12> Jours{};

  // mois 1..12, jour 1..31
  TJour& Jour(int mois, int jour) { return Jours.at(mois - 1).at(jour - 1); }
  const TJour& Jour(int mois, int jour) const { return Jours.at(mois - 1).at(jour - 1); }

  bool operator==(const TReleve&) const = default;
};

// Every day slot takes its absent values; place, coordinates and year stay.
void EffaceReleve(TReleve& releve);
