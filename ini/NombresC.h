#pragma once

#include <clocale>
#include <locale.h>

// Numbers in files are written and read with a point, whatever the person's
// regional settings: the C library follows LC_NUMERIC, which Qt takes from the
// environment when the application object is built. What the person sees is
// formatted through QLocale, which does not depend on it.
inline void GardeNombresC() { std::setlocale(LC_NUMERIC, "C"); }

// For the span of a library call that formats numbers through the C library
// (the workbook writer): this thread writes them the C way, whatever the
// program's locale, and gets its own back afterwards.
class PorteeNombresC {
 public:
  PorteeNombresC() {
    const locale_t copie = duplocale(LC_GLOBAL_LOCALE);
    m_c = copie ? newlocale(LC_NUMERIC_MASK, "C", copie) : nullptr;
    if (!m_c && copie) freelocale(copie);
    if (m_c) m_avant = uselocale(m_c);
  }
  ~PorteeNombresC() {
    if (!m_c) return;
    uselocale(m_avant);
    freelocale(m_c);
  }
  PorteeNombresC(const PorteeNombresC&) = delete;
  PorteeNombresC& operator=(const PorteeNombresC&) = delete;

 private:
  locale_t m_c = nullptr;
  locale_t m_avant = nullptr;
};
