/*
 * Stateless helpers for saving and zooming: they reduce a suggested name to a bare one, turn the
 * file layer's cause into a sentence and pick the next zoom step.
 */
#include "viewer/Enregistrement.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "ini/CoucheFichier.h"

namespace Enregistrement {

QString NomDeFichierNu(const QString& suggestion) {
  QString nom = suggestion;
  // Backslashes count as separators too: "C:\a\b.jpg" gives "b.jpg". Without a separator
  // lastIndexOf gives -1, and mid(0) keeps the whole name.
  nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
  nom = nom.mid(nom.lastIndexOf(QLatin1Char('/')) + 1);
  nom.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Format; });
  nom = nom.trimmed();
  // A name made of dots only would name a folder; a leading dot hides the file.
  while (nom.startsWith(QLatin1Char('.'))) nom.remove(0, 1);
  return nom.isEmpty() ? QStringLiteral("telechargement") : nom;
}

QString EcritFichierEnregistre(const QString& chemin, const QByteArray& contenu) {
  const QString erreur = EcritFichierSur(chemin, contenu);
  return erreur.isEmpty() ? erreur : erreur + QLatin1Char('.');
}

double PasDeZoom(double zoom, int sens) {
  static constexpr std::array<double, 15> kPas = {0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0,
                                                  1.1,  1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
  // Absorbs rounding in the factor read back: 1.0999 steps up to 1.25, not to 1.1, and down to
  // 1.0.
  constexpr double kMarge = 0.005;
  if (sens > 0) {
    const auto suivant = std::find_if(kPas.begin(), kPas.end(), [&](double p) { return p > zoom + kMarge; });
    return suivant == kPas.end() ? kPas.back() : *suivant;
  }
  const auto precedent = std::find_if(kPas.rbegin(), kPas.rend(), [&](double p) { return p < zoom - kMarge; });
  return precedent == kPas.rend() ? kPas.front() : *precedent;
}

}  // namespace Enregistrement
