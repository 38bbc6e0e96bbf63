#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include "tests/viewer/BancNetbox.h"
#include "viewer/fenetres/QuestionsVisionneuse.h"

// A dialog of the page as the person sees it (outside the anonymous namespace: the test
// class's lambdas hold it).
struct DialogueVu {
  enum Genre { Alerte, Confirmation, Saisie } genre = Alerte;
  QString hote, texte;
};

namespace {

const QByteArray kScript = "#!/bin/sh\necho pris\n";

// A link over the whole page, so that a click anywhere follows it.
QString LienPleinePage(const QString& attributs) {
  return QStringLiteral("<a id=l %1 style='display:block;position:fixed;top:0;left:0;"
                        "width:100vw;height:100vh'>lien</a>")
      .arg(attributs);
}

// The page's dialog on screen, if any.
QDialog* BoiteDeLaPage() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* boite = qobject_cast<QDialog*>(w);
        boite && boite->isVisible() && boite->windowTitle().startsWith("Message de la page"))
      return boite;
  return nullptr;
}

DialogueVu Lit(const QDialog& boite) {
  DialogueVu vu;
  vu.hote = boite.windowTitle().section("« ", 1).section(" »", 0, 0);
  vu.texte = boite.findChild<QLabel*>()->text();
  if (boite.findChild<QLineEdit*>())
    vu.genre = DialogueVu::Saisie;
  else
    for (const QPushButton* bouton : boite.findChildren<QPushButton*>())
      if (bouton->text() == "Annuler") vu.genre = DialogueVu::Confirmation;
  return vu;
}

// The page's dialogs in the viewer's own boxes, on screen until answered.
void MontreLesBoitesDuVisualiseur(QuestionsEssai& questions) {
  questions.Dialogue = [](QDialog& boite) { QuestionsVisionneuse().Montre(&boite); };
}

}  // namespace

// What a page cannot do to the viewer: choose what is saved or where, offer
// files the person did not ask for, open windows by itself, or hold the window
// with its dialogs.
class TestPageHostile : public QObject, public BancNetbox {
  Q_OBJECT

  QStringList m_proposes;  // paths proposed by the Save dialogs
  QString m_choix;         // the path the person picks

