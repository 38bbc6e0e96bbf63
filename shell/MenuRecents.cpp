/*
 * Keeps a numbered list of recent records at the place in a menu where it was created, rebuilt
 * from the settings whenever that menu is about to show.
 */
#include "shell/MenuRecents.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "document/RelevesRecents.h"

MenuRecents::MenuRecents(const Reglages& reglages, QMenu* menu)
    : QObject(menu), m_reglages(reglages), m_menu(menu) {
  // Entries are inserted before this separator, so what the menu receives later stays below the
  // list.
  m_fin = m_menu->addSeparator();
  m_fin->setVisible(false);
  m_menu->setToolTipsVisible(true);
  connect(m_menu, &QMenu::aboutToShow, this, &MenuRecents::Reconstruit);
}

void MenuRecents::Reconstruit() {
  // Deleting an action also takes it out of the menu, so reopening never doubles the list.
  qDeleteAll(m_actions);
  m_actions.clear();
  const QStringList chemins = RelevesRecents::Liste(m_reglages);
  const QStringList noms = RelevesRecents::Noms(chemins);
  for (int i = 0; i < chemins.size(); ++i) {
    const QString& chemin = chemins.at(i);
    QString nom = noms.at(i);
    nom.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(nom), m_menu);
    action->setToolTip(QDir::toNativeSeparators(chemin));
    action->setStatusTip(action->toolTip());
    connect(action, &QAction::triggered, this, [this, chemin] { emit Choisi(chemin); });
    m_menu->insertAction(m_fin, action);
    m_actions.append(action);
  }
  m_fin->setVisible(!m_actions.isEmpty());
}
