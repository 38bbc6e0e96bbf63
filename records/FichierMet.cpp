#include "records/FichierMet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>

#include "ini/Cp1252.h"
#include "records/Conversions.h"

namespace {

const QByteArray kSignature = Cp1252::Encode(QStringLiteral("Fichier météo Le Nimbolet"));
const QByteArray kVersion = "v7.2";
constexpr int kNbLignesJours = 12 * 31;
// No real record comes near this size; bigger files are refused without being read.
constexpr qint64 kTailleMax = 64 * 1024 * 1024;
// The longest line a record holds is a day of about 220 characters.
constexpr qsizetype kLigneMax = 4096;

RefusFichier RefusSignature() {
  return {QStringLiteral("Impossible d'ouvrir"),
          QStringLiteral("Ce fichier n'est pas un fichier météo compatible. Il est peut être erroné.")};
}

RefusFichier RefusVersion() {
  return {QStringLiteral("Version incompatible"),
          QStringLiteral("Ce fichier n'est pas compatible avec cette version.\n\r"
                         "Utilisez le convertisseur pour l'utiliser avec cette verion.")};
}

RefusFichier RefusFichierSysteme(const QString& texte) {
  return {QStringLiteral("Le Nimbolet météo"), texte};
}

// Splits the content into lines ended by LF or CR LF; a lone CR is dropped.
// A line stays valid until the next one is asked for.
class Lecteur {
 public:
  explicit Lecteur(const QByteArray& contenu) : m_contenu(contenu) {}
  bool Fini() const { return m_pos >= m_contenu.size(); }
  bool TropLongue() const { return m_tropLongue; }  // a line read so far is no record line
  QByteArrayView Ligne() {
    qsizetype fin = m_contenu.indexOf('\n', m_pos);
    if (fin < 0) fin = m_contenu.size();
    const QByteArrayView ligne(m_contenu.constData() + m_pos, fin - m_pos);
    m_pos = fin + 1;
    if (ligne.size() > kLigneMax) m_tropLongue = true;
    if (ligne.endsWith('\r') && !ligne.chopped(1).contains('\r')) return ligne.chopped(1);
    if (!ligne.contains('\r')) return ligne;
    m_tampon = ligne.toByteArray();
    m_tampon.replace('\r', QByteArray());
    return m_tampon;
  }

 private:
  const QByteArray& m_contenu;
  QByteArray m_tampon;
  qsizetype m_pos = 0;
  bool m_tropLongue = false;
};

bool Entier(const QString& texte, int32_t* valeur) {
  bool ok = false;
  *valeur = LitEntier(texte, &ok);
  return ok;
}

bool LitLigneLieu(const QString& ligne, TReleve& r) {
  if (!ligne.contains(QLatin1Char(';'))) {
    r.Lieu = ligne;
    r.Longitude = -2;
    r.Latitude = 48;
    return true;
  }
  r.Lieu = ligne.left(ligne.indexOf(QLatin1Char(';')));
  const qsizetype lon = ligne.indexOf(QLatin1String("Lon:"));
  const qsizetype barre = ligne.indexOf(QLatin1Char('|'));
  const qsizetype lat = ligne.indexOf(QLatin1String("Lat:"));
  if (lon < 0 || barre < lon + 4 || lat < 0) return false;
  return Entier(ligne.mid(lon + 4, barre - lon - 4), &r.Longitude) &&
         Entier(ligne.mid(lat + 4), &r.Latitude) && r.Longitude >= -180 && r.Longitude <= 180 &&
         r.Latitude >= -90 && r.Latitude <= 90;
}

constexpr int kNbChamps = 13;

// One byte is one character: only what the field can hold is decoded.
template <int N>
void LitTexte(QByteArrayView champ, TexteCourt<N>& texte) {
  texte = Cp1252::Decode(champ.first(qMin(champ.size(), qsizetype(N))));
}

// A day line in one pass: thirteen fields, each ended by ';' (text after the last
// ';' is no field). Six codes, six short readings, the comment.
bool LitLigneJour(QByteArrayView ligne, TJour& j) {
  QByteArrayView champs[kNbChamps];
  qsizetype debut = 0;
  for (auto& champ : champs) {
    const qsizetype fin = ligne.indexOf(';', debut);
    if (fin < 0) break;
    champ = ligne.sliced(debut, fin - debut);
    debut = fin + 1;
  }
  int32_t* codes[] = {&j.DirVentMat, &j.ForceVentMat, &j.DirVentApm,
                      &j.ForceVentApm, &j.TempsMat, &j.TempsApm};
  for (int n = 0; n < 6; ++n) {
    bool ok = false;
    *codes[n] = LitEntier(champs[n], &ok);
    if (!ok) return false;
  }
  TexteCourt<6>* textes[] = {&j.TprMat, &j.TprApm, &j.PressMat,
                             &j.PressApm, &j.Precipitations, &j.HautNeige};
  for (int n = 0; n < 6; ++n) LitTexte(champs[6 + n], *textes[n]);
  LitTexte(champs[12], j.Commentaire);
  return true;
}

}  // namespace

QString ExtraitChamp(const QString& ligne, int n) {
  qsizetype debut = 0;
  for (int champ = 0;; ++champ) {
    const qsizetype fin = ligne.indexOf(QLatin1Char(';'), debut);
    if (fin < 0) return {};
    if (champ == n) return ligne.mid(debut, fin - debut);
    debut = fin + 1;
  }
}