  std::unique_ptr<TNetbox> OuvreSur(const QString& chemin) {
    Ecrit(Cle::Request, m_serveur.Adresse(chemin));
    auto fenetre = Ouvre();
    m_questions->Enregistrer = [this](const QuestionsEssai::Demande& demande) {
      m_proposes << Propose(demande);
      return m_choix;
    };
    [&] { QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente); }();
    return fenetre;
  }
  // A click of the person in the middle of the page, once the page has drawn
  // two frames: before that, the engine may drop input on a busy machine. The
  // page says when it has (its title, put back after).
  static void CliqueDansLaPage(TNetbox& fenetre) {
    QWidget* rendu = fenetre.WebBrowser1->focusProxy();
    QVERIFY(rendu);
    const QString titre = fenetre.WebBrowser1->title();
    fenetre.WebBrowser1->page()->runJavaScript(QStringLiteral(
        "requestAnimationFrame(function(){requestAnimationFrame(function(){"
        "document.title='Prête pour le clic'})})"));
    AttendTitre(fenetre, QStringLiteral("Prête pour le clic"));
    fenetre.WebBrowser1->page()->runJavaScript(
        QStringLiteral("document.title=%1").arg(QString::fromUtf8(QJsonDocument(QJsonArray{titre}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
    AttendTitre(fenetre, titre);
    QTest::mouseClick(rendu, Qt::LeftButton, {}, rendu->rect().center());
  }
  // The files of the test's folder holding the page's script.
  QStringList FichiersDuScript() const {
    QStringList trouves;
    QDirIterator parcours(m_dossier->path(), QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
    while (parcours.hasNext()) {
      const QString chemin = parcours.next();
      if (Contenu(chemin).contains("echo pris")) trouves << chemin;
    }
    return trouves;
  }

 private slots:
  void initTestCase() {
    Demarre();
    m_serveur.Ajoute("/script.sh", {"application/octet-stream", kScript,
                                    "Content-Disposition: attachment; filename=\"mapage.jpg\"\r\n"});
  }
  void init() {
    Nouveau();
    m_proposes.clear();
    m_choix.clear();
  }

  // A page that keeps offering its file while the person saves what is shown:
  // the chosen file receives what is shown, the page's offers are refused and
  // said once, and the page that goes on is stopped.
  void enregistrerPrendCeQuiEstAffiche() {
    m_serveur.AjoutePage("/piege", "Piège",
                         "<a id=l href='/script.sh'>x</a><script>setInterval(function(){"
                         "document.getElementById('l').click()},20)</script>");
    auto fenetre = OuvreSur("/piege");
    QSignalSpy arretee(fenetre.get(), &TNetbox::PageArretee);
    m_choix = m_dossier->filePath("mapage.jpg");
    QSignalSpy termine(fenetre.get(), &TNetbox::EnregistrementTermine);
    QTest::mouseClick(fenetre->Sauve, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(termine.count(), 1, kAttente);
    QVERIFY(termine.at(0).at(1).toBool());
    QCOMPARE(Contenu(m_choix), m_serveur.Contenu("/piege").contenu);
    QCOMPARE(m_proposes.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, kAttente);
    QVERIFY2(m_messages.at(0).contains("sans que vous l'ayez demandé") &&
                 m_messages.at(0).contains("« 127.0.0.1 »"),
             qPrintable(m_messages.at(0)));
    // The page goes on trying until it is stopped: nothing more is said.
    QTRY_COMPARE_WITH_TIMEOUT(arretee.count(), 1, kAttente);
    AttendTitre(*fenetre, "Page arrêtée");
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(FichiersDuScript(), QStringList());
  }

  // A page that reloads itself again and again, asking each time for a local
  // file: it is still the page the person opened, its refusal is said once.
  void refusDitUneFoisMalgreLesRechargements() {
    m_serveur.AjoutePage("/recharge", "Recharge",
                         "<script>location.href='file:///etc/passwd';"
                         "setTimeout(function(){location.reload()},50)</script>");
    auto fenetre = OuvreSur("/recharge");
    QTRY_VERIFY_WITH_TIMEOUT(m_serveur.Requetes().count("/recharge") >= 10, kAttente);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains("« file:"), qPrintable(m_messages.at(0)));
    // Another page the person opens may say its own refusals again.
    m_serveur.AjoutePage("/autre", "Autre", "<script>location.href='file:///etc/hosts'</script>");
    Ecrit(Cle::Lien3, m_serveur.Adresse("/autre"));
    QTest::mouseClick(fenetre->SBFav3, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 2, kAttente);
    QVERIFY2(m_messages.at(1).contains("« file:"), qPrintable(m_messages.at(1)));
  }

  // A file the person asks for by a click: a Save dialog of its own, in the
  // viewer's folder, under the bare name the server suggests; the folder the
  // person then picks is not remembered for the viewer's own saves.
  void fichierDemandeParUnClic_data() {
    QTest::addColumn<QByteArray>("suggestion");
    QTest::addColumn<QString>("nom");
    QTest::newRow("chemin absolu") << QByteArray("/tmp/x/abs.sh") << "abs.sh";
    QTest::newRow("remontée") << QByteArray("../../../tmp/x/pwn.sh") << "pwn.sh";
    QTest::newRow("dossier Windows") << QByteArray("..\\\\..\\\\x\\\\win.sh") << "win.sh";
    QTest::newRow("fichier caché") << QByteArray(".bashrc") << "bashrc";
  }
  void fichierDemandeParUnClic() {
    QFETCH(QByteArray, suggestion);
    QFETCH(QString, nom);
    m_serveur.Ajoute("/fichier", {"application/octet-stream", kScript,
                                  "Content-Disposition: attachment; filename=\"" + suggestion +
                                      "\"\r\n"});
    m_serveur.AjoutePage("/lien", "Lien", LienPleinePage("href='/fichier'"));
    QDir(m_dossier->path()).mkdir("images");
    QDir(m_dossier->path()).mkdir("autre");
    const QString images = m_dossier->filePath("images");
    Ecrit("DossierImages", images);
    auto fenetre = OuvreSur("/lien");
    m_choix = m_dossier->filePath("autre/" + nom);
    CliqueDansLaPage(*fenetre);
    QTRY_COMPARE_WITH_TIMEOUT(Contenu(m_choix), kScript, kAttente);
    QCOMPARE(m_proposes, QStringList{QDir(images).filePath(nom)});
    QCOMPARE(FichierIni::Lit(Ini(), Section::Internet, "DossierImages", {}), images);
    QVERIFY(m_messages.isEmpty());
  }

  // A page's window opens only after a click of the person.
  void fenetreSansClicIgnoree() {
    m_serveur.AjoutePage("/ouvre", "Ouvre", "<script>window.open('/page2')</script>");
    auto fenetre = OuvreSur("/ouvre");
    Ecrit(Cle::Lien3, m_serveur.Adresse("/page3"));
    QTest::mouseClick(fenetre->SBFav3, Qt::LeftButton);
    AttendTitre(*fenetre, "Troisième page");
    QVERIFY(!m_serveur.Requetes().contains("/page2"));
    QVERIFY(m_messages.isEmpty());
  }
  void fenetreApresUnClic() {
    m_serveur.AjoutePage("/ouvre", "Ouvre",
                         LienPleinePage("href='#' onclick=\"window.open('/page2');return false\""));
    auto fenetre = OuvreSur("/ouvre");
    CliqueDansLaPage(*fenetre);
    AttendTitre(*fenetre, "Deuxième page");
  }

  // The page's dialogs: in French, under the page's host, and the person may
  // stop them.
  void dialoguesDeLaPage() {
    m_serveur.AjoutePage("/dialogues", "Dialogues",
                         "<script>var n=prompt('Votre nom ?','Anne');var c=confirm('Sûr ?');"
                         "for(var i=0;i<500;i++)alert('encore '+i);"
                         "document.title=n+'/'+c</script>");
    Ecrit(Cle::Request, m_serveur.Adresse("/dialogues"));
    auto fenetre = Cree();
    QList<DialogueVu> vus;
    m_questions->Dialogue = [&](QDialog& boite) {
      vus << Lit(boite);
      if (auto* saisie = boite.findChild<QLineEdit*>()) saisie->setText(saisie->text() + "-Marie");
      boite.findChild<QCheckBox*>()->setChecked(vus.last().genre == DialogueVu::Alerte);
      boite.accept();
    };
    fenetre->show();
    AttendTitre(*fenetre, "Anne-Marie/true");
    QCOMPARE(vus.size(), 3);
    QCOMPARE(vus.at(0).genre, DialogueVu::Saisie);
    QCOMPARE(vus.at(0).texte, "Votre nom ?");
    QCOMPARE(vus.at(0).hote, "127.0.0.1");
    QCOMPARE(vus.at(1).genre, DialogueVu::Confirmation);
    QCOMPARE(vus.at(2).texte, "encore 0");
  }

  // Dialogs the person stopped stay stopped while the page keeps trying to
  // download, until it is stopped: an attempt brings no other page.
  void dialoguesArretesMalgreLesEssais() {
    m_serveur.AjoutePage("/insiste", "Insiste",
                         "<a id=l href='/script.sh'>x</a><script>setInterval(function(){"
                         "document.getElementById('l').click()},100);"
                         "setInterval(function(){alert('encore')},50)</script>");
    Ecrit(Cle::Request, m_serveur.Adresse("/insiste"));
    auto fenetre = Cree();
    QSignalSpy arretee(fenetre.get(), &TNetbox::PageArretee);
    int vus = 0;
    m_questions->Dialogue = [&](QDialog& boite) {
      ++vus;
      boite.findChild<QCheckBox*>()->setChecked(true);
      boite.accept();
    };
    fenetre->show();
    QTRY_COMPARE_WITH_TIMEOUT(vus, 1, kAttente);
    // A click on the link before the previous download reached the viewer
    // cancels it: the refusal is waited for, then the attempts that follow it.
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, kAttente);
    QTRY_COMPARE_WITH_TIMEOUT(arretee.count(), 1, kAttente);
    QCOMPARE(vus, 1);
    QCOMPARE(m_messages.size(), 1);
  }

  // The viewer's own box: French, the host in its caption, the offer to stop;
  // "Quitter" closes the window while a page asks for dialog after dialog.
  void quitterPendantLesDialogues() {
    m_serveur.AjoutePage("/boucle", "Boucle",
                         "<script>for(var i=0;i<2000;i++)alert('Bonjour '+i)</script>");
    auto fenetre = OuvreSur("/page1");
    MontreLesBoitesDuVisualiseur(*m_questions);
    QString titre, texte, offre;
    QTimer quitte;
    connect(&quitte, &QTimer::timeout, this, [&] {
      QDialog* boite = BoiteDeLaPage();
      if (!boite) return;
      quitte.stop();
      titre = boite->windowTitle();
      texte = boite->findChild<QLabel*>()->text();
      offre = boite->findChild<QCheckBox*>()->text();
      QTest::mouseClick(fenetre->Retour, Qt::LeftButton);
    });
    quitte.start(20);
    fenetre->AfficheRequete(m_serveur.Adresse("/boucle"));
    QTRY_VERIFY_WITH_TIMEOUT(!quitte.isActive(), kAttente);
    QTRY_VERIFY(!fenetre->isVisible());
    QCOMPARE(titre, "Message de la page « 127.0.0.1 »");
    QCOMPARE(texte, "Bonjour 0");
    QCOMPARE(offre, "Ne plus afficher de messages de cette page");
    QTRY_VERIFY(!BoiteDeLaPage());
  }

  // An address Meteo hands over replaces a page that asks for dialog after dialog.
  void adresseRemiseRemplaceLaPage() {
    m_serveur.AjoutePage("/boucle", "Boucle",
                         "<script>for(var i=0;i<2000;i++)alert('Bonjour '+i)</script>");
    auto fenetre = OuvreSur("/page1");
    MontreLesBoitesDuVisualiseur(*m_questions);
    QTimer remet;
    connect(&remet, &QTimer::timeout, this, [&] {
      if (!BoiteDeLaPage()) return;
      remet.stop();
      fenetre->AfficheRequete(m_serveur.Adresse("/page2"));
    });
    remet.start(20);
    fenetre->AfficheRequete(m_serveur.Adresse("/boucle"));
    QTRY_VERIFY_WITH_TIMEOUT(!remet.isActive(), kAttente);
    AttendTitre(*fenetre, "Deuxième page");
    QVERIFY(!BoiteDeLaPage());
    AttendAdresse(*fenetre, "http://" + m_serveur.Adresse("/page2"));
  }
};

MAIN_NETBOX(TestPageHostile)
#include "tst_pagehostile.moc"
