#pragma once

#include <QList>
#include <QObject>
#include <QPalette>
#include <QValidator>
#include <array>
#include <functional>

#include "records/Releve.h"

class EtatApplication;
class QFrame;
class QLabel;
class QWidget;

// What the editors of the "Edition graphique" tab share: the selected day, written
// through the document and marked as the page's own, and the editors whose press
// marks the record modified.
class SaisieJour : public QObject {
  Q_OBJECT
 public:
  explicit SaisieJour(EtatApplication& etat, QObject* parent = nullptr);

  EtatApplication& Etat() const { return m_etat; }
  bool ReleveOuvert() const;
  const TJour& Jour() const;
  // Every change of the selected day goes through the document.
  void Ecrit(const std::function<void(TJour&)>& changement);
  // True while an editor is writing: the page does not show the day again for its own change.
  bool EnEcriture() const { return m_ecriture; }

  // A mouse press on the control marks the record, and so does a key: in a value
  // field every key, elsewhere only the keys that choose something, so that moving
  // with Tab changes nothing.
  void Surveille(QWidget* controle);

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  EtatApplication& m_etat;
  bool m_ecriture = false;
  QList<QObject*> m_controles;
};

// Small pieces of the tab's drawing, shared by its panels.
namespace Edition {

inline constexpr std::array kMoments = {Moment::Mat, Moment::Apm};
inline int Indice(Moment m) { return m == Moment::Mat ? 0 : 1; }
// "Mat" or "Apm", the end of the controls' names.
QString Suffixe(Moment m);

// One of the three framed areas of the lower panel.
void FaitZone(QFrame* zone, const char* nom);
QLabel* Legende(const QString& texte, QWidget* parent = nullptr);
void Colore(QWidget* controle, QPalette::ColorRole role, const QColor& couleur);

// The record file holds Windows-1252 text with ";" as separator: a key or a
// paste that would put something else into a value or the comment is refused.
class ValidateurReleve : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texte, int&) const override;
};

}  // namespace Edition
