/*
 * Presents a gzip-compressed device as a plain one that can be read and repositioned. open()
 * rewinds through Recommence(); reads then reach readData(), which refills m_entree in 64 KiB
 * chunks, inflates straight into the caller's buffer and moves m_sortie on. seek() uses the same
 * two methods to go back or forward. A failed read is kept in m_etat by Echoue(), and from then on
 * reading, seeking and rewinding are refused.
 */
#include "ini/FluxGzip.h"

#include <zlib.h>

#include <limits>

namespace {
constexpr qint64 kMorceauGzip = 64 * 1024;
}  // namespace

struct FluxGzip::Zlib {
  z_stream flux{};
  bool pret = false;
};

bool EstGzip(const QByteArray& debut) { return debut.startsWith("\x1F\x8B"); }

FluxGzip::FluxGzip(QIODevice& source, qint64 tailleMax)
    : m_source(source), m_tailleMax(tailleMax), m_zlib(std::make_unique<Zlib>()) {
  // 16 + 15: gzip headers only, the largest window.
  m_zlib->pret = inflateInit2(&m_zlib->flux, 16 + MAX_WBITS) == Z_OK;
}

FluxGzip::~FluxGzip() {
  if (m_zlib->pret) inflateEnd(&m_zlib->flux);
}

bool FluxGzip::open(OpenMode mode) {
  if ((mode & WriteOnly) || !m_zlib->pret || !Recommence()) return false;
  return QIODevice::open(mode);
}

bool FluxGzip::Recommence() {
  if (m_etat != Etat::Bon || !m_source.seek(0)) return false;
  inflateReset(&m_zlib->flux);
  // Unread input is dropped because next_in points into m_entree, emptied just below.
  m_zlib->flux.avail_in = 0;
  m_entree.clear();
  m_sortie = 0;
  m_dansMembre = false;
  m_finSource = false;
  return true;
}

qint64 FluxGzip::Echoue(Etat etat) {
  m_etat = etat;
  return -1;
}

bool FluxGzip::seek(qint64 position) {
  if (m_etat != Etat::Bon || !QIODevice::seek(position)) return false;
  if (position < m_sortie && !Recommence()) return false;
  // Forward by decompressing what lies between.
  char jete[16 * 1024];
  // Calls readData directly: QIODevice::seek has already set the position, which read() would move
  // again. Going from 50000 back to 20000 restarts, then discards 16384 and 3616 bytes.
  while (m_sortie < position) {
    const qint64 lu = readData(jete, qMin<qint64>(sizeof jete, position - m_sortie));
    if (lu <= 0) return false;
  }
  return true;
}

qint64 FluxGzip::readData(char* data, qint64 taille) {
  if (m_etat != Etat::Bon) return -1;
  z_stream& z = m_zlib->flux;
  z.next_out = reinterpret_cast<Bytef*>(data);
  z.avail_out = uInt(qMin<qint64>(taille, std::numeric_limits<uInt>::max()));
  const uInt demande = z.avail_out;
  while (z.avail_out > 0) {
    if (z.avail_in == 0) {
      if (!m_finSource) {
        m_entree.resize(kMorceauGzip);
        const qint64 lu = m_source.read(m_entree.data(), kMorceauGzip);
        if (lu < 0) return Echoue(Etat::Illisible);
        m_entree.resize(lu);
        m_finSource = lu == 0;
        z.next_in = reinterpret_cast<Bytef*>(m_entree.data());
        z.avail_in = uInt(lu);
      }
      if (z.avail_in == 0) {
        // The file ends: between two members is its right end, inside one it was cut short.
        if (m_dansMembre) return Echoue(Etat::Abime);
        break;
      }
    }
    m_dansMembre = true;
    const int resultat = inflate(&z, Z_NO_FLUSH);
    if (resultat == Z_STREAM_END) {
      // Another member may follow.
      inflateReset(&z);
      // inflateReset leaves next_in and avail_in alone, so the next member continues in the same
      // chunk.
      m_dansMembre = false;
    } else if (resultat == Z_BUF_ERROR && z.avail_in == 0) {
      // Only more input was lacking, which is no damage: the next turn refills.
      continue;
    } else if (resultat != Z_OK) {
      return Echoue(Etat::Abime);
    }
  }
  const qint64 donnes = qint64(demande - z.avail_out);
  m_sortie += donnes;
  if (m_sortie > m_tailleMax) return Echoue(Etat::TropGros);
  return donnes;
}
