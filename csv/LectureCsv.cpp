#include "csv/LectureCsv.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "csv/SuiviLecture.h"
#include "ini/CoucheFichier.h"
#include "ini/Cp1252.h"
#include "ini/FichierEntier.h"
#include "ini/FluxGzip.h"
#include "records/FichierMet.h"

namespace {

constexpr qint64 kMorceau = 256 * 1024;

// True when every byte the source holds is valid UTF-8; the source is read to
// its end and left there. Each piece is checked whole, a character cut at its
// end carried to the next, so that nothing is decoded.
bool ToutUtf8(QIODevice& source) {
  QByteArray morceau(kMorceau + 4, Qt::Uninitialized);
  qsizetype reste = 0;  // bytes of a character begun at the end of the last piece
  for (;;) {
    const qint64 lus = source.read(morceau.data() + reste, kMorceau);
    if (lus <= 0) break;
    const qsizetype fin = reste + qsizetype(lus);
    // Where the last character begins, when it may go on in the next piece.
    qsizetype coupe = fin;
    for (qsizetype k = fin - 1; k >= 0 && k >= fin - 4; --k) {
      const uchar octet = uchar(morceau.at(k));
      if ((octet & 0xC0) == 0x80) continue;
      const qsizetype longueur = octet >= 0xF0 ? 4 : octet >= 0xE0 ? 3 : octet >= 0xC0 ? 2 : 1;
      if (k + longueur > fin) coupe = k;
      break;
    }
    if (!QByteArrayView(morceau.constData(), coupe).isValidUtf8()) return false;
    reste = fin - coupe;
    std::memmove(morceau.data(), morceau.constData() + coupe, size_t(reste));
  }
  return reste == 0;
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
  // Without a mark, the whole file is looked through only when a byte beyond
  // ASCII is to be decoded, or the encoding asked for: ASCII reads the same in both.
  m_encodageConnu = m_encodage == EncodageCsv::Utf8Marque;
}

void LecteurCsv::ConnaitEncodage() const {
  if (m_encodageConnu) return;
  m_encodageConnu = true;
  const qint64 position = m_source.pos();
  m_encodage =
      m_source.seek(m_debut) && ToutUtf8(m_source) ? EncodageCsv::Utf8 : EncodageCsv::Windows1252;
  m_source.seek(position);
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
  Examine();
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

QString LecteurCsv::Texte(QByteArrayView octets) const {
  if (std::all_of(octets.cbegin(), octets.cend(), [](char c) { return uchar(c) < 0x80; }))
    return QString::fromLatin1(octets);
  ConnaitEncodage();
  if (m_encodage == EncodageCsv::Windows1252) return Cp1252::Decode(octets);
  return QString::fromUtf8(octets);
}

bool LecteurCsv::Allonge(qsizetype& debut) {
  m_tampon.remove(0, debut);
  m_pos -= std::min(m_pos, debut);
  debut = 0;
  if (m_finSource) return false;
  const qsizetype avant = m_tampon.size();
  m_tampon.resize(avant + kMorceau);
  const qint64 lus = m_source.read(m_tampon.data() + avant, kMorceau);
  m_tampon.resize(avant + std::max<qsizetype>(0, qsizetype(lus)));
  Examine();
  if (lus <= 0) {
    m_finSource = true;
    return false;
  }
  return true;
}

void LecteurCsv::Examine() {
  const size_t taille = size_t(m_tampon.size());
  m_tamponSansCr = !std::memchr(m_tampon.constData(), '\r', taille);
  m_tamponSansGuillemet = !std::memchr(m_tampon.constData(), '"', taille);
}

// A record without any quote, in the buffer as it stands: its end found with
// memchr, its fields cut only when asked for, nothing copied. False, nothing
// read, when the record holds a quote or is too long: the general reading
// takes it then.
bool LecteurCsv::LigneSimple(EnregistrementBrut& e) {
  qsizetype debut = m_pos;
  qsizetype fin = -1, suite = -1, vu = debut;  // no line end before `vu`
  bool finDeLigne = false;
  for (;;) {
    const char* octets = m_tampon.constData();
    const qsizetype taille = m_tampon.size();
    const char* cherche = octets + vu;
    const qsizetype reste = taille - vu;
    // Lines ended by CR alone are looked for by their CR, so that no search runs
    // through the rest of the buffer for a line feed that never comes.
    const char* lf = nullptr;
    const char* cr = nullptr;
    if (m_tamponSansCr) {
      lf = static_cast<const char*>(std::memchr(cherche, '\n', size_t(reste)));
    } else if (m_finsCr) {
      cr = static_cast<const char*>(std::memchr(cherche, '\r', size_t(reste)));
      lf = static_cast<const char*>(
          std::memchr(cherche, '\n', size_t((cr ? cr : octets + taille) - cherche)));
    } else {
      lf = static_cast<const char*>(std::memchr(cherche, '\n', size_t(reste)));
      cr = static_cast<const char*>(
          std::memchr(cherche, '\r', size_t((lf ? lf : octets + taille) - cherche)));
      if (cr && cr + 1 != lf) m_finsCr = true;
    }
    const char* marque = lf && (!cr || lf < cr) ? lf : cr;
    if (marque && !(marque == cr && marque + 1 == octets + taille && !m_finSource)) {
      fin = marque - octets;
      suite = fin + 1;
      if (marque == cr && suite < taille && octets[suite] == '\n') ++suite;
      finDeLigne = true;
      break;
    }
    // No line end yet, or a CR whose line feed may be in the next piece.
    if (taille - debut > kLongueurMaxLigneCsv) return false;
    const qsizetype decalage = debut;
    vu = marque ? marque - octets : taille;
    if (!Allonge(debut)) {
      vu -= decalage;
      if (marque) continue;  // the CR at the very end: the file ends there
      fin = suite = m_tampon.size();
      break;
    }
    vu -= decalage;
  }
  // The general reading counts every byte up to the line end: a record over
  // the limit is refused there.
  if (fin - debut + 1 > kLongueurMaxLigneCsv) return false;
  const char* base = m_tampon.constData() + debut;
  if (!m_tamponSansGuillemet && std::memchr(base, '"', size_t(fin - debut))) return false;
  e.base = base;
  e.enPlace = true;
  e.longueur = fin - debut;
  e.separateur = m_separateur;
  e.bornes.clear();
  e.bornes.push_back(0);
  e.complet = false;
  m_pos = suite;
  if (finDeLigne) ++m_ligne;
  return true;
}

// Any record, byte by byte: quotes, line breaks inside them, a line too long.
void LecteurCsv::LigneGenerale(EnregistrementBrut& e) {
  m_champs.clear();
  e.bornes.clear();
  e.bornes.push_back(0);
  const auto finChamp = [this, &e] {
    m_champs.append('\0');
    e.bornes.push_back(m_champs.size());
  };
  qsizetype longueur = 0;
  enum class Etat { Debut, Simple, Cite, ApresGuillemet } etat = Etat::Debut;
  for (bool fin = false; !fin;) {
    const int c = Octet();
    if (c >= 0 && ++longueur > kLongueurMaxLigneCsv) {
      // Goes on at the next line end, wherever the quotes stand.
      for (int d = c; d >= 0 && d != '\n' && d != '\r'; d = Octet()) {}
      if (Regarde() == '\n') Octet();
      ++m_ligne;
      e.bornes.clear();
      e.complet = true;
      e.refus = QStringLiteral("ligne de plus de %1 Mo, laissée de côté.")
                    .arg(kLongueurMaxLigneCsv >> 20);
      return;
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
          finChamp();
          fin = true;
        } else if (c == m_separateur) {
          finChamp();
          etat = Etat::Debut;
        } else {
          m_champs.append(char(c));
        }
        break;
      case Etat::Cite:
        if (c < 0) {
          e.guillemetOuvert = true;
          finChamp();
          fin = true;
        } else if (c == '"') {
          if (Regarde() == '"') {
            Octet();
            m_champs.append('"');
          } else {
            etat = Etat::ApresGuillemet;
          }
        } else {
          if (c == '\r' && Regarde() == '\n') {
            Octet();
            m_champs.append("\r\n");
            ++m_ligne;
          } else {
            if (c == '\n' || c == '\r') ++m_ligne;
            m_champs.append(char(c));
          }
        }
        break;
    }
  }
  e.base = m_champs.constData();
  e.enPlace = false;
  e.longueur = m_champs.size() - 1;
  e.complet = true;
}

// Behind a byte-order mark, a record that is no UTF-8 is refused; separators
// and quotes are ASCII and never cut a character, so the record is checked whole.
void LecteurCsv::Verifie(EnregistrementBrut& e) const {
  if (m_encodage != EncodageCsv::Utf8Marque || e.bornes.empty()) return;
  if (QByteArrayView(e.base, e.longueur).isValidUtf8()) return;
  e.bornes.clear();
  e.complet = true;
  e.refus = QStringLiteral(
      "octets qui ne sont pas de l'UTF-8, alors que le fichier commence "
      "par la marque de l'UTF-8.");
}

bool LecteurCsv::SuivantBrut(EnregistrementBrut& e) {
  if (Regarde() < 0) return false;
  e.ligne = m_ligne;
  e.guillemetOuvert = false;
  e.refus.clear();
  if (!LigneSimple(e)) LigneGenerale(e);
  Verifie(e);
  return true;
}

bool LecteurCsv::Suivant(EnregistrementCsv& e) {
  EnregistrementBrut& brut = m_brut;
  if (!SuivantBrut(brut)) return false;
  e.ligne = brut.ligne;
  e.guillemetOuvert = brut.guillemetOuvert;
  e.refus = brut.refus;
  e.champs.clear();
  e.champs.reserve(brut.Taille());
  for (qsizetype i = 0; i < brut.Taille(); ++i) e.champs.append(Texte(brut.Octets(i)));
  return true;
}

int LecteurCsv::SauteLignes(QByteArrayView debut) {
  int sautees = 0;
  while (!debut.isEmpty()) {
    if (m_pos >= m_tampon.size() && !Remplit(false)) break;
    if (!m_tamponSansCr || !m_tamponSansGuillemet) break;
    const char* ligne = m_tampon.constData() + m_pos;
    const qsizetype reste = m_tampon.size() - m_pos;
    if (reste <= debut.size() || std::memcmp(ligne, debut.data(), size_t(debut.size())) != 0) break;
    // A line that goes on in the next piece is left to SuivantBrut.
    const char* fin = static_cast<const char*>(std::memchr(ligne, '\n', size_t(reste)));
    if (!fin || fin - ligne + 1 > kLongueurMaxLigneCsv) break;
    if (m_encodage == EncodageCsv::Utf8Marque && !QByteArrayView(ligne, fin - ligne).isValidUtf8())
      break;
    m_pos += fin - ligne + 1;
    ++m_ligne;
    ++sautees;
  }
  return sautees;
}

bool LecteurCsv::Blanc(const EnregistrementBrut& e) const {
  // Most records begin with a letter or a digit.
  if (e.longueur > 0 && e.bornes.size() == 1 && uchar(e.base[0]) > ' ' && uchar(e.base[0]) < 0x80 &&
      e.base[0] != e.separateur)
    return false;
  for (qsizetype i = 0; e.Existe(i); ++i) {
    const QByteArrayView champ = e.Octets(i);
    for (const char c : champ) {
      const uchar octet = uchar(c);
      if (octet == ' ' || (octet >= '\t' && octet <= '\r')) continue;
      if (octet < 0x80) return false;
      // Beyond ASCII, the blanks are those of the text (a no-break space...).
      if (!QStringView(Texte(champ)).trimmed().isEmpty()) return false;
      break;
    }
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

void EnregistrementBrut::CoupeJusqua(qsizetype champ) const {
  while (!complet && qsizetype(bornes.size()) <= champ + 1) {
    qsizetype k = bornes.back();
    while (k < longueur && base[k] != separateur) ++k;
    bornes.push_back(k + 1);
    if (k >= longueur) complet = true;
  }
}
