#include "viewer/fenetres/Enregistreur.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <utility>

#include "ini/CoucheFichier.h"
#include "ini/FichierIni.h"
#include "ini/Questions.h"
#include "ini/Reglages.h"
#include "viewer/AdresseWeb.h"
#include "viewer/BrouillonPage.h"
#include "viewer/Enregistrement.h"
#include "viewer/Geste.h"

namespace {

// Section "Internet": the folder of the viewer's last save, its only setting of its own.
const QString kCleDossierImages = QStringLiteral("DossierImages");

// Free space a whole page needs at least, its pictures included.
constexpr qint64 kPlacePage = 32LL * 1024 * 1024;
// How often, and how many times in a row, the disk of a page being saved is
// found full before the save is taken for failed: the engine says nothing of it.
constexpr int kVeilleDisqueMs = 1000;
constexpr int kVeillesDisquePlein = 3;
// Longest pause between two refused downloads of one stream.
constexpr qint64 kSuiteRefusMs = 2000;
// Size beyond which a fetched picture is not kept in memory.
constexpr qint64 kTailleMax = 256LL * 1024 * 1024;

// Why a save stopped, in the words of the file layer's messages.
QString RaisonInterruption(QWebEngineDownloadRequest::DownloadInterruptReason raison) {
  using R = QWebEngineDownloadRequest;
  switch (raison) {
    case R::FileNoSpace:
    case R::FileTooLarge:
      return MessageFichier::DisquePlein;
    case R::FileAccessDenied:
    case R::FileTransientError:
    case R::FileFailed:
      return MessageFichier::AccesRefuse;
    case R::FileNameTooLong:
      return MessageFichier::NomIncorrect;
    case R::NetworkFailed:
    case R::NetworkTimeout:
    case R::NetworkDisconnected:
    case R::NetworkServerDown:
    case R::NetworkInvalidRequest:
      return QStringLiteral("Le serveur ne répond plus");
    case R::ServerFailed:
    case R::ServerBadContent:
    case R::ServerUnauthorized:
    case R::ServerCertProblem:
    case R::ServerForbidden:
    case R::ServerUnreachable:
      return QStringLiteral("Le serveur ne fournit plus ce qui était affiché");
    default:
      return QStringLiteral("Erreur du moteur d'affichage (%1)").arg(int(raison));
  }
}

QString MessageEchec(const QString& chemin, QString raison) {
  if (!raison.endsWith(QLatin1Char('.'))) raison += QLatin1Char('.');
  return QStringLiteral("L'enregistrement de « %1 » a échoué.\n%2")
      .arg(QDir::toNativeSeparators(chemin), raison);
}

}  // namespace

Enregistreur::Enregistreur(QWebEnginePage* page, QString cheminIni,
                           std::shared_ptr<Questions> questions, Geste* geste, QObject* fenetre)
    : QObject(fenetre),
      m_page(page),
      m_cheminIni(std::move(cheminIni)),
      m_questions(std::move(questions)),
      m_geste(geste),
      m_reseau(new QNetworkAccessManager(this)) {
  connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this,
          &Enregistreur::TelechargementDemande);
  m_horloge.start();
}

QString Enregistreur::DossierPropose() const {
  const QString dossier =
      FichierIni::Lit(m_cheminIni, Section::Internet, kCleDossierImages, QString());
  if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) return dossier;
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString Enregistreur::ChoisitChemin(const QString& nom) {
  return m_questions->EnregistreFichier(parent(), {.titre = QStringLiteral("Enregistrer sous"),
                                                   .dossier = DossierPropose(),
                                                   .nomPropose = nom});
}

