/*
 * Compresses a byte array in memory with a single zlib deflate call, and returns an empty array
 * when zlib reports a failure.
 */
#pragma once

#include <QByteArray>
#include <zlib.h>

// `octets` as one gzip member, as `gzip` writes it: fixtures of compressed files.
inline QByteArray CompresseGzip(const QByteArray& octets) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  QByteArray sortie(int(deflateBound(&z, uLong(octets.size()))) + 32, Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.constData()));
  z.avail_in = uInt(octets.size());
  z.next_out = reinterpret_cast<Bytef*>(sortie.data());
  z.avail_out = uInt(sortie.size());
  const int resultat = deflate(&z, Z_FINISH);
  sortie.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return resultat == Z_STREAM_END ? sortie : QByteArray();
}
