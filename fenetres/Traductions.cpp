#include "fenetres/Traductions.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

namespace {

// Qt 6 asks the file types of its file dialogs under a context that its French
// catalogue does not know yet (it still has them under "QFileDialog"): "Folder"
// stayed English.
class TypesDeFichiers : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexte, const char* texte, const char*, int) const override {
    if (qstrcmp(contexte, "QAbstractFileIconProvider") != 0) return {};
    static const std::pair<const char*, const char*> kTypes[] = {
        {"Folder", "Dossier"}, {"Drive", "Lecteur"}, {"Shortcut", "Raccourci"}, {"Alias", "Alias"}};
    for (const auto& [anglais, francais] : kTypes)
      if (qstrcmp(texte, anglais) == 0) return QString::fromUtf8(francais);
    return {};
  }
};

// The detail view of a file dialog sizes its columns for English titles and
// contents: each column gets the width of its French title and of what it shows,
// the name column giving up room first, the dialog growing within the screen.
// The folder's entries arrive after the dialog shows: the widths follow them.
class ColonnesDialoguesFichiers : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Show)
      if (auto* dialogue = qobject_cast<QFileDialog*>(objet)) Suit(*dialogue);
    return false;
  }

 private:
  static void Suit(QFileDialog& dialogue) {
    auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vue || !vue->model()) return;
    if (!dialogue.property("meteoColonnesSuivies").toBool()) {
      dialogue.setProperty("meteoColonnesSuivies", true);
      auto* attente = new QTimer(&dialogue);
      attente->setSingleShot(true);
      attente->setInterval(0);
      QPointer<QFileDialog> garde(&dialogue);
      connect(attente, &QTimer::timeout, &dialogue, [garde] {
        if (garde && garde->isVisible()) ElargitColonnes(*garde);
      });
      const auto relance = [attente] { attente->start(); };
      QAbstractItemModel* modele = vue->model();
      connect(modele, &QAbstractItemModel::rowsInserted, attente, relance);
      connect(modele, &QAbstractItemModel::dataChanged, attente, relance);
      connect(modele, &QAbstractItemModel::layoutChanged, attente, relance);
      connect(modele, &QAbstractItemModel::modelReset, attente, relance);
    }
    ElargitColonnes(dialogue);
  }

  // The list of places beside the files shows its names whole ("Ordinateur").
  static void AjustePlaces(QFileDialog& dialogue) {
    auto* places = dialogue.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* separation = dialogue.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !places->model() || !separation || separation->count() != 2) return;
    // What the widest place asks for, its icon included.
    const int voulu = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 4 +
                      (places->verticalScrollBar()->isVisible() ? places->verticalScrollBar()->width() : 0);
    QList<int> tailles = separation->sizes();
    if (tailles[0] >= voulu || tailles[1] <= voulu - tailles[0]) return;
    tailles[1] -= voulu - tailles[0];
    tailles[0] = voulu;
    separation->setSizes(tailles);
  }

  static void ElargitColonnes(QFileDialog& dialogue) {
    auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vue || !vue->model()) return;
    AjustePlaces(dialogue);
    QAbstractItemModel* modele = vue->model();
    QHeaderView* entete = vue->header();
    // Room for the margins and the sort arrow around a title, for the margins around a cell.
    const int marges = 2 * entete->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete) +
                       entete->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, entete) + 8;
    const int margesCellule = 2 * vue->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vue) + 12;
    const QModelIndex racine = vue->rootIndex();
    const int lignes = std::min(modele->rowCount(racine), 500);
    const auto largeurVoulue = [&](int c) {
      int voulu = entete->fontMetrics().horizontalAdvance(modele->headerData(c, Qt::Horizontal).toString()) + marges;
      if (c == 0) return voulu;
      for (int ligne = 0; ligne < lignes; ++ligne)
        voulu = std::max(voulu, vue->fontMetrics().horizontalAdvance(
                                    modele->index(ligne, c, racine).data().toString()) + margesCellule);
      return voulu;
    };
    // A last column that stretches over what is left counts for what it needs; one
    // that does not is widened as the others.
    const int derniere = entete->stretchLastSection() ? entete->logicalIndex(entete->count() - 1) : -1;
    int total = 0;
    for (int c = 0; c < entete->count(); ++c) {
      if (entete->isSectionHidden(c)) continue;
      const int voulu = largeurVoulue(c);
      if (c > 0 && c != derniere && entete->sectionSize(c) < voulu) entete->resizeSection(c, voulu);
      total += c == derniere ? voulu : entete->sectionSize(c);
    }
    int manque = total - vue->viewport()->width();
    if (manque <= 0) return;
    // The names keep room for a usual record name.
    const int nomMinimal =
        std::max(largeurVoulue(0), vue->fontMetrics().horizontalAdvance(QStringLiteral("Nom-du-lieu-2026.met")) +
                                       margesCellule + vue->iconSize().width());
    if (derniere != 0 && entete->sectionSize(0) > nomMinimal) {
      const int cede = std::min(manque, entete->sectionSize(0) - nomMinimal);
      entete->resizeSection(0, entete->sectionSize(0) - cede);
      manque -= cede;
    }
    if (manque <= 0) return;
    int largeur = dialogue.width() + manque;
    if (const QScreen* ecran = dialogue.screen()) {
      const int bords = dialogue.frameGeometry().width() - dialogue.width();
      largeur = std::min(largeur, ecran->availableGeometry().width() - bords);
    }
    if (largeur > dialogue.width()) dialogue.resize(largeur, dialogue.height());
  }
};

}  // namespace

void ChargeTraductions(QApplication& application) {
  auto* traduction = new QTranslator(&application);
  if (traduction->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(traduction);
  QApplication::installTranslator(new TypesDeFichiers(&application));
  application.installEventFilter(new ColonnesDialoguesFichiers(&application));
}
