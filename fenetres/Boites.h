#pragma once

#include <QMessageBox>
#include <functional>

// Message boxes of the program, with French buttons. Tests install a responder
// that answers in place of the user.
namespace Boites {

using Repondeur = std::function<QMessageBox::StandardButton(
    const QString& titre, const QString& texte, QMessageBox::StandardButtons boutons)>;

void DefinitRepondeur(Repondeur repondeur);  // an empty one restores the real boxes

QMessageBox::StandardButton Affiche(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                                    const QString& texte, QMessageBox::StandardButtons boutons);

void Erreur(QWidget* parent, const QString& titre, const QString& texte);
void Information(QWidget* parent, const QString& titre, const QString& texte);
// "&Oui", "&Non", "Annuler"
QMessageBox::StandardButton OuiNonAnnuler(QWidget* parent, const QString& titre, const QString& texte);

// "Écraser" (answered Yes) and "Annuler" (Cancel, the default): true to write over.
bool Ecraser(QWidget* parent, const QString& titre, const QString& texte);

}  // namespace Boites
