/*
 * Checks the monthly grid at two levels: the model alone against the contents it was filled with,
 * then the table page as it passes from month to month. Months differ in length, so each change
 * adds or removes columns, and that is where a model can break its indexes and a view can lose its
 * state. ContenuGrille supplies the cells, and Definit puts them into the model.
 */
#include <QAbstractItemModelTester>
#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

#include "document/EtatApplication.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "views/fenetres/ModeleGrille.h"
#include "views/fenetres/PageTableau.h"

// The monthly table's model over the grid contents, and the view over it as the
// months follow one another.
class TestModeleGrille : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void contenuDuMois() {
    TReleve r;
    r.Annee = 2024;
    r.Jour(2, 29).TprApm = QStringLiteral("12,5");
    r.Jour(2, 29).TempsMat = 3;
    ModeleGrille modele;
    // Watches the model's signals and indexes during the whole test, and reports a badly announced
    // column change as a test failure.
    QAbstractItemModelTester testeur(&modele,
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modele.columnCount(), 30);  // before the first fill
    QCOMPARE(modele.rowCount(), 13);
    // The day counts run 31, 29, 30, 29, 31 in the leap year 2024, so columns are both removed and
    // added.
    for (int mois : {1, 2, 4, 2, 12}) {
      const auto colonnes = ContenuGrille(r, mois, JoursParMois(r.Annee));
      modele.Definit(colonnes);
      QCOMPARE(modele.columnCount(), int(colonnes.size()));
      // The first and last columns are enough to show contents shifted or cut by a change of
      // width.
      for (int c : {0, modele.columnCount() - 1})
        for (int ligne = 0; ligne < 13; ++ligne) {
          const CelluleGrille& cellule = colonnes[size_t(c)][size_t(ligne)];
          const QModelIndex i = modele.index(ligne, c);
          QCOMPARE(i.data().toString(), cellule.texte);
          QCOMPARE(i.data(ModeleGrille::RoleImage).isValid(), cellule.image != Grille::SansImage);
          if (cellule.image != Grille::SansImage)
            QCOMPARE(i.data(ModeleGrille::RoleImage).toInt(), cellule.image);
        }
    }
    const auto fevrier = ContenuGrille(r, 2, JoursParMois(r.Annee));
    modele.Definit(fevrier);
    // A day sits in the column of its number minus one: 29 February is column 28.
    QCOMPARE(modele.index(4, 28).data().toString(), QString("12,5"));  // the maximum
    QCOMPARE(modele.index(0, 28).data().toString(), QString("29"));
    QCOMPARE(modele.index(1, 28).data(ModeleGrille::RoleImage).toInt(), 3);
    // The day numbers are clicked, never selected; nothing is editable.
    QCOMPARE(modele.flags(modele.index(0, 5)), Qt::ItemIsEnabled);
    QCOMPARE(modele.flags(modele.index(6, 5)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }

  // From a month of 31 days to February and back: the rows keep their heights
  // and the current cell and selection stay where they were.
  void changementDeMois() {
    EtatApplication etat;
    etat.ModifieReleve([](TReleve& r) { r.Annee = 2023; });
    QuestionsEssai questions;
    PageTableau page(etat, questions);
    QTableView* g = page.GrlReleve;
    page.RemplitGrille(1);
    g->setCurrentIndex(g->model()->index(4, 10));
    g->selectionModel()->select(g->model()->index(8, 20), QItemSelectionModel::Select);
    for (int mois : {2, 3, 4, 1}) {
      page.RemplitGrille(mois);
      QCOMPARE(page.NombreColonnes(), etat.JoursParMois().at(mois) + 1);
      // Rows 1, 3, 5 and 7 are 33 pixels high and the others 21; a refill must not bring back
      // default heights.
      for (int ligne = 0; ligne < 13; ++ligne)
        QCOMPARE(g->rowHeight(ligne), ligne % 2 == 1 && ligne < 8 ? 33 : 21);
      QCOMPARE(g->columnWidth(g->model()->columnCount() - 1), 93);
      // Columns 10 and 20 exist in every month, so removing the end of the grid for February gives
      // no reason to lose them.
      QCOMPARE(g->currentIndex(), g->model()->index(4, 10));
      QVERIFY(g->selectionModel()->isSelected(g->model()->index(8, 20)));
    }
  }
};

ESSAI_MAIN(TestModeleGrille)
#include "tst_modelegrille_ui.moc"
