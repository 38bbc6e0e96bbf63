/*
 * Shows what a CSV import would do to the record and lets the person choose how to apply it, or
 * cancel. Given a finished plan, the window displays it at once; given a path and a function to
 * compute the plan, it reads the header on a worker thread, then computes the plan, again after
 * each change of option. Workers touch no widget: they fill a shared result that the window's own
 * thread takes up when they finish. LanceLecture numbers the reads, so that only the latest one
 * reaches the display. The window writes nothing into the record: it closes with the chosen mode
 * for its caller.
 */
#include "csv/fenetres/ApercuImportCsv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimeZone>
#include <QVBoxLayout>

#include "csv/FormatCsv.h"
#include "csv/LectureCsv.h"
#include "csv/SuiviLecture.h"

namespace {

// French keeps the singular for zero: 0 and 1 give "ligne refusée", 2 gives "lignes refusées".
QString Nombre(size_t n, const char* singulier, const char* pluriel) {
  return QStringLiteral("%1 %2").arg(QString::number(n),
                                     QString::fromUtf8(n > 1 ? pluriel : singulier));
}

// Uniform sizes spare the view from measuring every row, which counts with thousands of days; in
// return each item must keep to the same height.
QListWidget* Liste(QWidget* parent, const QString& nom) {
  auto* liste = new QListWidget(parent);
  liste->setObjectName(nom);
  liste->setUniformItemSizes(true);
  liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return liste;
}

// `details` is a plain function pointer, so only a function or a lambda without captures fits. A
// day whose own year is 0 is dated with `annee`, the year given to the window.
QStringList Lignes(const std::vector<JourImporte>& jours, int annee,
                   QStringList (*details)(const TJour& ancien, const TJour& nouveau)) {
  QStringList lignes;
  lignes.reserve(qsizetype(jours.size()));
  for (const JourImporte& j : jours)
    lignes.append(QStringLiteral("%1 : %2").arg(DateCourte(j.annee ? j.annee : annee, j.mois, j.jour),
                                                details(j.ancien, j.nouveau).join(QStringLiteral(" ; "))));
  return lignes;
}

const QString kIgnorer = QStringLiteral("Ignorer");

// A smaller file is read in the blink of an eye: no bar comes and goes.
constexpr qint64 kTailleAvecProgression = qint64(4) << 20;
// The bar counts in thousandths rather than bytes, because QProgressBar takes int values and a
// file of 3 GiB would exceed them.
constexpr int kPasBarre = 1000;

}  // namespace

// With the plan already made there is no thread and no reading frame: CadreLecture and
// TableColonnes stay null, which MontreEtat and ChoixColonne test for.
ApercuImportCsv::ApercuImportCsv(const PlanImport& plan, int annee, const QString& nomFichier,
                                 QWidget* parent)
    : QDialog(parent), m_plan(plan), m_annee(annee) {
  setWindowTitle(QStringLiteral("Importer un fichier CSV"));
  Construit(nomFichier);
}

ApercuImportCsv::ApercuImportCsv(LectureApercu lecture, const QString& titre,
                                 const QString& nomFichier, QWidget* parent)
    : QDialog(parent),
      m_chemin(std::move(lecture.chemin)),
      m_optionsDepart(std::move(lecture.optionsDepart)),
      m_calcule(std::move(lecture.calcule)) {
  setWindowTitle(titre);
  // Set before LanceLecture, since MontreEtat compares this size with the threshold to decide
  // whether the bar appears.
  m_taille = QFileInfo(m_chemin).size();
  Construit(nomFichier);
  ConstruitLecture();
  // The first line first: the columns to choose and the options follow from it.
  auto entete = std::make_shared<EnteteCsv>();
  // The worker gets a copy of the path and a shared EnteteCsv, no member of the window. `fin`
  // reads that header only once the thread has finished, so no lock is needed.
  LanceLecture(
      [chemin = m_chemin, entete](SuiviLecture& suivi) {
        *entete = LitEnteteCsv(chemin, 0, &suivi);
      },
      [this, entete] { EnteteLue(*entete); });
}

// All reads are cancelled before the first wait, so that they wind down together instead of one
// after the other. The waits are needed because the progress callbacks hold `this`. The threads
// are deleted here since their queued `finished` handlers do not run once the window is gone;
// those already handled have left m_fils.
ApercuImportCsv::~ApercuImportCsv() {
  for (const FilLecture& f : m_fils) f.suivi->Annule();
  for (const FilLecture& f : m_fils) {
    f.fil->wait();
    delete f.fil;
  }
}

// accept(), reject() and the closing of the window all pass through here. The cancelled thread is
// not waited for, so the window closes at once; its `finished` handler or the destructor clears it
// away.
void ApercuImportCsv::done(int resultat) {
  // Closed: what is being read will never be shown.
  if (m_suivi) m_suivi->Annule();
  m_suivi.reset();
  QDialog::done(resultat);
}

