/*
 * Turns the program's own button and severity values into Qt message boxes and turns Qt's answer
 * back. One table, kBoutons, serves three passes: choosing the standard buttons, giving them
 * French labels and translating the result of exec(). Boite builds a box without showing it and
 * Message runs it, while Ecraser builds its own because its labels and default differ. The file,
 * folder and text dialogs go straight to Qt's static functions.
 */
#include "fenetres/BoitesCommunes.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>

namespace {

QMessageBox::Icon Icone(Questions::Nature nature) {
  switch (nature) {
    case Questions::Nature::Information:
      return QMessageBox::Information;
    case Questions::Nature::Question:
      return QMessageBox::Question;
    case Questions::Nature::Avertissement:
      return QMessageBox::Warning;
    case Questions::Nature::Erreur:
      return QMessageBox::Critical;
  }
  // Reached only by a value outside the enumeration; such a box has no icon.
  return QMessageBox::NoIcon;
}

struct Correspondance {
  Questions::Bouton bouton;
  QMessageBox::StandardButton standard;
  const char* libelle;
};
// A button missing from this table would never be added to a box. The labels are read as UTF-8,
// and "&" marks the keyboard shortcut.
const Correspondance kBoutons[] = {{Questions::Oui, QMessageBox::Yes, "&Oui"},
                                   {Questions::Non, QMessageBox::No, "&Non"},
                                   {Questions::Annuler, QMessageBox::Cancel, "Annuler"},
                                   {Questions::Ok, QMessageBox::Ok, "OK"}};

}  // namespace

std::unique_ptr<QMessageBox> BoitesCommunes::Boite(QObject* fenetre, Nature nature,
                                                   const QString& titre, const QString& texte,
                                                   Boutons boutons) const {
  QMessageBox::StandardButtons standards;
  for (const Correspondance& c : kBoutons)
    if (boutons & c.bouton) standards |= c.standard;
  // The caller owns the box through the unique_ptr, but a non-null parent window would also delete
  // it, so the box must not outlive that window.
  auto boite =
      std::make_unique<QMessageBox>(Icone(nature), titre, texte, standards, Fenetre(fenetre));
  boite->setTextFormat(m_format);
  // button() returns null for a standard button the box does not have, so only those asked for are
  // relabelled.
  for (const Correspondance& c : kBoutons)
    if (QAbstractButton* b = boite->button(c.standard)) b->setText(QString::fromUtf8(c.libelle));
  // Enter answers Oui when it is offered; Escape or closing the window answers Annuler when that
  // is offered.
  if (boutons & Oui) boite->setDefaultButton(QMessageBox::Yes);
  if (boutons & Annuler) boite->setEscapeButton(QMessageBox::Cancel);
  return boite;
}

Questions::Bouton BoitesCommunes::Message(QObject* fenetre, Nature nature, const QString& titre,
                                          const QString& texte, Boutons boutons) {
  // The temporary box lives until the end of this statement, so it is destroyed once the answer is
  // read.
  const int reponse = Boite(fenetre, nature, titre, texte, boutons)->exec();
  for (const Correspondance& c : kBoutons)
    if (reponse == c.standard) return c.bouton;
  // An answer that matches no entry is taken as a cancel.
  return Annuler;
}

bool BoitesCommunes::Ecraser(QObject* fenetre, const QString& titre, const QString& texte) {
  QMessageBox boite(QMessageBox::Warning, titre, texte, QMessageBox::Yes | QMessageBox::Cancel,
                    Fenetre(fenetre));
  boite.setTextFormat(m_format);
  boite.button(QMessageBox::Yes)->setText(QStringLiteral("É&craser"));
  boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
  // Unlike Boite, Enter cancels here, so overwriting takes a deliberate choice.
  boite.setDefaultButton(QMessageBox::Cancel);
  boite.setEscapeButton(QMessageBox::Cancel);
  return boite.exec() == QMessageBox::Yes;
}

QString BoitesCommunes::OuvreFichier(QObject* fenetre, const QString& titre, const QString& dossier,
                                     const QString& filtres) {
  return QFileDialog::getOpenFileName(Fenetre(fenetre), titre, dossier, filtres);
}

QStringList BoitesCommunes::OuvreFichiers(QObject* fenetre, const QString& titre,
                                          const QString& dossier, const QString& filtres) {
  return QFileDialog::getOpenFileNames(Fenetre(fenetre), titre, dossier, filtres);
}

QString BoitesCommunes::ChoisitDossier(QObject* fenetre, const QString& titre,
                                       const QString& depart) {
  return QFileDialog::getExistingDirectory(Fenetre(fenetre), titre, depart);
}

std::optional<QString> BoitesCommunes::DemandeTexte(QObject* fenetre, const QString& titre,
                                                    const QString& libelle,
                                                    const QString& propose) {
  bool ok = false;
  const QString texte =
      QInputDialog::getText(Fenetre(fenetre), titre, libelle, QLineEdit::Normal, propose, &ok);
  // Tells a cancel (nullopt) from an empty text that was confirmed.
  return ok ? std::optional(texte) : std::nullopt;
}
