#include "viewer/AdresseWeb.h"

namespace AdresseWeb {

bool Autorisee(const QUrl& adresse) {
  if (!adresse.isValid()) return false;
  const QString schema = adresse.scheme();
  if (schema == QLatin1String("http") || schema == QLatin1String("https"))
    return !adresse.host().isEmpty();
  return adresse == QUrl(QStringLiteral("about:blank"));
}

Lecture Lit(const QString& texte, const QString& cle) {
  const QString adresse = texte.trimmed();
  if (adresse.isEmpty())
    return {{},
            QStringLiteral("Aucune adresse n'est enregistrée dans les réglages (clé « %1 » de la "
                           "section « Internet » de Meteo.ini).")
                .arg(cle)};
  const QUrl url = QUrl::fromUserInput(adresse);
  if (!url.isValid())
    return {
        {},
        QStringLiteral("L'adresse « %1 » n'est pas une adresse web valide.").arg(Abregee(adresse))};
  if (!Autorisee(url)) return {{}, MessageRefus(adresse)};
  return {url, {}};
}

QString Abregee(const QString& adresse) {
  constexpr int kLongueur = 200;
  return adresse.size() <= kLongueur ? adresse : adresse.left(kLongueur - 1) + QChar(0x2026);
}

QString MessageRefus(const QString& adresse) {
  return QStringLiteral(
             "L'adresse « %1 » n'est pas une adresse web : le visualiseur n'ouvre que "
             "les adresses http et https.")
      .arg(Abregee(adresse));
}

QString InfoBulle(const QString& adresse) {
  return QStringLiteral("<qt>%1</qt>").arg(Abregee(adresse).toHtmlEscaped());
}

}  // namespace AdresseWeb
