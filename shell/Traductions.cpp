#include "shell/Traductions.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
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

// The detail view of a file dialog sizes its columns for the English titles:
// each column gets at least the width of its French title.
class ColonnesDialoguesFichiers : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Show)
      if (auto* dialogue = qobject_cast<QFileDialog*>(objet)) ElargitColonnes(*dialogue);
    return false;
  }

 private:
  static void ElargitColonnes(QFileDialog& dialogue) {
    auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vue || !vue->model()) return;
    QHeaderView* entete = vue->header();
    // Room for the margins and the sort arrow around the title.
    const int marges = 2 * entete->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete) +
                       entete->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, entete) + 8;
    int total = 0;
    for (int c = 0; c < entete->count(); ++c) {
      const QString titre = vue->model()->headerData(c, Qt::Horizontal).toString();
      const int voulu = entete->fontMetrics().horizontalAdvance(titre) + marges;
      if (c > 0 && entete->sectionSize(c) < voulu) entete->resizeSection(c, voulu);
      if (!entete->isSectionHidden(c)) total += entete->sectionSize(c);
    }
    const int manque = total - vue->viewport()->width();
    if (manque > 0) dialogue.resize(dialogue.width() + manque, dialogue.height());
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
