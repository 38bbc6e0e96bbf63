#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

class FluxGzip;
class FluxSuivi;
class SuiviLecture;

// Reading a CSV file as a stream, one record at a time, so that memory does not
// grow with the file: fields separated by ";" (or by the separator the header
// line uses: "," or a tab), quotes around a field that holds the separator,
// quotes or line breaks, quotes doubled inside, lines ended by CR LF, LF or CR.

// Files of daily readings, even a whole region's archive, stay far below this;
// a compressed file is measured by the bytes it gives.
constexpr qint64 kTailleMaxCsv = qint64(1) << 30;
// A file with a NUL byte or a control character (tab, CR and LF aside) this
// near its start is no text: a spreadsheet, a picture, an archive of another kind.
constexpr qsizetype kDebutTexteVerifie = 64 * 1024;
// A record longer than this is refused and reading goes on at the next line.
constexpr qsizetype kLongueurMaxLigneCsv = 1 << 20;

// The text of the file: UTF-8 behind a byte-order mark; without one, UTF-8 when
// the whole file is valid UTF-8, else Windows-1252, as older spreadsheets save.
enum class EncodageCsv { Utf8Marque, Utf8, Windows1252 };

struct EnregistrementCsv {
  int ligne = 0;  // line of the file where it begins, 1 for the first
  QStringList champs;
  bool guillemetOuvert = false;  // the file ended inside a quoted field
  QString refus;                 // why the record could not be read as text; no fields then
};

// The same record as the bytes of its fields, quotes taken off, nothing
// decoded: a large file is read without making a string of every field, and
// only the fields a reader keeps become text. The bytes are the reader's own
// and last until the next record is read.
struct EnregistrementBrut {
  int ligne = 0;
  bool guillemetOuvert = false;
  QString refus;  // as EnregistrementCsv; no fields then

  qsizetype Taille() const {
    Coupe(std::numeric_limits<qsizetype>::max() - 1);
    return bornes.empty() ? 0 : qsizetype(bornes.size()) - 1;
  }
  // Whether the record has a field `i`; only the fields before it are cut.
  bool Existe(qsizetype i) const {
    Coupe(i);
    return i + 1 < qsizetype(bornes.size());
  }
  // Field `i`, which exists.
  QByteArrayView Octets(qsizetype i) const {
    Coupe(i);
    return QByteArrayView(base + bornes[size_t(i)], bornes[size_t(i) + 1] - 1 - bornes[size_t(i)]);
  }

  // The record's bytes: its fields one byte apart, the separator's place,
  // which holds the separator itself when the record is `enPlace` (read where it
  // lies, without quotes).
  const char* base = nullptr;
  bool enPlace = false;
  qsizetype longueur = 0;
  char separateur = ';';
  // Where each field cut so far begins; past the last, the end + 1. Fields
  // are cut as they are asked for, until the record is `complet`.
  mutable std::vector<qsizetype> bornes;
  mutable bool complet = true;

 private:
  void Coupe(qsizetype champ) const {
    if (!complet && qsizetype(bornes.size()) <= champ + 1) CoupeJusqua(champ);
  }
  void CoupeJusqua(qsizetype champ) const;
};

class LecteurCsv {
 public:
  // `source` is open for reading and can seek back to its start (a regular
  // file or a buffer): without a byte-order mark, it is read once to choose
  // the encoding.
  explicit LecteurCsv(QIODevice& source);

  // Why the file cannot be read at all (UTF-16, not text...); empty when it can.
  const QString& RefusFichier() const { return m_refusFichier; }
  EncodageCsv Encodage() const {
    ConnaitEncodage();
    return m_encodage;
  }

  // The separator found in the first non-blank line (";" when it holds none),
  // looked at without reading it.
  char DetecteSeparateur();
  char Separateur() const { return m_separateur; }
  void FixeSeparateur(char separateur) { m_separateur = separateur; }

