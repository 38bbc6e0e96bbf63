#include "viewer/fenetres/QuestionsVisionneuse.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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

}  // namespace

Questions::Bouton QuestionsVisionneuse::Message(QObject* fenetre, Nature nature, const QString& titre,
                                                const QString& texte, Boutons boutons) {
  QMessageBox::StandardButtons standards;
  for (const Correspondance& c : kBoutons)
    if (boutons & c.bouton) standards |= c.standard;
  QMessageBox boite(Icone(nature), titre, texte, standards, Fenetre(fenetre));
  boite.setTextFormat(Qt::PlainText);
  for (const Correspondance& c : kBoutons)
    if (QAbstractButton* b = boite.button(c.standard)) b->setText(QString::fromUtf8(c.libelle));
  if (boutons & Annuler) boite.setEscapeButton(QMessageBox::Cancel);
  const int reponse = boite.exec();
  for (const Correspondance& c : kBoutons)
    if (reponse == c.standard) return c.bouton;
  return Annuler;
}

bool QuestionsVisionneuse::Ecraser(QObject* fenetre, const QString& titre, const QString& texte) {
  QMessageBox boite(QMessageBox::Warning, titre, texte, QMessageBox::Yes | QMessageBox::Cancel,
                    Fenetre(fenetre));
  boite.setTextFormat(Qt::PlainText);
  boite.button(QMessageBox::Yes)->setText(QStringLiteral("É&craser"));
  boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
  boite.setDefaultButton(QMessageBox::Cancel);
  boite.setEscapeButton(QMessageBox::Cancel);
  return boite.exec() == QMessageBox::Yes;
}

QString QuestionsVisionneuse::OuvreFichier(QObject* fenetre, const QString& titre, const QString& dossier,
                                           const QString& filtres) {
  return QFileDialog::getOpenFileName(Fenetre(fenetre), titre, dossier, filtres);
}

QStringList QuestionsVisionneuse::OuvreFichiers(QObject* fenetre, const QString& titre,
                                                const QString& dossier, const QString& filtres) {
  return QFileDialog::getOpenFileNames(Fenetre(fenetre), titre, dossier, filtres);
}

QString QuestionsVisionneuse::EnregistreFichier(QObject* fenetre, const Enregistrement& demande,
                                                QString* filtreChoisi) {
  QFileDialog::Options options;
  if (!demande.confirmeEcrasement) options |= QFileDialog::DontConfirmOverwrite;
  const QString depart =
      demande.nomPropose.isEmpty() ? demande.dossier : QDir(demande.dossier).filePath(demande.nomPropose);
  return QFileDialog::getSaveFileName(Fenetre(fenetre), demande.titre, depart,
                                      demande.filtres.join(QStringLiteral(";;")), filtreChoisi, options);
}

QString QuestionsVisionneuse::ChoisitDossier(QObject* fenetre, const QString& titre, const QString& depart) {
  return QFileDialog::getExistingDirectory(Fenetre(fenetre), titre, depart);
}

std::optional<QString> QuestionsVisionneuse::DemandeTexte(QObject* fenetre, const QString& titre,
                                                          const QString& libelle, const QString& propose) {
  bool ok = false;
  const QString texte = QInputDialog::getText(Fenetre(fenetre), titre, libelle, QLineEdit::Normal, propose, &ok);
  return ok ? std::optional(texte) : std::nullopt;
}

bool QuestionsVisionneuse::Montre(QObject* dialogue) {
  auto* boite = qobject_cast<QDialog*>(dialogue);
  if (!boite) return false;
  if (boite->isModal() || boite->windowModality() != Qt::NonModal) return boite->exec() == QDialog::Accepted;
  QEventLoop boucle;
  QObject::connect(boite, &QDialog::finished, &boucle, &QEventLoop::quit);
  boite->show();
  boite->raise();
  boite->activateWindow();
  boucle.exec();
  return boite->result() == QDialog::Accepted;
}
