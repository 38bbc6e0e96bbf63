#pragma once

#include <QElapsedTimer>

// The last click or key of the person in the viewer's page. What follows one
// closely was asked for by the person: a new page, or a file the page offers.
// A file uses the gesture up, so that one click lets one file through.
class Geste {
 public:
  // How long after a click or a key the page may still offer a file.
  static constexpr qint64 kDureeMs = 1000;

  void Note() { m_depuis.start(); }
  bool Recent() const { return m_depuis.isValid() && m_depuis.elapsed() <= kDureeMs; }
  // Whether it was recent; it is used up either way.
  bool Prend() {
    const bool recent = Recent();
    m_depuis.invalidate();
    return recent;
  }

 private:
  QElapsedTimer m_depuis;
};
