#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "csv/fenetres/CommandeImportCsv.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

// Every menu and every window of the program, with the letters their texts mark
// with "&": two texts of one menu, or of what one window shows at once, never
// share a letter (Alt+letter would reach only one of them). The windows are
// found by walking the menus, so that new entries and new windows are checked
// without being named here.
namespace {

// The letter Qt gives to Alt for a text; none when the text marks none.
QChar Mnemonique(const QString& texte) {
  for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
    if (texte[i] != u'&') continue;
    if (texte[i + 1] == u'&') {
      ++i;
      continue;
    }
    return texte[i + 1].toUpper();
  }
  return {};
}

using Textes = QList<QString>;

// The clashes of one scope, one line per letter shared.
QStringList Conflits(const QString& portee, const Textes& textes) {
  QMap<QChar, QStringList> parLettre;
  for (const QString& t : textes)
    if (const QChar c = Mnemonique(t); !c.isNull()) parLettre[c] << QStringLiteral("« %1 »").arg(t);
  QStringList conflits;
  for (auto it = parLettre.cbegin(); it != parLettre.cend(); ++it)
    if (it.value().size() > 1)
      conflits << QStringLiteral("%1 : Alt+%2 pour %3").arg(portee, it.key(), it.value().join(QStringLiteral(", ")));
  return conflits;
}

Textes TextesMenu(const QMenu* menu) {
  Textes textes;
  for (const QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) textes << a->text();
  return textes;
}

// What the window shows now: buttons, labels with a field, group titles, tabs, menu titles.
Textes TextesVisibles(QWidget* fenetre) {
  Textes textes;
  for (QWidget* w : fenetre->findChildren<QWidget*>()) {
    if (w->window() != fenetre || !w->isVisibleTo(fenetre)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) textes << b->text();
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) textes << l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) textes << g->title();
    if (auto* barre = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < barre->count(); ++i)
        if (barre->isTabVisible(i)) textes << barre->tabText(i);
    if (auto* menus = qobject_cast<QMenuBar*>(w))
      for (const QAction* a : menus->actions())
        if (a->isVisible()) textes << a->text();
  }
  return textes;
}

QString NomFenetre(const QWidget* fenetre) {
  return QStringLiteral("fenêtre « %1 »").arg(fenetre->windowTitle().remove(QStringLiteral("[*]")).trimmed());
}

// The window once per page of each of its tab controls, nested ones included
// (the views of the Bilan tab): what one page shows shares the window with the
// menu bar and with the pages around it.
void ParcourtOnglets(QWidget* fenetre, const QList<QTabWidget*>& faits, const QString& portee,
                     QStringList& conflits) {
  QTabWidget* onglets = nullptr;
  for (QTabWidget* t : fenetre->findChildren<QTabWidget*>())
    if (t->window() == fenetre && t->isVisibleTo(fenetre) && !faits.contains(t)) {
      onglets = t;
      break;
    }
  if (!onglets) {
    conflits << Conflits(portee, TextesVisibles(fenetre));
    return;
  }
  const int avant = onglets->currentIndex();
  for (int i = 0; i < onglets->count(); ++i) {
    if (!onglets->isTabVisible(i)) continue;
    onglets->setCurrentIndex(i);
    ParcourtOnglets(fenetre, faits + QList<QTabWidget*>{onglets},
                    portee + QStringLiteral(", onglet « %1 »").arg(onglets->tabText(i)), conflits);
  }
  onglets->setCurrentIndex(avant);
}

QStringList ConflitsFenetre(QWidget* fenetre) {
  QStringList conflits;
  ParcourtOnglets(fenetre, {}, NomFenetre(fenetre), conflits);
  for (const QMenu* menu : fenetre->findChildren<QMenu*>())
    conflits << Conflits(QStringLiteral("menu « %1 »").arg(menu->title().isEmpty() ? menu->objectName() : menu->title()),
                         TextesMenu(menu));
  return conflits;
}

// Windows of the toolkit itself, whose texts come from its own translations.
bool FenetreDuToolkit(const QWidget* w) {
  return qobject_cast<const QFileDialog*>(w) || qobject_cast<const QMessageBox*>(w) ||
         qobject_cast<const QPrintPreviewDialog*>(w) || w->inherits("QPrintDialog") ||
         w->inherits("QPageSetupDialog") || qobject_cast<const QMenu*>(w);
}

}  // namespace

class TestMnemoniques : public QObject {
  Q_OBJECT
  std::shared_ptr<QuestionsEssai> m_demandes = std::make_shared<QuestionsEssai>();
  QTemporaryDir m_dossier;

 private slots:
  void initTestCase() {
    qputenv("METEO_SANS_PAUSES", "1");
    m_demandes->Repondeur =
        [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Cancel; };
  }

