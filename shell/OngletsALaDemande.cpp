#include "shell/OngletsALaDemande.h"

#include <QSignalBlocker>
#include <QTabWidget>

OngletsALaDemande::OngletsALaDemande(QTabWidget* onglets) : QObject(onglets), m_onglets(onglets) {
  // Made before anyone else follows the tabs: a page exists when its tab is announced.
  connect(m_onglets, &QTabWidget::currentChanged, this, [this](int index) {
    if (m_actif && index >= 0 && index < int(m_liste.size())) Page(index);
  });
}

void OngletsALaDemande::Ajoute(const QString& titre, Fabrique fabrique) {
  m_liste.push_back({std::move(fabrique), nullptr});
  m_onglets->addTab(new QWidget, titre);
}

bool OngletsALaDemande::Construite(int index) const { return m_liste.at(index).page != nullptr; }

QWidget* OngletsALaDemande::Page(int index) {
  Onglet& onglet = m_liste.at(index);
  if (onglet.page) return onglet.page;
  QWidget* page = onglet.fabrique(m_onglets);
  onglet.page = page;
  // Brought up to date while still hidden: its first showing shows it as it should be.
  emit PageFaite(index);
  QWidget* remplacant = m_onglets->widget(index);
  {
    // The page takes the stand-in's place, caption, state and rank; for those who
    // follow the tabs, nothing has moved.
    const QSignalBlocker silence(m_onglets);
    const bool courant = m_onglets->currentIndex() == index;
    m_onglets->insertTab(index, page, m_onglets->tabIcon(index), m_onglets->tabText(index));
    m_onglets->setTabToolTip(index, m_onglets->tabToolTip(index + 1));
    m_onglets->setTabEnabled(index, m_onglets->isTabEnabled(index + 1));
    m_onglets->setTabVisible(index, m_onglets->isTabVisible(index + 1));
    if (courant) m_onglets->setCurrentIndex(index);
    m_onglets->removeTab(index + 1);
  }
  // Still on the call stack of the tab change that may have led here.
  remplacant->deleteLater();
  return page;
}
