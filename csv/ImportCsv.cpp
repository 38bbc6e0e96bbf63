#include "csv/ImportCsv.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "csv/DatesCsv.h"
#include "csv/FormatCsv.h"
#include "csv/JoursHoraires.h"
#include "csv/LectureCsv.h"
#include "csv/NombresImport.h"
#include "csv/SuiviLecture.h"
#include "csv/UnitesCsv.h"
#include "records/Conversions.h"
#include "records/FichierMet.h"
#include "records/Vocabulaire.h"

namespace {

constexpr int kAucune = -1;

bool Vide(const EnregistrementCsv& e) {
  return std::all_of(e.champs.cbegin(), e.champs.cend(),
                     [](const QString& champ) { return champ.trimmed().isEmpty(); });
}

// Columns that are not fields of a day, or not of one field: the wind of the
// whole day gives the morning's and the afternoon's.
constexpr int kStationNom = -2, kStationId = -3, kLatitude = -4, kLongitude = -5, kQualite = -6,
              kVentJour = -7, kDirectionJour = -8;
// Columns of hourly files only: the hour, the temperature of the hour, the
// sea-level pressure.
constexpr int kHeure = -9, kTemperatureHeure = -10, kPressionHeure = -11;

constexpr int kForceMat = 6, kForceApm = 8, kDirMat = 5, kDirApm = 7;

// A header name as aliases are compared: as headers are, and without the dots
// of abbreviations ("T. mini", "Précip.").
QString CleAlias(const QString& nom) { return NormaliseEntete(nom).remove(QLatin1Char('.')); }

// Names other programs, national services and people give the columns.
const QHash<QString, int>& Alias() {
  static const QHash<QString, int> alias = [] {
    QHash<QString, int> h;
    const auto ajoute = [&h](std::initializer_list<const char*> noms, int colonne) {
      for (const char* nom : noms) h.insert(CleAlias(QString::fromUtf8(nom)), colonne);
    };
    ajoute({"date", "jour", "AAAAMMJJ", "AAAAMMJJHH", "date heure", "datetime"}, 0);
    ajoute({"heure", "hour", "heure utc"}, kHeure);
    ajoute({"t", "temp", "température", "temperature"}, kTemperatureHeure);
    ajoute({"pmer", "pression", "pression mer"}, kPressionHeure);
    ajoute({"rr1"}, 11);
    ajoute({"ff"}, kVentJour);
    ajoute({"dd"}, kDirectionJour);
    ajoute({"tn", "tmin", "tmini", "temp_min", "min_temp", "température minimale"}, 3);
    ajoute({"tx", "tmax", "tmaxi", "temp_max", "max_temp", "température maximale"}, 4);
    ajoute({"rr", "prcp", "precipitation", "precip", "pluie", "pluviométrie", "rain"}, 11);
    ajoute({"snwd", "snow_depth", "hauteur de neige", "neige"}, 12);
    ajoute({"vent", "awnd", "vitesse du vent", "vitesse vent", "force du vent", "force vent"}, kVentJour);
    ajoute({"direction", "direction du vent", "direction vent"}, kDirectionJour);
    ajoute({"nom_usuel", "name", "location"}, kStationNom);
    ajoute({"num_poste", "station"}, kStationId);
    ajoute({"lat", "latitude"}, kLatitude);
    ajoute({"lon", "longitude"}, kLongitude);
    return h;
  }();
  return alias;
}

// Units a header may end with, after a blank and without brackets.
bool EstUnite(const QString& mot) {
  static const QSet<QString> unites = [] {
    QSet<QString> u;
    for (const char* nom : {"°C", "°F", "°", "mm", "cm", "in", "km/h", "kmh", "m/s", "kt", "kts",
                            "nd", "nœuds", "mph", "hPa", "mbar", "mb", "degrés", "deg"})
      u.insert(NormaliseNom(QString::fromUtf8(nom)));
    return u;
  }();
  return unites.contains(NormaliseNom(mot));
}

// How the numbers of a column are read: as they are (codes of the export), or
// as a wind speed or a bearing to turn into codes.
enum class MesureVent { Telle, Vitesse, Degres };

struct Entete {
  std::vector<int> colonnes;  // per field of the header: a column of ColonnesCsv, or one of the above
  std::vector<MesureVent> mesures;  // per field
  std::vector<double> kmh;      // per field: km/h in one unit of a speed
  std::vector<Grandeur> grandeurs;   // per field: what a reading measures
  std::vector<UniteColonne> unites;  // per field: the unit it is read in
  std::vector<uint8_t> moities; // per field of the whole day's wind: 1 morning, 2 afternoon
  QStringList noms;
  std::vector<TexteCourt<6> TJour::*> celsiusPresumes;  // temperatures read as °C, no header saying so
  int date = -1;
  bool stations = false;
  ConseilImport conseil = ConseilImport::Aucun;  // with a refusal
};

// Column of each header field. Empty text when the header is usable, else why not.
QString LitEntete(const EnregistrementCsv& ligne, const OptionsImport& options, char separateur,
                  Entete& entete, QStringList& ignorees) {
  if (ligne.guillemetOuvert)
    return QStringLiteral("La première ligne du fichier a un guillemet qui n'est jamais fermé.");
  QHash<QString, int> choisies;
  QSet<int> champsChoisis;
  for (const auto& [source, cible] : options.colonnes) {
    const int champ = ChampCible(cible).value_or(kAucune);
    choisies.insert(NormaliseEntete(source), champ);
    if (champ >= 0) champsChoisis.insert(champ);
  }
  std::array<int, kNbColonnesCsv> vues{};
  QString precedente;
  const DialecteCsv dialecte = DialecteDe(ligne.champs);
  for (const QString& nom : ligne.champs) {
    const QString cle = NormaliseEntete(nom);
    const NomEtUnite lu = SepareUnite(nom);
    int colonne = kAucune;
    // The export's own names of the wind columns carry its codes; under any
    // other name, or with a unit, numbers are speeds and bearings.
    bool nomExport = false;
    if (const auto choisie = choisies.constFind(cle); choisie != choisies.cend()) {
      colonne = *choisie;
      if (colonne == kAucune) colonne = kQualite;  // left out on purpose: not listed
      nomExport = colonne >= 0 && ColonneDeNom(nom) == colonne;
    } else if (const auto numero = ColonneDeNom(lu.nom)) {
      colonne = *numero;
      nomExport = lu.unite.isEmpty();
    } else if (const auto alias = Alias().constFind(CleAlias(lu.nom)); alias != Alias().cend()) {
      colonne = *alias;
    } else if (!precedente.isEmpty() && (cle == QLatin1Char('q') + precedente ||
                                         cle == precedente + QLatin1String("attributes"))) {
      colonne = kQualite;  // the quality code, or the flags, of the column before
    }
    // A field the person gave another column to: that column wins, this one is ignored.
    if (colonne >= 0 && champsChoisis.contains(colonne) && !choisies.contains(cle)) colonne = kAucune;
    precedente = cle;
    MesureVent mesure = MesureVent::Telle;
    if (colonne == kVentJour || ((colonne == kForceMat || colonne == kForceApm) && !nomExport))
      mesure = MesureVent::Vitesse;
    if (colonne == kDirectionJour || ((colonne == kDirMat || colonne == kDirApm) && !nomExport))
      mesure = MesureVent::Degres;
    const Grandeur grandeur = mesure == MesureVent::Vitesse     ? Grandeur::Vitesse
                              : colonne == kTemperatureHeure ? Grandeur::Temperature
                              : colonne > 0 ? GrandeurDe(ColonnesCsv[colonne].lecture)
                                            : Grandeur::Autre;
    QString refusUnite;
    const UniteColonne unite =
        UniteDeColonne(grandeur, nom.trimmed(), lu.unite, dialecte, options.unites, &refusUnite);
    if (!refusUnite.isEmpty()) return refusUnite;
    const double kmh = KmhDe(unite.unite);
    if (colonne == kAucune && !nom.trimmed().isEmpty()) ignorees.append(nom.trimmed());
    if (colonne >= 0) {
      if (vues[colonne]++)
        return QStringLiteral("La colonne « %1 » est nommée deux fois dans la première ligne.")
            .arg(QString::fromUtf8(ColonnesCsv[colonne].nom));
    }
    if (colonne == 0) entete.date = int(entete.colonnes.size());
    if (colonne == kStationNom || colonne == kStationId) entete.stations = true;
    entete.colonnes.push_back(colonne);
    entete.mesures.push_back(mesure);
    entete.kmh.push_back(kmh);
    entete.grandeurs.push_back(grandeur);
    entete.unites.push_back(unite);
    if (colonne > 0 && grandeur == Grandeur::Temperature && CelsiusPresume(unite))
      entete.celsiusPresumes.push_back(ColonnesCsv[colonne].lecture);
    entete.moities.push_back(0);
    entete.noms.append(nom.trimmed());
  }
  // The whole day's wind gives the halves no column of their own gives.
  for (size_t i = 0; i < entete.colonnes.size(); ++i) {
    const int colonne = entete.colonnes[i];
    if (colonne != kVentJour && colonne != kDirectionJour) continue;
    const bool force = colonne == kVentJour;
    uint8_t moities = 0;
    if (!vues[force ? kForceMat : kDirMat]++) moities |= 1;
    if (!vues[force ? kForceApm : kDirApm]++) moities |= 2;
    entete.moities[i] = moities;
    if (moities == 0) {
      entete.colonnes[i] = kAucune;
      ignorees.append(ligne.champs[qsizetype(i)].trimmed());
    }
  }
  if (entete.date < 0)
    return AvecSeparateur(QStringLiteral("La première ligne du fichier doit donner les noms des "
                                         "colonnes, dont « Date »."),
                          separateur);
  if (std::none_of(entete.colonnes.cbegin(), entete.colonnes.cend(),
                   [](int c) {
                     return c > 0 || c == kVentJour || c == kDirectionJour ||
                            c == kTemperatureHeure || c == kPressionHeure;
                   })) {
    QStringList noms;
    for (const QString& nom : ligne.champs) noms.append(nom.trimmed());
    entete.conseil = ConseilImport::Colonnes;
    return QStringLiteral("Aucune colonne de relevés n'est reconnue parmi : %1 (séparateur lu : "
                          "%2).")
        .arg(noms.join(QStringLiteral(", ")), NomSeparateur(separateur));
  }
  return {};
}

bool Manquante(const QString& texte) {
  const QString nu = texte.trimmed();
  return nu.isEmpty() || nu.compare(QLatin1String("mq"), Qt::CaseInsensitive) == 0 ||
         nu.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0 ||
         nu.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
}

// The day a data line gives, or why it is refused.
struct LigneLue {
  JourLu jour;
  QString station, id;
  QString latitude, longitude;
  QString refus;
  int annee = 0;
  bool autreAnnee = false;  // of another year than the one read: its readings left unread
  uint8_t calmes = 0;  // halves of the day whose speed was 0: no direction then
};

// A wind speed or bearing put into the force or direction of the halves of
// the day `moities`; a name of the vocabulary is taken as it is. Returns the
// reason in French when the text is neither.
std::optional<QString> LitVent(LigneLue& lu, MesureVent mesure, double kmh, uint8_t moities,
                               const QString& nomColonne, const QString& texte) {
  const bool vitesse = mesure == MesureVent::Vitesse;
  const QString nu = RetireProtection(texte).trimmed();
  int code = 0;
  if (const std::optional<float> nombre = EssaieNombre(nu)) {
    const double valeur = *nombre;
    if (vitesse) {
      if (!(valeur >= 0) || !std::isfinite(valeur))
        return QStringLiteral("%1 : %2 n'est pas une vitesse.").arg(nomColonne, CiteTexte(texte));
      code = ForceDeVitesse(valeur * kmh);
    } else {
      if (!(valeur >= 0 && valeur <= 360))
        return QStringLiteral("%1 : %2 n'est pas une direction en degrés (de 0 à 360).")
            .arg(nomColonne, CiteTexte(texte));
      code = DirectionDeDegres(valeur);
    }
  } else {
    const ColonneCsv& c = ColonnesCsv[vitesse ? kForceMat : kDirMat];
    TJour nomme;
    if (LitColonne(nomme, c, nu))
      return QStringLiteral("%1 : %2 n'est ni %3 ni un nom du relevé.")
          .arg(nomColonne, CiteTexte(texte),
               vitesse ? QStringLiteral("une vitesse") : QStringLiteral("une direction en degrés"));
    code = nomme.*c.code;
  }
  for (const auto& [moitie, champ] :
       {std::pair{1, vitesse ? kForceMat : kDirMat}, std::pair{2, vitesse ? kForceApm : kDirApm}}) {
    if (!(moities & moitie)) continue;
    lu.jour.apport.*ColonnesCsv[champ].code = code;
    lu.jour.champs |= uint16_t(1u << champ);
    if (vitesse) lu.calmes = uint8_t(code == 0 ? lu.calmes | moitie : lu.calmes & ~moitie);
  }
  return std::nullopt;
}

// The fields of a data line as read, each made text only when asked for.
struct ChampsLigne {
  const EnregistrementBrut& e;
  const LecteurCsv& lecteur;
  qsizetype Taille() const { return e.Taille(); }
  QString Champ(qsizetype i) const { return i < Taille() ? lecteur.Texte(e.Octets(i)) : QString(); }
};

bool EstColonneStation(int colonne) {
  return colonne == kStationNom || colonne == kStationId || colonne == kLatitude ||
         colonne == kLongitude;
}

LigneLue LitLigne(const ChampsLigne& champs, const Entete& entete, char separateur, int anneeSeule,
                  const ReglesDates& regles) {
  const EnregistrementBrut& e = champs.e;
  LigneLue lu;
  lu.jour.ligne = e.ligne;
  if (!e.refus.isEmpty()) {
    lu.refus = e.refus;
    return lu;
  }
  if (e.guillemetOuvert) {
    lu.refus = QStringLiteral("guillemet non fermé : le fichier se termine dans ce champ.");
    return lu;
  }
  if (champs.Taille() > qsizetype(entete.colonnes.size())) {
    lu.refus = QStringLiteral("%1 champs pour %2 colonnes (un %3 sans guillemets ?).")
                   .arg(QString::number(champs.Taille()), QString::number(entete.colonnes.size()),
                        NomSeparateur(separateur));
    return lu;
  }
  const QString texteDate = champs.Champ(entete.date);
  if (texteDate.trimmed().isEmpty()) {
    lu.refus = QStringLiteral("date absente.");
    return lu;
  }
  const std::optional<QDate> date = LitDateCsv(texteDate, regles);
  if (!date) {
    lu.refus = QStringLiteral("date incorrecte %1 (AAAA-MM-JJ, %2 ou AAAAMMJJ attendu).")
                   .arg(CiteTexte(texteDate), regles.ordre == OrdreDate::MoisJour
                                                  ? QStringLiteral("MM/JJ/AAAA")
                                                  : QStringLiteral("JJ/MM/AAAA"));
    return lu;
  }
  lu.annee = date->year();
  lu.jour.date = *date;
  lu.autreAnnee = anneeSeule && lu.annee != anneeSeule;
  for (qsizetype i = 0; i < champs.Taille(); ++i) {
    const int colonne = entete.colonnes[size_t(i)];
    // Only the fields the day is made of are made text; of a line of another
    // year, only its station matters: it is counted, not imported.
    if (!EstColonneStation(colonne) &&
        (lu.autreAnnee || (colonne <= 0 && entete.mesures[size_t(i)] == MesureVent::Telle)))
      continue;
    const QString texte = champs.Champ(i);
    switch (colonne) {
      case kStationNom: lu.station = texte.trimmed(); continue;
      case kStationId: lu.id = texte.trimmed(); continue;
      case kLatitude: lu.latitude = texte.trimmed(); continue;
      case kLongitude: lu.longitude = texte.trimmed(); continue;
      default: break;
    }
    if (const MesureVent mesure = entete.mesures[size_t(i)]; mesure != MesureVent::Telle) {
      if (Manquante(texte)) {
        ++lu.jour.manquantes;
        continue;
      }
      const uint8_t moities = colonne == kVentJour || colonne == kDirectionJour
                                  ? entete.moities[size_t(i)]
                                  : uint8_t(colonne == kForceMat || colonne == kDirMat ? 1 : 2);
      if (auto refus = LitVent(lu, mesure, entete.kmh[size_t(i)], moities, entete.noms[i], texte)) {
        lu.refus = *refus;
        return lu;
      }
      continue;
    }
    if (colonne <= 0) continue;
    const ColonneCsv& c = ColonnesCsv[colonne];
    // A field left empty, or given as missing, is not imported.
    if (c.genre == GenreColonne::Lecture && Manquante(texte)) {
      ++lu.jour.manquantes;
      continue;
    }
    if (texte.trimmed().isEmpty()) continue;
    QString valeur = texte;
    if (c.genre == GenreColonne::Lecture) {
      const UniteColonne unite = entete.unites[size_t(i)];
      if (const auto lue = LectureEnUnitesReleve(texte, entete.grandeurs[size_t(i)], unite.unite))
        valeur = *lue;
      else if (texte.trimmed() == Absent::Valeur)
        valeur = Absent::Valeur;  // the record's own mark of no reading
      else if (Convertie(entete.grandeurs[size_t(i)], unite.unite)) {
        // A text that cannot be converted cannot be kept either.
        lu.refus = QStringLiteral("%1 : %2 n'est pas un nombre.")
                       .arg(QString::fromUtf8(c.nom), CiteTexte(texte));
        return lu;
      }
    }
    if (auto refus = LitColonne(lu.jour.apport, c, valeur)) {
      lu.refus = *refus;
      return lu;
    }
    lu.jour.champs |= uint16_t(1u << colonne);
  }
  // Calm has no direction, whatever the file says of it.
  for (const auto& [moitie, champ] : {std::pair{1, kDirMat}, std::pair{2, kDirApm}}) {
    if (!(lu.calmes & moitie)) continue;
    lu.jour.apport.*ColonnesCsv[champ].code = Absent::DirVent;
    lu.jour.champs |= uint16_t(1u << champ);
  }
  return lu;
}

bool MemeStation(const LigneLue& lu, const QString& station) {
  const QString cle = NormaliseEntete(station);
  return NormaliseEntete(lu.station) == cle || NormaliseEntete(lu.id) == cle;
}

QString NomStation(const LigneLue& lu) {
  if (lu.station.isEmpty()) return lu.id;
  if (lu.id.isEmpty() || lu.id == lu.station) return lu.station;
  return QStringLiteral("%1 (%2)").arg(lu.station, lu.id);
}

// The station of each line, known by the bytes of its station fields: the
// lines of a station follow each other, and each station is made text once.
class StationsDesLignes {
 public:
  explicit StationsDesLignes(const Entete& entete) : m_colonnes(entete.colonnes) {
    for (size_t i = 0; i < m_colonnes.size(); ++i)
      if (m_colonnes[i] == kStationNom || m_colonnes[i] == kStationId)
        m_champs.push_back(qsizetype(i));
  }

