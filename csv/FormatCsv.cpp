#include "csv/FormatCsv.h"

#include <QHash>

#include "ini/Cp1252.h"
#include "records/Conversions.h"
#include "records/Vocabulaire.h"

const std::array<ColonneCsv, kNbColonnesCsv> ColonnesCsv = {{
    {"Date", GenreColonne::Date},
    {"Temps matin", GenreColonne::Temps, &TJour::TempsMat},
    {"Temps après-midi", GenreColonne::Temps, &TJour::TempsApm},
    {"Température mini", GenreColonne::Lecture, nullptr, &TJour::TprMat},
    {"Température maxi", GenreColonne::Lecture, nullptr, &TJour::TprApm},
    {"Direction vent matin", GenreColonne::DirVent, &TJour::DirVentMat},
    {"Force vent matin", GenreColonne::ForceVent, &TJour::ForceVentMat},
    {"Direction vent après-midi", GenreColonne::DirVent, &TJour::DirVentApm},
    {"Force vent après-midi", GenreColonne::ForceVent, &TJour::ForceVentApm},
    {"Pression matin", GenreColonne::Lecture, nullptr, &TJour::PressMat},
    {"Pression après-midi", GenreColonne::Lecture, nullptr, &TJour::PressApm},
    {"Précipitations", GenreColonne::Lecture, nullptr, &TJour::Precipitations},
    {"Neige au sol", GenreColonne::Lecture, nullptr, &TJour::HautNeige},
    {"Commentaire", GenreColonne::Commentaire},
}};

namespace {

constexpr int kLongueurLecture = TexteCourt<6>::Capacite;
constexpr int kLongueurCommentaire = decltype(TJour::Commentaire)::Capacite;

// A code table: its absent code and the names the vocabulary gives. The valid
// codes are those from 0 to the absent one that have a name.
struct TableCodes {
  int absent;
  QString (*nom)(int);
  QHash<QString, int> parNom;  // normalised name -> code; a name shared by two codes gives the last
};

TableCodes Construit(int absent, QString (*nom)(int)) {
  TableCodes table{absent, nom, {}};
  for (int code = 0; code <= absent; ++code)
    if (!nom(code).isEmpty()) table.parNom.insert(NormaliseNom(nom(code)), code);
  return table;
}

const TableCodes& Table(GenreColonne genre) {
  static const TableCodes temps = Construit(Absent::Temps, NomTemps);
  static const TableCodes direction = Construit(Absent::DirVent, NomDirVent);
  static const TableCodes force = Construit(Absent::ForceVent, NomForceVent);
  switch (genre) {
    case GenreColonne::Temps: return temps;
    case GenreColonne::DirVent: return direction;
    default: return force;
  }
}

// What a spreadsheet would take for a formula: a text beginning with "=", "+",
// "@" or a tab, or with "-" when the text is no number (a lone
// "-" is the absent mark and stays as it is). Leading "'" are looked through,
// so that the guard can be taken off again.
bool DeclencheFormule(const QString& texte) {
  qsizetype i = 0;
  while (i < texte.size() && texte.at(i) == u'\'') ++i;
  if (i == texte.size()) return false;
  const QChar c = texte.at(i);
  if (c == u'-') {
    const QString reste = texte.mid(i);
    return reste.size() > 1 && !EssaieNombre(reste);
  }
  return c == u'=' || c == u'+' || c == u'@' || c == u'\t';
}

// The first character the record file cannot hold: ";" ends its fields, line
// breaks end its lines, a NUL byte makes it no text, and it is Windows-1252.
std::optional<QString> CaractereRefuse(const QString& texte) {
  for (const QChar c : texte) {
    if (c == u'\r' || c == u'\n') return QStringLiteral("un saut de ligne");
    if (c == u'\0') return QStringLiteral("un caractère nul");
    if (c == u';' || !Cp1252::PeutCoder(c)) return CiteTexte(c);
  }
  return std::nullopt;
}

std::optional<QString> LitTexte(const char* nomColonne, const QString& texte, int longueur) {
  if (const auto c = CaractereRefuse(texte))
    return QStringLiteral("%1 : %2 ne peut pas être enregistré dans un relevé.")
        .arg(QString::fromUtf8(nomColonne), *c);
  if (texte.size() > longueur)
    return QStringLiteral("%1 : %2 a plus de %3 caractères.")
        .arg(QString::fromUtf8(nomColonne), CiteTexte(texte), QString::number(longueur));
  return std::nullopt;
}

}  // namespace

