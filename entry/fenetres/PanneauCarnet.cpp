/*
 * Shows the scanned notebook pages of the selected month and lets the person zoom, turn and drag
 * them. Actualise rebuilds the list of sheets when the record's file name or the month changes,
 * MontreFeuille loads the file behind one sheet, and the page widget decodes that page at the size
 * it needs when it paints. The panel owns the scan and the widget only borrows a pointer to it, so
 * a scan that is dropped must be followed by a call to Montre before the next paint. View changes
 * made by the person come back through VueChangee and are stored for the record.
 */
#include "entry/fenetres/PanneauCarnet.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "document/EtatApplication.h"
#include "entry/dessin/ScanCarnet.h"
#include "records/Vocabulaire.h"

namespace {
// Used by the buttons and by each wheel notch. Zooming out multiplies by 1 / 1.25 = 0.8, so one
// step in and one step out cancel, unless a zoom limit was met between them.
constexpr double kPasZoom = 1.25;
}

// --- The page -------------------------------------------------------------------------

VuePageCarnet::VuePageCarnet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("VuePageCarnet"));
  setMinimumSize(40, 40);
  setCursor(Qt::OpenHandCursor);
  // Without this the palette's Window colour would not be painted, and the grey around the page
  // would be missing.
  setAutoFillBackground(true);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(fond);
}

// The scan is borrowed and must outlive its display here. Emptying the requested size forces a
// decode at the next paint, even when the new page has the same size as the last one. The view is
// left alone, so the next page opens with the same zoom and turn.
void VuePageCarnet::Montre(const ScanCarnet* scan, int page) {
  m_scan = scan;
  m_page = page;
  m_image = QImage();
  m_tailleDemandee = QSize();
  update();
}

// No VueChangee here: a view read from the settings would otherwise be written straight back.
void VuePageCarnet::DefinitVue(const VueCarnet& vue) {
  m_vue = vue;
  update();
}

void VuePageCarnet::Zoome(double facteur) {
  // At a limit the clamped value equals the current one, so there is neither a repaint nor a write
  // to the settings.
  const double zoom = std::clamp(m_vue.zoom * facteur, kZoomCarnetMin, kZoomCarnetMax);
  if (zoom == m_vue.zoom) return;
  m_vue.zoom = zoom;
  update();
  emit VueChangee();
}

void VuePageCarnet::Tourne() {
  // Stays within 0 to 3. The centre is a fraction of the unturned page, so the same point of the
  // page remains in the middle after the turn.
  m_vue.quarts = (m_vue.quarts + 1) % 4;
  update();
  emit VueChangee();
}

void VuePageCarnet::Ajuste() {
  // Everything but the turn goes back to its default. The comparison avoids a needless save when
  // the page is already whole.
  if (m_vue == VueCarnet{.quarts = m_vue.quarts}) return;
  m_vue = VueCarnet{.quarts = m_vue.quarts};
  update();
  emit VueChangee();
}

// Gives the size before turning, while the fit is computed on the page as turned. Example: a 1000
// x 2000 page turned once in a 400 x 300 panel becomes 2000 x 1000, fits as 400 x 200, grows to
// 600 x 300 at zoom 1.5, and is returned as 300 x 600.
QSize VuePageCarnet::TailleAffichee() const {
  if (!m_scan) return {};
  QSize naturelle = m_scan->TailleNaturelle(m_page);
  if (naturelle.isEmpty() || size().isEmpty()) return {};
  // Turned by a quarter, the page's width lies along the panel's height.
  const bool couchee = m_vue.quarts % 2 == 1;
  if (couchee) naturelle.transpose();
  QSize entiere = naturelle.scaled(size(), Qt::KeepAspectRatio);
  entiere = QSize(qRound(entiere.width() * m_vue.zoom), qRound(entiere.height() * m_vue.zoom));
  if (couchee) entiere.transpose();
  // Rounding can bring a very narrow page down to 0 pixels; one pixel at least keeps the divisions
  // in mouseMoveEvent valid.
  return entiere.expandedTo(QSize(1, 1));
}

