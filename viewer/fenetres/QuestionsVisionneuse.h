#pragma once

#include "ini/Questions.h"

// Orbivue's questions to the person. Its boxes show texts as they are written
// (addresses and page messages are never read as rich text), and its own
// dialogs may stay non-modal: "Quitter" and the addresses Meteo hands over
// remain usable while one waits.
class QuestionsVisionneuse : public Questions {
 public:
  Bouton Message(QObject* fenetre, Nature nature, const QString& titre, const QString& texte,
                 Boutons boutons) override;
  bool Ecraser(QObject* fenetre, const QString& titre, const QString& texte) override;
  QString OuvreFichier(QObject* fenetre, const QString& titre, const QString& dossier,
                       const QString& filtres) override;
  QStringList OuvreFichiers(QObject* fenetre, const QString& titre, const QString& dossier,
                            const QString& filtres) override;
  QString EnregistreFichier(QObject* fenetre, const Enregistrement& demande,
                            QString* filtreChoisi = nullptr) override;
  QString ChoisitDossier(QObject* fenetre, const QString& titre, const QString& depart) override;
  std::optional<QString> DemandeTexte(QObject* fenetre, const QString& titre, const QString& libelle,
                                      const QString& propose = {}) override;
  // A dialog left non-modal is waited for without blocking the other windows.
  bool Montre(QObject* dialogue) override;
};
