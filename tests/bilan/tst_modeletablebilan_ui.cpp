/*
 * Checks the item model behind the summary table, and the view built on it, with small tables made
 * in memory. Table() writes each cell's own coordinates into it, so a misplaced row or column
 * shows up as a wrong text. Some tests hand a table straight to the model and read its roles; the
 * others go through VueTableBilan and RemplitTable, to follow the current cell, the selection and
 * the column widths once the view has been filled.
 */
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

#include "bilan/fenetres/ModeleTableBilan.h"
#include "bilan/fenetres/OutilsBilan.h"
#include "tests/Essais.h"

// Makes the type known to Qt's meta-type system, through which addColumn<CaseBilan> and QFETCH
// carry the rows of apparence_data().
Q_DECLARE_METATYPE(CaseBilan)

namespace {

// A table of `lignes` rows and `colonnes` columns whose cells name their place.
TableBilan Table(int lignes, int colonnes) {
  TableBilan t;
  t.Titre = QStringLiteral("Essai");
  for (int c = 0; c < colonnes; ++c)
    t.Colonnes.push_back({QStringLiteral("Tn mini (°C) %1").arg(c), c == 0});
  for (int l = 0; l < lignes; ++l) {
    t.Lignes << QStringLiteral("Ligne %1").arg(l);
    std::vector<CaseBilan> cases;
    // Row 4, column 1 reads "4,1"; tableRefaite() tells by this text whether the last cell of a
    // resized table is the right one.
    for (int c = 0; c < colonnes; ++c) cases.emplace_back(QStringLiteral("%1,%2").arg(l).arg(c));
    t.Cases.push_back(std::move(cases));
  }
  return t;
}

}  // namespace

