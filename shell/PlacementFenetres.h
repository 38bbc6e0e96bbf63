#pragma once

#include <functional>

class QMainWindow;
class QScrollArea;
class QSize;
class QWidget;

// Where the main window and its secondary windows stand on the screen.
namespace PlacementFenetres {

// No larger than the screen's available area, and inside it.
void GardeDansLEcran(QWidget* fenetre);

// `fenetre` beside `principale` when the screen has room for it, at least `minimum`
// large; otherwise only kept inside the screen.
void PlaceACote(QWidget* fenetre, const QWidget& principale, const QSize& minimum);

// A main window taller or wider than the screen's available area scrolls its
// `pages` inside a window that fits; `defilement` is the scroll area, made once.
// `construitPages` makes the pages not made yet, before their size is taken.
void AjusteAEcran(QMainWindow& fenetre, QWidget* pages, QScrollArea*& defilement,
                  const std::function<void()>& construitPages = {});

// Calls `place` again each time the window manager gives `fenetre` a frame of
// another size (it is only known once the window is shown, after its first
// placement), so that the frame, title bar included, is what fits the screen.
void SuitCadre(QWidget* fenetre, std::function<void()> place);

}  // namespace PlacementFenetres
