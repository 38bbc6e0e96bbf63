#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// The title of the messages that speak for the whole program.
inline const QString kTitreProgramme = QStringLiteral("Le Nimbolet météo");

// Every question the programs ask the person: message boxes, file dialogs and
// the program's own modal dialogs. Windows receive one and ask through it; each
// program has its real one beside its windows, tests answer in its place.
// `fenetre` is the window the question stands over (a QWidget, or none).
class Questions {
 public:
  enum Bouton { Aucun = 0x0, Ok = 0x1, Oui = 0x2, Non = 0x4, Annuler = 0x8 };
  Q_DECLARE_FLAGS(Boutons, Bouton)
  enum class Nature { Information, Question, Avertissement, Erreur };

  // What a Save dialog proposes.
  struct Enregistrement {
    QString titre{};
    QString dossier{};     // where the dialog opens
    QString nomPropose{};  // the name it proposes
    // Types offered, "Classeur Excel (*.xlsx)": the first is chosen, and the
    // extension of the chosen one completes a name typed without one.
    QStringList filtres{};
    // False when the program asks itself, on the name it will really write.
    bool confirmeEcrasement = true;
    QString nomObjet{};  // the dialog's object name
  };

  virtual ~Questions() = default;

  // A message box with these buttons ("&Oui", "&Non", "Annuler", "OK"): the
  // button answered; Annuler, or the only button, when closed otherwise.
  virtual Bouton Message(QObject* fenetre, Nature nature, const QString& titre, const QString& texte,
                         Boutons boutons) = 0;
  // "Écraser" and "Annuler" (the default): true to write over.
  virtual bool Ecraser(QObject* fenetre, const QString& titre, const QString& texte) = 0;

  // File dialogs; an empty answer when cancelled. `filtres` as Qt writes them,
  // "Texte CSV (*.csv);;Tous les fichiers (*)".
  virtual QString OuvreFichier(QObject* fenetre, const QString& titre, const QString& dossier,
                               const QString& filtres) = 0;
  virtual QStringList OuvreFichiers(QObject* fenetre, const QString& titre, const QString& dossier,
                                    const QString& filtres) = 0;
  // The path chosen; `filtreChoisi`, when given, receives the type picked.
  virtual QString EnregistreFichier(QObject* fenetre, const Enregistrement& demande,
                                    QString* filtreChoisi = nullptr) = 0;
  virtual QString ChoisitDossier(QObject* fenetre, const QString& titre, const QString& depart) = 0;

  // A line of text; none when cancelled.
  virtual std::optional<QString> DemandeTexte(QObject* fenetre, const QString& titre,
                                              const QString& libelle, const QString& propose = {}) = 0;
  // Runs one of the program's own modal dialogs (a QDialog): true when accepted.
  virtual bool Montre(QObject* dialogue) = 0;

  void Information(QObject* fenetre, const QString& titre, const QString& texte) {
    Message(fenetre, Nature::Information, titre, texte, Ok);
  }
  void Erreur(QObject* fenetre, const QString& titre, const QString& texte) {
    Message(fenetre, Nature::Erreur, titre, texte, Ok);
  }
  Bouton OuiNonAnnuler(QObject* fenetre, const QString& titre, const QString& texte) {
    return Message(fenetre, Nature::Question, titre, texte, Boutons(Oui) | Non | Annuler);
  }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Questions::Boutons)