QByteArray ContenuMet(const TReleve& r) {
  QByteArray octets;
  octets.reserve(kNbLignesJours * 40);
  const auto fin = [&octets] { octets += "\r\n"; };
  const auto champ = [&octets](const QString& texte) {
    Cp1252::AjouteEncode(texte, octets);
    octets += ';';
  };
  octets += kSignature;
  fin();
  octets += kVersion;
  fin();
  octets += Cp1252::Encode(r.Lieu) + "; Lon:" + QByteArray::number(r.Longitude) + "|Lat:" +
            QByteArray::number(r.Latitude);
  fin();
  octets += QByteArray::number(r.Annee);
  fin();
  for (const auto& mois : r.Jours) {
    for (const TJour& j : mois) {
      for (int32_t code : {j.DirVentMat, j.ForceVentMat, j.DirVentApm, j.ForceVentApm,
                           j.TempsMat, j.TempsApm}) {
        octets += QByteArray::number(code);
        octets += ';';
      }
      for (const QString& t : {j.TprMat.texte(), j.TprApm.texte(), j.PressMat.texte(),
                               j.PressApm.texte(), j.Precipitations.texte(), j.HautNeige.texte()})
        champ(t);
      if (!j.Commentaire.texte().isEmpty()) champ(j.Commentaire.texte());
      fin();
    }
  }
  return octets;
}

bool LitContenuMet(const QByteArray& contenu, TReleve& releve, RefusFichier* refus) {
  const auto refuse = [refus](RefusFichier r) {
    if (refus) *refus = std::move(r);
    return false;
  };
  Lecteur lecteur(contenu);
  if (lecteur.Ligne() != kSignature) return refuse(RefusSignature());
  if (lecteur.Ligne() != kVersion) return refuse(RefusVersion());
  // A record is text: a NUL byte anywhere means some other file.
  if (contenu.contains('\0')) return refuse(RefusSignature());

  TReleve lu = releve;
  if (lecteur.Fini()) return refuse(RefusSignature());
  const QByteArrayView ligneLieu = lecteur.Ligne();
  if (lecteur.TropLongue() || !LitLigneLieu(Cp1252::Decode(ligneLieu), lu))
    return refuse(RefusSignature());

  // The year: blanks and blank lines before it are skipped, the rest of its line is not read.
  QString ligneAnnee;
  while (!lecteur.Fini() && (ligneAnnee = Cp1252::Decode(lecteur.Ligne())).trimmed().isEmpty()) {
  }
  const QString motAnnee = ligneAnnee.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
  // A year outside what the new-record dialog can type is not a record of ours.
  if (!Entier(motAnnee, &lu.Annee) || lu.Annee < 1 || lu.Annee > 9999)
    return refuse(RefusSignature());

  for (auto& mois : lu.Jours) {
    for (TJour& jour : mois) {
      if (lecteur.Fini() || !LitLigneJour(lecteur.Ligne(), jour) || lecteur.TropLongue())
        return refuse(RefusSignature());
    }
  }
  releve = std::move(lu);
  return true;
}

bool ChargeReleve(const QString& chemin, TReleve& releve, RefusFichier* refus) {
  const QFileInfo info(chemin);
  QFile fichier(chemin);
  if (chemin.isEmpty() || !info.dir().exists()) {
    if (refus) *refus = RefusFichierSysteme(MessageFichier::NomIncorrect);
    return false;
  }
  if (!info.exists()) {
    if (refus) *refus = RefusFichierSysteme(MessageFichier::Introuvable);
    return false;
  }
  if (info.isDir() || !fichier.open(QIODevice::ReadOnly)) {
    if (refus) *refus = RefusFichierSysteme(MessageFichier::AccesRefuse);
    return false;
  }
  // Cheap check first, so that a large foreign file is refused without being read.
  if (fichier.readLine(kSignature.size() + 3).replace("\r\n", "").replace('\n', "") != kSignature) {
    if (refus) *refus = RefusSignature();
    return false;
  }
  if (fichier.size() > kTailleMax) {
    if (refus) *refus = RefusSignature();
    return false;
  }
  fichier.seek(0);
  const QByteArray contenu = fichier.readAll();
  if (fichier.error() != QFileDevice::NoError) {
    if (refus) *refus = RefusFichierSysteme(MessageFichier::AccesRefuse);
    return false;
  }
  return LitContenuMet(contenu, releve, refus);
}

bool EcritFichierEntier(const QString& chemin, const QByteArray& contenu, QString* erreur) {
  const QFileInfo info(chemin);
  const auto echec = [erreur](const QString& message) {
    if (erreur) *erreur = message;
    return false;
  };
  if (chemin.isEmpty() || info.fileName().isEmpty() || !info.dir().exists())
    return echec(MessageFichier::NomIncorrect);
  if (info.isDir()) return echec(MessageFichier::AccesRefuse);
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) return echec(MessageFichier::AccesRefuse);
  if (fichier.write(contenu) != contenu.size()) {
    const bool plein = fichier.error() == QFileDevice::ResourceError || errno == ENOSPC ||
                       errno == EFBIG;
    fichier.cancelWriting();
    return echec(plein ? MessageFichier::DisquePlein : MessageFichier::AccesRefuse);
  }
  if (!fichier.commit())
    return echec(errno == ENOSPC || errno == EFBIG ? MessageFichier::DisquePlein
                                                   : MessageFichier::AccesRefuse);
  return true;
}

bool EnregistreReleve(const QString& chemin, const TReleve& releve, QString* erreur) {
  return EcritFichierEntier(chemin, ContenuMet(releve), erreur);
}
