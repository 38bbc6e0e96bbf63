#include "fenetres/Boites.h"

#include <QAbstractButton>
#include <QApplication>

namespace {
Boites::Repondeur& RepondeurCourant() {
  static Boites::Repondeur repondeur;
  return repondeur;
}
}  // namespace

namespace Boites {

void DefinitRepondeur(Repondeur repondeur) { RepondeurCourant() = std::move(repondeur); }

QMessageBox::StandardButton Affiche(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                                    const QString& texte, QMessageBox::StandardButtons boutons) {
  if (RepondeurCourant()) return RepondeurCourant()(titre, texte, boutons);
  QMessageBox boite(icone, titre, texte, boutons, parent);
  const std::pair<QMessageBox::StandardButton, const char*> libelles[] = {
      {QMessageBox::Yes, "&Oui"}, {QMessageBox::No, "&Non"},
      {QMessageBox::Cancel, "Annuler"}, {QMessageBox::Ok, "OK"}};
  for (const auto& [bouton, libelle] : libelles)
    if (QAbstractButton* b = boite.button(bouton)) b->setText(QString::fromUtf8(libelle));
  if (boutons & QMessageBox::Yes) boite.setDefaultButton(QMessageBox::Yes);
  if (boutons & QMessageBox::Cancel) boite.setEscapeButton(QMessageBox::Cancel);
  return static_cast<QMessageBox::StandardButton>(boite.exec());
}

void Erreur(QWidget* parent, const QString& titre, const QString& texte) {
  Affiche(parent, QMessageBox::Critical, titre, texte, QMessageBox::Ok);
}

void Information(QWidget* parent, const QString& titre, const QString& texte) {
  Affiche(parent, QMessageBox::Information, titre, texte, QMessageBox::Ok);
}

QMessageBox::StandardButton OuiNonAnnuler(QWidget* parent, const QString& titre, const QString& texte) {
  return Affiche(parent, QMessageBox::Question, titre, texte,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

bool Ecraser(QWidget* parent, const QString& titre, const QString& texte) {
  const QMessageBox::StandardButtons boutons = QMessageBox::Yes | QMessageBox::Cancel;
  if (RepondeurCourant()) return RepondeurCourant()(titre, texte, boutons) == QMessageBox::Yes;
  QMessageBox boite(QMessageBox::Warning, titre, texte, boutons, parent);
  boite.button(QMessageBox::Yes)->setText(QStringLiteral("É&craser"));
  boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
  boite.setDefaultButton(QMessageBox::Cancel);
  boite.setEscapeButton(QMessageBox::Cancel);
  return boite.exec() == QMessageBox::Yes;
}

}  // namespace Boites