  // Whether the line is of `station`, as MemeStation tells it.
  bool EstDe(const EnregistrementBrut& e, const LecteurCsv& lecteur, const QString& station) {
    // A line read where it lies that begins with the same bytes as the last
    // one, up to the separator after its station fields, has the same fields.
    if (m_connue && e.enPlace && !m_debut.isEmpty() && e.longueur >= m_debut.size() &&
        std::memcmp(e.base, m_debut.constData(), size_t(m_debut.size())) == 0)
      return m_gardee;
    const QByteArray& cle = Cle(e);
    m_debut.clear();
    if (e.enPlace && !m_champs.empty() && e.Existe(m_champs.back() + 1))
      m_debut = QByteArray(e.base, e.bornes[size_t(m_champs.back()) + 1]);
    if (m_connue && cle == m_derniere) return m_gardee;
    bool gardee = false;
    if (const auto vue = m_vues.constFind(cle); vue != m_vues.cend()) {
      gardee = *vue;
    } else {
      LigneLue lu;
      for (const qsizetype i : m_champs) {
        if (!e.Existe(i)) break;
        (m_colonnes[size_t(i)] == kStationNom ? lu.station : lu.id) =
            lecteur.Texte(e.Octets(i)).trimmed();
      }
      gardee = MemeStation(lu, station);
      // A file of countless stations does not fill memory.
      if (m_vues.size() > 10000) m_vues.clear();
      m_vues.insert(cle, gardee);
    }
    m_derniere = cle;
    m_gardee = gardee;
    m_connue = true;
    return gardee;
  }

