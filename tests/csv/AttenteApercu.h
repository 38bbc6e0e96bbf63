#pragma once

// The import preview reads its file beside the window: tests wait for what it
// shows, on the reads' own ends, never for a time.

#include <QTest>

#include "csv/fenetres/ApercuImportCsv.h"

// True once the preview shows the result of the read under way, or has closed
// on the file's refusal; false when that never comes.
inline bool ApercuAJour(const ApercuImportCsv& apercu) {
  return QTest::qWaitFor([&apercu] { return !apercu.EnLecture(); }, 120000);
}

// The same, for the preview a control of it stands in.
inline bool ApercuAJour(const QWidget* controle) {
  const auto* apercu =
      controle ? qobject_cast<const ApercuImportCsv*>(controle->window()) : nullptr;
  return apercu && ApercuAJour(*apercu);
}