void VuePageCarnet::paintEvent(QPaintEvent*) {
  const QSize affichee = TailleAffichee();
  if (affichee.isEmpty()) return;
  if (affichee != m_tailleDemandee) {
    // Noted before decoding, so that a decode that yields no image is not tried again at each
    // paint, only when the size or the page changes.
    m_tailleDemandee = affichee;
    m_image = m_scan->Decode(m_page, affichee);
  }
  if (m_image.isNull()) return;
  QPainter peintre(this);
  peintre.setRenderHint(QPainter::SmoothPixmapTransform);
  // Painter transforms apply to the drawing in reverse order: the page is first shifted so that
  // its chosen centre lies at the origin, then turned around it, then carried to the middle of the
  // panel.
  peintre.translate(QRectF(rect()).center());
  peintre.rotate(90.0 * m_vue.quarts);
  peintre.translate(-m_vue.centreX * affichee.width(), -m_vue.centreY * affichee.height());
  peintre.drawImage(QRect(QPoint(0, 0), affichee), m_image);
}

void VuePageCarnet::mousePressEvent(QMouseEvent* evenement) {
  if (evenement->button() != Qt::LeftButton) return QWidget::mousePressEvent(evenement);
  m_prise = evenement->position().toPoint();
  // A plain click without movement must not count as a change of view.
  m_deplace = false;
  setCursor(Qt::ClosedHandCursor);
}

void VuePageCarnet::mouseMoveEvent(QMouseEvent* evenement) {
  if (!(evenement->buttons() & Qt::LeftButton)) return;
  const QSize affichee = TailleAffichee();
  if (affichee.isEmpty()) return;
  const QPoint ici = evenement->position().toPoint();
  // The grip point advances with each event, so this is only the step since the last one. With the
  // page turned once, a drag of (0, 30) down the screen becomes (30, 0), along the page's width.
  QPointF ecart = ici - m_prise;
  m_prise = ici;
  // The move on the screen, brought back into the page as it lies before being turned.
  for (int q = 0; q < m_vue.quarts; ++q) ecart = QPointF(ecart.y(), -ecart.x());
  // The centre moves against the hand, so the page follows it: 30 pixels to the right on a page
  // 300 wide take the centre from 0.5 to 0.4. The range 0 to 1 keeps some point of the page in the
  // middle of the panel.
  m_vue.centreX = std::clamp(m_vue.centreX - ecart.x() / affichee.width(), 0.0, 1.0);
  m_vue.centreY = std::clamp(m_vue.centreY - ecart.y() / affichee.height(), 0.0, 1.0);
  m_deplace = true;
  update();
}

