#pragma once

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/QuestionsEssai.h"
#include "ini/Reglages.h"
#include "records/FichierMet.h"
#include "records/Releve.h"
#include "shell/FenetrePrincipale.h"

// The sample record copied into `dossier`, its path returned; `octets` gets its
// bytes, to check later that the file was left untouched (empty when the copy failed).
inline QString CopieExemple(const QString& dossier, QByteArray& octets) {
  const QString chemin = QDir(dossier).filePath(QStringLiteral("Rennes-2026.met"));
  QFile source(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"));
  octets.clear();
  if (QFile::copy(source.fileName(), chemin) && source.open(QIODevice::ReadOnly)) octets = source.readAll();
  return chemin;
}

// The steps of the program's start a test wants (the window is always shown).
struct EtapesFenetre {
  bool dialogues = true;       // CreeDialogues(): the welcome dialog when no record is named
  bool activation = true;      // TravailActivation(): the record named on the command line loaded
  bool recuperation = false;   // ProposeRecuperation(): the recovery copy offered
  int delaiRecuperationMs = -1;  // the program's own delay when negative
};

// Where every test of the main window starts from: start-up without the splash's
// pauses, the French locale of the program's users, a folder of its own holding a
// private Meteo.ini, the scripted answerer, and the main window built in the
// program's start order. Message boxes are kept in `Boites` and answered with
// `Reponse` unless a test scripts `Demandes->Repondeur` itself.
class BancFenetre {
 public:
  struct Boite {
    QString titre;
    QString texte;
    QMessageBox::StandardButtons boutons;
  };

  BancFenetre() {
    qputenv("METEO_SANS_PAUSES", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Demandes->Repondeur = [this](const QString& titre, const QString& texte, QMessageBox::StandardButtons boutons) {
      Boites.append({titre, texte, boutons});
      return Reponse;
    };
  }

  QTemporaryDir Dossier;
  std::shared_ptr<QuestionsEssai> Demandes = std::make_shared<QuestionsEssai>();
  QList<Boite> Boites;
  QMessageBox::StandardButton Reponse = QMessageBox::Ok;

  QString Chemin(const QString& nom) const { return Dossier.filePath(nom); }
  QString Ini() const { return Chemin(QStringLiteral("Meteo.ini")); }
  Reglages ReglagesPrives() const { return Reglages(Ini()); }

  // Texts and titles of the message boxes shown so far.
  QStringList Textes() const {
    QStringList textes;
    for (const Boite& b : Boites) textes << b.texte;
    return textes;
  }
  QStringList Titres() const {
    QStringList titres;
    for (const Boite& b : Boites) titres << b.titre;
    return titres;
  }

  // Writes `releve` in the folder under `nom` and returns its path.
  QString Ecrit(const QString& nom, const TReleve& releve) const {
    const QString chemin = Chemin(nom);
    if (!EnregistreReleve(chemin, releve, nullptr)) qFatal("écriture impossible : %s", qPrintable(chemin));
    return chemin;
  }

  // A small record: one reading on 15 March.
  QString Exemple(const QString& nom, int annee = 2003, const QString& lieu = QStringLiteral("Paris")) const {
    TReleve r;
    r.Lieu = lieu;
    r.Annee = annee;
    r.Jour(3, 15).TprMat = QStringLiteral("4,5");
    return Ecrit(nom, r);
  }

  // The main window started with `arguments` as its command line; the file
  // dialogs are left unscripted (no answer) until the test scripts them.
  std::unique_ptr<FenetrePrincipale> Fenetre(const QStringList& arguments = {}, EtapesFenetre etapes = {}) {
    auto f = std::make_unique<FenetrePrincipale>(ReglagesPrives(), Demandes);
    if (etapes.delaiRecuperationMs >= 0) f->DelaiRecuperationMs = etapes.delaiRecuperationMs;
    f->DefinitLigneDeCommande(arguments);
    f->show();
    if (etapes.dialogues) f->CreeDialogues();
    if (etapes.recuperation) f->ProposeRecuperation();
    if (etapes.activation) f->TravailActivation();
    return f;
  }
};
