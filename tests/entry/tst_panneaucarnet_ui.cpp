#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

#include "document/EtatApplication.h"
#include "entry/PagesCarnet.h"
#include "entry/fenetres/PageEdition.h"
#include "entry/fenetres/PanneauCarnet.h"
#include "records/FichierMet.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// The notebook page beside the entry: found by its name, shown on the Edition page, its
// view kept per record in Meteo.ini and nothing written into the record.
class TestPanneauCarnet : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dossier;

  QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }

  // The Edition page on a record of 1957 saved under `nom`, with its own settings file.
  struct BancCarnet {
    EtatApplication etat;
    QuestionsEssai demandes;
    std::unique_ptr<PageEdition> page;
    PanneauCarnet* carnet = nullptr;

    BancCarnet(const QString& ini, const QString& releve) : etat(Reglages(ini)) {
      etat.ModifieReleve([](TReleve& r) { r.Annee = 1957; });
      etat.DefinitLabelAn(QStringLiteral("1957"));
      page = std::make_unique<PageEdition>(etat, demandes);
      page->resize(790, 470);
      page->show();
      etat.DefinitNomFichier(releve);
      etat.SetModifie(false);
      carnet = page->Carnet();
    }
    void Mois(int mois) {
      page->PlaceCalendrier(mois, 1);
      Dispose();
    }
    // The layouts placed, as before the next paint.
    static void Dispose() {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    QToolButton* Outil(const char* nom) const {
      return carnet->findChild<QToolButton*>(QLatin1String(nom));
    }
    // The page drawn as the screen would, so that it is decoded.
    QSize Decodee() const {
      Dispose();
      carnet->Vue()->grab();
      return carnet->Vue()->ImageDecodee().size();
    }
  };

  static QImage PageEssai(int largeur, int hauteur, QImage::Format format = QImage::Format_RGB32) {
    QImage image(largeur, hauteur, format);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.fillRect(0, 0, largeur / 2, hauteur / 3, Qt::black);
    return image;
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dossier.isValid());
    QVERIFY(QDir(m_dossier.path()).mkpath(QStringLiteral("carnets")));
    TReleve r;
    r.Annee = 1957;
    QVERIFY(EnregistreReleve(Chemin(QStringLiteral("Rennes-1957.met")), r, nullptr));
    QVERIFY(PageEssai(400, 600).save(Chemin(QStringLiteral("Rennes-1957-03.jpg")), "JPEG"));
    QVERIFY(
        PageEssai(300, 200).save(Chemin(QStringLiteral("carnets/Rennes-1957-03-2.PNG")), "PNG"));
    // A large scan, as a camera gives it.
    QVERIFY(PageEssai(6000, 4500, QImage::Format_Grayscale8)
                .save(Chemin(QStringLiteral("carnets/Rennes-1957-06.JPEG")), "JPEG"));
    {
      QFile faux(Chemin(QStringLiteral("Rennes-1957-07.jpg")));
      QVERIFY(faux.open(QIODevice::WriteOnly));
      faux.write("ceci n'est pas une page");
    }
    {
      QPdfWriter pdf(Chemin(QStringLiteral("Rennes-1957-05.pdf")));
      pdf.setPageSize(QPageSize(QPageSize::A5));
      QPainter peintre(&pdf);
      peintre.drawText(100, 100, QStringLiteral("Mai 1957, page 1"));
      pdf.newPage();
      peintre.drawText(100, 100, QStringLiteral("Mai 1957, page 2"));
    }
  }

  void pagesTrouvees() {
    BancCarnet banc(Chemin(QStringLiteral("trouvees.ini")),
                    Chemin(QStringLiteral("Rennes-1957.met")));
    // A month without a scan shows nothing new.
    banc.Mois(1);
    QVERIFY(!banc.carnet->isVisible());
    banc.Mois(3);
    QVERIFY(banc.carnet->isVisible());
    QVERIFY(banc.carnet->EstReplie());
    QCOMPARE(banc.carnet->Feuilles().size(), 2);
    QCOMPARE(banc.carnet->Feuilles()[1].chemin,
             Chemin(QStringLiteral("carnets/Rennes-1957-03-2.PNG")));
    banc.carnet->Deplie();
    QVERIFY(banc.carnet->Vue()->isVisible());
    QVERIFY(banc.carnet->Message().isEmpty());
    QCOMPARE(banc.carnet->findChild<QLabel*>(QStringLiteral("NumeroPage"))->text(),
             QStringLiteral("Page 1 sur 2"));
    QCOMPARE(banc.Decodee(),
             QSize(400, 600).scaled(banc.carnet->Vue()->size(), Qt::KeepAspectRatio));
    banc.Outil("PageSuivante")->click();
    QCOMPARE(banc.carnet->FeuilleCourante(), 1);
    QVERIFY(!banc.Outil("PageSuivante")->isEnabled());
    QVERIFY(!banc.Decodee().isEmpty());

    // Folded (under the day) or unfolded (over the calendars), the panel never covers the
    // month, the day or the readings.
    for (const bool replie : {true, false}) {
      replie ? banc.carnet->Replie() : banc.carnet->Deplie();
      BancCarnet::Dispose();
      const QRect panneau = banc.carnet->geometry();
      QVERIFY(banc.page->rect().contains(panneau));
      for (const char* nom : {"GroupeMois", "SelJour", "Aujourdhui", "EditComment", "ZoneVent"}) {
        QWidget* controle = banc.page->findChild<QWidget*>(QLatin1String(nom));
        QVERIFY2(controle, nom);
        QVERIFY2(!panneau.intersects(
                     QRect(controle->mapTo(banc.page.get(), QPoint()), controle->size())),
                 nom);
      }
    }

    // A PDF's pages follow one another.
    banc.Mois(5);
    QCOMPARE(banc.carnet->Feuilles().size(), 2);
    QCOMPARE(banc.carnet->Feuilles()[1].page, 1);
    QVERIFY(!banc.Decodee().isEmpty());
    banc.Outil("PageSuivante")->click();
    QVERIFY(!banc.Decodee().isEmpty());

    // Kept open on a month without a scan, the panel says where to put it.
    banc.Mois(4);
    QVERIFY(banc.carnet->isVisible());
    QVERIFY(!banc.carnet->Vue()->isVisible());
    QCOMPARE(
        banc.carnet->Message(),
        QStringLiteral(
            "Pas de page du carnet pour avril : placez-la à côté du relevé ou dans son dossier "
            "« carnets », sous le nom Rennes-1957-04.jpg (ou .png, .pdf)."));
    for (const char* nom : {"ZoomPlus", "Tourner", "PageSuivante"})
      QVERIFY(!banc.Outil(nom)->isEnabled());
    // Folded there, it goes away.
    banc.carnet->Replie();
    QVERIFY(!banc.carnet->isVisible());

    // A file that is not a picture is named with the cause.
    banc.Mois(7);
    banc.carnet->Deplie();
    QVERIFY(banc.carnet->Message().startsWith(QStringLiteral("Rennes-1957-07.jpg\n")));
    QVERIFY(banc.carnet->Message().contains(QStringLiteral("ne peut pas être lue")));

    // A pipe named like a page is refused by the file layer, never waited on.
    const QString tube = Chemin(QStringLiteral("carnets/Rennes-1957-08.jpg"));
    QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    banc.Mois(8);
    QCOMPARE(banc.carnet->Message(), QStringLiteral("Rennes-1957-08.jpg\nAccès au fichier refusé"));
  }

  // Another record's scans are not this one's; an untitled record has none.
  void autreReleve() {
    BancCarnet banc(Chemin(QStringLiteral("autre.ini")), Chemin(QStringLiteral("Brest-1957.met")));
    banc.Mois(3);
    QVERIFY(!banc.carnet->isVisible());
    banc.etat.DefinitNomFichier(EtatApplication::SansTitre);
    banc.etat.SetModifie(false);
    banc.carnet->Deplie();
    QCOMPARE(
        banc.carnet->Message(),
        QStringLiteral("Enregistrez le relevé pour placer les pages du carnet à côté de lui."));
    // Saved under a name that has scans: they show.
    banc.etat.DefinitNomFichier(Chemin(QStringLiteral("Rennes-1957.met")));
    banc.etat.SetModifie(false);
    QCOMPARE(banc.carnet->Feuilles().size(), 2);
    QVERIFY(banc.carnet->Message().isEmpty());
  }

  // Zoom, turn and move are kept for the record in Meteo.ini, nothing in the record.
  void vueRetenue() {
    const QString ini = Chemin(QStringLiteral("vue.ini"));
    const QString releve = Chemin(QStringLiteral("Rennes-1957.met"));
    QFile avant(releve);
    QVERIFY(avant.open(QIODevice::ReadOnly));
    const QByteArray octets = avant.readAll();
    VueCarnet vue;
    {
      BancCarnet banc(ini, releve);
      banc.Mois(3);
      banc.carnet->Deplie();
      banc.Outil("ZoomPlus")->click();
      banc.Outil("ZoomPlus")->click();
      banc.Outil("Tourner")->click();
      VuePageCarnet* v = banc.carnet->Vue();
      QTest::mousePress(v, Qt::LeftButton, {}, v->rect().center());
      QTest::mouseMove(v, v->rect().center() + QPoint(30, 10));
      QTest::mouseRelease(v, Qt::LeftButton, {}, v->rect().center() + QPoint(30, 10));
      vue = v->Vue();
      QCOMPARE(vue.zoom, 1.5625);
      QCOMPARE(vue.quarts, 1);
      // Turned a quarter clockwise, a move to the right goes up the page.
      QVERIFY(vue.centreY > 0.5);
      QVERIFY(vue.centreX < 0.5);
      QCOMPARE(LitVueCarnet(Reglages(ini), releve), vue);
      banc.etat.SetModifie(false);
    }
    {
      BancCarnet banc(ini, releve);
      banc.Mois(3);
      QCOMPARE(banc.carnet->Vue()->Vue(), vue);
      banc.Outil("PageEntiere")->click();
      QCOMPARE(LitVueCarnet(Reglages(ini), releve), (VueCarnet{.quarts = 1}));
    }
    {
      // Another record starts from the whole page.
      QFile::copy(Chemin(QStringLiteral("Rennes-1957-03.jpg")),
                  Chemin(QStringLiteral("Vannes-1957-03.jpg")));
      BancCarnet banc(ini, Chemin(QStringLiteral("Vannes-1957.met")));
      banc.Mois(3);
      QCOMPARE(banc.carnet->Feuilles().size(), 1);
      QCOMPARE(banc.carnet->Vue()->Vue(), VueCarnet{});
    }
    QFile apres(releve);
    QVERIFY(apres.open(QIODevice::ReadOnly));
    QCOMPARE(apres.readAll(), octets);
    QVERIFY(!QFileInfo::exists(Chemin(QStringLiteral("Vannes-1957.met"))));
  }

  // A scan of 6000 x 4500 pixels is decoded at the size of the panel, and larger only
  // as far as it is zoomed.
  void grandePageDecodeeALaTaille() {
    BancCarnet banc(Chemin(QStringLiteral("grande.ini")),
                    Chemin(QStringLiteral("Rennes-1957.met")));
    banc.Mois(6);
    banc.carnet->Deplie();
    const QSize vue = banc.carnet->Vue()->size();
    const QSize decodee = banc.Decodee();
    QCOMPARE(decodee, QSize(6000, 4500).scaled(vue, Qt::KeepAspectRatio));
    banc.Outil("ZoomPlus")->click();
    const QSize agrandie = banc.Decodee();
    QVERIFY2(
        agrandie.width() > decodee.width() && agrandie.width() <= qRound(vue.width() * 1.25) + 1,
        qPrintable(QStringLiteral("%1x%2").arg(agrandie.width()).arg(agrandie.height())));
    // Turned, the page fits the panel the other way.
    banc.Outil("PageEntiere")->click();
    banc.Outil("Tourner")->click();
    const QSize tournee = banc.Decodee();
    const QSize attendue = QSize(4500, 6000).scaled(vue, Qt::KeepAspectRatio).transposed();
    QVERIFY2(qAbs(tournee.width() - attendue.width()) <= 1 &&
                 qAbs(tournee.height() - attendue.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(tournee.width()).arg(tournee.height())));
  }
};

ESSAI_MAIN(TestPanneauCarnet)
#include "tst_panneaucarnet_ui.moc"