  // The first bytes of the last line, up to the separator after its station
  // fields, when that line was of another station; else empty.
  QByteArrayView DebutAutreStation() const {
    return m_connue && !m_gardee ? QByteArrayView(m_debut) : QByteArrayView();
  }

  // The stations of lines already counted, for a file refused for naming several.
  bool Comptee(const EnregistrementBrut& e) { return m_comptees.contains(Cle(e)); }
  void Compte(const EnregistrementBrut& e) { m_comptees.insert(Cle(e)); }

 private:
  // Each station field's length, then its bytes.
  const QByteArray& Cle(const EnregistrementBrut& e) {
    qsizetype taille = 0;
    for (const qsizetype i : m_champs) {
      if (!e.Existe(i)) break;
      taille += qsizetype(sizeof(qint32)) + e.Octets(i).size();
    }
    m_cle.resize(taille);
    char* ecrit = m_cle.data();
    for (const qsizetype i : m_champs) {
      if (!e.Existe(i)) break;
      const QByteArrayView octets = e.Octets(i);
      const qint32 longueur = qint32(octets.size());
      std::memcpy(ecrit, &longueur, sizeof longueur);
      std::memcpy(ecrit + sizeof longueur, octets.data(), size_t(octets.size()));
      ecrit += sizeof longueur + size_t(octets.size());
    }
    return m_cle;
  }

