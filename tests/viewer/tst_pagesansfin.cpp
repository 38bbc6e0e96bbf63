#include <QCheckBox>
#include <QDialog>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include "ini/CanalVisionneuse.h"
#include "tests/viewer/BancNetbox.h"
#include "viewer/ServeurRequetes.h"

// Pages that would keep the viewer busy for ever: one that asks for files
// again and again, one whose script never yields. An address Meteo then hands
// over through the channel is shown all the same.
class TestPageSansFin : public QObject, public BancNetbox {
  Q_OBJECT

  static constexpr int kAttenteLongue = 2 * kAttente;  // a hung page ended, then a load
  static constexpr int kLiens = 30;

  QTemporaryDir m_canalDossier;
  std::unique_ptr<ServeurRequetes> m_canal;
  std::unique_ptr<QLocalSocket> m_meteo;

  QString NomCanal() const { return QDir(m_canalDossier.path()).filePath("orbivue"); }

  // A viewer that takes the channel's addresses, on its first page.
  std::unique_ptr<TNetbox> OuvreAvecCanal(const QString& chemin) {
    Ecrit(Cle::Request, m_serveur.Adresse(chemin));
    auto fenetre = Ouvre();
    m_canal = std::make_unique<ServeurRequetes>();
    [&] { QVERIFY(m_canal->Ecoute(NomCanal())); }();
    connect(m_canal.get(), &ServeurRequetes::RequeteRecue, fenetre.get(), &TNetbox::AfficheRequete);
    [&] { QTRY_COMPARE_WITH_TIMEOUT(fenetre->NbTelechargements, 1, kAttente); }();
    return fenetre;
  }
  // Hands an address over as Meteo does, the event loop running, and waits
  // for the viewer to acknowledge it.
  void RemetParLeCanal(const QString& adresse) {
    m_meteo = std::make_unique<QLocalSocket>();
    m_meteo->connectToServer(NomCanal());
    QByteArray accuse;
    connect(m_meteo.get(), &QLocalSocket::readyRead, this, [&] { accuse += m_meteo->readAll(); });
    m_meteo->write(CanalVisionneuse::Requete(adresse));
    QTRY_COMPARE_WITH_TIMEOUT(accuse, CanalVisionneuse::kAccuse, kAttente);
    m_meteo->disconnect(this);
  }
  // The address handed over is shown: its load has finished, with its page.
  static void AttendAffichee(TNetbox& fenetre, QSignalSpy& finis, const QString& titre) {
    QTRY_VERIFY_WITH_TIMEOUT(!finis.isEmpty() && fenetre.WebBrowser1->title() == titre,
                             kAttenteLongue);
  }
  // A click of the person in the middle of the page.
  // A click the page receives: the test first waits for the page to have drawn
  // two frames (before that, the engine may drop input on a busy machine), and
  // then for the page to say it got the click.
  static void CliqueAuMilieu(TNetbox& fenetre) {
    QWidget* rendu = fenetre.WebBrowser1->focusProxy();
    QVERIFY(rendu);
    fenetre.WebBrowser1->page()->runJavaScript(QStringLiteral(
        "requestAnimationFrame(function(){requestAnimationFrame(function(){"
        "document.title='Prête'})})"));
    AttendTitre(fenetre, QStringLiteral("Prête"));
    QTest::mouseClick(rendu, Qt::LeftButton, {}, rendu->rect().center());
    AttendTitre(fenetre, QStringLiteral("Cliquée"));
  }
  qsizetype DemandesDeFichiers() const {
    qsizetype n = 0;
    for (const QString& requete : m_serveur.Requetes()) n += requete.startsWith("/fichier") ? 1 : 0;
    return n;
  }

 private slots:
  void initTestCase() {
    Demarre();
    QVERIFY(m_canalDossier.isValid());
    QString liens;
    for (int i = 0; i < kLiens; ++i) {
      m_serveur.Ajoute(QStringLiteral("/fichier%1").arg(i),
                       {"application/octet-stream", "donnees",
                        "Content-Disposition: attachment; filename=\"f.bin\"\r\n"});
      liens += QStringLiteral("<a download href='/fichier%1'>f%1</a> ").arg(i);
    }
    // One click of the person starts the page clicking its 30 links, for ever.
    m_serveur.AjoutePage(
        "/telecharge", "Téléchargements",
        "<div style='position:fixed;top:0;left:0;width:100vw;height:100vh'>" + liens +
            "</div><script>document.addEventListener('click',function(){"
            "document.title='Cliquée';setInterval(function(){"
            "document.querySelectorAll('a[download]').forEach(function(a){a.click()})},50)},"
            "{once:true})</script>");
    // A link to a file that comes as an attachment, followed again and again.
    m_serveur.AjoutePage("/joint", "Fichier joint",
                         "<a id=l href='/fichier0'>x</a><script>setInterval(function(){"
                         "document.getElementById('l').click()},20)</script>");
    // Longer than a renderer may stay silent.
    m_serveur.AjoutePage("/lente", "Lente");
    ServeurTest::Page lente = m_serveur.Contenu("/lente");
    lente.delaiMs = 8000;
    m_serveur.Ajoute("/lente", lente);
    // Busy most of the time, free between two bursts.
    m_serveur.AjoutePage("/occupee", "Occupée",
                         "<script>setInterval(function(){var f=Date.now()+300;"
                         "while(Date.now()<f){}},350)</script>");
    m_serveur.AjoutePage("/fige", "Figée",
                         "<script>setTimeout(function(){while(true){}},0)</script>");
    m_serveur.AjoutePage("/alertes", "Alertes",
                         "<script>setTimeout(function(){for(;;)alert('encore')},0)</script>");
  }
  void init() { Nouveau(); }
  void cleanup() {
    m_meteo.reset();
    m_canal.reset();
  }