// `travail` runs on the worker thread and must not touch the window; `fin` runs on the window's
// thread, and only if this read is still the latest and was not cancelled. An earlier read is told
// to stop but not awaited, so several threads may be in m_fils for a moment.
void ApercuImportCsv::LanceLecture(std::function<void(SuiviLecture&)> travail,
                                   std::function<void()> fin) {
  // A new read makes the one under way useless.
  if (m_suivi) m_suivi->Annule();
  auto suivi = std::make_shared<SuiviLecture>();
  // Copied into the callbacks below, the number lets them recognise a report from an older read
  // that arrives after a new one has begun.
  const int numero = ++m_numeroLecture;
  // Called on the worker thread, hence the queued call: widgets may be touched only from the
  // window's thread. It is set before the thread starts, as nothing guards it afterwards. A report
  // still in the queue once the read is over finds m_suivi empty and is dropped.
  suivi->progression = [this, numero](qint64 lus, qint64 taille) {
    QMetaObject::invokeMethod(
        this,
        [this, numero, lus, taille] {
          if (numero == m_numeroLecture && m_suivi) MontreProgression(lus, taille);
        },
        Qt::QueuedConnection);
  };
  // The lambda owns a share of `suivi`, so the tracker outlives m_suivi being reset or replaced
  // while the thread still reports to it.
  QThread* fil = QThread::create([travail = std::move(travail), suivi] { travail(*suivi); });
  connect(fil, &QThread::finished, this, [this, fil, numero, suivi, fin = std::move(fin)] {
    // `finished` is emitted shortly before the thread has really ended, and a QThread must not be
    // destroyed while running. Taking it out of m_fils next keeps the destructor from deleting it
    // a second time.
    fil->wait();
    std::erase_if(m_fils, [fil](const FilLecture& f) { return f.fil == fil; });
    fil->deleteLater();
    // Both tests are needed: a newer read changes the number, whereas closing the window cancels
    // the read without changing it.
    if (numero != m_numeroLecture || suivi->Annulee()) {
      emit LectureAbandonnee(suivi->Lus(), suivi->Taille());
      return;
    }
    // Cleared before `fin`, which may start the next read (EnteteLue calls LanceCalcul) and set
    // m_suivi anew; clearing afterwards would lose that one.
    m_suivi.reset();
    fin();
  });
  // Recorded before the start, so that the destructor can find and await the thread from its first
  // moment.
  m_fils.push_back({fil, suivi});
  m_suivi = suivi;
  BarreLecture->setValue(0);
  MontreEtat();
  fil->start();
}

// The options and the function are copied into the worker, so a choice changed meanwhile cannot
// alter a computation under way; it starts another one instead.
void ApercuImportCsv::LanceCalcul() {
  auto resultat = std::make_shared<ResultatApercu>();
  LanceLecture(
      [calcule = m_calcule, options = m_options, resultat](SuiviLecture& suivi) {
        *resultat = calcule(options, suivi);
      },
      [this, resultat] { PlanLu(std::move(*resultat)); });
}

// Runs once, after the first read. The order counts: the starting options are settled, the widgets
// are set to match them, the table takes its mapping from them, and only then is the plan
// computed. Raising m_enteteLue lets MontreEtat enable the reading frame.
void ApercuImportCsv::EnteteLue(const EnteteCsv& entete) {
  m_entete = entete;
  if (!entete.refus.isEmpty()) return Refuse(entete.refus);
  m_enteteLue = true;
  m_colonnesAChoisir = ColonnesNonReconnues(entete.noms);
  if (m_optionsDepart) m_options = m_optionsDepart(entete);
  {
    // Without the blockers the first widget set would call Recalcule, which copies every widget
    // back into m_options and so would overwrite the options not yet shown, besides launching
    // needless reads.
    const QSignalBlocker u(ChoixUnites), o(ChoixOrdreDates), f(ChoixFuseau), m(HeureMatin),
        a(HeureApm);
    ChoixUnites->setCurrentIndex(m_options.unites == Unites::US ? 1 : 0);
    ChoixOrdreDates->setCurrentIndex(ChoixOrdreDates->findData(int(m_options.ordreDate)));
    if (const int i = ChoixFuseau->findData(m_options.fuseau); i >= 0)
      ChoixFuseau->setCurrentIndex(i);
    HeureMatin->setValue(m_options.heureMatin);
    HeureApm->setValue(m_options.heureApm);
  }
  RemplitColonnes(m_colonnesAChoisir, entete.exemples);
  LanceCalcul();
}

void ApercuImportCsv::PlanLu(ResultatApercu resultat) {
  // Only the first plan may close the window. Once the person is trying options, a refusal is
  // displayed like any other result, so that another choice can be made.
  const bool premier = !m_planLu;
  m_planLu = true;
  m_plan = std::move(resultat.plan);
  m_note = std::move(resultat.note);
  m_jours = std::move(resultat.jours);
  // A refusal no choice of this window can mend ends it: the command says why.
  if (premier && !m_plan.Lisible() && m_colonnesAChoisir.isEmpty() && m_plan.stations.isEmpty() &&
      m_plan.conseil != ConseilImport::Unites && m_plan.conseil != ConseilImport::OrdreDates)
    return Refuse(m_plan.refusFichier);
  // A plan that names no station leaves the list as it stands, so a station chosen earlier can
  // still be exchanged for another.
  if (!m_plan.stations.isEmpty()) RemplitStations(m_plan.stations);
  MontreChoixDates();
  Affiche();
  // Emitted last, when the widgets already show the new plan to whoever listens.
  emit LectureFinie();
}

