#pragma once

#include <algorithm>

#include <QDialog>
#include <QFileInfo>
#include <QList>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <optional>

#include "ini/Questions.h"

// Answers the windows' questions in place of the person, as the test scripts
// it, and keeps every question asked. Nothing is ever shown. A question without
// a script is cancelled: a message box gets its escape button, a file dialog
// and a line of text no answer, a dialog is rejected.
class QuestionsEssai : public Questions {
 public:
  enum class Genre { Message, Ecraser, Ouvrir, OuvrirPlusieurs, Enregistrer, Dossier, Texte, Dialogue };
  struct Demande {
    Genre genre = Genre::Message;
    QString titre{};
    QString texte{};       // the message, or the label of a line of text
    QString dossier{};     // where a file dialog opens
    QString nomPropose{};  // the name a Save dialog proposes
    QStringList filtres{};
    Boutons boutons{};
    QObject* dialogue = nullptr;
  };

  // Message boxes; "Écraser" is asked with Yes (for "Écraser") and Cancel.
  std::function<QMessageBox::StandardButton(const QString& titre, const QString& texte,
                                            QMessageBox::StandardButtons boutons)>
      Repondeur;
  std::function<QString(const Demande&)> Ouvrir;
  std::function<QStringList(const Demande&)> OuvrirPlusieurs;
  // The Save dialog; the type picked is the one of the answer's extension,
  // or `TypeEnregistre` when set (types sharing an extension).
  std::function<QString(const Demande&)> Enregistrer;
  QString TypeEnregistre;
  std::function<QString(const Demande&)> Dossier;
  std::function<std::optional<QString>(const Demande&)> Texte;
  // Drives the dialog's widgets as the person would; it is accepted when the
  // script leaves it accepted.
  std::function<void(QDialog&)> Dialogue;

  QList<Demande> Posees;

  // How many questions of this kind were asked.
  int Nombre(Genre genre) const {
    return int(std::count_if(Posees.cbegin(), Posees.cend(), [genre](const Demande& d) { return d.genre == genre; }));
  }

  Bouton Message(QObject*, Nature, const QString& titre, const QString& texte, Boutons boutons) override {
    Posees.append({.genre = Genre::Message, .titre = titre, .texte = texte, .boutons = boutons});
    if (!Repondeur) return boutons & Annuler ? Annuler : boutons & Non ? Non : Ok;
    const QMessageBox::StandardButton reponse = Repondeur(titre, texte, Standards(boutons));
    for (const auto& [bouton, standard] : kCorrespondances)
      if (reponse == standard && (boutons & bouton)) return bouton;
    return boutons & Annuler ? Annuler : boutons & Non ? Non : Ok;
  }

  bool Ecraser(QObject*, const QString& titre, const QString& texte) override {
    Posees.append({.genre = Genre::Ecraser, .titre = titre, .texte = texte, .boutons = Oui | Annuler});
    return Repondeur && Repondeur(titre, texte, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
  }

  QString OuvreFichier(QObject*, const QString& titre, const QString& dossier, const QString& filtres) override {
    const Demande d = Note(Genre::Ouvrir, titre, dossier, {}, filtres.split(QStringLiteral(";;")));
    return Ouvrir ? Ouvrir(d) : QString();
  }

  QStringList OuvreFichiers(QObject*, const QString& titre, const QString& dossier,
                            const QString& filtres) override {
    const Demande d = Note(Genre::OuvrirPlusieurs, titre, dossier, {}, filtres.split(QStringLiteral(";;")));
    return OuvrirPlusieurs ? OuvrirPlusieurs(d) : QStringList();
  }

  QString EnregistreFichier(QObject*, const Enregistrement& demande, QString* filtreChoisi) override {
    const Demande d = Note(Genre::Enregistrer, demande.titre, demande.dossier, demande.nomPropose, demande.filtres);
    const QString chemin = Enregistrer ? Enregistrer(d) : QString();
    if (filtreChoisi && !chemin.isEmpty()) {
      const QString motif = QStringLiteral("*.") + QFileInfo(chemin).suffix().toLower();
      *filtreChoisi = demande.filtres.value(0);
      // The first type of that extension, as the dialog keeps its first type.
      for (const QString& filtre : demande.filtres)
        if (!QFileInfo(chemin).suffix().isEmpty() && filtre.contains(motif)) {
          *filtreChoisi = filtre;
          break;
        }
      if (!TypeEnregistre.isEmpty()) *filtreChoisi = TypeEnregistre;
    }
    return chemin;
  }

  QString ChoisitDossier(QObject*, const QString& titre, const QString& depart) override {
    const Demande d = Note(Genre::Dossier, titre, depart, {}, {});
    return Dossier ? Dossier(d) : QString();
  }

  std::optional<QString> DemandeTexte(QObject*, const QString& titre, const QString& libelle,
                                      const QString& propose) override {
    Posees.append({.genre = Genre::Texte, .titre = titre, .texte = libelle, .nomPropose = propose});
    return Texte ? Texte(Posees.last()) : std::nullopt;
  }

  bool Montre(QObject* dialogue) override {
    Posees.append({.genre = Genre::Dialogue, .dialogue = dialogue});
    auto* boite = qobject_cast<QDialog*>(dialogue);
    if (!boite || !Dialogue) return false;
    boite->setResult(QDialog::Rejected);
    Dialogue(*boite);
    return boite->result() == QDialog::Accepted;
  }

 private:
  static constexpr std::pair<Bouton, QMessageBox::StandardButton> kCorrespondances[] = {
      {Oui, QMessageBox::Yes}, {Non, QMessageBox::No}, {Annuler, QMessageBox::Cancel}, {Ok, QMessageBox::Ok}};

  static QMessageBox::StandardButtons Standards(Boutons boutons) {
    QMessageBox::StandardButtons standards;
    for (const auto& [bouton, standard] : kCorrespondances)
      if (boutons & bouton) standards |= standard;
    return standards;
  }

  Demande Note(Genre genre, const QString& titre, const QString& dossier, const QString& nomPropose,
               const QStringList& filtres) {
    Posees.append({.genre = genre, .titre = titre, .dossier = dossier, .nomPropose = nomPropose, .filtres = filtres});
    return Posees.last();
  }
};