void VuePageCarnet::mouseReleaseEvent(QMouseEvent* evenement) {
  if (evenement->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(evenement);
  setCursor(Qt::OpenHandCursor);
  // Kept once the move ends, not at every step of it.
  if (m_deplace) emit VueChangee();
  m_deplace = false;
}

void VuePageCarnet::wheelEvent(QWheelEvent* evenement) {
  // A usual wheel notch is 120 units: 240 gives two notches and a factor of 1.25 squared, 1.5625;
  // -120 gives 0.8.
  const int crans = evenement->angleDelta().y() / 120;
  if (crans != 0) Zoome(std::pow(kPasZoom, crans));
  evenement->accept();
}

// --- The panel ------------------------------------------------------------------------

PanneauCarnet::PanneauCarnet(EtatApplication& etat, QWidget* parent)
    : PanneauRepliable(QStringLiteral("Page du carnet"), parent), m_etat(etat) {
  setObjectName(QStringLiteral("PanneauCarnet"));
  auto* colonne = new QVBoxLayout(Contenu());
  colonne->setContentsMargins(2, 2, 2, 2);
  colonne->setSpacing(2);
  auto* outils = new QHBoxLayout;
  // Buttons enter the row in the order of the calls. Each also joins m_outils, the list that
  // MetAJourBoutons enables or disables as a whole.
  const auto outil = [&](const char* nom, const QString& texte, const QString& bulle, auto action) {
    auto* bouton = new QToolButton;
    bouton->setObjectName(QLatin1String(nom));
    bouton->setText(texte);
    bouton->setToolTip(bulle);
    connect(bouton, &QToolButton::clicked, this, action);
    outils->addWidget(bouton);
    m_outils << bouton;
    return bouton;
  };
  m_vuePage = new VuePageCarnet;
  outil("ZoomMoins", QStringLiteral("−"), QStringLiteral("Réduire"),
        [this] { m_vuePage->Zoome(1 / kPasZoom); });
  outil("ZoomPlus", QStringLiteral("+"), QStringLiteral("Agrandir"),
        [this] { m_vuePage->Zoome(kPasZoom); });
  outil("PageEntiere", QStringLiteral("Page entière"),
        QStringLiteral("Toute la page dans le panneau"), [this] { m_vuePage->Ajuste(); });
  outil("Tourner", QStringLiteral("Tourner"), QStringLiteral("Tourner d'un quart de tour"),
        [this] { m_vuePage->Tourne(); });
  outils->addStretch(1);
  m_precedente = outil("PagePrecedente", QStringLiteral("<"), QStringLiteral("Page précédente"),
                       [this] { MontreFeuille(m_courante - 1); });
  m_numero = new QLabel;
  m_numero->setObjectName(QStringLiteral("NumeroPage"));
  outils->addWidget(m_numero);
  m_suivante = outil("PageSuivante", QStringLiteral(">"), QStringLiteral("Page suivante"),
                     [this] { MontreFeuille(m_courante + 1); });
  colonne->addLayout(outils);
  m_message = new QLabel;
  m_message->setObjectName(QStringLiteral("MessageCarnet"));
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setWordWrap(true);
  colonne->addWidget(m_message, 1);
  colonne->addWidget(m_vuePage, 1);
  connect(m_vuePage, &VuePageCarnet::VueChangee, this, &PanneauCarnet::GardeVue);

  // The record's file name is read again at each change of the document: it is set
  // once the record is read, or given by a save under another name.
  connect(&m_etat, &EtatApplication::ReleveChange, this, &PanneauCarnet::Actualise);
  connect(&m_etat, &EtatApplication::ModifieChange, this, &PanneauCarnet::Actualise);
  connect(&m_etat, &EtatApplication::SelectionChange, this, &PanneauCarnet::Actualise);
  Actualise();
}

// Defined here because the header only declares ScanCarnet, and unique_ptr needs the complete type
// to delete it.
PanneauCarnet::~PanneauCarnet() = default;

void PanneauCarnet::Actualise() {
  const QString nom = m_etat.NomFichier();
  const QString releve =
      m_etat.ReleveExiste() && nom != EtatApplication::SansTitre ? nom : QString();
  const int mois = m_etat.MoisCourant();
  // The connected signals also come for changes that do not concern the pages; going on would
  // reload the scan and jump back to the first sheet.
  if (releve == m_releve && mois == m_mois) return;
  const bool memeReleve = releve == m_releve;
  m_releve = releve;
  m_mois = mois;
  // Read before the list is emptied, so that PresenceChangee is sent only when pages appear or
  // disappear.
  const bool avant = PagesPresentes();
  m_feuilles.clear();
  // The scan and its path go together: MontreFeuille skips loading when the path matches. The
  // widget still holds the old pointer until MontreFeuille(0) below, which must come before any
  // paint.
  m_scan.reset();
  m_cheminScan.clear();
  for (const QString& chemin : PagesCarnet::Cherche(releve, mois)) {
    // A PDF's pages are counted once it is read; until then it is one page.
    m_feuilles.append({chemin, 0});
  }
  // The view belongs to the record, not to the month: changing only the month keeps the current
  // zoom and turn.
  if (!memeReleve)
    m_vuePage->DefinitVue(releve.isEmpty() ? VueCarnet{} : LitVueCarnet(m_etat.Settings(), releve));
  MontreFeuille(0);
  if (avant != PagesPresentes()) emit PresenceChangee(PagesPresentes());
}

void PanneauCarnet::MontreFeuille(int indice) {
  // The widget is detached first because the scan it points to may be replaced below. An index out
  // of range, such as 0 in an empty list, leaves no current sheet.
  m_courante = -1;
  m_vuePage->Montre(nullptr, 0);
  if (indice < 0 || indice >= m_feuilles.size()) {
    MetAJourBoutons();
    return;
  }
  // A copy, not a reference: inserting into m_feuilles below can move its elements.
  const Feuille feuille = m_feuilles[indice];
  if (feuille.chemin != m_cheminScan) {
    m_scan = std::make_unique<ScanCarnet>();
    m_cheminScan = feuille.chemin;
    QString erreur;
    if (!m_scan->Charge(feuille.chemin, &erreur)) {
      // The sheet that failed still becomes the current one, so the arrows can lead past it.
      m_courante = indice;
      m_message->setText(
          QStringLiteral("%1\n%2").arg(QFileInfo(feuille.chemin).fileName(), erreur));
      m_message->show();
      m_vuePage->hide();
      MetAJourBoutons();
      return;
    }
    // The other pages of a PDF follow its first one.
    for (int page = m_scan->NombrePages() - 1; page >= 1; --page)
      if (!std::any_of(m_feuilles.cbegin(), m_feuilles.cend(), [&](const Feuille& f) {
            // A file loaded again after another one already has its pages in the list, so only
            // missing ones are added. Going down from the last page and inserting at the same
            // place keeps the order: for three pages, 2 then 1 go in after 0, giving 0, 1, 2.
            return f.chemin == feuille.chemin && f.page == page;
          }))
        m_feuilles.insert(indice + 1, {feuille.chemin, page});
  }
  m_courante = indice;
  m_vuePage->Montre(m_scan.get(), feuille.page);
  m_message->hide();
  m_vuePage->show();
  MetAJourBoutons();
}

void PanneauCarnet::MetAJourBoutons() {
  // isHidden tells whether the page was hidden on purpose. isVisible would also be false whenever
  // the panel itself is off the screen.
  const bool page = m_courante >= 0 && !m_vuePage->isHidden();
  for (QToolButton* bouton : m_outils) bouton->setEnabled(page);
  // Must follow the loop, which also covers these two buttons: after a failed load the view tools
  // are off, but the arrows still work.
  m_precedente->setEnabled(m_courante > 0);
  m_suivante->setEnabled(m_courante >= 0 && m_courante + 1 < m_feuilles.size());
  m_numero->setText(
      m_feuilles.size() > 1 && m_courante >= 0
          ? QStringLiteral("Page %1 sur %2").arg(m_courante + 1).arg(m_feuilles.size())
          : QString());
  if (m_feuilles.isEmpty()) {
    // Either there is no named record to search beside, or the name to give is spelled out: for a
    // record whose base name is "releve", month 3 gives releve-03.jpg.
    m_message->setText(
        m_releve.isEmpty()
            ? QStringLiteral("Enregistrez le relevé pour placer les pages du carnet à côté de lui.")
            : QStringLiteral(
                  "Pas de page du carnet pour %1 : placez-la à côté du relevé ou dans son "
                  "dossier « carnets », sous le nom %2-%3.jpg (ou .png, .pdf).")
                  .arg(NomMois(m_mois), QFileInfo(m_releve).completeBaseName())
                  .arg(m_mois, 2, 10, QLatin1Char('0')));
    m_message->show();
    m_vuePage->hide();
  }
}

QString PanneauCarnet::Message() const {
  return m_message->isHidden() ? QString() : m_message->text();
}

void PanneauCarnet::GardeVue() {
  // Views are stored under the record's file name, so an unnamed record has nowhere to keep one.
  if (m_releve.isEmpty()) return;
  // A settings file that cannot be written only loses the view, never the reading.
  EcritVueCarnet(m_etat.Settings(), m_releve, m_vuePage->Vue());
}
