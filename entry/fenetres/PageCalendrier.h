#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

// The page-a-day calendar: for its date the month, the day number, the week day, the
// saint, a mark on public holidays, the day of the year and the days left, and below
// them a free text. It shows, nothing more: no moving, no clicks.
class PageCalendrier : public QWidget {
  Q_OBJECT
 public:
  explicit PageCalendrier(QWidget* parent = nullptr);

  const QDate& Date() const { return m_date; }
  void SetDate(const QDate& date);
  const QString& Texte() const { return m_texte; }
  void SetTexte(const QString& texte);

  // One line of `largeur` pixels: `police` made smaller (down to 8 pixels) until the
  // text fits; the text ends with "…" when it still does not. Returns what to draw.
  static QString AjusteLigne(QFont& police, const QString& texte, qreal largeur);

  QSize sizeHint() const override { return {150, 190}; }
  // Short enough to leave room for the lines below it on the editing page.
  QSize minimumSizeHint() const override { return {110, 108}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QDate m_date;
  QString m_texte;
};
