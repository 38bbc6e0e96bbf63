#include "csv/SuiviLecture.h"

void SuiviLecture::Avance(qint64 lus, qint64 taille) {
  const qint64 avant = m_lus.exchange(lus);
  m_taille.store(taille);
  if (lus < avant) m_dernierSignale = -1;  // back to the start: another pass
  if (!progression || lus == m_dernierSignale) return;
  if (m_dernierSignale < 0 || lus - m_dernierSignale >= pas || lus >= taille) {
    m_dernierSignale = lus;
    progression(lus, taille);
  }
}

QString MessageLectureAnnulee() { return QStringLiteral("Lecture du fichier annulée."); }

FluxSuivi::FluxSuivi(QIODevice& source, SuiviLecture& suivi) : m_source(source), m_suivi(suivi) {}

bool FluxSuivi::open(OpenMode mode) {
  if ((mode & WriteOnly) || !m_source.isReadable()) return false;
  // The reader above keeps its own buffer.
  return QIODevice::open(mode | Unbuffered);
}

bool FluxSuivi::seek(qint64 position) {
  if (!QIODevice::seek(position) || !m_source.seek(position)) return false;
  m_suivi.Avance(position, m_source.size());
  return true;
}

qint64 FluxSuivi::readData(char* data, qint64 taille) {
  // Cancelled: the file ends here, so that every pass through it ends at once.
  if (m_suivi.Annulee()) return 0;
  const qint64 lu = m_source.read(data, taille);
  if (lu > 0) m_suivi.Avance(m_source.pos(), m_source.size());
  return lu;
}