// A summary table as the views show it: what each cell says, and how it looks.
class TestModeleTableBilan : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void apparence_data() {
    QTest::addColumn<CaseBilan>("cas");
    QTest::addColumn<QColor>("couleur");  // invalid: the view's
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");
    QTest::addColumn<QString>("infobulle");
    CaseBilan simple(QStringLiteral("12"), 12.0);
    // The colour is read as red, green, blue: 0x000080 must come out as QColor(0, 0, 128). The
    // date has no text of its own in the cell's tooltip field, so it serves as the tooltip.
    CaseBilan couleur(QStringLiteral("-3,3 (12/01)"), -3.3, QStringLiteral("2026-01-12"), 0x000080);
    CaseBilan incomplet(QStringLiteral("41,5"), 41.5);
    incomplet.Italique = true;
    incomplet.Infobulle = QStringLiteral("Incomplet : 1 jour sans pluie relevée.");
    // Keeps the colour and the date of the copied cell, so that the explicit tooltip set below
    // competes with the date and has to win.
    CaseBilan lesDeux = couleur;
    lesDeux.Italique = true;
    lesDeux.Infobulle = QStringLiteral("Pourquoi");
    QTest::newRow("simple") << simple << QColor() << false << false << QString();
    // No bold flag is set on the cell: bold is expected to come with the colour.
    QTest::newRow("bande de couleur") << couleur << QColor(0, 0, 128) << true << false
                                      << "2026-01-12";
    QTest::newRow("incomplet") << incomplet << QColor() << false << true
                               << "Incomplet : 1 jour sans pluie relevée.";
    QTest::newRow("l'infobulle avant la date") << lesDeux << QColor(0, 0, 128) << true << true
                                               << "Pourquoi";
  }
  void apparence() {
    QFETCH(CaseBilan, cas);
    QFETCH(QColor, couleur);
    QFETCH(bool, gras);
    QFETCH(bool, italique);
    QFETCH(QString, infobulle);
    TableBilan table = Table(1, 1);
    table.Cases[0][0] = cas;
    ModeleTableBilan modele;
    modele.Definit(table);
    const QModelIndex i = modele.index(0, 0);
    QCOMPARE(i.data().toString(), cas.Texte);
    QCOMPARE(i.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // A cell without a colour must give an invalid variant, not a default brush, so that the view
    // paints it with its own palette.
    QCOMPARE(i.data(Qt::ForegroundRole).isValid(), couleur.isValid());
    if (couleur.isValid()) QCOMPARE(i.data(Qt::ForegroundRole).value<QBrush>().color(), couleur);
    const QVariant police = i.data(Qt::FontRole);
    // The font too is given only when it differs from the view's. For a plain cell the invalid
    // variant converts to a default QFont, neither bold nor italic, so the two comparisons below
    // hold there as well.
    QCOMPARE(police.isValid(), gras || italique);
    QCOMPARE(police.value<QFont>().bold(), gras);
    QCOMPARE(police.value<QFont>().italic(), italique);
    QCOMPARE(i.data(Qt::ToolTipRole).toString(), infobulle);
    // The comparison is exact: an editable flag added to the model would fail here.
    QCOMPARE(modele.flags(i), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }

  void entetes() {
    ModeleTableBilan modele;
    TableBilan table = Table(2, 1);
    table.Colonnes[0].Titre = QStringLiteral("Gel, Tn ≤ 0 °C (j)");
    modele.Definit(table);
    // A heading breaks after its comma and before its unit in parentheses, which makes three lines
    // of this one.
    QCOMPARE(modele.headerData(0, Qt::Horizontal).toString(), QString("Gel,\nTn ≤ 0 °C\n(j)"));
    QCOMPARE(modele.headerData(1, Qt::Vertical).toString(), QString("Ligne 1"));
  }

  // The table redone as days are typed, larger or smaller: the model stays
  // consistent, and the view keeps its current cell and selection where they remain.
  void tableRefaite() {
    auto* vue = VueTableBilan(nullptr);
    // The view has no parent, so this pointer deletes it. The tester is declared after it and is
    // therefore destroyed before the view.
    std::unique_ptr<QTableView> proprietaire(vue);
    QAbstractItemModelTester testeur(vue->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
    RemplitTable(vue, Table(13, 5));
    vue->setCurrentIndex(vue->model()->index(2, 3));
    vue->selectionModel()->select(vue->model()->index(4, 1), QItemSelectionModel::Select);
    // From 13 x 5 the table grows both ways, shrinks both ways, then gains a row alone. Cells (2,
    // 3) and (4, 1) exist at each size, so neither the current cell nor the selection has a reason
    // to be lost.
    for (const auto& [lignes, colonnes] : {std::pair{14, 6}, std::pair{13, 5}, std::pair{14, 5}}) {
      RemplitTable(vue, Table(lignes, colonnes));
      QCOMPARE(vue->model()->rowCount(), lignes);
      QCOMPARE(vue->model()->columnCount(), colonnes);
      QCOMPARE(vue->model()->index(lignes - 1, colonnes - 1).data().toString(),
               QStringLiteral("%1,%2").arg(lignes - 1).arg(colonnes - 1));
      QCOMPARE(vue->model()->headerData(lignes - 1, Qt::Vertical).toString(),
               QStringLiteral("Ligne %1").arg(lignes - 1));
      QCOMPARE(vue->currentIndex(), vue->model()->index(2, 3));
      QVERIFY(vue->selectionModel()->isSelected(vue->model()->index(4, 1)));
    }
    // Going through an empty table checks that the model can lose its last row and column and be
    // filled again afterwards.
    RemplitTable(vue, Table(0, 0));
    QCOMPARE(vue->model()->rowCount(), 0);
    RemplitTable(vue, Table(3, 2));
    QCOMPARE(vue->model()->index(2, 1).data().toString(), QString("2,1"));
  }

  // A header of one line wider than its cells keeps room on both sides of its text.
  void entetesAvecMarge() {
    std::unique_ptr<QTableView> vue(VueTableBilan(nullptr));
    TableBilan table = Table(2, 2);
    // Neither title has a comma or a unit in parentheses, so it stays on one line and
    // horizontalAdvance() below measures the whole text.
    table.Colonnes[0].Titre = QStringLiteral("Jours avec Tn");
    table.Colonnes[1].Titre = QStringLiteral("Jours avec pluie relevée");
    RemplitTable(vue.get(), table);
    vue->show();
    QVERIFY(QTest::qWaitForWindowExposed(vue.get()));
    const QFontMetrics fm(vue->horizontalHeader()->font());
    for (int c = 0; c < 2; ++c) {
      const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
      const int texte = fm.horizontalAdvance(titre);
      // The margin is one average character on each side plus 4 pixels: a title of 90 pixels in a
      // font averaging 7 needs a column of at least 90 + 14 + 4 = 108.
      QVERIFY2(vue->columnWidth(c) >= texte + 2 * fm.averageCharWidth() + 4,
               qPrintable(QStringLiteral("%1 : %2 pour %3").arg(titre).arg(vue->columnWidth(c)).arg(texte)));
    }
  }
};

ESSAI_MAIN(TestModeleTableBilan)
#include "tst_modeletablebilan_ui.moc"
