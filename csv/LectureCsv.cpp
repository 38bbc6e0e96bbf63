#include "csv/LectureCsv.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include "csv/SuiviLecture.h"
#include "ini/CoucheFichier.h"
#include "ini/Cp1252.h"
#include "ini/FichierEntier.h"
#include "ini/FluxGzip.h"
#include "records/FichierMet.h"

namespace {

constexpr qint64 kMorceau = 256 * 1024;

// True when every byte the source holds is valid UTF-8; the source is read to
// its end and left there.
bool ToutUtf8(QIODevice& source) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QByteArray morceau;
  for (;;) {
    morceau = source.read(kMorceau);
    if (morceau.isEmpty()) break;
    const QString texte = utf8.decode(morceau);
    if (utf8.hasError()) return false;
  }
  return true;
}

// Why the start of the file is no text: its first NUL byte or control
// character, with its line. Empty when it is text.
QString RefusPasTexte(const QByteArray& debut) {
  int ligne = 1;
  for (const char c : debut) {
    const uchar octet = uchar(c);
    if (octet == '\n') ++ligne;
    if ((octet >= 0x20 && octet != 0x7F) || octet == '\t' || octet == '\n' || octet == '\r')
      continue;
    const QString quoi =
        octet == 0 ? QStringLiteral("un octet nul")
                   : QStringLiteral("le caractère de contrôle 0x%1")
                         .arg(QString::number(octet, 16).rightJustified(2, u'0').toUpper());
    return QStringLiteral("Ce fichier n'est pas un fichier texte (%1 ligne %2) : ce n'est pas un "
                          "fichier CSV.")
        .arg(quoi, QString::number(ligne));
  }
  return {};
}

}  // namespace

LecteurCsv::LecteurCsv(QIODevice& source) : m_source(source) {
  const QByteArray debut = m_source.peek(4);
  if (debut.startsWith("\xEF\xBB\xBF")) {
    m_encodage = EncodageCsv::Utf8Marque;
    m_source.skip(3);
  } else if (debut.startsWith("\xFF\xFE") || debut.startsWith("\xFE\xFF")) {
    m_refusFichier = QStringLiteral(
        "Ce fichier est en UTF-16 : enregistrez-le en UTF-8 (ou en Windows-1252) "
        "pour l'importer.");
    m_finSource = true;
    return;
  }
  m_refusFichier = RefusPasTexte(m_source.peek(kDebutTexteVerifie));
  if (!m_refusFichier.isEmpty()) {
    m_finSource = true;
    return;
  }
  m_debut = m_source.pos();
  if (m_encodage != EncodageCsv::Utf8Marque) {
    const qint64 position = m_source.pos();
    m_encodage = ToutUtf8(m_source) ? EncodageCsv::Utf8 : EncodageCsv::Windows1252;
    m_source.seek(position);
  }
}

void LecteurCsv::Rembobine() {
  if (!m_refusFichier.isEmpty()) return;
  m_source.seek(m_debut);
  m_tampon.clear();
  m_pos = 0;
  m_finSource = false;
  m_ligne = 1;
}

bool LecteurCsv::Remplit(bool garder) {
  if (m_finSource) return false;
  if (!garder) {
    m_tampon.clear();
    m_pos = 0;
  }
  const QByteArray morceau = m_source.read(kMorceau);
  if (morceau.isEmpty()) {
    m_finSource = true;
    return false;
  }
  m_tampon += morceau;
  return true;
}

char LecteurCsv::DetecteSeparateur() {
  // Looks ahead in the buffer, reading more as needed, up to the end of the
  // first line that is not blank.
  int points = 0, virgules = 0, tabulations = 0;
  bool guillemets = false, texte = false;
  for (qsizetype k = m_pos;; ++k) {
    if (k >= m_tampon.size()) {
      if (k - m_pos > kLongueurMaxLigneCsv || !Remplit(true)) break;
    }
    const char c = m_tampon.at(k);
    if (c == '"') guillemets = !guillemets;
    if (guillemets) continue;
    if (c == '\n' || c == '\r') {
      if (texte) break;
      continue;
    }
    if (c == ';') ++points;
    else if (c == ',') ++virgules;
    else if (c == '\t') ++tabulations;
    else if (c != ' ') texte = true;
  }
  m_separateur = ';';
  if (virgules > points && virgules >= tabulations) m_separateur = ',';
  if (tabulations > points && tabulations > virgules) m_separateur = '\t';
  return m_separateur;
}

QString LecteurCsv::Texte(const QByteArray& octets, bool* ok) {
  switch (m_encodage) {
    case EncodageCsv::Windows1252: return Cp1252::Decode(octets);
    case EncodageCsv::Utf8: return QString::fromUtf8(octets);
    case EncodageCsv::Utf8Marque: break;
  }
  m_utf8.resetState();
  QString texte = m_utf8.decode(octets);
  if (m_utf8.hasError()) *ok = false;
  return texte;
}