  const std::vector<int>& m_colonnes;
  std::vector<qsizetype> m_champs;
  QByteArray m_cle, m_derniere;
  QByteArray m_debut;  // the last line's bytes up to the separator after its station fields
  bool m_connue = false, m_gardee = false;
  QHash<QByteArray, bool> m_vues;
  QSet<QByteArray> m_comptees;
};

// The record's day with the file's fields put in.
TJour Fusionne(const TJour& ancien, const JourLu& lu) {
  TJour jour = ancien;
  for (int i = 1; i < kNbColonnesCsv; ++i) {
    if (!(lu.champs & (1u << i))) continue;
    const ColonneCsv& c = ColonnesCsv[i];
    switch (c.genre) {
      case GenreColonne::Lecture:
        // The same number as stored is no change: the record's text stays.
        if (!MemeNombre(jour.*c.lecture, lu.apport.*c.lecture)) jour.*c.lecture = lu.apport.*c.lecture;
        break;
      case GenreColonne::Commentaire: jour.Commentaire = lu.apport.Commentaire; break;
      case GenreColonne::Date: break;
      default: jour.*c.code = lu.apport.*c.code; break;
    }
  }
  return jour;
}

// "2013", "2011 à 2013".
QString TexteAnneesAutres(int premiere, int derniere) {
  if (premiere == derniere) return QString::number(premiere);
  return QStringLiteral("%1 à %2").arg(QString::number(premiere), QString::number(derniere));
}

QString Affiche(const ColonneCsv& colonne, const QString& texte) {
  if (colonne.genre == GenreColonne::Commentaire) return QStringLiteral("« %1 »").arg(texte);
  return texte.isEmpty() ? QStringLiteral("(vide)") : texte;
}

// The fields an hourly file gives, by what the header says of them. The
// national service's hourly files give their wind in m/s.
ColonnesHoraires ColonnesDesHeures(const Entete& entete, int colonneHeure) {
  ColonnesHoraires c;
  c.noms = entete.noms;
  c.date = entete.date;
  c.heure = colonneHeure;
  bool national = false;
  for (size_t i = 0; i < entete.colonnes.size(); ++i) {
    const int champ = int(i);
    switch (entete.colonnes[i]) {
      case kStationNom: c.station = champ; break;
      case kStationId:
        c.id = champ;
        national = NormaliseEntete(entete.noms.value(champ)) == QLatin1String("numposte");
        break;
      case kLatitude: c.latitude = champ; break;
      case kLongitude: c.longitude = champ; break;
      case 11: c.pluie = champ; c.pouces = entete.unites[i].unite == Unite::Pouce; break;
      case kTemperatureHeure:
        c.temperature = champ;
        c.fahrenheit = entete.unites[i].unite == Unite::Fahrenheit;
        break;
      case 3: c.mini = champ; break;
      case 4: c.maxi = champ; break;
      case kPressionHeure:
      case 9:
      case 10:
        if (c.pression < 0) c.pression = champ;
        break;
      case kVentJour: c.vent = champ; c.kmhVent = entete.kmh[i]; break;
      case kDirectionJour: c.direction = champ; break;
      default: break;
    }
  }
  if (national && c.vent >= 0 && SepareUnite(entete.noms.value(c.vent)).unite.isEmpty())
    c.kmhVent = 3.6;
  return c;
}

}  // namespace

