#pragma once

#include <QColor>

// The named colours the windows share, those of the classic sixteen-colour palette.
inline const QColor kNoir(0, 0, 0);
inline const QColor kBleu(0, 0, 255);
inline const QColor kRouge(255, 0, 0);
inline const QColor kMarine(0, 0, 128);
inline const QColor kMarron(128, 0, 0);
inline const QColor kVert(0, 128, 0);
inline const QColor kSarcelle(0, 128, 128);
inline const QColor kPourpre(128, 0, 128);