bool LecteurCsv::Suivant(EnregistrementCsv& e) {
  if (Regarde() < 0) return false;
  e.ligne = m_ligne;
  e.champs.clear();
  e.guillemetOuvert = false;
  e.refus.clear();
  m_champs.clear();
  QByteArray champ;
  qsizetype longueur = 0;
  enum class Etat { Debut, Simple, Cite, ApresGuillemet } etat = Etat::Debut;
  for (bool fin = false; !fin;) {
    const int c = Octet();
    if (c >= 0 && ++longueur > kLongueurMaxLigneCsv) {
      // Goes on at the next line end, wherever the quotes stand.
      for (int d = c; d >= 0 && d != '\n' && d != '\r'; d = Octet()) {}
      if (Regarde() == '\n') Octet();
      ++m_ligne;
      e.refus = QStringLiteral("ligne de plus de %1 Mo, laissée de côté.")
                    .arg(kLongueurMaxLigneCsv >> 20);
      return true;
    }
    switch (etat) {
      case Etat::Debut:
        if (c == '"') {
          etat = Etat::Cite;
          continue;
        }
        etat = Etat::Simple;
        [[fallthrough]];
      case Etat::Simple:
      case Etat::ApresGuillemet:
        if (c < 0 || c == '\n' || c == '\r') {
          if (c == '\r' && Regarde() == '\n') Octet();
          if (c >= 0) ++m_ligne;
          m_champs.push_back(champ);
          fin = true;
        } else if (c == m_separateur) {
          m_champs.push_back(champ);
          champ.clear();
          etat = Etat::Debut;
        } else {
          champ.append(char(c));
        }
        break;
      case Etat::Cite:
        if (c < 0) {
          e.guillemetOuvert = true;
          m_champs.push_back(champ);
          fin = true;
        } else if (c == '"') {
          if (Regarde() == '"') {
            Octet();
            champ.append('"');
          } else {
            etat = Etat::ApresGuillemet;
          }
        } else {
          if (c == '\r' && Regarde() == '\n') {
            Octet();
            champ.append('\r');
            champ.append('\n');
            ++m_ligne;
          } else {
            if (c == '\n' || c == '\r') ++m_ligne;
            champ.append(char(c));
          }
        }
        break;
    }
  }
  bool ok = true;
  e.champs.reserve(qsizetype(m_champs.size()));
  for (const QByteArray& octets : m_champs) e.champs.append(Texte(octets, &ok));
  if (!ok) {
    e.champs.clear();
    e.refus = QStringLiteral("octets qui ne sont pas de l'UTF-8, alors que le fichier commence "
                             "par la marque de l'UTF-8.");
  }
  return true;
}

QString NomSeparateur(char separateur) {
  if (separateur == '\t') return QStringLiteral("la tabulation");
  return QStringLiteral("« %1 »").arg(QLatin1Char(separateur));
}

QString AvecSeparateur(const QString& message, char separateur) {
  return QStringLiteral("%1 (séparateur lu : %2).").arg(message.chopped(1), NomSeparateur(separateur));
}

std::vector<EnregistrementCsv> DecoupeCsv(QStringView texte, char separateur) {
  QByteArray octets = "\xEF\xBB\xBF" + texte.toUtf8();
  QBuffer tampon(&octets);
  tampon.open(QIODevice::ReadOnly);
  LecteurCsv lecteur(tampon);
  lecteur.FixeSeparateur(separateur);
  std::vector<EnregistrementCsv> enregistrements;
  for (EnregistrementCsv e; lecteur.Suivant(e);) enregistrements.push_back(e);
  return enregistrements;
}

FichierCsv::FichierCsv() = default;
FichierCsv::~FichierCsv() = default;

QIODevice& FichierCsv::Flux() {
  if (m_gzip) return *m_gzip;
  if (m_suivi) return *m_suivi;
  return m_fichier;
}

bool FichierCsv::Ouvre(const QString& chemin, QString* erreur, SuiviLecture* suivi) {
  const auto echec = [erreur](const QString& message) {
    if (erreur) *erreur = message;
    return false;
  };
  const QFileInfo info(chemin);
  if (chemin.isEmpty() || !info.dir().exists()) return echec(MessageFichier::NomIncorrect);
  switch (const Lecture lu = OuvreFichierFlux(chemin, kTailleMaxCsv, m_fichier)) {
    case Lecture::Lu: break;
    case Lecture::NomIllisible: return echec(MessageLecture(lu, chemin));
    case Lecture::Absent: return echec(MessageFichier::Introuvable);
    case Lecture::PasUnFichier:
      if (info.isDir()) return echec(MessageFichier::AccesRefuse);
      return echec(QStringLiteral("« %1 » n'est pas un fichier ordinaire (tube, périphérique…) : "
                                  "il n'est pas lu.")
                       .arg(info.fileName()));
    case Lecture::TropGros:
      return echec(QStringLiteral("%1 : plus de 1 Go, ce n'est pas un fichier CSV de relevés.")
                       .arg(MessageFichier::TropGros));
    case Lecture::Illisible: return echec(MessageFichier::AccesRefuse);
  }
  // Followed below the decompression: the file's own bytes measure the way.
  if (suivi) {
    m_suivi = std::make_unique<FluxSuivi>(m_fichier, *suivi);
    if (!m_suivi->open(QIODevice::ReadOnly)) return echec(MessageFichier::AccesRefuse);
  }
  QIODevice& octets = m_suivi ? static_cast<QIODevice&>(*m_suivi) : m_fichier;
  if (EstGzip(m_fichier.peek(2))) {
    m_gzip = std::make_unique<FluxGzip>(octets, kTailleMaxCsv);
    if (!m_gzip->open(QIODevice::ReadOnly)) return echec(MessageFichier::CompresseIllisible);
  }
  return true;
}

QString FichierCsv::ErreurLecture() const {
  if (m_fichier.error() != QFileDevice::NoError) return MessageFichier::AccesRefuse;
  if (!m_gzip) return {};
  switch (m_gzip->EtatLecture()) {
    case FluxGzip::Etat::Bon: return {};
    case FluxGzip::Etat::Abime: return MessageFichier::CompresseIllisible;
    case FluxGzip::Etat::TropGros:
      return QStringLiteral("%1 : plus de 1 Go une fois décompressé, ce n'est pas un fichier CSV "
                            "de relevés.")
          .arg(MessageFichier::TropGros);
    case FluxGzip::Etat::Illisible: break;
  }
  return MessageFichier::AccesRefuse;
}
