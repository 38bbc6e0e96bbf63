#pragma once

#include "ini/Questions.h"

// Meteo's questions to the person: Qt's message boxes with French buttons and
// Qt's file dialogs, which speak French through Qt's own translations.
class Boites : public Questions {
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
  bool Montre(QObject* dialogue) override;
};
