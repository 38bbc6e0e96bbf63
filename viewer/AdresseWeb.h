#pragma once

#include <QString>
#include <QUrl>

// The viewer shows web pages and pictures only. Whatever an address comes from
// (settings, favourites, links, new windows, redirections), a page can never
// make it show a local file, a script or a document carried in the address.
namespace AdresseWeb {

// http or https with a host, or the empty page "about:blank".
bool Autorisee(const QUrl& adresse);

// An address as the settings hold it, without a scheme: taken as a web address.
struct Lecture {
  QUrl url;        // allowed address, empty when refused
  QString erreur;  // French message naming the address when refused
};
// `cle` names the setting in the message shown for an empty address.
Lecture Lit(const QString& texte, const QString& cle);

// The address as messages show it: at most 200 characters.
QString Abregee(const QString& adresse);
QString MessageRefus(const QString& adresse);

// The host as the viewer shows it: in Unicode only when every label is
// written in Latin letters (accents allowed, "météo.fr"); otherwise in its
// ASCII form ("xn--pple-43d.com"), so that no host passes for another.
QString HoteAffiche(const QUrl& adresse);
// The whole address as the viewer shows it, with that host.
QString Affichee(const QUrl& adresse);

// A tooltip that shows the address as it is written, whatever it holds.
QString InfoBulle(const QString& adresse);

}  // namespace AdresseWeb
