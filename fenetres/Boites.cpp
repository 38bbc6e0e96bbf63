#include "fenetres/Boites.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

QWidget* Fenetre(QObject* objet) { return qobject_cast<QWidget*>(objet); }

QMessageBox::Icon Icone(Questions::Nature nature) {
  switch (nature) {
    case Questions::Nature::Information: return QMessageBox::Information;
    case Questions::Nature::Question: return QMessageBox::Question;
    case Questions::Nature::Avertissement: return QMessageBox::Warning;
    case Questions::Nature::Erreur: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

struct Correspondance {
  Questions::Bouton bouton;
  QMessageBox::StandardButton standard;
  const char* libelle;
};
const Correspondance kBoutons[] = {{Questions::Oui, QMessageBox::Yes, "&Oui"},
                                   {Questions::Non, QMessageBox::No, "&Non"},
                                   {Questions::Annuler, QMessageBox::Cancel, "Annuler"},
                                   {Questions::Ok, QMessageBox::Ok, "OK"}};

// "Classeur Excel (*.xlsx)" gives "xlsx"; "Tous les fichiers (*)" nothing.
QString Extension(const QString& filtre) {
  static const QRegularExpression motif(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  return motif.match(filtre).captured(1);
}

}  // namespace

Questions::Bouton Boites::Message(QObject* fenetre, Nature nature, const QString& titre,
                                  const QString& texte, Boutons boutons) {
  QMessageBox::StandardButtons standards;
  for (const Correspondance& c : kBoutons)
    if (boutons & c.bouton) standards |= c.standard;
  QMessageBox boite(Icone(nature), titre, texte, standards, Fenetre(fenetre));
  for (const Correspondance& c : kBoutons)
    if (QAbstractButton* b = boite.button(c.standard)) b->setText(QString::fromUtf8(c.libelle));
  if (boutons & Oui) boite.setDefaultButton(QMessageBox::Yes);
  if (boutons & Annuler) boite.setEscapeButton(QMessageBox::Cancel);
  const int reponse = boite.exec();
  for (const Correspondance& c : kBoutons)
    if (reponse == c.standard) return c.bouton;
  return Annuler;
}

bool Boites::Ecraser(QObject* fenetre, const QString& titre, const QString& texte) {
  QMessageBox boite(QMessageBox::Warning, titre, texte, QMessageBox::Yes | QMessageBox::Cancel,
                    Fenetre(fenetre));
  boite.button(QMessageBox::Yes)->setText(QStringLiteral("É&craser"));
  boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
  boite.setDefaultButton(QMessageBox::Cancel);
  boite.setEscapeButton(QMessageBox::Cancel);
  return boite.exec() == QMessageBox::Yes;
}

QString Boites::OuvreFichier(QObject* fenetre, const QString& titre, const QString& dossier,
                             const QString& filtres) {
  return QFileDialog::getOpenFileName(Fenetre(fenetre), titre, dossier, filtres);
}

QStringList Boites::OuvreFichiers(QObject* fenetre, const QString& titre, const QString& dossier,
                                  const QString& filtres) {
  return QFileDialog::getOpenFileNames(Fenetre(fenetre), titre, dossier, filtres);
}

QString Boites::EnregistreFichier(QObject* fenetre, const Enregistrement& demande, QString* filtreChoisi) {
  QFileDialog dialogue(Fenetre(fenetre), demande.titre, demande.dossier);
  if (!demande.nomObjet.isEmpty()) dialogue.setObjectName(demande.nomObjet);
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  if (!demande.confirmeEcrasement) dialogue.setOption(QFileDialog::DontConfirmOverwrite);
  if (!demande.filtres.isEmpty()) {
    dialogue.setNameFilters(demande.filtres);
    dialogue.setDefaultSuffix(Extension(demande.filtres.first()));
  }
  // The type picked completes a name typed without an extension.
  QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                   [&dialogue](const QString& filtre) { dialogue.setDefaultSuffix(Extension(filtre)); });
  if (!demande.nomPropose.isEmpty()) dialogue.selectFile(demande.nomPropose);
  if (dialogue.exec() != QDialog::Accepted) return {};
  if (filtreChoisi) *filtreChoisi = dialogue.selectedNameFilter();
  return dialogue.selectedFiles().value(0);
}

QString Boites::ChoisitDossier(QObject* fenetre, const QString& titre, const QString& depart) {
  return QFileDialog::getExistingDirectory(Fenetre(fenetre), titre, depart);
}

std::optional<QString> Boites::DemandeTexte(QObject* fenetre, const QString& titre, const QString& libelle,
                                            const QString& propose) {
  bool ok = false;
  const QString texte = QInputDialog::getText(Fenetre(fenetre), titre, libelle, QLineEdit::Normal, propose, &ok);
  return ok ? std::optional(texte) : std::nullopt;
}

bool Boites::Montre(QObject* dialogue) {
  auto* boite = qobject_cast<QDialog*>(dialogue);
  return boite && boite->exec() == QDialog::Accepted;
}