QString NormaliseNom(const QString& nom) {
  const QString decompose = nom.simplified().normalized(QString::NormalizationForm_D);
  QString sans;
  sans.reserve(decompose.size());
  for (const QChar c : decompose)
    if (c.category() != QChar::Mark_NonSpacing) sans.append(c);
  return sans.toCaseFolded();
}

std::optional<int> ColonneDeNom(const QString& entete) {
  static const QHash<QString, int> parNom = [] {
    QHash<QString, int> h;
    for (int i = 0; i < kNbColonnesCsv; ++i)
      h.insert(NormaliseNom(QString::fromUtf8(ColonnesCsv[i].nom)), i);
    return h;
  }();
  const auto it = parNom.constFind(NormaliseNom(entete));
  if (it == parNom.cend()) return std::nullopt;
  return *it;
}

QString TexteColonne(const TJour& jour, const ColonneCsv& colonne) {
  switch (colonne.genre) {
    case GenreColonne::Date: return {};
    case GenreColonne::Lecture: return jour.*colonne.lecture;
    case GenreColonne::Commentaire: return jour.Commentaire;
    default: break;
  }
  const TableCodes& table = Table(colonne.genre);
  const int code = jour.*colonne.code;
  if (code == table.absent) return {};
  const QString nom = table.nom(code);
  if (!nom.isEmpty() && table.parNom.value(NormaliseNom(nom), -1) == code) return nom;
  return QString::number(code);
}

std::optional<QString> LitColonne(TJour& jour, const ColonneCsv& colonne, const QString& texte) {
  // The column's name is made text only for a message.
  const char* nomColonne = colonne.nom;
  switch (colonne.genre) {
    case GenreColonne::Date: return std::nullopt;
    case GenreColonne::Lecture: {
      const QString lecture = RetireProtection(texte);
      auto refus = LitTexte(nomColonne, lecture, kLongueurLecture);
      if (!refus) jour.*colonne.lecture = lecture;
      return refus;
    }
    case GenreColonne::Commentaire: {
      const QString commentaire = RetireProtection(texte);
      auto refus = LitTexte(nomColonne, commentaire, kLongueurCommentaire);
      if (!refus) jour.Commentaire = commentaire;
      return refus;
    }
    default: break;
  }
  const TableCodes& table = Table(colonne.genre);
  const QString nom = RetireProtection(texte);
  // A name, or any whole number the record file can hold: codes without a
  // name of their own travel as numbers.
  const auto code = table.parNom.constFind(NormaliseNom(nom));
  if (code != table.parNom.cend()) {
    jour.*colonne.code = *code;
    return std::nullopt;
  }
  bool ok = false;
  const int32_t lu = LitEntier(nom.trimmed(), &ok);
  if (!ok)
    return QStringLiteral("%1 : nom inconnu %2.")
        .arg(QString::fromUtf8(nomColonne), CiteTexte(texte));
  jour.*colonne.code = lu;
  return std::nullopt;
}

QString CiteTexte(const QString& texte) {
  constexpr int kMax = 30;
  return QStringLiteral("« %1 »")
      .arg(texte.size() > kMax ? texte.left(kMax) + QStringLiteral("…") : texte);
}

QString ProtegeTexte(const QString& texte) {
  return DeclencheFormule(texte) ? QLatin1Char('\'') + texte : texte;
}

QString RetireProtection(const QString& texte) {
  return texte.startsWith(u'\'') && DeclencheFormule(texte) ? texte.mid(1) : texte;
}

QString ChampCsv(const QString& texte) {
  for (const QChar c : texte) {
    if (c == u';' || c == u'"' || c == u'\r' || c == u'\n') {
      QString guillemetsDoubles = texte;
      guillemetsDoubles.replace(QLatin1Char('"'), QLatin1String("\"\""));
      return QLatin1Char('"') + guillemetsDoubles + QLatin1Char('"');
    }
  }
  return texte;
}
