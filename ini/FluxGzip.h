#pragma once

#include <QByteArray>
#include <QIODevice>
#include <memory>

// What a gzip file holds, read as it is decompressed, so that memory does not
// grow with the file: national archives come as ".csv.gz". Members put one
// after the other (as `cat a.gz b.gz` makes them) are read one after the other.
// Reading can go back to the start: the file is then decompressed again.

// The two bytes every gzip member begins with.
bool EstGzip(const QByteArray& debut);

class FluxGzip : public QIODevice {
 public:
  enum class Etat { Bon, Abime, TropGros, Illisible };

  // `source` is open for reading and can seek back to its start. More than
  // `tailleMax` decompressed bytes is an error, counted as they are read.
  FluxGzip(QIODevice& source, qint64 tailleMax);
  ~FluxGzip() override;

  bool open(OpenMode mode) override;
  bool isSequential() const override { return false; }
  bool seek(qint64 position) override;

  // Bon, or why reading stopped: the archive is damaged or cut short, it gives
  // too many bytes, the file itself could not be read. It stays so.
  Etat EtatLecture() const { return m_etat; }

 protected:
  qint64 readData(char* data, qint64 taille) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  bool Recommence();
  qint64 Echoue(Etat etat);

  struct Zlib;
  QIODevice& m_source;
  const qint64 m_tailleMax;
  std::unique_ptr<Zlib> m_zlib;
  QByteArray m_entree;
  qint64 m_sortie = 0;  // decompressed bytes given since the start
  bool m_dansMembre = false;
  bool m_finSource = false;
  Etat m_etat = Etat::Bon;
};