// The text is stored before reject(), because closing the window may at once wake a caller that
// reads it.
void ApercuImportCsv::Refuse(const QString& refus) {
  m_refus = refus;
  reject();
  emit LectureFinie();
}

void ApercuImportCsv::MontreProgression(qint64 lus, qint64 taille) {
  // The share of the file in thousandths: 5 MiB out of 20 MiB gives 250. The product is formed in
  // qint64, a size of 0 gives an empty bar instead of a division by zero, and the bound keeps the
  // bar at its end if the position passes the size.
  BarreLecture->setValue(taille > 0 ? int(std::min(lus, taille) * kPasBarre / taille) : 0);
}

// During a read the tabs and the check box are disabled, as they still show the previous plan, but
// the reading frame stays usable: changing an option there cancels the read and starts another.
// The summary is replaced only while reading, so Affiche can set its text and then call this.
void ApercuImportCsv::MontreEtat() {
  const bool lecture = EnLecture();
  BarreLecture->setVisible(lecture && m_taille > kTailleAvecProgression);
  if (CadreLecture) CadreLecture->setEnabled(m_enteteLue);
  Onglets->setEnabled(!lecture);
  CaseLignesValides->setEnabled(!lecture);
  if (lecture)
    LabelResume->setText(QStringLiteral("Fichier : %1\nLecture du fichier…").arg(m_nomFichier));
  MetAJourBoutons();
}

