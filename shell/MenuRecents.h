#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class Reglages;

// The recent records at the end of a menu: "&1 Rennes-2026.met" ... "&6 ...",
// read from the settings each time the menu opens, followed by a separator
// when there is at least one. Two records of the same name show their folders.
class MenuRecents : public QObject {
  Q_OBJECT
 public:
  MenuRecents(const Reglages& reglages, QMenu* menu);

  void Reconstruit();
  const QList<QAction*>& Actions() const { return m_actions; }

 signals:
  void Choisi(const QString& chemin);

 private:
  const Reglages& m_reglages;
  QMenu* m_menu;
  QAction* m_fin;  // the separator after the list
  QList<QAction*> m_actions;
};
