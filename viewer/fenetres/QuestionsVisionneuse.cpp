/*
 * Asks the person for a save path through Qt's file dialog, and waits for a dialog's answer:
 * through exec() when it is modal, through a local event loop otherwise.
 */
#include "viewer/fenetres/QuestionsVisionneuse.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QPointer>

QString QuestionsVisionneuse::EnregistreFichier(QObject* fenetre, const Enregistrement& demande,
                                                QString* filtreChoisi) {
  QFileDialog::Options options;
  if (!demande.confirmeEcrasement) options |= QFileDialog::DontConfirmOverwrite;
  // Folder "/a" and name "b.html" start the dialog at "/a/b.html"; an empty name opens the folder
  // alone.
  const QString depart = demande.nomPropose.isEmpty()
                             ? demande.dossier
                             : QDir(demande.dossier).filePath(demande.nomPropose);
  return QFileDialog::getSaveFileName(Fenetre(fenetre), demande.titre, depart,
                                      demande.filtres.join(QStringLiteral(";;")), filtreChoisi,
                                      options);
}

bool QuestionsVisionneuse::Montre(QObject* dialogue) {
  QPointer<QDialog> boite = qobject_cast<QDialog*>(dialogue);
  if (!boite) return false;
  if (boite->isModal() || boite->windowModality() != Qt::NonModal)
    return boite->exec() == QDialog::Accepted;
  QEventLoop boucle;
  QObject::connect(boite, &QDialog::finished, &boucle, &QEventLoop::quit);
  // A dialog deleted with its parent may never finish: without this second exit the loop would
  // keep waiting. The guarded pointer is then null, which the return tests before result().
  QObject::connect(boite, &QObject::destroyed, &boucle, &QEventLoop::quit);
  boite->show();
  boite->raise();
  boite->activateWindow();
  boucle.exec();
  return boite && boite->result() == QDialog::Accepted;
}
