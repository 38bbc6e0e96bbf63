#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

// Tabs whose pages are built the first time they are shown or asked for: until
// then each tab holds an empty stand-in under its caption, so that the start
// builds only the page it shows.
class OngletsALaDemande : public QObject {
  Q_OBJECT
 public:
  using Fabrique = std::function<QWidget*(QWidget* parent)>;

  explicit OngletsALaDemande(QTabWidget* onglets);

  // Adds a tab; `fabrique` builds its page when it is first needed.
  void Ajoute(const QString& titre, Fabrique fabrique);
  // The page of tab `index`, built now in place of its stand-in if it was not yet.
  QWidget* Page(int index);
  bool Construite(int index) const;
  // The pages are built from now on as their tab becomes the current one.
  void Active() { m_actif = true; }

 signals:
  // A page has just been made, before it takes its tab's place.
  void PageFaite(int index);

 private:
  struct Onglet {
    Fabrique fabrique;
    QWidget* page = nullptr;
  };
  QTabWidget* m_onglets;
  std::vector<Onglet> m_liste;
  bool m_actif = false;
};