// Builds what both ways of opening the window share. Affiche comes last because it needs every
// widget made here; when the file is still to be read, it works on an empty plan.
void ApercuImportCsv::Construit(const QString& nomFichier) {
  setObjectName(QStringLiteral("ApercuImportCsv"));
  m_nomFichier = nomFichier;
  LabelResume = new QLabel(this);
  LabelResume->setObjectName(QStringLiteral("LabelResume"));
  LabelResume->setWordWrap(true);
  LabelResume->setTextInteractionFlags(Qt::TextSelectableByMouse);
  BarreLecture = new QProgressBar(this);
  BarreLecture->setObjectName(QStringLiteral("BarreLecture"));
  BarreLecture->setRange(0, kPasBarre);
  BarreLecture->setAccessibleName(QStringLiteral("Lecture du fichier"));
  BarreLecture->hide();

  ListeRemplir = Liste(this, QStringLiteral("ListeRemplir"));
  ListeChanger = Liste(this, QStringLiteral("ListeChanger"));
  ListeRefus = Liste(this, QStringLiteral("ListeRefus"));
  ListeVerifier = Liste(this, QStringLiteral("ListeVerifier"));
  Onglets = new QTabWidget(this);
  // The tabs get their titles in Affiche, which addresses them by index 0 to 3: a tab inserted
  // here shifts those numbers.
  Onglets->addTab(ListeRemplir, QString());
  Onglets->addTab(ListeChanger, QString());
  Onglets->addTab(ListeRefus, QString());
  Onglets->addTab(ListeVerifier, QString());

  CaseLignesValides =
      new QCheckBox(QStringLiteral("Importer les lignes valides et laisser de côté les lignes refusées"),
                    this);
  CaseLignesValides->setObjectName(QStringLiteral("CaseLignesValides"));

  auto* boutons = new QDialogButtonBox(this);
  BoutonRemplir = boutons->addButton(QStringLiteral("Remplir les jours vides"),
                                     QDialogButtonBox::AcceptRole);
  BoutonRemplacer = boutons->addButton(QStringLiteral("Remplacer"), QDialogButtonBox::AcceptRole);
  BoutonAnnuler = boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  BoutonRemplir->setToolTip(QStringLiteral("Remplit les jours sans aucun relevé ; les autres restent tels quels."));
  BoutonRemplacer->setToolTip(
      QStringLiteral("Remplit les jours vides et remplace les relevés des jours modifiés."));
  // With autoDefault off, moving the focus to an import button does not make it the default one,
  // so Annuler keeps that role and Enter does not lightly change the record.
  for (QPushButton* b : {BoutonRemplir, BoutonRemplacer, BoutonAnnuler}) b->setAutoDefault(false);
  BoutonAnnuler->setDefault(true);

  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(LabelResume);
  disposition->addWidget(BarreLecture);
  disposition->addWidget(Onglets, 1);
  disposition->addWidget(CaseLignesValides);
  disposition->addWidget(boutons);
  resize(720, 460);

  connect(CaseLignesValides, &QCheckBox::toggled, this, &ApercuImportCsv::MetAJourBoutons);
  // Both import buttons have the accept role, so the box's accepted() signal could not tell them
  // apart; each one's own click carries its mode.
  connect(BoutonRemplir, &QPushButton::clicked, this, [this] { Choisit(ModeImport::RemplirVides); });
  connect(BoutonRemplacer, &QPushButton::clicked, this, [this] { Choisit(ModeImport::Remplacer); });
  connect(BoutonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  Affiche();
}

// Must follow Construit, whose layout receives the frame. The signals are connected at the end,
// after the lists have their entries and first values, so that filling them launches no
// computation before the header is read.
void ApercuImportCsv::ConstruitLecture() {
  CadreLecture = new QGroupBox(QStringLiteral("Lecture du fichier"), this);
  CadreLecture->setObjectName(QStringLiteral("CadreLecture"));
  auto* formulaire = new QFormLayout(CadreLecture);

  ChoixUnites = new QComboBox(CadreLecture);
  ChoixUnites->setObjectName(QStringLiteral("ChoixUnites"));
  // The data of each entry is what Recalcule reads back, but the current entry is set by index,
  // here and in EnteteLue: metric must stay at 0 and US at 1.
  ChoixUnites->addItem(QStringLiteral("Métriques : °C, mm, cm et km/h"), int(Unites::Metriques));
  ChoixUnites->addItem(QStringLiteral("Américaines : °F, pouces et mph, convertis en °C, mm et cm"),
                       int(Unites::US));
  ChoixUnites->setCurrentIndex(m_options.unites == Unites::US ? 1 : 0);
  ChoixUnites->setToolTip(QStringLiteral("Pour les colonnes dont l'en-tête ne donne pas l'unité ; "
                                         "une unité écrite dans l'en-tête est toujours lue."));
  formulaire->addRow(QStringLiteral("&Unités :"), ChoixUnites);

  ChoixStation = new QComboBox(CadreLecture);
  ChoixStation->setObjectName(QStringLiteral("ChoixStation"));
  // The empty data of this entry means that no station is chosen. RemplitStations keeps it at
  // index 0 and replaces those after it.
  ChoixStation->addItem(QStringLiteral("(choisissez une station)"), QString());
  LabelStation = new QLabel(QStringLiteral("&Station :"), CadreLecture);
  LabelStation->setBuddy(ChoixStation);
  formulaire->addRow(LabelStation, ChoixStation);
  formulaire->setRowVisible(ChoixStation, false);

  // Asked only of the files that need it: dates whose order nothing in the
  // file tells, hours whose time zone the file does not say.
  ChoixOrdreDates = new QComboBox(CadreLecture);
  ChoixOrdreDates->setObjectName(QStringLiteral("ChoixOrdreDates"));
  ChoixOrdreDates->addItem(QStringLiteral("(choisissez l'ordre des dates)"),
                           int(OrdreDate::Inconnu));
  ChoixOrdreDates->addItem(QStringLiteral("Jour/mois/année (JJ/MM/AA)"), int(OrdreDate::JourMois));
  ChoixOrdreDates->addItem(QStringLiteral("Mois/jour/année (MM/JJ/AA)"), int(OrdreDate::MoisJour));
  ChoixOrdreDates->setCurrentIndex(ChoixOrdreDates->findData(int(m_options.ordreDate)));
  LabelOrdreDates = new QLabel(QStringLiteral("&Ordre des dates :"), CadreLecture);
  LabelOrdreDates->setBuddy(ChoixOrdreDates);
  formulaire->addRow(LabelOrdreDates, ChoixOrdreDates);

  ChoixFuseau = new QComboBox(CadreLecture);
  ChoixFuseau->setObjectName(QStringLiteral("ChoixFuseau"));
  // UTC has empty data, so an empty `fuseau` in the options and this entry at index 0 mean the
  // same.
  ChoixFuseau->addItem(QStringLiteral("UTC (temps universel)"), QString());
  QStringList fuseaux{QStringLiteral("Europe/Paris"), QStringLiteral("Europe/Brussels"),
                      QStringLiteral("Europe/Zurich"), QStringLiteral("Europe/Luxembourg"),
                      QStringLiteral("America/Montreal"), QStringLiteral("America/Guadeloupe"),
                      QStringLiteral("America/Martinique"), QStringLiteral("America/Cayenne"),
                      QStringLiteral("Indian/Reunion"), QStringLiteral("Indian/Mayotte"),
                      QStringLiteral("Pacific/Noumea"), QStringLiteral("Pacific/Tahiti")};
  // The computer's own zone goes ahead of the fixed ones, being a likely answer; it is left out
  // when it is UTC or already in the list, which would show it twice.
  const QString systeme = QString::fromUtf8(QTimeZone::systemTimeZoneId());
  if (!systeme.isEmpty() && systeme != QLatin1String("UTC") && !fuseaux.contains(systeme))
    fuseaux.prepend(systeme);
  if (!m_options.fuseau.isEmpty() && !fuseaux.contains(m_options.fuseau))
    fuseaux.prepend(m_options.fuseau);
  // A zone this system's time zone data does not know is not offered, as its hours could not be
  // converted.
  for (const QString& fuseau : fuseaux)
    if (QTimeZone(fuseau.toUtf8()).isValid()) ChoixFuseau->addItem(fuseau, fuseau);
  if (const int i = ChoixFuseau->findData(m_options.fuseau); i > 0) ChoixFuseau->setCurrentIndex(i);
  LabelFuseau = new QLabel(QStringLiteral("&Heures du fichier :"), CadreLecture);
  LabelFuseau->setBuddy(ChoixFuseau);
  formulaire->addRow(LabelFuseau, ChoixFuseau);

  // The two hours share one container so that they fill a single row of the form; MontreChoixDates
  // hides that row through HeureMatin's parent.
  auto* heures = new QWidget(CadreLecture);
  auto* rangee = new QHBoxLayout(heures);
  rangee->setContentsMargins(0, 0, 0, 0);
  HeureMatin = new QSpinBox(heures);
  HeureMatin->setObjectName(QStringLiteral("HeureMatin"));
  HeureApm = new QSpinBox(heures);
  HeureApm->setObjectName(QStringLiteral("HeureApm"));
  for (QSpinBox* heure : {HeureMatin, HeureApm}) {
    heure->setRange(0, 23);
    heure->setSuffix(QStringLiteral(" h"));
  }
  HeureMatin->setValue(m_options.heureMatin);
  HeureApm->setValue(m_options.heureApm);
  HeureMatin->setAccessibleName(QStringLiteral("Heure du matin"));
  HeureApm->setAccessibleName(QStringLiteral("Heure de l'après-midi"));
  rangee->addWidget(HeureMatin);
  rangee->addWidget(new QLabel(QStringLiteral("et"), heures));
  rangee->addWidget(HeureApm);
  rangee->addWidget(new QLabel(QStringLiteral("UTC"), heures));
  rangee->addStretch(1);
  LabelHeures = new QLabel(QStringLiteral("&Pression et vent à :"), CadreLecture);
  LabelHeures->setBuddy(HeureMatin);
  formulaire->addRow(LabelHeures, heures);

  TableColonnes = new QTableWidget(0, 2, CadreLecture);
  TableColonnes->setObjectName(QStringLiteral("TableColonnes"));
  TableColonnes->setHorizontalHeaderLabels({QStringLiteral("Colonne du fichier"),
                                            QStringLiteral("Relevé")});
  TableColonnes->verticalHeader()->hide();
  TableColonnes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  TableColonnes->horizontalHeader()->setStretchLastSection(true);
  TableColonnes->setSelectionMode(QAbstractItemView::NoSelection);
  TableColonnes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LabelColonnes = new QLabel(CadreLecture);
  LabelColonnes->setWordWrap(true);
  formulaire->addRow(LabelColonnes);
  formulaire->addRow(TableColonnes);
  LabelColonnes->hide();
  TableColonnes->hide();

  // Placed above the summary. The cast relies on Construit having given the window a QVBoxLayout.
  qobject_cast<QVBoxLayout*>(layout())->insertWidget(0, CadreLecture);
  CadreLecture->setEnabled(false);  // until the first line is read
  Dimensionne(false);
  connect(ChoixUnites, &QComboBox::currentIndexChanged, this, &ApercuImportCsv::Recalcule);
  connect(ChoixStation, &QComboBox::currentIndexChanged, this, &ApercuImportCsv::Recalcule);
  connect(ChoixOrdreDates, &QComboBox::currentIndexChanged, this, &ApercuImportCsv::Recalcule);
  connect(ChoixFuseau, &QComboBox::currentIndexChanged, this, &ApercuImportCsv::Recalcule);
  connect(HeureMatin, &QSpinBox::valueChanged, this, &ApercuImportCsv::Recalcule);
  connect(HeureApm, &QSpinBox::valueChanged, this, &ApercuImportCsv::Recalcule);
  MontreChoixDates();
}

// For a screen with 1024 × 600 available, 1008 × 552 is left after the margins, so the wanted 760
// × 640 becomes 760 × 552. Without any screen, the wanted size is used as it is.
void ApercuImportCsv::Dimensionne(bool avecColonnes) {
  // Never taller or wider than the screen (a small or enlarged screen), the
  // title bar and frame included.
  const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
  const QSize place = ecran ? ecran->availableGeometry().size() - QSize(16, 48) : QSize(760, 640);
  resize(QSize(760, avecColonnes ? 640 : 540).boundedTo(place));
}

// Fills one row per column to be matched. A non-empty `exemples` means the file has no header, and
// `colonnes` then holds positions counted from 1: "3" shows the third example, at index 2. A
// position beyond the examples shows an empty value, since value() tolerates it.
void ApercuImportCsv::RemplitColonnes(const QStringList& colonnes, const QStringList& exemples) {
  TableColonnes->setRowCount(int(colonnes.size()));
  for (int ligne = 0; ligne < colonnes.size(); ++ligne) {
    // Without a header line, a column is shown by its position and the value
    // its first line gives.
    const qsizetype position = exemples.isEmpty() ? -1 : colonnes[ligne].toInt() - 1;
    auto* nom = new QTableWidgetItem(
        position < 0 ? colonnes[ligne]
                     : QStringLiteral("Colonne %1 : %2")
                           .arg(colonnes[ligne], CiteTexte(exemples.value(position))));
    // The name as received is kept beside the text shown, which may read "Colonne 3 : …".
    // ChoixColonne and Recalcule rely on it to name the column in the options.
    nom->setData(Qt::UserRole, colonnes[ligne]);
    TableColonnes->setItem(ligne, 0, nom);
    auto* choix = new QComboBox(TableColonnes);
    choix->setObjectName(colonnes[ligne]);
    choix->setAccessibleName(QStringLiteral("Relevé de la colonne %1").arg(nom->text()));
    choix->addItem(kIgnorer, QString());
    for (const ColonneCsv& colonne : ColonnesCsv) {
      const QString champ = QString::fromUtf8(colonne.nom);
      choix->addItem(champ, champ);
    }
    // Applies the mapping already in the options, comparing normalised names. Index 0 is "Ignorer"
    // and -1 means no such field, so both leave the column ignored. If two pairs name the same
    // column, the later one stays.
    const QString cle = NormaliseEntete(colonnes[ligne]);
    for (const auto& [source, cible] : m_options.colonnes)
      if (NormaliseEntete(source) == cle)
        if (const int i = choix->findData(cible, Qt::UserRole, Qt::MatchFixedString); i > 0)
          choix->setCurrentIndex(i);
    TableColonnes->setCellWidget(ligne, 1, choix);
    // Connected after the preset choice, which therefore launches no computation. The captured row
    // number stays right because the table is neither sorted nor given new rows in between.
    connect(choix, &QComboBox::currentIndexChanged, this, [this, ligne] { ColonneChoisie(ligne); });
  }
  TableColonnes->resizeRowsToContents();
  // At most five rows are shown at once: with eight columns the table stops growing at five and
  // scrolls, leaving room for the lists below. The height of the first row stands for all.
  const int hauteurLignes = TableColonnes->rowCount() > 0 ? TableColonnes->rowHeight(0) : 0;
  TableColonnes->setMaximumHeight(TableColonnes->horizontalHeader()->sizeHint().height() +
                                  hauteurLignes * std::min(int(colonnes.size()), 5) +
                                  2 * TableColonnes->frameWidth() + 6);
  LabelColonnes->setText(
      exemples.isEmpty()
          ? QStringLiteral("Colonnes que le programme ne reconnaît pas : choisissez le relevé que chacune donne.")
          : QStringLiteral("Le fichier n'a pas de ligne d'en-tête : choisissez le relevé que donne "
                           "chaque colonne, la date comprise (après son numéro, sa première valeur)."));
  LabelColonnes->setVisible(!colonnes.isEmpty());
  TableColonnes->setVisible(!colonnes.isEmpty());
  if (!colonnes.isEmpty()) Dimensionne(true);
}

// Called for each plan that lists stations, so it must not signal: a change of index would call
// Recalcule, whose plan would come back here and start over.
void ApercuImportCsv::RemplitStations(const QStringList& stations) {
  const QSignalBlocker bloque(ChoixStation);
  // Taken before the entries are removed, and by its data rather than its index, because the new
  // list may hold the stations in another order.
  const QString choisie = ChoixStation->currentData().toString();
  while (ChoixStation->count() > 1) ChoixStation->removeItem(1);
  for (const QString& station : stations) {
    // An entry made of an ellipsis alone names no station, so it cannot be offered as a choice.
    if (station == QStringLiteral("…")) continue;
    // "BREST (29075001)": the number names the station without doubt.
    const qsizetype ouvrante = station.lastIndexOf(QStringLiteral(" ("));
    ChoixStation->addItem(station, station.endsWith(QLatin1Char(')')) && ouvrante > 0
                                       ? station.mid(ouvrante + 2).chopped(1)
                                       : station);
  }
  // The station picked in the window comes before the one from the options. If the new list has
  // neither, findData gives -1 and the bound falls back to index 0, the invitation to choose.
  const QString voulue = choisie.isEmpty() ? m_options.station : choisie;
  ChoixStation->setCurrentIndex(std::max(0, ChoixStation->findData(voulue)));
  qobject_cast<QFormLayout*>(CadreLecture->layout())->setRowVisible(ChoixStation, true);

}

// A row, once of use, must not vanish under the person's hand: after "Jour/mois/année" is chosen
// the new plan may no longer ask for the order, yet the row stays because the option is set, and
// the choice can be corrected. The hours of pressure and wind show for hourly files alone.
void ApercuImportCsv::MontreChoixDates() {
  auto* formulaire = qobject_cast<QFormLayout*>(CadreLecture->layout());
  formulaire->setRowVisible(ChoixOrdreDates, m_plan.conseil == ConseilImport::OrdreDates ||
                                                 m_options.ordreDate != OrdreDate::Inconnu);
  formulaire->setRowVisible(ChoixFuseau, m_plan.horaire || !m_options.fuseau.isEmpty());
  formulaire->setRowVisible(HeureMatin->parentWidget(), m_plan.horaire);
}

// Finds a column by the name kept under Qt::UserRole, not by the text displayed. Null means there
// is no table or no such row, which Recalcule takes as a mapping to carry over untouched.
QComboBox* ApercuImportCsv::ChoixColonne(const QString& source) const {
  if (!TableColonnes) return nullptr;
  for (int ligne = 0; ligne < TableColonnes->rowCount(); ++ligne)
    if (TableColonnes->item(ligne, 0)->data(Qt::UserRole).toString() == source)
      return qobject_cast<QComboBox*>(TableColonnes->cellWidget(ligne, 1));
  return nullptr;
}

void ApercuImportCsv::ColonneChoisie(int ligne) {
  // One field takes one column: the column that had it goes back to "Ignorer".
  const auto* choisi = qobject_cast<QComboBox*>(TableColonnes->cellWidget(ligne, 1));
  // Empty for "Ignorer", which any number of columns may share; the loop then resets nothing.
  const QString champ = choisi->currentData().toString();
  for (int autre = 0; autre < TableColonnes->rowCount(); ++autre) {
    auto* choix = qobject_cast<QComboBox*>(TableColonnes->cellWidget(autre, 1));
    if (autre != ligne && !champ.isEmpty() && choix->currentData().toString() == champ) {
      // Otherwise resetting the other column would come back into this method and launch a
      // computation of its own before the one below.
      const QSignalBlocker bloque(choix);
      choix->setCurrentIndex(0);
    }
  }
  Recalcule();
}

// One handler serves all the options: it reads every widget again rather than only the one that
// changed, so m_options matches the window as a whole. Each call starts a new read, and
// LanceLecture cancels the one before it.
void ApercuImportCsv::Recalcule() {
  m_options.unites = Unites(ChoixUnites->currentData().toInt());
  m_options.station = ChoixStation->currentData().toString();
  m_options.ordreDate = OrdreDate(ChoixOrdreDates->currentData().toInt());
  m_options.fuseau = ChoixFuseau->currentData().toString();
  m_options.heureMatin = HeureMatin->value();
  m_options.heureApm = HeureApm->value();
  // The mapping of the columns the table shows; the others as they were given.
  std::vector<std::pair<QString, QString>> colonnes;
  for (const auto& paire : m_options.colonnes)
    if (!ChoixColonne(paire.first)) colonnes.push_back(paire);
  for (int ligne = 0; ligne < TableColonnes->rowCount(); ++ligne) {
    const auto* choix = qobject_cast<QComboBox*>(TableColonnes->cellWidget(ligne, 1));
    // An ignored column is simply absent from the mapping; no pair with an empty field is passed
    // on.
    if (!choix->currentData().toString().isEmpty())
      colonnes.emplace_back(TableColonnes->item(ligne, 0)->data(Qt::UserRole).toString(),
                            choix->currentData().toString());
  }
  m_options.colonnes = std::move(colonnes);
  LanceCalcul();
}

// Redraws the whole window from m_plan and can be called any number of times, as each list is
// cleared before it is filled. An unreadable plan gives its refusal and, where a choice can mend
// it, the place to make that choice; a readable one gives its counts and remarks.
void ApercuImportCsv::Affiche() {
  const PlanImport& plan = m_plan;
  // The separator read is named once: on the file's line unless the refusal names it.
  const QString separateur = QStringLiteral("séparateur lu : %1").arg(NomSeparateur(plan.separateur));
  QStringList resume{QStringLiteral("Fichier : %1").arg(m_nomFichier)};
  if (!plan.refusFichier.contains(separateur))
    resume.first() += QStringLiteral(" (%1)").arg(separateur);
  if (!plan.Lisible()) {
    resume.append(plan.refusFichier);
    if (plan.conseil == ConseilImport::Colonnes)
      resume.append(QStringLiteral("Choisissez le relevé de chaque colonne dans le cadre « Lecture "
                                   "du fichier »."));
    else if (plan.conseil == ConseilImport::Station)
      resume.append(QStringLiteral("Choisissez-en une dans la liste « Station » du cadre « Lecture "
                                   "du fichier »."));
    else if (plan.conseil == ConseilImport::Unites)
      resume.append(QStringLiteral("Choisissez les unités américaines dans la liste « Unités » du "
                                   "cadre « Lecture du fichier »."));
    else if (plan.conseil == ConseilImport::Positions)
      resume.append(QStringLiteral("Choisissez le relevé de chaque colonne (« Colonne 1 »…), la "
                                   "date comprise, dans le cadre « Lecture du fichier »."));
    else if (plan.conseil == ConseilImport::OrdreDates)
      resume.append(QStringLiteral("Choisissez-le dans la liste « Ordre des dates » du cadre "
                                   "« Lecture du fichier »."));
  } else {
    // From here on the plan is readable. The remarks that explain how the file was understood come
    // before the counts, and the sentence saying whether anything can be imported comes last.
    if (!m_note.isEmpty()) resume.append(m_note);
    if (plan.horaire)
      resume.append(QStringLiteral(
          "Fichier horaire : chaque jour est fait de ses heures (pluie de 07 h à 06 h UTC le "
          "lendemain, si les 24 heures y sont ; mini de 19 h la veille à 18 h, maxi de 07 h à "
          "06 h le lendemain, sur 20 heures au moins ; pression et vent à %1 h et %2 h UTC).")
                        .arg(m_options.heureMatin, 2, 10, QLatin1Char('0'))
                        .arg(m_options.heureApm, 2, 10, QLatin1Char('0')));
    if (plan.sansEntete)
      resume.append(
          QStringLiteral("Fichier sans ligne d'en-tête : ses colonnes sont lues par leur position."));
    resume.append(
        QStringLiteral("%1, %2, %3, %4, %5.")
            .arg(Nombre(plan.aRemplir.size(), "jour vide à remplir", "jours vides à remplir"),
                 Nombre(plan.aChanger.size(), "jour dont les relevés changeraient",
                        "jours dont les relevés changeraient"),
                 Nombre(size_t(plan.identiques), "jour déjà identique", "jours déjà identiques"),
                 // Days the file leaves empty are not "identical": they stay empty.
                 Nombre(size_t(plan.vides), "jour vide qui le reste", "jours vides qui le restent"),
                 Nombre(size_t(plan.NombreRefus()), "ligne refusée", "lignes refusées")));
    if (const QString autres = MessageAutresAnnees(plan); !autres.isEmpty()) resume.append(autres);
    if (plan.valeursManquantes > 0)
      resume.append(Nombre(size_t(plan.valeursManquantes), "valeur manquante (vide, mq, NA ou M), laissée telle quelle.",
                           "valeurs manquantes (vides, mq, NA ou M), laissées telles quelles."));
    if (!plan.aVerifier.empty())
      resume.append(Nombre(plan.aVerifier.size(),
                           "valeur illisible ou hors des limites plausibles, importée telle quelle : "
                           "voyez l'onglet « Valeurs à vérifier ».",
                           "valeurs illisibles ou hors des limites plausibles, importées telles "
                           "quelles : voyez l'onglet « Valeurs à vérifier »."));
    if (!plan.colonnesIgnorees.isEmpty())
      resume.append(QStringLiteral("Colonnes ignorées : %1.")
                        .arg(plan.colonnesIgnorees.join(QStringLiteral(", "))));
    if (!plan.refus.empty())
      resume.append(QStringLiteral("Des lignes sont refusées : rien ne sera importé, à moins "
                                   "d'importer les lignes valides seules."));
    else if (plan.aRemplir.empty() && plan.aChanger.empty())
      resume.append(QStringLiteral("Le fichier n'apporte rien de nouveau au relevé."));
  }
  LabelResume->setText(resume.join(QLatin1Char('\n')));

  ListeRemplir->clear();
  // A day to fill has no earlier readings to compare with, so the lambda ignores the old day; days
  // to change pass through ChangementsJour, which receives both.
  ListeRemplir->addItems(Lignes(plan.aRemplir, m_annee,
                                [](const TJour&, const TJour& nouveau) { return ValeursJour(nouveau); }));
  ListeChanger->clear();
  ListeChanger->addItems(Lignes(plan.aChanger, m_annee, ChangementsJour));
  ListeRefus->clear();
  ListeRefus->addItems(MessagesRefus(plan));
  ListeVerifier->clear();
  ListeVerifier->addItems(MessagesAVerifier(plan));
  Onglets->setTabText(0, QStringLiteral("Jours à remplir (%1)").arg(plan.aRemplir.size()));
  Onglets->setTabText(1, QStringLiteral("Jours modifiés (%1)").arg(plan.aChanger.size()));
  Onglets->setTabText(2, QStringLiteral("Lignes refusées (%1)").arg(plan.NombreRefus()));
  Onglets->setTabText(3, QStringLiteral("Valeurs à vérifier (%1)").arg(plan.aVerifier.size()));
  // This tab is hidden when there is nothing to check, unlike the three others, which stay visible
  // with a count of 0.
  Onglets->setTabVisible(3, !plan.aVerifier.empty());
  // Opens the tab that most needs attention: refused lines first, since they block the import;
  // then changed days if there is nothing to fill; otherwise the days to fill.
  if (!plan.refus.empty())
    Onglets->setCurrentWidget(ListeRefus);
  else if (plan.aRemplir.empty() && !plan.aChanger.empty())
    Onglets->setCurrentWidget(ListeChanger);
  else
    Onglets->setCurrentWidget(ListeRemplir);
  CaseLignesValides->setVisible(!plan.refus.empty());
  // Comes after the summary's text, which it replaces if a read is under way, and after m_plan is
  // in place, since it also updates the buttons.
  MontreEtat();
  // The summary may have gained lines: room for them now, not at the next event.
  if (layout()) layout()->activate();
}

// Refused lines hold back both buttons until the box is ticked; without refusals the box plays no
// part. With three changed days and none to fill, only Remplacer is enabled, because Remplir would
// have nothing to do.
void ApercuImportCsv::MetAJourBoutons() {
  const bool permis = !EnLecture() && m_plan.Lisible() &&
                      (m_plan.refus.empty() || CaseLignesValides->isChecked());
  BoutonRemplir->setEnabled(permis && !m_plan.aRemplir.empty());
  BoutonRemplacer->setEnabled(permis && !(m_plan.aRemplir.empty() && m_plan.aChanger.empty()));
}

// The mode is stored before accept(), which closes the window and hands control back to a caller
// that may read it at once.
void ApercuImportCsv::Choisit(ModeImport mode) {
  m_choix = mode;
  accept();
}
