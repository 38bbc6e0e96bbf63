#include <QtTest>

#include <cmath>

#include <QAbstractScrollArea>
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QTabBar>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QListView>
#include <QSplitter>
#include <QHeaderView>

#include "bilan/fenetres/FenetreComparaison.h"
#include "bilan/fenetres/PageBilan.h"
#include "csv/fenetres/CommandeImportAnnees.h"
#include "csv/fenetres/CommandeImportCsv.h"
#include "entry/fenetres/PageEdition.h"
#include "entry/fenetres/PanneauCarnet.h"
#include "fenetres/Boites.h"
#include "records/FichierMet.h"
#include "shell/Demarrage.h"
#include "shell/FenetrePrincipale.h"
#include "shell/NouveauReleve.h"
#include "fenetres/Traductions.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/csv/AttenteApercu.h"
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

  // The sample record as the year `annee`, each year a little warmer or cooler than
  // the sample so that the years compared differ.
  QString Releve(int annee) {
    TReleve r;
    if (!ChargeReleve(QStringLiteral(SAMPLES_DIR "/Rennes-2026.met"), r, nullptr)) qFatal("exemple illisible");
    r.Annee = annee;
    // The sample stops in mid-December; a past year is whole.
    if (annee != 2026)
      for (int jour = 16; jour <= 31; ++jour) r.Jour(12, jour) = r.Jour(12, jour - 15);
    const double ecartAnnee = ((annee - 2019) * 3 % 8 - 3.5) * 0.35;
    for (int mois = 1; mois <= 12; ++mois)
      for (int jour = 1; jour <= 31; ++jour) {
        const double ecart = ecartAnnee + 0.8 * std::sin(mois + annee);
        TJour& j = r.Jour(mois, jour);
        for (auto* t : {&j.TprMat, &j.TprApm}) {
          bool nombre = false;
          const double valeur = QString(t->texte()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&nombre);
          if (nombre && annee != 2026)
            *t = QString::number(valeur + ecart + ((jour + mois + annee) % 3 - 1) * 0.5, 'f', 1)
                     .replace(QLatin1Char('.'), QLatin1Char(','));
        }
      }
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

  // Whether `w` is placed by a layout of its parent (nested layouts included).
  static bool MisEnPage(const QLayout* miseEnPage, const QWidget* w) {
    if (!miseEnPage) return false;
    for (int i = 0; i < miseEnPage->count(); ++i) {
      QLayoutItem* element = miseEnPage->itemAt(i);
      if (element->widget() == w) return true;
      if (MisEnPage(element->layout(), w)) return true;
    }
    return false;
  }

  // What a person sees of a window: every visible control inside its parent (nothing
  // cut by the edge of what holds it), and no two controls of one layout over each
  // other. Scrolled contents may be larger than what shows them; controls placed by
  // hand over others (pictograms, fold-out panels) are meant to overlap.
  static QStringList Defauts(QWidget* fenetre) {
    QStringList defauts;
    const auto nom = [](const QWidget* w) {
      QString texte = QString::fromLatin1(w->metaObject()->className());
      if (!w->objectName().isEmpty()) texte += QLatin1Char(' ') + w->objectName();
      if (auto* b = qobject_cast<const QAbstractButton*>(w)) texte += QStringLiteral(" \"%1\"").arg(b->text());
      if (auto* l = qobject_cast<const QLabel*>(w)) texte += QStringLiteral(" \"%1\"").arg(l->text().left(30));
      return texte;
    };
    const std::function<void(QWidget*)> parcourt = [&](QWidget* parent) {
      if (qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QTabBar*>(parent) ||
          qobject_cast<QCalendarWidget*>(parent) || qobject_cast<QToolBar*>(parent))
        return;
      QList<QWidget*> enfants;
      for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(fenetre) || w->size().isEmpty()) continue;
        enfants << w;
        if (!parent->rect().contains(w->geometry()))
          defauts << QStringLiteral("%1 coupé : %2,%3 %4x%5 dans %6 %7x%8")
                         .arg(nom(w)).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                         .arg(nom(parent)).arg(parent->width()).arg(parent->height());
        parcourt(w);
      }
      for (int i = 0; i < enfants.size(); ++i)
        for (int j = i + 1; j < enfants.size(); ++j) {
          QWidget *a = enfants[i], *b = enfants[j];
          if (!MisEnPage(parent->layout(), a) || !MisEnPage(parent->layout(), b)) continue;
          if (a->geometry().intersects(b->geometry()))
            defauts << QStringLiteral("%1 sur %2 dans %3").arg(nom(a), nom(b), nom(parent));
        }
    };
    parcourt(fenetre);
    return defauts;
  }

  static void Regarde(QWidget* fenetre, const QString& nom) {
    const QStringList defauts = Defauts(fenetre);
    QVERIFY2(defauts.isEmpty(), qPrintable(nom + QStringLiteral(" :\n  ") + defauts.join(QStringLiteral("\n  "))));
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

  // The chart's buttons stay in view when one of them, clicked, turns itself off
  // (">>> Décembre" at the end of the year): the scrolled pages do not jump back
  // to the top, and the focus stays on a button of the row.
  void boutonsDeLaCourbeEnVue() {
    FenetrePrincipale f{Reglages(m_dossier.filePath(QStringLiteral("courbe.ini"))), m_demandes};
    f.DefinitLigneDeCommande({Releve(2026)});
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.TravailActivation();
    f.Graph()->PlaceCalendrier(6, 14);
    f.PageControl->setCurrentWidget(f.Temper());
    Affiche();
    auto* defilement = qobject_cast<QScrollArea*>(f.centralWidget());
    for (const char* nom : {"DernJour", "MoisPrec", "PremJour", "MoisSuivant"}) {
      auto* bouton = f.Temper()->findChild<QPushButton*>(QLatin1String(nom));
      QVERIFY2(bouton && bouton->isEnabled(), nom);
      if (defilement) defilement->ensureWidgetVisible(bouton);
      Affiche();
      QTest::mouseClick(bouton, Qt::LeftButton);
      Affiche();
      QWidget* focus = QApplication::focusWidget();
      QVERIFY2(qobject_cast<QPushButton*>(focus) && focus->parentWidget() == f.Temper() && focus->isEnabled(),
               qPrintable(QStringLiteral("%1 : focus sur %2").arg(QLatin1String(nom),
                                                                   focus ? focus->objectName() : QString())));
      if (!defilement) continue;
      for (auto* voisin : f.Temper()->findChildren<QPushButton*>()) {
        const QRect vu(voisin->mapTo(defilement->viewport(), QPoint(0, 0)), voisin->size());
        QVERIFY2(defilement->viewport()->rect().contains(vu),
                 qPrintable(QStringLiteral("après %1 : %2 hors de vue (%3,%4)")
                                .arg(QLatin1String(nom), voisin->text()).arg(vu.x()).arg(vu.y())));
      }
    }
  }

  void toutesLesFenetres() {
    QStringList annees;
    for (int annee = 2019; annee <= 2026; ++annee) annees << Releve(annee);
    const QString a2026 = annees.last();
    const QString csv = m_dossier.filePath(QStringLiteral("import.csv"));
    {
      QFile f(csv);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("Date;Température mini;Commentaire\r\n2026-03-01;4;Brouillard givrant le matin, "
              "soleil voilé ensuite\r\n2026-02-30;5;\r\n2026-12-31;2;\r\n");
    }
    // A notebook page for February, shown beside its entry.
    {
      QImage carnet(900, 1300, QImage::Format_RGB32);
      carnet.fill(Qt::white);
      QVERIFY(carnet.save(m_dossier.filePath(QStringLiteral("Rennes-2026-02.jpg")), "JPEG"));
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
    f.Graph()->PlaceCalendrier(2, 14);
    Affiche();

    // The lines under the page-a-day calendar are whole and keep clear of its frame.
    auto* ceJourLa = f.Graph()->findChild<QLabel*>(QStringLiteral("CeJourLa"));
    QVERIFY(ceJourLa);
    QTRY_VERIFY(ceJourLa->isVisible());  // once the folder's other years are read
    QVERIFY2(ceJourLa->height() >= ceJourLa->heightForWidth(ceJourLa->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(ceJourLa->height()).arg(ceJourLa->heightForWidth(ceJourLa->width()))));
    {
      const QRect texte = ceJourLa->contentsRect().translated(ceJourLa->pos());
      const QRect cadre = ceJourLa->parentWidget()->contentsRect();
      QVERIFY2(texte.bottom() <= cadre.bottom() - 2 && texte.left() >= cadre.left() + 2,
               qPrintable(QStringLiteral("texte %1,%2 à %3,%4 dans %5,%6 à %7,%8")
                              .arg(texte.left()).arg(texte.top()).arg(texte.right()).arg(texte.bottom())
                              .arg(cadre.left()).arg(cadre.top()).arg(cadre.right()).arg(cadre.bottom())));
    }

    // The main window fits; when it is smaller than its pages, they scroll.
    DansLEcran(&f);
    auto* defilement = qobject_cast<QScrollArea*>(f.centralWidget());
    const QSize place = f.screen()->availableGeometry().size();
    if (place.height() < 600 || place.width() < 800) {
      QVERIFY(defilement);
      QCOMPARE(defilement->widget(), f.PageControl);
      // Only one direction scrolls when the screen is wide enough for the pages and a scroll bar.
      const int barre = f.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, defilement);
      if (f.maximumWidth() >= f.PageControl->minimumWidth() + barre)
        QCOMPARE(defilement->horizontalScrollBar()->maximum(), 0);
      // What lay out of reach can be brought into view.
      for (const char* nom : {"EditPressApm", "ForceApm", "CBForceVentApm", "ImgApmNeige"}) {
        QWidget* champ = f.Graph()->findChild<QWidget*>(QLatin1String(nom));
        QVERIFY2(champ, nom);
        // The whole control, not only a field's cursor.
        const QPoint centre = champ->mapTo(f.PageControl, champ->rect().center());
        defilement->ensureVisible(centre.x(), centre.y(), champ->width() / 2 + 1, champ->height() / 2 + 1);
        const QRect visible(champ->mapTo(defilement->viewport(), QPoint(0, 0)), champ->size());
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
      Affiche();
      Capture(&f, QStringLiteral("edition-bas"));
      defilement->ensureVisible(0, 0);
    } else {
      QCOMPARE(f.centralWidget(), f.PageControl);
      // A fixed size; a platform without a window manager may stretch the window it
      // opens maximised on a screen 800 pixels wide.
      QCOMPARE(f.minimumSize(), f.maximumSize());
      QCOMPARE(f.minimumWidth(), 795);
    }
    for (int i = 0; i < f.PageControl->count(); ++i) {
      if (!f.PageControl->isTabVisible(i)) continue;
      f.PageControl->setCurrentIndex(i);
      Affiche();
      DansLEcran(&f);
      Regarde(&f, f.PageControl->tabText(i));
      Capture(&f, QStringLiteral("onglet-%1").arg(i));
    }
    // The notebook page, folded then open over the calendars.
    f.PageControl->setCurrentWidget(f.Graph());
    PanneauCarnet* carnet = f.Graph()->Carnet();
    QVERIFY(carnet->isVisible() && carnet->EstReplie());
    for (const char* nom : {"GroupeMois", "SelJour", "Aujourdhui", "ImageJour", "EditComment"}) {
      QWidget* controle = f.Graph()->findChild<QWidget*>(QLatin1String(nom));
      const QRect place(controle->mapTo(f.Graph(), QPoint()), controle->size());
      QVERIFY2(!carnet->geometry().intersects(place), nom);
    }
    carnet->Deplie();
    Affiche();
    QVERIFY(carnet->Vue()->isVisible());
    QVERIFY(f.Graph()->rect().contains(carnet->geometry()));
    Regarde(&f, QStringLiteral("page du carnet"));
    Capture(&f, QStringLiteral("edition-carnet"));
    carnet->Replie();
    // The Bilan tab's table and charts.
    f.PageControl->setCurrentWidget(f.Bilan());
    for (int i = 1; i < f.Bilan()->Vues->count(); ++i) {
      f.Bilan()->Vues->setCurrentIndex(i);
      Affiche();
      Regarde(&f, f.Bilan()->Vues->tabText(i));
      Capture(&f, QStringLiteral("bilan-%1").arg(i));
    }
    f.Bilan()->Vues->setCurrentIndex(0);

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
        Regarde(dialogue, nom);
        Capture(dialogue, nom);
      };
    };
    f.PageControl->setCurrentWidget(f.Temper());
    PendantModale([&] { f.MenuImprimer->trigger(); }, apercu(QStringLiteral("apercu-courbe")));
    f.PageControl->setCurrentWidget(f.Bilan());
    PendantModale([&] { f.MenuImprimer->trigger(); }, apercu(QStringLiteral("bilan-apercu")));

    // The secondary windows.
    f.PageControl->setCurrentWidget(f.Graph());
    const auto regarde = [this](const QString& nom) {
      return [this, nom](QWidget* w) {
        // The import preview is looked at once it shows what it read.
        if (const auto* apercu = qobject_cast<const ApercuImportCsv*>(w))
          QVERIFY(ApercuAJour(*apercu));
        Affiche();
        DansLEcran(w);
        QVERIFY2(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height(),
                 qPrintable(nom));
        Regarde(w, nom);
        Capture(w, nom);
      };
    };
    // The file dialog: every column as wide as its title and what it shows, once the folder is read.
    Boites reelles;
    PendantModale([&] {
      reelles.OuvreFichier(&f, QStringLiteral("Ouvrir un relevé"), m_dossier.path(),
                           kFiltreMet);
    }, [&](QWidget* w) {
      auto* vue = w->findChild<QTreeView*>(QStringLiteral("treeView"));
      QVERIFY(vue && vue->model());
      QTRY_VERIFY(vue->model()->rowCount(vue->rootIndex()) >= 8);
      const auto coupees = [vue] {
        QStringList textes;
        QHeaderView* entete = vue->header();
        for (int c = 0; c < entete->count(); ++c) {
          if (entete->isSectionHidden(c)) continue;
          const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
          if (entete->sectionSize(c) <= entete->fontMetrics().horizontalAdvance(titre)) textes << titre;
          for (int ligne = 0; ligne < vue->model()->rowCount(vue->rootIndex()); ++ligne) {
            const QModelIndex i = vue->model()->index(ligne, c, vue->rootIndex());
            const QRect place = vue->visualRect(i);
            const int texte = vue->fontMetrics().horizontalAdvance(i.data().toString());
            if (c > 0 && place.width() <= texte) textes << i.data().toString();
          }
        }
        return textes;
      };
      QTRY_VERIFY2(coupees().isEmpty(), qPrintable(coupees().join(QStringLiteral(", "))));
      // The places beside the files show their names whole.
      auto* places = w->findChild<QListView*>(QStringLiteral("sidebar"));
      QVERIFY(places);
      QTRY_VERIFY2(places->viewport()->width() >= places->sizeHintForColumn(0),
                   qPrintable(QStringLiteral("%1 < %2").arg(places->viewport()->width()).arg(places->sizeHintForColumn(0))));
      regarde(QStringLiteral("ouvrir"))(w);
    });
    PendantModale([&] { f.MenuGenerales->trigger(); }, regarde(QStringLiteral("options")));
    PendantModale([&] { f.MenuEditerFavoris->trigger(); }, regarde(QStringLiteral("favoris")));
    PendantModale([&] { f.MenuAPropos->trigger(); }, regarde(QStringLiteral("a-propos")));
    PendantModale([&] { f.Graph()->findChild<QPushButton*>(QStringLiteral("DetailsLune"))->click(); },
                  regarde(QStringLiteral("lune")));
    PendantModale([&] { f.MenuImporterCsv->trigger(); }, regarde(QStringLiteral("apercu-csv")));
    // Several years: the place asked first, then the preview.
    const QString dossierAnnees = m_dossier.filePath(QStringLiteral("annees"));
    QVERIFY(QDir().mkpath(dossierAnnees));
    const QString national = m_dossier.filePath(QStringLiteral("national.csv"));
    {
      QFile f(national);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("NUM_POSTE;NOM_USUEL;LAT;LON;ALTI;AAAAMMJJ;RR;TN;TX\r\n"
              "29075001;BREST;48.44;-4.41;94;20100101;1.2;3.4;8.0\r\n"
              "29075001;BREST;48.44;-4.41;94;20110102;0;-1.5;5.5\r\n"
              "35281001;RENNES;48.07;-1.73;36;20100101;2.0;1.0;6.0\r\n");
    }
    m_demandes->Ouvrir = [national](const QuestionsEssai::Demande& d) {
      return d.titre == QStringLiteral("Importer plusieurs années") ? national : QString();
    };
    m_demandes->Dossier = [dossierAnnees](const QuestionsEssai::Demande&) { return dossierAnnees; };
    // The place is asked by the real dialog, to be looked at, then answered empty.
    m_demandes->Texte = [&f](const QuestionsEssai::Demande& d) {
      return Boites().DemandeTexte(&f, d.titre, d.texte, d.nomPropose);
    };
    PendantModale([&] { f.MenuImporterAnnees->trigger(); }, regarde(QStringLiteral("annees-lieu")));
    m_demandes->Texte = [](const QuestionsEssai::Demande&) { return std::optional<QString>(QString()); };
    PendantModale([&] { f.MenuImporterAnnees->trigger(); }, regarde(QStringLiteral("annees-apercu")));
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
    m_demandes->OuvrirPlusieurs = [&](const QuestionsEssai::Demande&) { return annees; };
    c->ChoisitFichiers();
    for (int i = 0; i < c->Onglets->count(); ++i) {
      c->Onglets->setCurrentIndex(i);
      regarde(QStringLiteral("comparaison-%1").arg(i))(c);
    }
    PendantModale([&] { c->ButtonImprimer->click(); }, apercu(QStringLiteral("comparaison-apercu")));
    c->close();
    QVERIFY(m_captures >= 21);
  }
};

// The screen is chosen before the application starts.
namespace {
int PrincipalEcrans(int argc, char** argv) {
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
  ChargeTraductions(application);
  TestEcrans test;
  return QTest::qExec(&test, argc, argv);
}
}  // namespace
ESSAI_PRINCIPAL(PrincipalEcrans)

#include "tst_ecrans_ui.moc"
