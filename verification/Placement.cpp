/*
 * Measures the free strip on each side of the main window and takes the first that holds the
 * minimum, trimming the size to it.
 */
#include "verification/Placement.h"

#include <algorithm>

std::optional<QRect> PlaceACote(const QRect& principale, QSize taille, QSize minimum, const QRect& ecran) {
  // right() is the last pixel inside: with a screen ending at 1919 and a window at 1499, 420
  // pixels are free, from 1500 on.
  const int droite = ecran.right() - principale.right();
  const int gauche = principale.left() - ecran.left();
  const int dessous = ecran.bottom() - principale.bottom();
  const int dessus = principale.top() - ecran.top();
  // Cut to the screen first, or the clamps' upper bound could fall below the lower, which
  // std::clamp does not allow.
  const int hauteur = std::min(taille.height(), ecran.height());
  const int largeur = std::min(taille.width(), ecran.width());
  // Beside: level with the main window, kept inside the screen.
  const int haut = std::clamp(principale.top(), ecran.top(), ecran.bottom() + 1 - hauteur);
  const int bord = std::clamp(principale.left(), ecran.left(), ecran.right() + 1 - largeur);
  if (droite >= minimum.width() && hauteur >= minimum.height())
    return QRect(principale.right() + 1, haut, std::min(largeur, droite), hauteur);
  if (gauche >= minimum.width() && hauteur >= minimum.height()) {
    const int l = std::min(largeur, gauche);
    return QRect(principale.left() - l, haut, l, hauteur);
  }
  if (dessous >= minimum.height() && largeur >= minimum.width())
    return QRect(bord, principale.bottom() + 1, largeur, std::min(hauteur, dessous));
  if (dessus >= minimum.height() && largeur >= minimum.width()) {
    const int h = std::min(hauteur, dessus);
    return QRect(bord, principale.top() - h, largeur, h);
  }
  return std::nullopt;
}
