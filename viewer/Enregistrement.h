#pragma once

#include <QByteArray>
#include <QString>

// What the viewer writes when it saves: the names it proposes, and the file of
// a picture it fetched itself.
namespace Enregistrement {

// The bare file name of a name a server or a page suggests: no folder, no
// "..", no control character; "telechargement" when nothing is left.
QString NomDeFichierNu(const QString& suggestion);

// Writes the saved picture whole or not at all, through the programs' one file
// layer. Empty when done, else the reason in French, as a sentence.
QString EcritFichierEnregistre(const QString& chemin, const QByteArray& contenu);

// The zoom of the page one step larger (sens > 0) or smaller, within the steps of a browser.
double PasDeZoom(double zoom, int sens);

}  // namespace Enregistrement
