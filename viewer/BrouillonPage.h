#pragma once

#include <QString>

// A whole page the engine saves by itself, its folder of pictures included.
// The engine writes into a folder of the viewer's own beside the file chosen,
// on the same disk; only once it is done, and the page whole, are the page and
// its folder put in place of the old ones, together. Nothing of the draft
// stays, whatever becomes of the save.
class BrouillonPage {
 public:
  explicit BrouillonPage(QString chemin);
  ~BrouillonPage();
  BrouillonPage(const BrouillonPage&) = delete;
  BrouillonPage& operator=(const BrouillonPage&) = delete;

  // Makes the draft folder: empty when done, else the French cause.
  QString Prepare();
  // The file the engine is to write: the name chosen, in the draft folder, so
  // that its folder of pictures gets the name it keeps.
  QString CheminEcrit() const;
  // The draft's disk has no room left: the engine may have cut a file short
  // without a word.
  bool DisquePlein() const;
  // Puts the page written in place of the old one: empty when done, else the
  // French cause, the old page then as it was.
  QString MetEnPlace();
  // Removes the draft, unless an old page that could not be put back is kept there.
  void Retire();

 private:
  QString m_chemin;   // the file chosen
  QString m_dossier;  // the draft folder, once made
};

// The entries of folder `nouveau` (a page and its folder of pictures) put in
// place of those of the same names in `dossier`, together: the old ones are
// moved aside into `cote`, the new ones moved in, then the old ones removed;
// when a move fails, everything is put back. Empty when done, else the French
// cause.
QString RemplaceEntrees(const QString& nouveau, const QString& cote, const QString& dossier);