QString LigneRefusee::Message() const {
  return QStringLiteral("Ligne %1 : %2").arg(QString::number(ligne), raison);
}

QString DateCourte(int annee, int mois, int jour) {
  return QStringLiteral("%1/%2/%3")
      .arg(jour, 2, 10, QLatin1Char('0'))
      .arg(mois, 2, 10, QLatin1Char('0'))
      .arg(annee, 4, 10, QLatin1Char('0'));
}

NomEtUnite SepareUnite(const QString& entete) {
  const QString nom = entete.trimmed();
  // "(km/h)" or "[°C]" at the end.
  for (const auto& [ouvrante, fermante] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}}) {
    if (!nom.endsWith(fermante)) continue;
    const qsizetype debut = nom.lastIndexOf(ouvrante);
    if (debut > 0) return {nom.left(debut).trimmed(), nom.mid(debut + 1).chopped(1).trimmed()};
  }
  // A known unit as the last word, or "°C" stuck to the name ("Tmin°C", not "T° mini").
  if (const qsizetype blanc = nom.lastIndexOf(u' '); blanc > 0 && EstUnite(nom.mid(blanc + 1)))
    return {nom.left(blanc).trimmed(), nom.mid(blanc + 1)};
  if (const qsizetype degre = nom.indexOf(u'°'); degre > 0 && EstUnite(nom.mid(degre)))
    return {nom.left(degre).trimmed(), nom.mid(degre)};
  return {nom, {}};
}

int ForceDeVitesse(double kmh) {
  if (kmh <= 0) return 0;
  if (kmh < 25) return 1;
  if (kmh < 50) return 2;
  if (kmh < 75) return 3;
  if (kmh <= 100) return 4;
  return 5;
}

int DirectionDeDegres(double degres) {
  return int(std::floor((degres + 22.5) / 45.0)) % kNbDirVent;
}

QString NormaliseEntete(const QString& nom) {
  QString cle = NormaliseNom(nom);
  cle.remove(QLatin1Char(' '));
  cle.remove(QLatin1Char('_'));
  return cle;
}

std::optional<int> ChampCible(const QString& nom) {
  if (nom.trimmed() == QLatin1String("-")) return kAucune;
  const QString cle = NormaliseEntete(nom);
  for (int i = 0; i < kNbColonnesCsv; ++i)
    if (NormaliseEntete(QString::fromUtf8(ColonnesCsv[i].nom)) == cle) return i;
  return std::nullopt;
}

QStringList ColonnesNonReconnues(const QStringList& entete) {
  EnregistrementCsv ligne;
  ligne.champs = entete;
  Entete lue;
  QStringList ignorees;
  LitEntete(ligne, {}, ';', lue, ignorees);
  return ignorees;
}