  // One click lets one file through; the page's further requests are refused
  // and said once; the page that keeps asking is stopped; an address handed
  // over is shown, and the page's requests have ended.
  void telechargementsSansFin() {
    auto fenetre = OuvreAvecCanal("/telecharge");
    int dialogues = 0;
    m_questions->Enregistrer = [&](const QuestionsEssai::Demande&) {
      ++dialogues;
      return QString();
    };
    CliqueAuMilieu(*fenetre);
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, kAttente);
    QVERIFY2(m_messages.at(0).contains("sans que vous l'ayez demandé"),
             qPrintable(m_messages.at(0)));
    QSignalSpy arretee(fenetre.get(), &TNetbox::PageArretee);
    QTRY_COMPARE_WITH_TIMEOUT(arretee.count(), 1, kAttenteLongue);
    AttendTitre(*fenetre, "Page arrêtée");
    QCOMPARE(dialogues, 1);
    QVERIFY2(m_messages.size() == 1, qPrintable(m_messages.join("\n")));

    QSignalSpy finis(fenetre->WebBrowser1, &QWebEngineView::loadFinished);
    RemetParLeCanal(m_serveur.Adresse("/page2"));
    AttendAffichee(*fenetre, finis, "Deuxième page");
    const qsizetype demandes = DemandesDeFichiers();

    // Another whole page later, no file was asked for since.
    Ecrit(Cle::Lien3, m_serveur.Adresse("/page3"));
    QSignalSpy finisEncore(fenetre->WebBrowser1, &QWebEngineView::loadFinished);
    QTest::mouseClick(fenetre->SBFav3, Qt::LeftButton);
    AttendAffichee(*fenetre, finisEncore, "Troisième page");
    QCOMPARE(DemandesDeFichiers(), demandes);
    QVERIFY2(m_messages.size() == 1, qPrintable(m_messages.join("\n")));
  }

  // An address handed over while the page asks for its files: shown.
  void adresseRemiseDuranteLesTelechargements_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("clic");
    QTest::newRow("liens « download » après un clic") << "/telecharge" << true;
    QTest::newRow("lien vers un fichier joint, sans clic") << "/joint" << false;
  }
  void adresseRemiseDuranteLesTelechargements() {
    QFETCH(QString, chemin);
    QFETCH(bool, clic);
    auto fenetre = OuvreAvecCanal(chemin);
    if (clic) CliqueAuMilieu(*fenetre);
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, kAttente);
    QSignalSpy finis(fenetre->WebBrowser1, &QWebEngineView::loadFinished);
    RemetParLeCanal(m_serveur.Adresse("/page2"));
    AttendAffichee(*fenetre, finis, "Deuxième page");
  }

  // A page whose script never yields, on the same host as the address handed
  // over: its renderer is ended, the address shown in a fresh one, and that is
  // not said as a failure of the engine.
  void pageFigee_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("dialoguesArretes");
    QTest::newRow("boucle sans fin") << "/fige" << false;
    QTest::newRow("alertes sans fin, messages arrêtés") << "/alertes" << true;
  }
  void pageFigee() {
    QFETCH(QString, chemin);
    QFETCH(bool, dialoguesArretes);
    auto fenetre = OuvreAvecCanal("/page1");
    int dialogues = 0;
    m_questions->Dialogue = [&](QDialog& boite) {
      ++dialogues;
      boite.findChild<QCheckBox*>()->setChecked(dialoguesArretes);
      boite.accept();
    };
    QSignalSpy arrivee(fenetre->WebBrowser1, &QWebEngineView::loadFinished);
    RemetParLeCanal(m_serveur.Adresse(chemin));
    QTRY_VERIFY_WITH_TIMEOUT(!arrivee.isEmpty(), kAttente);
    if (dialoguesArretes) QTRY_COMPARE_WITH_TIMEOUT(dialogues, 1, kAttente);
    QSignalSpy finis(fenetre->WebBrowser1, &QWebEngineView::loadFinished);
    RemetParLeCanal(m_serveur.Adresse("/page2"));
    AttendAffichee(*fenetre, finis, "Deuxième page");
    AttendAdresse(*fenetre, "http://" + m_serveur.Adresse("/page2"));
    QCOMPARE(m_messages, QStringList());
  }

  // A page that answers is never ended, however long the address asked takes
  // to come: a slow server, a page busy in bursts, a busy machine.
  void pageQuiRepondGardee_data() {
    QTest::addColumn<QString>("chemin");
    QTest::newRow("page calme") << "/page1";
    QTest::newRow("page occupée par moments") << "/occupee";
  }
  void pageQuiRepondGardee() {
    QFETCH(QString, chemin);
    auto fenetre = OuvreAvecCanal(chemin);
    QVERIFY(fenetre->WebBrowser1->page()->renderProcessPid() > 0);
    QSignalSpy termines(fenetre->WebBrowser1, &QWebEngineView::renderProcessTerminated);
    QSignalSpy finis(fenetre->WebBrowser1, &QWebEngineView::loadFinished);
    RemetParLeCanal(m_serveur.Adresse("/lente"));
    AttendAffichee(*fenetre, finis, "Lente");
    QCOMPARE(termines.count(), 0);
    QCOMPARE(m_messages, QStringList());
  }
};

MAIN_NETBOX(TestPageSansFin)
#include "tst_pagesansfin.moc"