  // The next record; false at the end of the file.
  bool Suivant(EnregistrementCsv& e);
  // The same, its fields left as bytes; Texte() decodes those that are kept.
  bool SuivantBrut(EnregistrementBrut& e);
  QString Texte(QByteArrayView octets) const;
  // Goes past the records that follow as long as each begins with `debut`
  // (bytes ending with a separator) and is a plain line, without quotes or CR
  // alone, as SuivantBrut would read it; returns how many. Lines of a station
  // not asked for are let go so, a whole run of them at a time.
  int SauteLignes(QByteArrayView debut);
  // Every field of the record empty or blank, as QString::trimmed() sees blanks.
  bool Blanc(const EnregistrementBrut& e) const;
  // Back to the first record, for a second look through the file.
  void Rembobine();

 private:
  bool Remplit(bool garder);
  // Reads more after what the buffer holds, the bytes before `debut` let go:
  // `debut` moves to 0 and every index past it moves with it. False at the end.
  bool Allonge(qsizetype& debut);
  bool LigneSimple(EnregistrementBrut& e);
  void Examine();
  void LigneGenerale(EnregistrementBrut& e);
  void Verifie(EnregistrementBrut& e) const;
  int Octet() {
    if (m_pos >= m_tampon.size() && !Remplit(false)) return -1;
    return uchar(m_tampon.at(m_pos++));
  }
  int Regarde() {
    if (m_pos >= m_tampon.size() && !Remplit(false)) return -1;
    return uchar(m_tampon.at(m_pos));
  }

  QIODevice& m_source;
  qint64 m_debut = 0;  // after the byte-order mark
  QByteArray m_tampon;
  qsizetype m_pos = 0;
  bool m_finSource = false;
  int m_ligne = 1;
  char m_separateur = ';';
  // Told from the whole file when first needed; the source is then read from
  // m_debut to its end and put back where it was.
  void ConnaitEncodage() const;
  mutable EncodageCsv m_encodage = EncodageCsv::Utf8;
  mutable bool m_encodageConnu = true;
  QString m_refusFichier;
  bool m_finsCr = false;  // a line of the file ended by CR alone
  // What the buffer holds none of, looked at once per piece read: most pieces
  // of most files have neither, and their lines need no look for them.
  bool m_tamponSansCr = false, m_tamponSansGuillemet = false;
  QByteArray m_champs;  // fields of a record read byte by byte, one byte apart
  EnregistrementBrut m_brut;
};

// "« ; »", "« , »", "la tabulation": the separator as messages name it.
QString NomSeparateur(char separateur);
// A message ending with a full stop, the separator read named before it:
// "Le fichier est vide (séparateur lu : « ; »)."
QString AvecSeparateur(const QString& message, char separateur);

// The records of a text already decoded (tests, small texts).
std::vector<EnregistrementCsv> DecoupeCsv(QStringView texte, char separateur = ';');

// A CSV file opened for reading as a stream: its bytes, or those it holds when
// it is compressed by gzip (whatever its name).
class FichierCsv {
 public:
  FichierCsv();
  ~FichierCsv();

  // Anything but a regular file (a FIFO, a device, a folder) is refused at
  // once. On failure `erreur` holds the French message. With `suivi`, the
  // bytes of the file are reported to it as they are read, and none is read
  // once it is cancelled.
  bool Ouvre(const QString& chemin, QString* erreur, SuiviLecture* suivi = nullptr);
  // Open for reading, it can seek back to its start.
  QIODevice& Flux();
  bool Compresse() const { return m_gzip != nullptr; }
  // Once read: why what was read cannot be trusted (the disk failed, the
  // archive is damaged, it gives more than kTailleMaxCsv); empty when it can.
  QString ErreurLecture() const;

 private:
  QFile m_fichier;
  std::unique_ptr<FluxSuivi> m_suivi;
  std::unique_ptr<FluxGzip> m_gzip;
};
