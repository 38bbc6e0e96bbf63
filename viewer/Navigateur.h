#pragma once

#include <QtGlobal>
#include <unistd.h>

// The browser engine refuses to run its sandbox as root: it is turned off only
// then. To be called before the application object exists.
inline void DesactiveBacASableSiRoot() {
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
