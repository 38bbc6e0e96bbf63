#include "csv/ImportCsv.h"

#include <QDate>
#include <QBuffer>
#include <algorithm>
#include <array>
#include <optional>

#include "csv/FormatCsv.h"
#include "csv/LectureCsv.h"
#include "records/FichierMet.h"

namespace {

constexpr int kAucune = -1;

// Digits of `texte` from `debut` to before `fin` as a number; -1 when there are
// none or something else.
int Chiffres(QStringView texte, qsizetype debut, qsizetype fin) {
  if (debut >= fin) return -1;
  int n = 0;
  for (qsizetype i = debut; i < fin; ++i) {
    const QChar c = texte.at(i);
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

// AAAA-MM-JJ or JJ/MM/AAAA, blanks around allowed; none when no such date exists.
std::optional<QDate> LitDate(const QString& texte) {
  const QStringView nu = QStringView(texte).trimmed();
  int annee = -1, mois = -1, jour = -1;
  const qsizetype tiret1 = nu.indexOf(u'-'), tiret2 = nu.lastIndexOf(u'-');
  const qsizetype barre1 = nu.indexOf(u'/'), barre2 = nu.lastIndexOf(u'/');
  if (tiret1 == 4 && tiret2 > tiret1 && barre1 < 0) {
    annee = Chiffres(nu, 0, 4);
    mois = tiret2 - tiret1 <= 3 ? Chiffres(nu, tiret1 + 1, tiret2) : -1;
    jour = nu.size() - tiret2 <= 3 ? Chiffres(nu, tiret2 + 1, nu.size()) : -1;
  } else if (barre1 > 0 && barre1 <= 2 && barre2 - barre1 >= 2 && barre2 - barre1 <= 3 &&
             nu.size() - barre2 == 5 && tiret1 < 0) {
    jour = Chiffres(nu, 0, barre1);
    mois = Chiffres(nu, barre1 + 1, barre2);
    annee = Chiffres(nu, barre2 + 1, nu.size());
  }
  if (annee < 0 || mois < 0 || jour < 0) return std::nullopt;
  const QDate date(annee, mois, jour);
  if (!date.isValid()) return std::nullopt;
  return date;
}

bool Vide(const EnregistrementCsv& e) {
  return std::all_of(e.champs.cbegin(), e.champs.cend(),
                     [](const QString& champ) { return champ.trimmed().isEmpty(); });
}

// Column index of each header field (kAucune for a name that names no column).
// Empty text when the header is usable, else why not.
QString LitEntete(const EnregistrementCsv& entete, std::vector<int>& colonnes, QStringList& ignorees) {
  if (entete.guillemetOuvert)
    return QStringLiteral("La première ligne du fichier a un guillemet qui n'est jamais fermé.");
  std::array<bool, kNbColonnesCsv> vues{};
  for (const QString& nom : entete.champs) {
    const std::optional<int> colonne = ColonneDeNom(nom);
    if (!colonne) {
      if (!nom.trimmed().isEmpty()) ignorees.append(nom.trimmed());
      colonnes.push_back(kAucune);
      continue;
    }
    if (vues[*colonne])
      return QStringLiteral("La colonne « %1 » est nommée deux fois dans la première ligne.")
          .arg(QString::fromUtf8(ColonnesCsv[*colonne].nom));
    vues[*colonne] = true;
    colonnes.push_back(*colonne);
  }
  if (!vues[0])
    return QStringLiteral("La première ligne du fichier doit donner les noms des colonnes, "
                          "dont « Date ».");
  return {};
}

// The day a data line gives, or why it is refused.
struct LigneLue {
  QDate date;
  TJour jour;
  QString refus;
};

LigneLue LitLigne(const EnregistrementCsv& e, const std::vector<int>& colonnes,
                  const TReleve& releve) {
  LigneLue lu;
  if (!e.refus.isEmpty()) {
    lu.refus = e.refus;
    return lu;
  }
  if (e.guillemetOuvert) {
    lu.refus = QStringLiteral("guillemet non fermé : le fichier se termine dans ce champ.");
    return lu;
  }
  if (e.champs.size() > qsizetype(colonnes.size())) {
    lu.refus = QStringLiteral("%1 champs pour %2 colonnes (un « ; » sans guillemets ?).")
                   .arg(QString::number(e.champs.size()), QString::number(colonnes.size()));
    return lu;
  }
  const qsizetype iDate = std::find(colonnes.cbegin(), colonnes.cend(), 0) - colonnes.cbegin();
  const QString texteDate = e.champs.value(iDate);
  if (texteDate.trimmed().isEmpty()) {
    lu.refus = QStringLiteral("date absente.");
    return lu;
  }
  const std::optional<QDate> date = LitDate(texteDate);
  if (!date) {
    lu.refus = QStringLiteral("date incorrecte %1 (AAAA-MM-JJ ou JJ/MM/AAAA attendu).")
                   .arg(CiteTexte(texteDate));
    return lu;
  }
  if (date->year() != releve.Annee) {
    lu.refus = QStringLiteral("le %1 n'est pas de l'année du relevé (%2).")
                   .arg(DateCourte(date->year(), date->month(), date->day()),
                        QString::number(releve.Annee));
    return lu;
  }
  lu.date = *date;
  lu.jour = releve.Jour(date->month(), date->day());
  for (qsizetype i = 0; i < e.champs.size(); ++i) {
    const QString& texte = e.champs.at(i);
    // Date is read already; a field left empty (or blank) is not imported.
    if (colonnes[i] <= 0 || texte.trimmed().isEmpty()) continue;
    if (auto refus = LitColonne(lu.jour, ColonnesCsv[colonnes[i]], texte)) {
      lu.refus = *refus;
      return lu;
    }
  }
  return lu;
}

QString Affiche(const ColonneCsv& colonne, const QString& texte) {
  if (colonne.genre == GenreColonne::Commentaire) return QStringLiteral("« %1 »").arg(texte);
  return texte.isEmpty() ? QStringLiteral("(vide)") : texte;
}

}  // namespace

QString LigneRefusee::Message() const {
  return QStringLiteral("Ligne %1 : %2").arg(QString::number(ligne), raison);
}

QString DateCourte(int annee, int mois, int jour) {
  return QStringLiteral("%1/%2/%3")
      .arg(jour, 2, 10, QLatin1Char('0'))
      .arg(mois, 2, 10, QLatin1Char('0'))
      .arg(annee, 4, 10, QLatin1Char('0'));
}

PlanImport PrepareImport(const TReleve& releve, QByteArrayView contenu) {
  QByteArray octets = QByteArray::fromRawData(contenu.data(), contenu.size());
  QBuffer tampon(&octets);
  tampon.open(QIODevice::ReadOnly);
  LecteurCsv lecteur(tampon);
  return PrepareImport(releve, lecteur);
}

PlanImport PrepareImportFichier(const TReleve& releve, const QString& chemin) {
  QFile fichier;
  PlanImport plan;
  if (!OuvreFichierCsv(chemin, fichier, &plan.refusFichier)) return plan;
  LecteurCsv lecteur(fichier);
  plan = PrepareImport(releve, lecteur);
  if (plan.Lisible() && fichier.error() != QFileDevice::NoError)
    plan = PlanImport{.refusFichier = MessageFichier::AccesRefuse};
  return plan;
}

PlanImport PrepareImport(const TReleve& releve, LecteurCsv& lecteur) {
  PlanImport plan;
  plan.refusFichier = lecteur.RefusFichier();
  if (!plan.Lisible()) return plan;
  lecteur.DetecteSeparateur();
  // The header is the first line that is not blank.
  EnregistrementCsv e;
  bool trouve = false;
  while ((trouve = lecteur.Suivant(e)) && e.refus.isEmpty() && Vide(e)) {}
  if (!trouve) {
    plan.refusFichier = QStringLiteral("Le fichier est vide.");
    return plan;
  }
  if (!e.refus.isEmpty()) {
    plan.refusFichier = QStringLiteral("Ligne %1 : %2").arg(QString::number(e.ligne), e.refus);
    return plan;
  }
  std::vector<int> colonnes;
  plan.refusFichier = LitEntete(e, colonnes, plan.colonnesIgnorees);
  if (!plan.Lisible()) {
    plan.colonnesIgnorees.clear();
    return plan;
  }

  const auto refuse = [&plan](int ligne, const QString& raison) {
    if (plan.refus.size() < size_t(kRefusListes))
      plan.refus.push_back({ligne, raison});
    else
      ++plan.refusNonListes;
  };
  // Line of the file that gave each day of the year, 0 while none has.
  std::array<std::array<int, 31>, 12> lignesDesJours{};
  while (lecteur.Suivant(e)) {
    if (e.refus.isEmpty() && Vide(e)) continue;
    LigneLue lu = LitLigne(e, colonnes, releve);
    if (lu.refus.isEmpty()) {
      const int deja = lignesDesJours[lu.date.month() - 1][lu.date.day() - 1];
      if (deja > 0)
        lu.refus = QStringLiteral("le %1 est déjà donné ligne %2.")
                       .arg(DateCourte(lu.date.year(), lu.date.month(), lu.date.day()),
                            QString::number(deja));
    }
    if (!lu.refus.isEmpty()) {
      refuse(e.ligne, lu.refus);
      continue;
    }
    lignesDesJours[lu.date.month() - 1][lu.date.day() - 1] = e.ligne;
    const int mois = lu.date.month(), jour = lu.date.day();
    const TJour& ancien = releve.Jour(mois, jour);
    if (lu.jour == ancien)
      ++plan.identiques;
    else
      (ancien == TJour{} ? plan.aRemplir : plan.aChanger)
          .push_back({mois, jour, e.ligne, ancien, lu.jour});
  }
  return plan;
}

QStringList MessagesRefus(const PlanImport& plan) {
  QStringList messages;
  messages.reserve(qsizetype(plan.refus.size()) + 1);
  for (const LigneRefusee& ligne : plan.refus) messages.append(ligne.Message());
  if (plan.refusNonListes > 0)
    messages.append(QStringLiteral("… et %1 autres lignes refusées.")
                        .arg(QString::number(plan.refusNonListes)));
  return messages;
}

int AppliqueImport(TReleve& releve, const PlanImport& plan, ModeImport mode) {
  int ecrits = 0;
  const auto ecrit = [&](const std::vector<JourImporte>& jours) {
    for (const JourImporte& j : jours) releve.Jour(j.mois, j.jour) = j.nouveau;
    ecrits += int(jours.size());
  };
  ecrit(plan.aRemplir);
  if (mode == ModeImport::Remplacer) ecrit(plan.aChanger);
  return ecrits;
}

QStringList ChangementsJour(const TJour& ancien, const TJour& nouveau) {
  QStringList changements;
  for (int i = 1; i < kNbColonnesCsv; ++i) {
    const ColonneCsv& colonne = ColonnesCsv[i];
    const QString avant = TexteColonne(ancien, colonne), apres = TexteColonne(nouveau, colonne);
    if (avant != apres)
      changements.append(QStringLiteral("%1 : %2 → %3")
                             .arg(QString::fromUtf8(colonne.nom), Affiche(colonne, avant),
                                  Affiche(colonne, apres)));
  }
  return changements;
}

QStringList ValeursJour(const TJour& nouveau) {
  QStringList valeurs;
  const TJour vide;
  for (int i = 1; i < kNbColonnesCsv; ++i) {
    const ColonneCsv& colonne = ColonnesCsv[i];
    const QString apres = TexteColonne(nouveau, colonne);
    if (apres != TexteColonne(vide, colonne))
      valeurs.append(
          QStringLiteral("%1 : %2").arg(QString::fromUtf8(colonne.nom), Affiche(colonne, apres)));
  }
  return valeurs;
}
