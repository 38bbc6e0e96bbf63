#include "verification/fenetres/FenetreVerification.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "verification/Verification.h"

namespace {

enum Colonne { kDate, kChamp, kTexte, kMotif };
constexpr int kRoleMois = Qt::UserRole;
constexpr int kRoleJour = Qt::UserRole + 1;

QString Resume(const TReleve& releve, size_t nombre) {
  if (releve.Annee == 0) return QStringLiteral("Aucun relevé n'est ouvert.");
  const QString releveDe = QStringLiteral("le relevé de %1 pour l'année %2")
                               .arg(releve.Lieu, QString::number(releve.Annee));
  if (nombre == 0) return QStringLiteral("Aucune valeur suspecte dans %1.").arg(releveDe);
  return QStringLiteral(
             "%1 valeur%2 suspecte%2 dans %3. Double-cliquez sur une ligne pour "
             "afficher ce jour.")
      .arg(nombre)
      .arg(nombre > 1 ? QStringLiteral("s") : QString(), releveDe);
}

// The day column: the day, or the first day of a run; the month or the year for
// what concerns them as a whole. A double-click still shows the first day concerned.
QString Quand(int annee, const Anomalie& a) {
  switch (a.etendue) {
    case Etendue::Jour:
    case Etendue::Suite:
      break;
    case Etendue::Mois:
      return QStringLiteral("%1 %2").arg(NomMois(a.jour.mois)).arg(annee);
    case Etendue::Annee:
      return QStringLiteral("année %1").arg(annee);
  }
  return QDate(annee, a.jour.mois, a.jour.jour).toString(QStringLiteral("dd/MM/yyyy"));
}

// The reason as shown: a colon, a question mark, a percent sign or a unit never
// starts a line of its own.
QString Insecable(QString texte) {
  static const QRegularExpression kAvant(QStringLiteral(" (?=[:?%]|°C|mm|hPa)"));
  return texte.replace(kAvant, QStringLiteral("\u00a0"));
}

// Rows as tall as their wrapped reason: a tree view measures its items without
// the width of their column.
class DelegueMotif : public QStyledItemDelegate {
 public:
  explicit DelegueMotif(QTreeView* vue) : QStyledItemDelegate(vue), m_vue(vue) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QSize ligne = QStyledItemDelegate::sizeHint(option, index);
    const int largeur = m_vue->columnWidth(index.column());
    const int marges = 2 * (m_vue->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QRect texte = o.fontMetrics.boundingRect(QRect(0, 0, qMax(1, largeur - marges), 10000),
                                                   Qt::TextWordWrap, o.text);
    return {largeur,
            qMax(ligne.height(), ligne.height() - o.fontMetrics.height() + texte.height())};
  }

 private:
  QTreeView* m_vue;
};

}  // namespace

FenetreVerification::FenetreVerification(const TReleve& releve, QWidget* parent)
    : QDialog(parent), m_releve(releve) {
  setWindowTitle(QStringLiteral("Le Nimbolet météo - Vérifier le relevé"));
  setModal(false);

  LabelResume = new QLabel(this);
  LabelResume->setWordWrap(true);

  ListeAnomalies = new QTreeWidget(this);
  ListeAnomalies->setObjectName(QStringLiteral("ListeAnomalies"));
  ListeAnomalies->setRootIsDecorated(false);
  // The rule's name and its sentence are read whole: long ones take two lines,
  // measured again when the column's width changes.
  ListeAnomalies->setWordWrap(true);
  ListeAnomalies->setItemDelegateForColumn(kMotif, new DelegueMotif(ListeAnomalies));
  connect(ListeAnomalies->header(), &QHeaderView::sectionResized, ListeAnomalies,
          &QTreeWidget::doItemsLayout);
  ListeAnomalies->setAlternatingRowColors(true);
  ListeAnomalies->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Champ"),
                                   QStringLiteral("Texte"), QStringLiteral("Motif")});
  ListeAnomalies->header()->setStretchLastSection(true);
  ListeAnomalies->setColumnWidth(kDate, 90);
  ListeAnomalies->setColumnWidth(kChamp, 175);
  ListeAnomalies->setColumnWidth(kTexte, 70);
  connect(ListeAnomalies, &QTreeWidget::itemActivated, this, &FenetreVerification::LigneChoisie);

  BoutonActualiser = new QPushButton(QStringLiteral("&Actualiser"), this);
  BoutonFermer = new QPushButton(QStringLiteral("Fermer"), this);
  BoutonFermer->setDefault(true);
  connect(BoutonActualiser, &QPushButton::clicked, this, &FenetreVerification::Actualise);
  connect(BoutonFermer, &QPushButton::clicked, this, &QDialog::close);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BoutonActualiser);
  boutons->addWidget(BoutonFermer);
  auto* mise = new QVBoxLayout(this);
  mise->addWidget(LabelResume);
  mise->addWidget(ListeAnomalies, 1);
  mise->addLayout(boutons);
  resize(720, 420);
}

void FenetreVerification::Actualise() {
  const std::vector<Anomalie> anomalies =
      m_releve.Annee == 0 ? std::vector<Anomalie>() : VerifieReleve(m_releve);
  // The line the user was on stays current, so that coming back keeps the place.
  const int courante = ListeAnomalies->indexOfTopLevelItem(ListeAnomalies->currentItem());
  ListeAnomalies->clear();
  QList<QTreeWidgetItem*> lignes;
  for (const Anomalie& a : anomalies) {
    const QString message = Insecable(MessageAnomalie(a));
    auto* ligne =
        new QTreeWidgetItem({Quand(m_releve.Annee, a), LibelleChamp(a.champ), a.texte, message});
    ligne->setData(kDate, kRoleMois, a.jour.mois);
    ligne->setData(kDate, kRoleJour, a.jour.jour);
    ligne->setToolTip(kMotif, message);
    ligne->setTextAlignment(kTexte, Qt::AlignRight | Qt::AlignVCenter);
    lignes.append(ligne);
  }
  ListeAnomalies->addTopLevelItems(lignes);
  if (courante >= 0 && !lignes.isEmpty())
    ListeAnomalies->setCurrentItem(lignes.at(qMin(courante, int(lignes.size()) - 1)));
  LabelResume->setText(Resume(m_releve, anomalies.size()));
}

void FenetreVerification::LigneChoisie(QTreeWidgetItem* ligne) {
  if (!ligne) return;
  emit JourChoisi(ligne->data(kDate, kRoleMois).toInt(), ligne->data(kDate, kRoleJour).toInt());
}

void FenetreVerification::showEvent(QShowEvent* evenement) {
  Actualise();
  QDialog::showEvent(evenement);
}

void FenetreVerification::changeEvent(QEvent* evenement) {
  QDialog::changeEvent(evenement);
  // Back in the window after editing: the list follows the record again.
  if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) Actualise();
}