LectureJours LitJoursCsv(LecteurCsv& lecteur, const OptionsImport& options, int anneeSeule) {
  LectureJours lecture;
  lecture.refusFichier = lecteur.RefusFichier();
  if (!lecture.refusFichier.isEmpty()) return lecture;
  if (options.separateur)
    lecteur.FixeSeparateur(options.separateur);
  else
    lecteur.DetecteSeparateur();
  lecture.separateur = lecteur.Separateur();
  const auto refuseFichier = [&lecture](const QString& message) {
    LectureJours refus;
    refus.separateur = lecture.separateur;
    refus.refusFichier = message;
    return refus;
  };
  // The header is the first line that is not blank.
  EnregistrementCsv e;
  bool trouve = false;
  while ((trouve = lecteur.Suivant(e)) && e.refus.isEmpty() && Vide(e)) {}
  if (!trouve)
    return refuseFichier(AvecSeparateur(QStringLiteral("Le fichier est vide."), lecture.separateur));
  if (!e.refus.isEmpty())
    return refuseFichier(QStringLiteral("Ligne %1 : %2").arg(QString::number(e.ligne), e.refus));
  // A first line that reads as data is no header: it is read with the others,
  // and its columns are named by their position ("1", "2"...), which only a
  // person can map.
  int ligneAvant = e.ligne;  // the data follow this line
  if (LigneDeDonnees(e.champs)) {
    lecture.sansEntete = true;
    ligneAvant = e.ligne - 1;
    QStringList valeurs, positions;
    for (qsizetype i = 0; i < e.champs.size(); ++i) {
      valeurs.append(e.champs[i].trimmed());
      positions.append(QString::number(i + 1));
    }
    e.champs = positions;
    const bool dateDonnee = std::any_of(
        options.colonnes.cbegin(), options.colonnes.cend(), [&positions](const auto& c) {
          return ChampCible(c.second) == 0 && positions.contains(NormaliseEntete(c.first));
        });
    if (!dateDonnee) {
      LectureJours refus = refuseFichier(AvecSeparateur(
          QStringLiteral("Ce fichier n'a pas de ligne d'en-tête : sa première ligne, %1, est déjà "
                         "une ligne de relevés, et ses colonnes ne sont connues que par leur "
                         "position.")
              .arg(CiteTexte(valeurs.join(QLatin1Char(lecture.separateur)))),
          lecture.separateur));
      refus.sansEntete = true;
      refus.conseil = ConseilImport::Positions;
      return refus;
    }
  }
  Entete entete;
  const QString refusEntete =
      LitEntete(e, options, lecture.separateur, entete, lecture.colonnesIgnorees);
  if (!refusEntete.isEmpty()) {
    LectureJours refus = refuseFichier(refusEntete);
    refus.sansEntete = lecture.sansEntete;
    refus.conseil = lecture.sansEntete && entete.conseil == ConseilImport::Colonnes
                        ? ConseilImport::Positions
                        : entete.conseil;
    return refus;
  }
  // A first look through the dates: the order of day and month, and whether
  // the lines are hours.
  const auto heure = std::find(entete.colonnes.cbegin(), entete.colonnes.cend(), kHeure);
  const int colonneHeure =
      heure == entete.colonnes.cend() ? -1 : int(heure - entete.colonnes.cbegin());
  const RegardDates regard = RegardeDates(lecteur, entete.date, colonneHeure, ligneAvant);
  ReglesDates regles{options.ordreDate, options.siecle, 0};
  if (regles.ordre == OrdreDate::Inconnu) regles.ordre = regard.ordre;
  if (regles.ordre == OrdreDate::Inconnu && !regard.douteuse.isEmpty()) {
    LectureJours refus = refuseFichier(AvecSeparateur(
        QStringLiteral("Rien dans ce fichier ne dit si ses dates, comme %1, s'écrivent "
                       "jour/mois/année ou mois/jour/année : aucun de leurs deux premiers nombres "
                       "ne dépasse 12.")
            .arg(CiteTexte(regard.douteuse)),
        lecture.separateur));
    refus.sansEntete = lecture.sansEntete;
    refus.conseil = ConseilImport::OrdreDates;
    return refus;
  }
  if (regard.heures ||
      NormaliseEntete(entete.noms.value(entete.date)) == QLatin1String("aaaammjjhh")) {
    ReglesHoraires reglesHoraires;
    reglesHoraires.dates = regles;
    reglesHoraires.fuseau = options.fuseau;
    reglesHoraires.heureMatin = options.heureMatin;
    reglesHoraires.heureApm = options.heureApm;
    reglesHoraires.station = options.station;
    reglesHoraires.anneeSeule = anneeSeule;
    LectureJours horaire =
        LitJoursHoraires(lecteur, ColonnesDesHeures(entete, colonneHeure), reglesHoraires);
    horaire.sansEntete = lecture.sansEntete;
    if (horaire.refusFichier.isEmpty()) horaire.colonnesIgnorees = lecture.colonnesIgnorees;
    return horaire;
  }
  // Columns only hourly files use are of no day.
  for (size_t i = 0; i < entete.colonnes.size(); ++i)
    if (const int c = entete.colonnes[i];
        c == kHeure || c == kTemperatureHeure || c == kPressionHeure)
      lecture.colonnesIgnorees.append(entete.noms.value(qsizetype(i)));

  const auto refuse = [&lecture](int ligne, const QString& raison, int annee) {
    if (lecture.refus.size() < size_t(kRefusListes))
      lecture.refus.push_back({ligne, raison, annee});
    else
      ++lecture.refusNonListes;
  };
  // Line of the file that gave each day, by Julian day.
  QHash<qint64, int> lignesDesJours;
  QStringList stations;  // in the order of the file; listed up to a bound
  QSet<QString> stationsVues;
  bool plusieurs = false;
  StationsDesLignes stationsDesLignes(entete);
  EnregistrementBrut brut;
  while (lecteur.SuivantBrut(brut)) {
    if (brut.refus.isEmpty() && lecteur.Blanc(brut)) continue;
    // A line of another station is let go on the bytes of its station fields,
    // nothing else of it read or checked; so is, in a file already known to
    // name several, a line of a station already counted.
    if (entete.stations && brut.refus.isEmpty() && !brut.guillemetOuvert) {
      if (!options.station.isEmpty()) {
        if (!stationsDesLignes.EstDe(brut, lecteur, options.station)) {
          // The lines of the same station that follow, let go together.
          lecteur.SauteLignes(stationsDesLignes.DebutAutreStation());
          continue;
        }
      } else if (plusieurs && stationsDesLignes.Comptee(brut)) {
        continue;
      }
    }
    const int ligne = brut.ligne;
    LigneLue lu = LitLigne({brut, lecteur}, entete, lecture.separateur, anneeSeule, regles);
    // Without a station asked for, the file must name only one: each line's
    // is counted (with one asked for, the lines read are of that station).
    if (entete.stations && lu.refus.isEmpty() && options.station.isEmpty()) {
      stationsDesLignes.Compte(brut);
      const QString nom = NomStation(lu);
      if (!stationsVues.contains(nom)) {
        stationsVues.insert(nom);
        if (stations.size() < 50) stations.append(nom);
        plusieurs = stationsVues.size() > 1;
      }
      // Such a file is refused at its end: its days need not be kept.
      if (plusieurs) continue;
    }
    if (lu.refus.isEmpty() && lu.autreAnnee) {
      if (!lecture.autresAnnees++) lecture.premiereAutreAnnee = lecture.derniereAutreAnnee = lu.annee;
      lecture.premiereAutreAnnee = std::min(lecture.premiereAutreAnnee, lu.annee);
      lecture.derniereAutreAnnee = std::max(lecture.derniereAutreAnnee, lu.annee);
      continue;
    }
    const int annee = anneeSeule ? anneeSeule : lu.annee;
    if (lu.refus.isEmpty()) {
      const int deja = lignesDesJours.value(lu.jour.date.toJulianDay());
      if (deja > 0)
        lu.refus = QStringLiteral("le %1 est déjà donné ligne %2.")
                       .arg(DateCourte(lu.annee, lu.jour.date.month(), lu.jour.date.day()),
                            QString::number(deja));
    }
    if (!lu.refus.isEmpty()) {
      refuse(ligne, lu.refus, annee);
      continue;
    }
    lignesDesJours.insert(lu.jour.date.toJulianDay(), ligne);
    if (lecture.lieu.isEmpty()) lecture.lieu = lu.station.isEmpty() ? lu.id : lu.station;
    if (!lecture.latitude && !lu.latitude.isEmpty())
      if (const auto n = EssaieNombre(lu.latitude)) lecture.latitude = *n;
    if (!lecture.longitude && !lu.longitude.isEmpty())
      if (const auto n = EssaieNombre(lu.longitude)) lecture.longitude = *n;
    lecture.parAnnee[lu.annee].push_back(std::move(lu.jour));
  }
  if (plusieurs) {
    LectureJours refus = refuseFichier(
        MessagePlusieursStations(stations, stationsVues.size(), lecture.separateur));
    refus.stations = stations;
    refus.conseil = ConseilImport::Station;
    return refus;
  }
  // Nothing of the year asked for, not even a refused line: nothing to import.
  if (anneeSeule && lecture.autresAnnees > 0 && lecture.parAnnee.empty() &&
      std::none_of(lecture.refus.cbegin(), lecture.refus.cend(),
                   [anneeSeule](const LigneRefusee& r) { return r.annee == anneeSeule; }))
    return refuseFichier(QStringLiteral("Aucune ligne de ce fichier n'est de l'année du relevé "
                                        "(%1) : il donne %2 de %3.")
                             .arg(QString::number(anneeSeule),
                                  lecture.autresAnnees == 1
                                      ? QStringLiteral("1 ligne")
                                      : QStringLiteral("%1 lignes").arg(lecture.autresAnnees),
                                  TexteAnneesAutres(lecture.premiereAutreAnnee, lecture.derniereAutreAnnee)));
  // Readings in °F taken for °C would all be written wrong: none is.
  if (const QString refus = RefusTemperaturesFahrenheit(lecture, entete.celsiusPresumes);
      !refus.isEmpty()) {
    LectureJours refusUnites = refuseFichier(refus);
    refusUnites.conseil = ConseilImport::Unites;
    return refusUnites;
  }
  if (!options.station.isEmpty() && entete.stations && lecture.parAnnee.empty() &&
      lecture.refus.empty() && lecture.autresAnnees == 0)
    return refuseFichier(AvecSeparateur(
        QStringLiteral("Aucune ligne de ce fichier n'est de la station %1.").arg(CiteTexte(options.station)),
        lecture.separateur));
  return lecture;
}

