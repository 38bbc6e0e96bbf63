#pragma once

#include <QString>
#include <QStringList>

#include "ini/Reglages.h"

// The scanned notebook pages kept beside a record: for "Rennes-1957.met", March is
// "Rennes-1957-03.jpg", then "Rennes-1957-03-2.jpg" and on for its other pages, in the
// record's folder or in its subfolder "carnets". Pictures (.jpg, .jpeg, .png) and PDF
// files, the extension in any case.
namespace PagesCarnet {

inline const QString SousDossier = QStringLiteral("carnets");

// The scans of month `mois` (1..12) of the record at `cheminReleve`, page 1 first; at one
// page number the record's folder comes before "carnets". None for an untitled record.
QStringList Cherche(const QString& cheminReleve, int mois);

// A scan holding several pages of its own (a PDF).
bool EstPdf(const QString& chemin);

}  // namespace PagesCarnet

// How the person last looked at a record's notebook pages: zoom (1 fits the page to the
// panel), quarter turns clockwise, and the point of the page at the panel's centre (as
// fractions of the page's width and height). Kept in Meteo.ini, never in the record.
struct VueCarnet {
  double zoom = 1.0;
  int quarts = 0;
  double centreX = 0.5, centreY = 0.5;
  bool operator==(const VueCarnet&) const = default;
};

namespace Section {
inline const QString PagesCarnet = QStringLiteral("Pages du carnet");
}

// The key of a record in the section: its absolute path, or a digest of it when the path
// holds what a settings line cannot (a "=", a bracket, a character Windows-1252 lacks).
QString CleVueCarnet(const QString& cheminReleve);
// A value missing or unreadable gives the default view; numbers out of range are brought back.
VueCarnet LitVueCarnet(const Reglages& reglages, const QString& cheminReleve);
bool EcritVueCarnet(const Reglages& reglages, const QString& cheminReleve, const VueCarnet& vue,
                    QString* erreur = nullptr);

// Limits of the zoom, 1 being the whole page in the panel.
inline constexpr double kZoomCarnetMin = 1.0, kZoomCarnetMax = 16.0;
