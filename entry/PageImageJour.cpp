/*
 * Shows the photo of the state's current day in a fixed panel, or a red message when there is
 * none. The picture label and the message share one grid cell, so each refresh hides both before
 * showing one. The file is looked up first, then loaded either as a still picture or as a film,
 * and the date shown is remembered so that the same day is not loaded twice.
 */
#include "entry/PageImageJour.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

#include "shell/EtatApplication.h"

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

}  // namespace

PageImageJour::PageImageJour(EtatApplication& etat, QWidget* parent)
    : QWidget(parent), m_etat(etat) {
  auto* cadre = new QFrame(this);
  cadre->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  PanelImgJour = cadre;
  PanelImgJour->setObjectName(QStringLiteral("PanelImgJour"));
  // The frame is added on both sides so that the inside stays exactly 640 by 480: a frame 1 pixel
  // wide gives a panel of 642 by 482.
  PanelImgJour->setFixedSize(kTaillePanneau + QSize(2, 2) * cadre->frameWidth());
  auto* pile = new QGridLayout(PanelImgJour);
  pile->setContentsMargins(cadre->frameWidth(), cadre->frameWidth(), cadre->frameWidth(),
                           cadre->frameWidth());

  // Centred, never stretched: a larger picture is cut at the panel's edges.
  ImgeJour = new QLabel(PanelImgJour);
  ImgeJour->setObjectName(QStringLiteral("ImgeJour"));
  ImgeJour->setAlignment(Qt::AlignCenter);
  ImgeJour->setFixedSize(kTaillePanneau);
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

  auto* aides = new QVBoxLayout;
  for (const char* aide : kAides) {
    auto* label = new QLabel(QString::fromUtf8(aide), this);
    label->setWordWrap(true);
    aides->addWidget(label);
  }
  aides->addStretch();

  auto* page = new QHBoxLayout(this);
  page->addWidget(PanelImgJour, 0, Qt::AlignTop);
  page->addLayout(aides, 1);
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
  // The film belongs to the page, so without this each animated photo would stay in memory until
  // the page is destroyed.
  if (m_film) {
    m_film->stop();
    m_film->deleteLater();
    m_film = nullptr;
  }
  // Drops the previous day's picture, which would otherwise remain if the new file cannot be
  // decoded.
  ImgeJour->clear();
  // The content decides the format, not the extension.
  QImageReader lecteur(chemin);
  lecteur.setDecideFormatFromContent(true);
  // A count of 0 means the format cannot tell how many images it holds, so it is played as a film;
  // an animated format with a single image is read as a still.
  if (lecteur.supportsAnimation() && lecteur.imageCount() != 1) {
    m_film = new QMovie(chemin, QByteArray(), this);
    if (m_film->isValid()) {
      ImgeJour->setMovie(m_film);
      m_film->start();
    }
    return;
  }
  const QImage image = lecteur.read();
  if (!image.isNull()) ImgeJour->setPixmap(QPixmap::fromImage(image));
}
