#include "csv/LectureCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "ini/Cp1252.h"
#include "records/FichierMet.h"

namespace {

// No file of daily readings comes near this size; bigger ones are not read.
constexpr qint64 kTailleMax = 64 * 1024 * 1024;

bool FinDeLigne(QChar c) { return c == u'\n' || c == u'\r'; }

}  // namespace

QString DecodeCsv(QByteArrayView octets) {
  if (octets.startsWith("\xEF\xBB\xBF")) octets = octets.sliced(3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texte = utf8.decode(octets);
  if (utf8.hasError()) return Cp1252::Decode(octets);
  return texte;
}

std::vector<EnregistrementCsv> DecoupeCsv(QStringView texte) {
  std::vector<EnregistrementCsv> enregistrements;
  const qsizetype n = texte.size();
  qsizetype i = 0;
  int ligne = 1;
  // Moves past a line end at i (CR LF counts as one) and counts it.
  const auto passeFinDeLigne = [&] {
    if (texte.at(i) == u'\r' && i + 1 < n && texte.at(i + 1) == u'\n') ++i;
    ++i;
    ++ligne;
  };
  while (i < n) {
    EnregistrementCsv e;
    e.ligne = ligne;
    for (;;) {
      QString champ;
      if (i < n && texte.at(i) == u'"') {
        ++i;
        for (;;) {
          if (i >= n) {
            e.guillemetOuvert = true;
            break;
          }
          const qsizetype guillemet = texte.indexOf(u'"', i);
          const qsizetype fin = guillemet < 0 ? n : guillemet;
          const QStringView morceau = texte.sliced(i, fin - i);
          for (qsizetype k = 0; k < morceau.size(); ++k)
            if (morceau.at(k) == u'\n' ||
                (morceau.at(k) == u'\r' && (k + 1 == morceau.size() || morceau.at(k + 1) != u'\n')))
              ++ligne;
          champ += morceau;
          i = fin;
          if (i >= n) continue;
          ++i;  // the quote
          if (i < n && texte.at(i) == u'"') {
            champ += u'"';
            ++i;
          } else {
            break;
          }
        }
      }
      // Unquoted text, or what follows a closing quote, up to the next ";" or line end.
      const qsizetype debut = i;
      while (i < n && texte.at(i) != u';' && !FinDeLigne(texte.at(i))) ++i;
      champ += texte.sliced(debut, i - debut);
      e.champs.append(champ);
      if (i < n && texte.at(i) == u';') {
        ++i;
        continue;
      }
      if (i < n) passeFinDeLigne();
      break;
    }
    enregistrements.push_back(std::move(e));
  }
  return enregistrements;
}

bool LitFichierCsv(const QString& chemin, QByteArray* contenu, QString* erreur) {
  const auto echec = [erreur](const QString& message) {
    if (erreur) *erreur = message;
    return false;
  };
  const QFileInfo info(chemin);
  if (chemin.isEmpty() || !info.dir().exists()) return echec(MessageFichier::NomIncorrect);
  if (!info.exists()) return echec(MessageFichier::Introuvable);
  QFile fichier(chemin);
  if (info.isDir() || !fichier.open(QIODevice::ReadOnly)) return echec(MessageFichier::AccesRefuse);
  if (fichier.size() > kTailleMax)
    return echec(QStringLiteral("Ce fichier est trop gros pour être un fichier CSV de relevés "
                                "(plus de 64 Mo)."));
  *contenu = fichier.readAll();
  if (fichier.error() != QFileDevice::NoError) return echec(MessageFichier::AccesRefuse);
  return true;
}