LectureJours LitJoursFichierCsv(const QString& chemin, const OptionsImport& options,
                                int anneeSeule, SuiviLecture* suivi) {
  FichierCsv fichier;
  LectureJours lecture;
  if (!fichier.Ouvre(chemin, &lecture.refusFichier, suivi)) return lecture;
  LecteurCsv lecteur(fichier.Flux());
  lecture = LitJoursCsv(lecteur, options, anneeSeule);
  // What was read of a cancelled file is only its beginning.
  if (suivi && suivi->Annulee()) {
    lecture = LectureJours();
    lecture.refusFichier = MessageLectureAnnulee();
    return lecture;
  }
  // Bytes that could not be read, or not all: nothing of the file is trusted.
  if (const QString erreur = fichier.ErreurLecture(); !erreur.isEmpty()) {
    lecture = LectureJours();
    lecture.refusFichier = erreur;
  }
  return lecture;
}

PlanImport PlanPourReleve(const TReleve& releve, const LectureJours& lecture, bool sansAnnee) {
  PlanImport plan;
  plan.refusFichier = lecture.refusFichier;
  plan.conseil = lecture.conseil;
  plan.separateur = lecture.separateur;
  plan.sansEntete = lecture.sansEntete;
  plan.horaire = lecture.horaire;
  plan.stations = lecture.stations;
  if (!plan.Lisible()) return plan;
  plan.autresAnnees = lecture.autresAnnees;
  plan.premiereAutreAnnee = lecture.premiereAutreAnnee;
  plan.derniereAutreAnnee = lecture.derniereAutreAnnee;
  plan.colonnesIgnorees = lecture.colonnesIgnorees;
  // A line refused in a year without any valid line has no record of its own:
  // it goes with the lines without a date, so that it is still counted and listed.
  for (const LigneRefusee& refus : lecture.refus)
    if (refus.annee == releve.Annee ||
        (sansAnnee && (refus.annee == 0 || !lecture.parAnnee.contains(refus.annee))))
      plan.refus.push_back(refus);
  if (sansAnnee) plan.refusNonListes = lecture.refusNonListes;
  const auto jours = lecture.parAnnee.find(releve.Annee);
  if (jours == lecture.parAnnee.cend()) return plan;
  for (const JourLu& lu : jours->second) {
    const int mois = lu.date.month(), jour = lu.date.day();
    const TJour& ancien = releve.Jour(mois, jour);
    const TJour nouveau = Fusionne(ancien, lu);
    plan.valeursManquantes += lu.manquantes;
    if (nouveau == ancien)
      ++(ancien == TJour{} ? plan.vides : plan.identiques);
    else
      (ancien == TJour{} ? plan.aRemplir : plan.aChanger)
          .push_back({mois, jour, lu.ligne, ancien, nouveau, releve.Annee});
  }
  plan.aVerifier = ValeursAVerifier(plan);
  return plan;
}

