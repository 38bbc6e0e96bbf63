#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "viewer/Insistance.h"

class BrouillonPage;
class Geste;
class QNetworkAccessManager;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class Questions;

// Every save of the viewer's page: what is shown, into the file the person
// chose (the picture fetched again by the viewer itself, a whole page written by
// the engine), and the files the page offers, each in a Save dialog of its own
// and only just after a click or a key of the person. Files are checked and
// written through the programs' one file layer.
class Enregistreur : public QObject {
  Q_OBJECT
 public:
  // `cheminIni` keeps the folder of the person's last save; the Save dialogs
  // are asked through `questions`, over `fenetre`; `geste` is the person's last
  // gesture in the page, which a file the page offers uses up.
  Enregistreur(QWebEnginePage* page, QString cheminIni, std::shared_ptr<Questions> questions,
               Geste* geste, QObject* fenetre);

  // The folder proposed: that of the last save the person made, else the
  // downloads folder.
  QString DossierPropose() const;
  // The Save dialog, on that name in the folder proposed: the path chosen, or
  // nothing.
  QString ChoisitChemin(const QString& nom);

  // Saves what the page shows into that file: the page as HTML (with its
  // pictures in a folder beside it) for a .htm/.html name, as a single MHTML file
  // for .mht/.mhtml, otherwise the resource itself, fetched again under the same
  // rules of addresses as the pages.
  void EnregistreSous(const QString& chemin);

  // Another page is shown: its refused downloads are said again, once, and
  // counted from nothing.
  void NouvellePage() {
    m_refusTelechargement = false;
    m_insistance.Oublie();
  }

 signals:
  void Termine(const QString& chemin, bool reussi);
  // What the window is to tell the person: a save that failed, a file refused.
  void Signale(const QString& message);
  // The page keeps asking for files by itself: it is to be stopped.
  void PageInsistante();

 private:
  void TelechargeAffiche(const QString& chemin);
  void TelechargementDemande(QWebEngineDownloadRequest* demande);
  void SuitEnregistrement(QWebEngineDownloadRequest* demande, const QString& chemin,
                          bool parLaPersonne, std::shared_ptr<BrouillonPage> brouillon = nullptr);
  void Fin(const QString& chemin, const QString& erreur, bool parLaPersonne);

  QWebEnginePage* m_page;
  QString m_cheminIni;
  std::shared_ptr<Questions> m_questions;
  Geste* m_geste;
  QNetworkAccessManager* m_reseau;
  QString m_cheminPage;         // the file chosen for the next save of the whole page
  std::shared_ptr<BrouillonPage> m_brouillonPage;  // where the engine writes it
  bool m_refusTelechargement = false;  // one message per page about its downloads
  Insistance m_insistance;             // how the page keeps asking
  QElapsedTimer m_dernierRefus;        // since the last download refused
  QElapsedTimer m_horloge;
};
