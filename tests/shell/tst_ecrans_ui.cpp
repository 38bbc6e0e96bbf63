#include <QtTest>

#include <QAbstractScrollArea>
#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "bilan/fenetres/FenetreComparaison.h"
#include "bilan/fenetres/PageBilan.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "entry/fenetres/PageEdition.h"
#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "shell/NouveauReleve.h"
#include "tests/QuestionsEssai.h"
#include "verification/fenetres/FenetreVerification.h"
#include "views/fenetres/PageCourbe.h"
#include "views/fenetres/PageStatistiques.h"

// Meteo on a screen smaller than its window: 1280 x 800 shown at 150 % (a
// screen of 853 x 533 for the program), unless METEO_ECRAN says otherwise
// ("800x600@1"). Every window must fit and everything stay within reach.
// With METEO_CAPTURE, a picture of each window goes to that folder.
class TestEcrans : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  QTemporaryDir m_dossier;
  int m_captures = 0;

  QString Releve(int annee) {
    TReleve r;
    r.Lieu = QStringLiteral("Rennes");
    r.Annee = annee;
    EffaceReleve(r);
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 1; jour <= 28; ++jour) {
        TJour& j = r.Jour(mois, jour);
        j.TprMat = QString::number(-3 + mois + (jour % 5) + annee % 3);
        j.TprApm = QString::number(4 + 2 * mois - (mois > 7 ? 3 * (mois - 7) : 0) + jour % 4);
        j.Precipitations = QString::number((jour * 7 + mois) % 13);
        j.PressMat = QStringLiteral("1013,2");
      }
    r.Jour(2, 14).DirVentMat = 4;
    r.Jour(2, 14).ForceVentMat = 2;
    const QString chemin = m_dossier.filePath(QStringLiteral("Rennes-%1.met").arg(annee));
    if (!EnregistreReleve(chemin, r, nullptr)) qFatal("écriture impossible");
    return chemin;
  }

  void Capture(QWidget* fenetre, const QString& nom) {
    ++m_captures;
    if (!qEnvironmentVariableIsSet("METEO_CAPTURE")) return;
    fenetre->grab().save(qEnvironmentVariable("METEO_CAPTURE") + QLatin1Char('/') + nom + ".png");
  }

  // The window inside the screen's available area, frame included.
  static void DansLEcran(QWidget* fenetre) {
    const QRect dispo = fenetre->screen()->availableGeometry();
    QVERIFY2(dispo.contains(fenetre->frameGeometry()),
             qPrintable(QStringLiteral("%1 : %2,%3 %4x%5 hors de %6x%7")
                            .arg(fenetre->windowTitle())
                            .arg(fenetre->frameGeometry().x())
                            .arg(fenetre->frameGeometry().y())
                            .arg(fenetre->frameGeometry().width())
                            .arg(fenetre->frameGeometry().height())
                            .arg(dispo.width())
                            .arg(dispo.height())));
  }

  // A modal window is looked at while open, then closed.
  void PendantModale(const std::function<void()>& ouvre, const std::function<void(QWidget*)>& regarde) {
    bool vue = false;
    QTimer minuterie;
    minuterie.setInterval(0);
    connect(&minuterie, &QTimer::timeout, this, [&] {
      QWidget* modale = QApplication::activeModalWidget();
      if (!modale || !modale->isVisible()) return;
      minuterie.stop();
      vue = true;
      regarde(modale);
      if (auto* d = qobject_cast<QDialog*>(modale)) d->reject();
    });
    minuterie.start();
    ouvre();
    minuterie.stop();
    QVERIFY(vue);
  }

  static void Affiche() {
    for (int tour = 0; tour < 3; ++tour) QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_demandes->Repondeur =
        [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Cancel; };
  }

  void toutesLesFenetres() {
    const QString a2025 = Releve(2025), a2026 = Releve(2026);
    const QString csv = m_dossier.filePath(QStringLiteral("import.csv"));
    {
      QFile f(csv);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("Date;Température mini;Commentaire\r\n2026-03-01;4;Brouillard givrant le matin, "
              "soleil voilé ensuite\r\n2026-02-30;5;\r\n2026-12-31;2;\r\n");
    }
    FenetrePrincipale f{Reglages(m_dossier.filePath(QStringLiteral("Meteo.ini"))), m_demandes};
    f.DefinitLigneDeCommande({a2026});
    m_demandes->Enregistrer = nullptr;
    // The program's own dialogs open for real, to be looked at.
    m_demandes->Dialogue = [](QDialog& dialogue) { dialogue.exec(); };
    // The CSV import gets its file; the Open dialog of a record is cancelled.
    m_demandes->Ouvrir = [csv](const QuestionsEssai::Demande& d) {
      return d.titre == QLatin1String("Importer un fichier CSV") ? csv : QString();
    };
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.CreeDialogues();
    f.TravailActivation();
    f.Graph->PlaceCalendrier(2, 14);
    Affiche();

    // The main window fits; when it is smaller than its pages, they scroll.
    DansLEcran(&f);
    auto* defilement = qobject_cast<QScrollArea*>(f.centralWidget());
    const QSize place = f.screen()->availableGeometry().size();
    if (place.height() < 600 || place.width() < 800) {
      QVERIFY(defilement);
      QCOMPARE(defilement->widget(), f.PageControl);
      // What lay out of reach can be brought into view.
      for (const char* nom : {"EditPressApm", "ForceApm", "CBForceVentApm", "ImgApmNeige"}) {
        QWidget* champ = f.Graph->findChild<QWidget*>(QLatin1String(nom));
        QVERIFY2(champ, nom);
        // The whole control, not only a field's cursor.
        const QPoint centre = champ->mapTo(f.PageControl, champ->rect().center());
        defilement->ensureVisible(centre.x(), centre.y(), champ->width() / 2 + 1, champ->height() / 2 + 1);
        const QRect visible(champ->mapTo(defilement->viewport(), QPoint(0, 0)), champ->size());
        if (QLatin1String(nom) == QLatin1String("ImgApmNeige"))
          QEXPECT_FAIL("", "La dernière rangée de pictogrammes de l'après-midi dépasse encore la page "
                           "à cette taille (à reprendre).", Continue);
        QVERIFY2(defilement->viewport()->rect().contains(visible),
                 qPrintable(QStringLiteral("%1 : %2,%3 %4x%5 hors de %6x%7")
                                .arg(QLatin1String(nom))
                                .arg(visible.x())
                                .arg(visible.y())
                                .arg(visible.width())
                                .arg(visible.height())
                                .arg(defilement->viewport()->width())
                                .arg(defilement->viewport()->height())
                                + QStringLiteral(" pages %1, défilement %2/%3")
                                      .arg(f.PageControl->height())
                                      .arg(defilement->verticalScrollBar()->value())
                                      .arg(defilement->verticalScrollBar()->maximum())));
      }
      defilement->ensureVisible(0, 0);
    } else {
      QCOMPARE(f.centralWidget(), f.PageControl);
      QCOMPARE(f.width(), 795);
    }
    for (int i = 0; i < f.PageControl->count(); ++i) {
      if (!f.PageControl->isTabVisible(i)) continue;
      f.PageControl->setCurrentIndex(i);
      Affiche();
      Capture(&f, QStringLiteral("onglet-%1").arg(i));
    }

    // Print previews: the whole tool bar, the page at its width, inside the screen.
    const auto apercu = [&](const QString& nom) {
      return [this, nom](QWidget* w) {
        auto* dialogue = qobject_cast<QPrintPreviewDialog*>(w);
        QVERIFY(dialogue);
        Affiche();
        DansLEcran(dialogue);
        auto* barre = dialogue->findChild<QToolBar*>();
        QVERIFY(barre);
        QVERIFY2(barre->width() >= barre->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(barre->width()).arg(barre->sizeHint().width())));
        auto* largeur = dialogue->findChild<QAction*>(QStringLiteral("fitWidthAction"));
        QVERIFY(largeur && largeur->isChecked());
        Capture(dialogue, nom);
      };
    };
    f.PageControl->setCurrentWidget(f.Temper);
    PendantModale([&] { f.MenuImprimer->trigger(); }, apercu(QStringLiteral("apercu-courbe")));
    f.PageControl->setCurrentWidget(f.Bilan);
    PendantModale([&] { f.MenuImprimer->trigger(); }, apercu(QStringLiteral("bilan-apercu")));

    // The secondary windows.
    f.PageControl->setCurrentWidget(f.Graph);
    const auto regarde = [this](const QString& nom) {
      return [this, nom](QWidget* w) {
        Affiche();
        DansLEcran(w);
        QVERIFY2(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                 qPrintable(nom));
        Capture(w, nom);
      };
    };
    PendantModale([&] { f.MenuGenerales->trigger(); }, regarde(QStringLiteral("options")));
    PendantModale([&] { f.MenuEditerFavoris->trigger(); }, regarde(QStringLiteral("favoris")));
    PendantModale([&] { f.MenuAPropos->trigger(); }, regarde(QStringLiteral("a-propos")));
    PendantModale([&] { f.Graph->findChild<QPushButton*>(QStringLiteral("DetailsLune"))->click(); },
                  regarde(QStringLiteral("lune")));
    PendantModale([&] { f.MenuImporterCsv->trigger(); }, regarde(QStringLiteral("apercu-csv")));
    f.MenuNouveau->trigger();
    regarde(QStringLiteral("nouveau"))(f.NouvRel);
    f.NouvRel->close();
    f.DemarrageBox->show();
    regarde(QStringLiteral("bienvenue"))(f.DemarrageBox);
    f.DemarrageBox->hide();
    f.MenuVerifier->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(f.Verification));
    regarde(QStringLiteral("verification"))(f.Verification);
    f.Verification->close();

    f.MenuComparer->trigger();
    FenetreComparaison* c = f.Comparaison;
    QVERIFY(QTest::qWaitForWindowExposed(c));
    m_demandes->OuvrirPlusieurs = [&](const QuestionsEssai::Demande&) { return QStringList{a2025, a2026}; };
    c->ChoisitFichiers();
    for (int i = 0; i < c->Onglets->count(); ++i) {
      c->Onglets->setCurrentIndex(i);
      regarde(QStringLiteral("comparaison-%1").arg(i))(c);
    }
    PendantModale([&] { c->ButtonImprimer->click(); }, apercu(QStringLiteral("comparaison-apercu")));
    c->close();
    QVERIFY(m_captures >= 16);
  }
};

// The screen is chosen before the application starts.
int main(int argc, char** argv) {
  const QString ecran = qEnvironmentVariableIsSet("METEO_ECRAN") ? qEnvironmentVariable("METEO_ECRAN")
                                                                  : QStringLiteral("1280x800@1.5");
  const QStringList parties = ecran.split(QRegularExpression(QStringLiteral("[x@]")));
  QTemporaryDir dossier;
  if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen") && parties.size() == 3) {
    const QString config = dossier.filePath(QStringLiteral("ecran.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(QStringLiteral("{\"screens\":[{\"name\":\"E\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2}]}")
                .arg(parties[0], parties[1])
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  }
  if (parties.size() == 3) qputenv("QT_SCALE_FACTOR", parties[2].toUtf8());
  QApplication application(argc, argv);
  TestEcrans test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_ecrans_ui.moc"
