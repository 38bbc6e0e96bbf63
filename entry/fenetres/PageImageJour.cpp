#include "entry/fenetres/PageImageJour.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "document/EtatApplication.h"
#include "ini/CoucheFichier.h"

namespace {

constexpr QSize kTaillePanneau(640, 480);

constexpr const char* kAides[] = {
    "Le fichier représentant cette image doit être placé dans le répertoire défini dans les "
    "options.",
    "Le fichier doit avoir un nom sous la forme :",
    "JJMMAAAA",
    "suivi de l'extension définie dans les options.",
    "Taille maximum : 640*480",
};

// A picture larger than `place` scaled down to fit it, proportions kept; a smaller
// one keeps its size.
QSize TailleMontree(const QSize& image, const QSize& place) {
  if (image.width() <= place.width() && image.height() <= place.height()) return image;
  return image.scaled(place, Qt::KeepAspectRatio);
}

}  // namespace

// The picture area: the photo or the animation centred, scaled down to the area
// when it is larger, never enlarged.
class ZonePhoto : public QLabel {
 public:
  using QLabel::QLabel;

  void Vide() {
    m_photo = QImage();
    m_film = nullptr;
    clear();
  }
  void MontrePhoto(const QImage& photo) {
    m_photo = photo;
    m_film = nullptr;
    Ajuste();
  }
  // The area asks for the largest photo, and can do with much less.
  QSize sizeHint() const override { return kTaillePanneau; }
  QSize minimumSizeHint() const override { return kTaillePanneau / 8; }

  void MontreFilm(QMovie* film, const QSize& taille) {
    m_photo = QImage();
    m_film = film;
    m_tailleFilm = taille;
    setMovie(film);
    Ajuste();
  }

 protected:
  void resizeEvent(QResizeEvent* evenement) override {
    QLabel::resizeEvent(evenement);
    Ajuste();
  }

 private:
  void Ajuste() {
    const QSize place = contentsRect().size();
    if (m_film) {
      if (m_tailleFilm.isValid()) m_film->setScaledSize(TailleMontree(m_tailleFilm, place));
    } else if (!m_photo.isNull()) {
      const QSize taille = TailleMontree(m_photo.size(), place);
      // The size already keeps the proportions: scaled to it exactly.
      setPixmap(QPixmap::fromImage(
          taille == m_photo.size()
              ? m_photo
              : m_photo.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
  }

  QImage m_photo;
  QMovie* m_film = nullptr;
  QSize m_tailleFilm;
};

PageImageJour::PageImageJour(EtatApplication& etat, QWidget* parent)
    : QWidget(parent), m_etat(etat) {
  auto* cadre = new QFrame(this);
  cadre->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  PanelImgJour = cadre;
  PanelImgJour->setObjectName(QStringLiteral("PanelImgJour"));
  // At most 640 x 480, less when the tab is smaller: the photo is then scaled down.
  PanelImgJour->setMaximumSize(kTaillePanneau + QSize(2, 2) * cadre->frameWidth());
  auto* pile = new QGridLayout(PanelImgJour);
  pile->setContentsMargins(cadre->frameWidth(), cadre->frameWidth(), cadre->frameWidth(),
                           cadre->frameWidth());

  ImgeJour = new ZonePhoto(PanelImgJour);
  ImgeJour->setObjectName(QStringLiteral("ImgeJour"));
  ImgeJour->setAlignment(Qt::AlignCenter);
  // The photo follows the area, not the other way round; hidden, the area keeps
  // its size so that the next photo is fitted to it at once.
  QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
  politique.setRetainSizeWhenHidden(true);
  ImgeJour->setSizePolicy(politique);
  ImgeJour->setMaximumSize(kTaillePanneau);
  ImgeJour->hide();
  pile->addWidget(ImgeJour, 0, 0);

  LabelPasPhoto = new QLabel(QStringLiteral("Pas de photo ce jour !"), PanelImgJour);
  LabelPasPhoto->setObjectName(QStringLiteral("LabelPasPhoto"));
  QFont police = LabelPasPhoto->font();
  police.setPixelSize(16);
  police.setBold(true);
  LabelPasPhoto->setFont(police);
  LabelPasPhoto->setStyleSheet(QStringLiteral("color: red;"));
  LabelPasPhoto->setAlignment(Qt::AlignCenter);
  LabelPasPhoto->hide();
  pile->addWidget(LabelPasPhoto, 0, 0, Qt::AlignCenter);

  // The help beside the panel takes what the photo leaves.
  auto* colonneAides = new QWidget(this);
  colonneAides->setMaximumWidth(160);
  auto* aides = new QVBoxLayout(colonneAides);
  aides->setContentsMargins(0, 0, 0, 0);
  for (const char* aide : kAides) {
    auto* label = new QLabel(QString::fromUtf8(aide), colonneAides);
    label->setWordWrap(true);
    aides->addWidget(label);
  }
  aides->addStretch();

  auto* page = new QHBoxLayout(this);
  page->addWidget(PanelImgJour, 1, Qt::AlignTop);
  page->addWidget(colonneAides);
  // The photo follows the selected day while the tab is shown.
  connect(&m_etat, &EtatApplication::SelectionChange, this, [this] {
    if (isVisible()) AfficheImageJour();
  });
}

void PageImageJour::AfficheImageJour() {
  const QDate date = m_etat.DateCourante();
  if (date == m_dateImageAffichee) return;
  ImgeJour->hide();
  LabelPasPhoto->hide();
  m_image = ChercheImageJour(m_etat.Settings(), date);
  if (m_image.ImageJourPresente) {
    ImgeJour->show();
    ChargeImage(m_image.CheminImageJour);
  } else {
    LabelPasPhoto->show();
  }
  m_dateImageAffichee = date;
}

void PageImageJour::ChargeImage(const QString& chemin) {
  if (m_film) {
    m_film->stop();
    m_film->deleteLater();
    m_film = nullptr;
  }
  ImgeJour->Vide();
  // A named pipe or a device would freeze the window: pictures are regular files.
  if (!PeutLire(chemin, GenreFichier::Image)) return;
  // The content decides the format, not the extension.
  QImageReader lecteur(chemin);
  lecteur.setDecideFormatFromContent(true);
  if (lecteur.supportsAnimation() && lecteur.imageCount() != 1) {
    const QSize taille = lecteur.size();
    m_film = new QMovie(chemin, QByteArray(), this);
    if (m_film->isValid()) {
      ImgeJour->MontreFilm(m_film, taille);
      m_film->start();
    }
    return;
  }
  const QImage image = lecteur.read();
  if (!image.isNull()) ImgeJour->MontrePhoto(image);
}

void PageImageJour::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  AfficheImageJour();
}
