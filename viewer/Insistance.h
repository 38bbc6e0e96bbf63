#pragma once

#include <QtGlobal>
#include <deque>

// The files a page asks for by itself, refused one after the other. A page
// that keeps asking more than a few times a second for several seconds would
// keep its renderer and the viewer busy for ever: it is to be stopped. The
// engine hands such requests over in bursts, so they are counted over a few
// seconds rather than second by second. Times are in milliseconds, from any
// fixed start.
class Insistance {
 public:
  static constexpr int kParSeconde = 5;       // more than this many a second, on average...
  static constexpr qint64 kFenetreMs = 3000;  // ...over this long...
  static constexpr qint64 kDureeMs = 2000;    // ...asked for at least this long

  // A refused request at that time: true when the page is to be stopped.
  bool Note(qint64 ms) {
    m_temps.push_back(ms);
    while (m_temps.front() <= ms - kFenetreMs) m_temps.pop_front();
    return qint64(m_temps.size()) > kParSeconde * kFenetreMs / 1000 &&
           ms - m_temps.front() >= kDureeMs;
  }

  // Another page: nothing of the last one counts.
  void Oublie() { m_temps.clear(); }

 private:
  std::deque<qint64> m_temps;  // the requests of the last few seconds
};