void Enregistreur::EnregistreSous(const QString& chemin) {
  const QString suffixe = QFileInfo(chemin).suffix().toLower();
  const bool html = suffixe == QStringLiteral("htm") || suffixe == QStringLiteral("html");
  const bool pageEntiere = html || suffixe == QStringLiteral("mht") || suffixe == QStringLiteral("mhtml");
  // The engine writes a whole page, with a folder of its resources: room is
  // checked first, and what it leaves of a failed save is removed.
  if (const QString refus = RefusEnregistrement(chemin, pageEntiere ? kPlacePage : 0);
      !refus.isEmpty()) {
    Fin(chemin, refus, true);
    return;
  }
  if (!pageEntiere) {
    TelechargeAffiche(chemin);
    return;
  }
  // The engine writes the page and its pictures into a draft beside the file;
  // they replace the old page only once whole.
  auto brouillon = std::make_shared<BrouillonPage>(chemin);
  if (const QString erreur = brouillon->Prepare(); !erreur.isEmpty()) {
    Fin(chemin, erreur, true);
    return;
  }
  m_cheminPage = chemin;
  m_brouillonPage = brouillon;
  m_page->save(brouillon->CheminEcrit(), html ? QWebEngineDownloadRequest::CompleteHtmlSaveFormat
                                              : QWebEngineDownloadRequest::MimeHtmlSaveFormat);
}

// What is shown, fetched again by the viewer itself: a page cannot slip its own
// file in its place. Redirections pass the same check of addresses as the pages.
void Enregistreur::TelechargeAffiche(const QString& chemin) {
  QNetworkRequest requete(m_page->url());
  requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  requete.setHeader(QNetworkRequest::UserAgentHeader, m_page->profile()->httpUserAgent());
  QNetworkReply* reponse = m_reseau->get(requete);
  connect(reponse, &QNetworkReply::redirected, reponse, [reponse](const QUrl& adresse) {
    if (AdresseWeb::Autorisee(adresse))
      emit reponse->redirectAllowed();
    else
      reponse->abort();
  });
  connect(reponse, &QNetworkReply::downloadProgress, reponse, [reponse](qint64 recus, qint64) {
    if (recus > kTailleMax) reponse->abort();
  });
  connect(reponse, &QNetworkReply::finished, this, [this, reponse, chemin] {
    reponse->deleteLater();
    QString erreur;
    if (reponse->error() == QNetworkReply::OperationCanceledError ||
        reponse->error() >= QNetworkReply::ContentAccessDenied)
      erreur = QStringLiteral("Le serveur ne fournit plus ce qui était affiché.");
    else if (reponse->error() != QNetworkReply::NoError)
      erreur = QStringLiteral("Le serveur ne répond plus.");
    else
      erreur = Enregistrement::EcritFichierEnregistre(chemin, reponse->readAll());
    Fin(chemin, erreur, true);
  });
}

// The end of a save: the folder is remembered for the next one when the person
// chose it; a save that stops is said.
void Enregistreur::Fin(const QString& chemin, const QString& erreur, bool parLaPersonne) {
  if (!erreur.isEmpty()) {
    emit Signale(MessageEchec(chemin, erreur));
    emit Termine(chemin, false);
    return;
  }
  if (parLaPersonne)
    FichierIni::Ecrit(m_cheminIni, Section::Internet, kCleDossierImages,
                      QFileInfo(chemin).absolutePath());
  emit Termine(chemin, true);
}

