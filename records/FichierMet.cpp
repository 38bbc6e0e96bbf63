#include "records/FichierMet.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include "ini/Cp1252.h"
#include "records/Conversions.h"

namespace {

const QByteArray kSignature = Cp1252::Encode(QStringLiteral("Fichier météo Le Nimbolet"));
const QByteArray kVersion = "v7.2";
constexpr int kNbLignesJours = 12 * 31;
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

// The one line-end rule of record files: a line ends at LF; every CR in it is
// dropped, so CR LF and CR CR LF end a line as LF does, and a lone CR vanishes.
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

// The field splitter of day lines: each ';' ends a field, text after the last
// ';' belongs to none. Fills at most `nb` fields and returns how many it found.
char Separateur(QByteArrayView) { return ';'; }
QChar Separateur(QStringView) { return QLatin1Char(';'); }
template <typename Vue>
qsizetype DecoupeChamps(Vue ligne, Vue* champs, qsizetype nb) {
  qsizetype debut = 0, n = 0;
  for (; n < nb; ++n) {
    const qsizetype fin = ligne.indexOf(Separateur(ligne), debut);
    if (fin < 0) break;
    champs[n] = ligne.sliced(debut, fin - debut);
    debut = fin + 1;
  }
  return n;
}

// A day line in one pass: six codes, six short readings, the comment.
bool LitLigneJour(QByteArrayView ligne, TJour& j) {
  QByteArrayView champs[kNbChamps];
  DecoupeChamps(ligne, champs, kNbChamps);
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
  if (n < 0) return {};
  QList<QStringView> champs(n + 1);
  return DecoupeChamps(QStringView(ligne), champs.data(), n + 1) > n ? champs[n].toString() : QString();
}

QList<QByteArray> LignesMet(const QByteArray& contenu) {
  QList<QByteArray> lignes;
  for (Lecteur lecteur(contenu); !lecteur.Fini();) lignes.append(lecteur.Ligne().toByteArray());
  return lignes;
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
  const auto refuse = [refus](RefusFichier r) {
    if (refus) *refus = std::move(r);
    return false;
  };
  if (chemin.isEmpty() || !QFileInfo(chemin).dir().exists())
    return refuse(RefusFichierSysteme(MessageFichier::NomIncorrect));
  QByteArray contenu;
  switch (const Lecture lu = LitFichierEntier(chemin, TailleMax(GenreFichier::Releve), &contenu)) {
    case Lecture::Lu: return LitContenuMet(contenu, releve, refus);
    case Lecture::NomIllisible: return refuse(RefusFichierSysteme(MessageLecture(lu, chemin)));
    case Lecture::Absent: return refuse(RefusFichierSysteme(MessageFichier::Introuvable));
    // No record comes near the size limit: a larger file is some other file.
    case Lecture::TropGros: return refuse(RefusSignature());
    case Lecture::PasUnFichier:
    case Lecture::Illisible: break;
  }
  return refuse(RefusFichierSysteme(MessageFichier::AccesRefuse));
}

bool EnregistreReleve(const QString& chemin, const TReleve& releve, QString* erreur) {
  return EcritFichierEntier(chemin, ContenuMet(releve), erreur);
}
