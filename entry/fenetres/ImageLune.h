#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <utility>

// The moon as seen from the northern hemisphere on a date: its unlit part darkened,
// lit on the right while waxing and on the left while waning. 64 x 64 pixels.
class ImageLune : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MoonSize = 64;

  explicit ImageLune(QWidget* parent = nullptr);

  const QDateTime& Date() const { return m_date; }
  void SetDate(const QDateTime& date);

  // The same picture, for icons.
  static QPixmap Dessine(const QDateTime& date, int taille);

  QSize sizeHint() const override { return {MoonSize, MoonSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QDateTime m_date;
  // The phase of m_date, worked out when the picture is drawn: a date set twice
  // before it is shown costs one computation.
  std::optional<std::pair<double, double>> m_phase;
};