// Every download of this page: the save of the whole page the person asked for
// (its file is already chosen), or a file the page offers. The page's own files
// never go where the person chose to save: each one is asked for in a Save
// dialog of its own, in the viewer's folder, and only just after the person
// clicked or typed in the page; a page that keeps asking is stopped. The
// window's profile serves its page alone: every download is the page's, even
// one a document already replaced asked for, which the engine hands over
// without its page (asking the request for it would crash).
void Enregistreur::TelechargementDemande(QWebEngineDownloadRequest* demande) {
  if (demande->isSavePageDownload()) {
    const QString chemin = std::exchange(m_cheminPage, QString());
    auto brouillon = std::exchange(m_brouillonPage, nullptr);
    if (chemin.isEmpty() || !brouillon) {
      demande->cancel();
      return;
    }
    SuitEnregistrement(demande, chemin, true, std::move(brouillon));
    return;
  }
  if (!m_geste->Prend()) {
    demande->cancel();
    // Requests that follow one another closely are one stream, said once:
    // those a replaced page still had on their way are not said again under
    // the name of the page that follows.
    const bool suite = m_dernierRefus.isValid() && m_dernierRefus.elapsed() < kSuiteRefusMs;
    m_dernierRefus.start();
    if (!suite && !std::exchange(m_refusTelechargement, true))
      emit Signale(QStringLiteral("La page « %1 » a voulu enregistrer un fichier sans que vous "
                                  "l'ayez demandé : le téléchargement est refusé. Cliquez sur le "
                                  "lien pour enregistrer le fichier.")
                       .arg(AdresseWeb::HoteAffiche(m_page->url())));
    if (m_insistance.Note(m_horloge.elapsed())) {
      m_insistance.Oublie();
      emit PageInsistante();
    }
    return;
  }
  const QString nom = Enregistrement::NomDeFichierNu(
      demande->suggestedFileName().isEmpty() ? demande->downloadFileName()
                                             : demande->suggestedFileName());
  QString chemin = ChoisitChemin(nom);
  if (!chemin.isEmpty()) {
    if (const QString refus = RefusEnregistrement(chemin); !refus.isEmpty()) {
      emit Signale(MessageEchec(chemin, refus));
      chemin.clear();
    }
  }
  if (chemin.isEmpty()) {
    demande->cancel();
    return;
  }
  const QFileInfo fichier(chemin);
  demande->setDownloadDirectory(fichier.absolutePath());
  demande->setDownloadFileName(fichier.fileName());
  demande->accept();
  SuitEnregistrement(demande, chemin, false);
}

// The end of an engine's save. A whole page is put in place from its draft
// once the engine is done; a draft whose disk stays full is taken for cut
// short, the engine saying nothing of it, and whatever the end, nothing of the
// draft stays.
void Enregistreur::SuitEnregistrement(QWebEngineDownloadRequest* demande, const QString& chemin,
                                      bool parLaPersonne,
                                      std::shared_ptr<BrouillonPage> brouillon) {
  QPointer<QTimer> veille;
  if (brouillon) {
    veille = new QTimer(this);
    veille->setInterval(kVeilleDisqueMs);
  }
  const auto fin = [this, demande, chemin, parLaPersonne, brouillon, veille](QString erreur) {
    demande->disconnect(this);
    if (veille) veille->deleteLater();
    if (brouillon) {
      if (brouillon->DisquePlein())
        erreur = MessageFichier::DisquePlein;
      else if (erreur.isEmpty())
        erreur = brouillon->MetEnPlace();
      brouillon->Retire();
    }
    Fin(chemin, erreur, parLaPersonne);
  };
  connect(demande, &QWebEngineDownloadRequest::stateChanged, this,
          [demande, fin](QWebEngineDownloadRequest::DownloadState etat) {
            switch (etat) {
              case QWebEngineDownloadRequest::DownloadCompleted:
                fin(QString());
                break;
              case QWebEngineDownloadRequest::DownloadInterrupted:
              case QWebEngineDownloadRequest::DownloadCancelled: {
                const QString raison = etat == QWebEngineDownloadRequest::DownloadCancelled
                                           ? QStringLiteral("Enregistrement annulé.")
                                           : RaisonInterruption(demande->interruptReason());
                fin(raison);
                demande->cancel();
                break;
              }
              default:
                break;
            }
          });
  if (!veille) return;
  connect(veille, &QTimer::timeout, demande, [demande, brouillon, fin, pleins = 0]() mutable {
    pleins = brouillon->DisquePlein() ? pleins + 1 : 0;
    if (pleins < kVeillesDisquePlein) return;
    fin(MessageFichier::DisquePlein);
    demande->cancel();
  });
  veille->start();
}