PlanImport PrepareImport(const TReleve& releve, QByteArrayView contenu,
                         const OptionsImport& options) {
  QByteArray octets = QByteArray::fromRawData(contenu.data(), contenu.size());
  QBuffer tampon(&octets);
  tampon.open(QIODevice::ReadOnly);
  LecteurCsv lecteur(tampon);
  return PrepareImport(releve, lecteur, options);
}

PlanImport PrepareImportFichier(const TReleve& releve, const QString& chemin,
                                const OptionsImport& options, SuiviLecture* suivi) {
  return PlanPourReleve(releve, LitJoursFichierCsv(chemin, options, releve.Annee, suivi));
}

PlanImport PrepareImport(const TReleve& releve, LecteurCsv& lecteur,
                         const OptionsImport& options) {
  return PlanPourReleve(releve, LitJoursCsv(lecteur, options, releve.Annee));
}

QString MessagePlusieursStations(QStringList& stations, qsizetype vues, char separateur) {
  if (vues > stations.size()) stations.append(QStringLiteral("…"));
  return QStringLiteral("Ce fichier donne les relevés de plusieurs stations : %1 (séparateur lu : %2).")
      .arg(stations.join(QStringLiteral(", ")), NomSeparateur(separateur));
}

QStringList MessagesRefus(const PlanImport& plan) {
  QStringList messages;
  messages.reserve(qsizetype(plan.refus.size()) + 1);
  for (const LigneRefusee& ligne : plan.refus) messages.append(ligne.Message());
  if (plan.refusNonListes > 0)
    messages.append(QStringLiteral("… et %1 autres lignes refusées.")
                        .arg(QString::number(plan.refusNonListes)));
  return messages;
}

QStringList MessagesAVerifier(const PlanImport& plan) {
  QStringList messages;
  messages.reserve(qsizetype(plan.aVerifier.size()));
  for (const LigneRefusee& ligne : plan.aVerifier) messages.append(ligne.Message());
  return messages;
}

QString MessageAutresAnnees(const PlanImport& plan) {
  if (plan.autresAnnees == 0) return {};
  const QString annees = TexteAnneesAutres(plan.premiereAutreAnnee, plan.derniereAutreAnnee);
  return plan.autresAnnees == 1
             ? QStringLiteral("1 ligne d'une autre année (%1) laissée de côté.").arg(annees)
             : QStringLiteral("%1 lignes d'autres années (%2) laissées de côté.")
                   .arg(QString::number(plan.autresAnnees), annees);
}

int AppliqueImport(TReleve& releve, const PlanImport& plan, ModeImport mode) {
  int ecrits = 0;
  const auto ecrit = [&](const std::vector<JourImporte>& jours) {
    for (const JourImporte& j : jours) releve.Jour(j.mois, j.jour) = j.nouveau;
    ecrits += int(jours.size());
  };
  ecrit(plan.aRemplir);
  if (mode == ModeImport::Remplacer) ecrit(plan.aChanger);
  return ecrits;
}

QStringList ChangementsJour(const TJour& ancien, const TJour& nouveau) {
  QStringList changements;
  for (int i = 1; i < kNbColonnesCsv; ++i) {
    const ColonneCsv& colonne = ColonnesCsv[i];
    const QString avant = TexteColonne(ancien, colonne), apres = TexteColonne(nouveau, colonne);
    if (avant != apres)
      changements.append(QStringLiteral("%1 : %2 → %3")
                             .arg(QString::fromUtf8(colonne.nom), Affiche(colonne, avant),
                                  Affiche(colonne, apres)));
  }
  return changements;
}

QStringList ValeursJour(const TJour& nouveau) {
  QStringList valeurs;
  const TJour vide;
  for (int i = 1; i < kNbColonnesCsv; ++i) {
    const ColonneCsv& colonne = ColonnesCsv[i];
    const QString apres = TexteColonne(nouveau, colonne);
    if (apres != TexteColonne(vide, colonne))
      valeurs.append(
          QStringLiteral("%1 : %2").arg(QString::fromUtf8(colonne.nom), Affiche(colonne, apres)));
  }
  return valeurs;
}
