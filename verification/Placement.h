#pragma once

#include <QRect>
#include <QSize>
#include <optional>

// Where a secondary window goes beside the main window, so that it hides
// neither the date nor the fields: to the right, else to the left, else below,
// else above, inside the screen's available area. Its size may shrink down to
// `minimum`. `principale` and the result are frame geometries; none when no
// side has room.
std::optional<QRect> PlaceACote(const QRect& principale, QSize taille, QSize minimum, const QRect& ecran);
