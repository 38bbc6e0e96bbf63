#pragma once

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

#include "ini/FichierIni.h"
#include "ini/Reglages.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/viewer/ServeurTest.h"
#include "viewer/Navigateur.h"
#include "viewer/fenetres/Netbox.h"

// What the viewer's window tests share: a local server, a settings file of
// their own for each test, and viewers whose questions are answered by a script
// instead of shown: their messages are kept, their Save dialogs and the page's
// dialogs are cancelled unless the test scripts them.
// A test class derives from QObject and from it, and calls Demarre() from its
// initTestCase() and Nouveau() from its init().
class BancNetbox {
 public:
  static constexpr int kAttente = 30000;  // ms: a page of the local server, engine start included

  static QByteArray Contenu(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
  }

 protected:
  ServeurTest m_serveur;
  std::unique_ptr<QTemporaryDir> m_dossier;
  QStringList m_messages;  // the messages of the last viewer made, in order
  std::shared_ptr<QuestionsEssai> m_questions;  // the questions of the last viewer made

  QString Ini() const { return m_dossier->filePath("Meteo.ini"); }
  void Ecrit(const QString& cle, const QString& valeur) const {
    QVERIFY(FichierIni::Ecrit(Ini(), Section::Internet, cle, valeur));
  }
  // A viewer on the settings of the test, 800 x 600, not yet shown. A message
  // shown while the window is not on screen, or under another caption than the
  // viewer's, fails the test.
  std::unique_ptr<TNetbox> Cree() {
    m_messages.clear();
    m_questions = std::make_shared<QuestionsEssai>();
    auto fenetre = std::make_unique<TNetbox>(Ini(), m_questions);
    TNetbox* f = fenetre.get();
    m_questions->Repondeur = [this, f](const QString& titre, const QString& texte,
                                       QMessageBox::StandardButtons) {
      [&] {
        QVERIFY(f->isVisible());
        QCOMPARE(titre, TNetbox::TitreProgramme);
        m_messages << texte;
      }();
      return QMessageBox::Ok;
    };
    fenetre->resize(800, 600);
    return fenetre;
  }
  // The path a Save dialog proposes, as the person sees it.
  static QString Propose(const QuestionsEssai::Demande& demande) {
    return QDir(demande.dossier).filePath(demande.nomPropose);
  }
  std::unique_ptr<TNetbox> Ouvre() {
    auto fenetre = Cree();
    fenetre->show();
    return fenetre;
  }
  static void AttendTitre(TNetbox& fenetre, const QString& titre) {
    QTRY_COMPARE_WITH_TIMEOUT(fenetre.WebBrowser1->title(), titre, kAttente);
  }

  // The address bar shows the engine's full address once the load is over; a
  // page's title comes earlier, while it still loads.
  static void AttendAdresse(TNetbox& fenetre, const QString& adresse) {
    QTRY_COMPARE_WITH_TIMEOUT(fenetre.lblurl->text(), adresse, kAttente);
  }

 protected:
  void Demarre() {
    QVERIFY(m_serveur.Ecoute());
    // Addresses on the web reach the test server as a proxy; the local ones go straight.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_serveur.Port()));
  }
  void Nouveau() { m_dossier = std::make_unique<QTemporaryDir>(); }
};

// The main of a viewer test: the engine wants its sandbox settled before the application.
#define MAIN_NETBOX(Classe)                          \
  namespace {                                        \
  int PrincipalNetbox_##Classe(int argc, char* argv[]) { \
    DesactiveBacASableSiRoot();                      \
    QApplication application(argc, argv);            \
    Classe test;                                     \
    return QTest::qExec(&test, argc, argv);          \
  }                                                  \
  }                                                  \
  ESSAI_PRINCIPAL(PrincipalNetbox_##Classe)
