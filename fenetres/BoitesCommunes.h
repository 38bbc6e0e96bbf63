#pragma once

#include <QMessageBox>
#include <memory>

#include "ini/Questions.h"

// What the real answerers of both programs share: Qt's message boxes with
// French buttons, and Qt's dialogs to open files, choose a folder and type a
// line. Each program answers its Save dialogs and runs its own dialogs itself.
// A library of its own, so that Orbivue links nothing else of Meteo's windows.
class BoitesCommunes : public Questions {
 public:
  Bouton Message(QObject* fenetre, Nature nature, const QString& titre, const QString& texte,
                 Boutons boutons) override;
  bool Ecraser(QObject* fenetre, const QString& titre, const QString& texte) override;
  QString OuvreFichier(QObject* fenetre, const QString& titre, const QString& dossier,
                       const QString& filtres) override;
  QStringList OuvreFichiers(QObject* fenetre, const QString& titre, const QString& dossier,
                            const QString& filtres) override;
  QString ChoisitDossier(QObject* fenetre, const QString& titre, const QString& depart) override;
  std::optional<QString> DemandeTexte(QObject* fenetre, const QString& titre,
                                      const QString& libelle, const QString& propose = {}) override;

  // The box Message shows, not yet shown.
  std::unique_ptr<QMessageBox> Boite(QObject* fenetre, Nature nature, const QString& titre,
                                     const QString& texte, Boutons boutons) const;

 protected:
  // `format`: how the boxes read their texts.
  explicit BoitesCommunes(Qt::TextFormat format = Qt::AutoText) : m_format(format) {}

  static QWidget* Fenetre(QObject* objet) { return qobject_cast<QWidget*>(objet); }

 private:
  Qt::TextFormat m_format;
};