  // A text of "&" followed by a letter gives that letter; "&&" is a plain "&".
  void lecture_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("lettre");
    QTest::newRow("début") << "&Fichier" << "F";
    QTest::newRow("milieu") << "O&ptions" << "P";
    QTest::newRow("accent") << "&Vérifier" << "V";
    QTest::newRow("double") << "Pluie && neige" << "";
    QTest::newRow("double puis lettre") << "A && &B" << "B";
    QTest::newRow("aucune") << "A propos..." << "";
  }
  void lecture() {
    QFETCH(QString, texte);
    QFETCH(QString, lettre);
    const QChar c = Mnemonique(texte);
    QCOMPARE(c.isNull() ? QString() : QString(c), lettre);
    QCOMPARE(Conflits(QStringLiteral("x"), {QStringLiteral("&Jour"), QStringLiteral("&Jour :")}).size(), 1);
  }

  void aucunConflit() {
    TReleve releve;
    releve.Lieu = QStringLiteral("Rennes");
    releve.Annee = 2003;
    const QString met = m_dossier.filePath(QStringLiteral("Rennes-2003.met"));
    QVERIFY(EnregistreReleve(met, releve, nullptr));
    const QString csv = m_dossier.filePath(QStringLiteral("import.csv"));
    {
      QFile f(csv);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("Date;Température mini\r\n2003-03-01;4\r\n2003-02-30;5\r\n");
    }

    FenetrePrincipale f{Reglages(m_dossier.filePath(QStringLiteral("Meteo.ini"))), m_demandes};
    f.DefinitLigneDeCommande({met});
    m_demandes->Enregistrer = nullptr;
    // The CSV import gets its file; the Open dialog of a record is cancelled.
    m_demandes->Ouvrir = [csv](const QuestionsEssai::Demande& d) {
      return d.titre == QLatin1String("Importer un fichier CSV") ? csv : QString();
    };
    f.show();
    f.CreeDialogues();
    f.TravailActivation();
    QVERIFY(f.PageControl->isEnabled());

    QStringList conflits = ConflitsFenetre(&f);
    QSet<QWidget*> vues{&f};
    QStringList titres;
    const auto controle = [&](QWidget* w) {
      titres << w->windowTitle();
      const bool cachee = !w->isVisible();
      if (cachee) w->show();
      conflits << ConflitsFenetre(w);
      if (cachee) w->hide();
    };
    const auto verifie = [&](QWidget* w) {
      if (!w || vues.contains(w) || FenetreDuToolkit(w) || w->windowType() == Qt::Popup) return;
      vues.insert(w);
      controle(w);
    };
    // The dialogs asked through the questions (CSV preview...) live only while
    // asked: each is checked then, whatever the address it had before.
    m_demandes->Dialogue = [&](QDialog& d) { controle(&d); };
    // A modal window is checked while it is open, then refused.
    QTimer fermeModales;
    fermeModales.setInterval(0);
    connect(&fermeModales, &QTimer::timeout, this, [&] {
      QWidget* modale = QApplication::activeModalWidget();
      if (!modale) return;
      verifie(modale);
      if (auto* d = qobject_cast<QDialog*>(modale)) d->reject();
      else modale->close();
    });

    // Every entry but closing and the satellite pictures (they start the viewer).
    const QSet<QAction*> sauf{f.MenuFermer, f.MenuNOAA,   f.MenuMeteosat, f.MenuFavori3, f.MenuFavori4,
                              f.PopupNOAA,  f.PopupMeteosat, f.Favori3,   f.Favori4};
    QList<QAction*> actions;
    for (QMenu* menu : f.findChildren<QMenu*>())
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu() && a->isEnabled() && a->isVisible() && !sauf.contains(a))
          actions << a;
    actions << f.MenuAPropos;
    for (QAction* a : actions) {
      fermeModales.start();
      a->trigger();
      fermeModales.stop();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) verifie(w);
    }
    // A window opened by a button of a page: the moon cycle.
    fermeModales.start();
    f.Graph()->findChild<QPushButton*>(QStringLiteral("DetailsLune"))->click();
    fermeModales.stop();
    // The windows made but not shown by the menus (welcome, moon...).
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w)) verifie(w);
    for (QDialog* d : f.findChildren<QDialog*>()) verifie(d);
    m_demandes->Dialogue = nullptr;
    QVERIFY(vues.size() >= 8);
    // The windows a person meets, each of them reached by the walk above.
    for (const char* titre : {"Comparer les années", "Vérifier le relevé", "Options pour",
                              "Créer un nouveau relevé", "Importer un fichier CSV",
                              "Edition des favoris", "Le cycle de la lune", "Bienvenue"})
      QVERIFY2(titres.filter(QString::fromUtf8(titre)).size() > 0,
               qPrintable(QString::fromUtf8(titre) + QStringLiteral(" : ") + titres.join(" | ")));
    // The Bilan tab was made, with its views and the wind rose's period.
    QVERIFY(f.findChild<QTabWidget*>(QStringLiteral("VuesBilan")));

    conflits.removeDuplicates();
    QVERIFY2(conflits.isEmpty(), qPrintable(conflits.join(QLatin1Char('\n'))));
  }
};

ESSAI_MAIN(TestMnemoniques)
#include "tst_mnemoniques_ui.moc"
