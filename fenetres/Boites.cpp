/*
 * Runs the Save dialog and any dialog passed in, both modally, and reports only what the person
 * accepted. The Save dialog is fully configured from the request before exec() blocks.
 */
#include "fenetres/Boites.h"

#include <QDialog>
#include <QFileDialog>
#include <QRegularExpression>

namespace {

// "Classeur Excel (*.xlsx)" gives "xlsx"; "Tous les fichiers (*)" nothing.
QString Extension(const QString& filtre) {
  // Only the first pattern counts: "Images (*.png *.jpg)" would give "png".
  static const QRegularExpression motif(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  return motif.match(filtre).captured(1);
}

}  // namespace

QString Boites::EnregistreFichier(QObject* fenetre, const Enregistrement& demande, QString* filtreChoisi) {
  QFileDialog dialogue(Fenetre(fenetre), demande.titre, demande.dossier);
  if (!demande.nomObjet.isEmpty()) dialogue.setObjectName(demande.nomObjet);
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  if (!demande.confirmeEcrasement) dialogue.setOption(QFileDialog::DontConfirmOverwrite);
  if (!demande.filtres.isEmpty()) {
    dialogue.setNameFilters(demande.filtres);
    // The first type is the one selected at opening, and filterSelected has not fired yet, so its
    // suffix is set here.
    dialogue.setDefaultSuffix(Extension(demande.filtres.first()));
  }
  // The type picked completes a name typed without an extension.
  QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                   [&dialogue](const QString& filtre) { dialogue.setDefaultSuffix(Extension(filtre)); });
  if (!demande.nomPropose.isEmpty()) dialogue.selectFile(demande.nomPropose);
  if (dialogue.exec() != QDialog::Accepted) return {};
  // On cancel the caller's filtreChoisi stays untouched.
  if (filtreChoisi) *filtreChoisi = dialogue.selectedNameFilter();
  return dialogue.selectedFiles().value(0);
}

bool Boites::Montre(QObject* dialogue) {
  auto* boite = qobject_cast<QDialog*>(dialogue);
  // A null object, or one that is not a QDialog, counts as not accepted.
  return boite && boite->exec() == QDialog::Accepted;
}
