#pragma once

#include <QIODevice>
#include <QString>
#include <atomic>
#include <functional>

// A long read of a file followed from another thread: the reading thread says
// how far it is in the file, and stops soon after Annule() is called, the rest
// of the file then read as if it were empty. A cancelled read gives a result
// nobody should use: its reader says so in its refusal.
class SuiviLecture {
 public:
  // Called by the reading thread as a pass through the file begins, about
  // every `pas` bytes and at the file's end: the bytes of the file read in
  // this pass, and its size on disk (a compressed file counts its compressed
  // bytes).
  std::function<void(qint64 lus, qint64 taille)> progression;
  qint64 pas = qint64(1) << 20;

  void Annule() { m_annulee.store(true); }
  bool Annulee() const { return m_annulee.load(); }
  // Where the read stood last.
  qint64 Lus() const { return m_lus.load(); }
  qint64 Taille() const { return m_taille.load(); }

  // The reading thread's report: a position lower than the last one begins another pass.
  void Avance(qint64 lus, qint64 taille);

 private:
  std::atomic<bool> m_annulee{false};
  std::atomic<qint64> m_lus{0}, m_taille{0};
  qint64 m_dernierSignale = -1;  // touched by the reading thread only
};

// The refusal of a read that was cancelled.
QString MessageLectureAnnulee();

// The bytes of `source` as they are read, reported to `suivi`; nothing more
// once the read is cancelled. `source` is open and can seek.
class FluxSuivi : public QIODevice {
 public:
  FluxSuivi(QIODevice& source, SuiviLecture& suivi);

  bool open(OpenMode mode) override;
  bool isSequential() const override { return false; }
  qint64 size() const override { return m_source.size(); }
  bool seek(qint64 position) override;

 protected:
  qint64 readData(char* data, qint64 taille) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& m_source;
  SuiviLecture& m_suivi;
};
