/*
 * Builds the favourites dialog, two fixed groups shown disabled and two editable ones, and moves
 * the editable texts between the fields and the settings. Showing the dialog fills the fields; the
 * save button writes them, announces the new captions and closes. A failed write leaves the dialog
 * open with the typed text. Each editable field has a validator that turns away what the settings
 * file cannot hold and reports it in the label below the groups.
 */
#include "satellite/fenetres/Editfav.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>
#include <limits>

#include "ini/Cp1252.h"
#include "ini/Questions.h"
#include "satellite/AdressesSatellite.h"

namespace {

const QString kVariable = QStringLiteral("(Variable, change chaque jour)");

// A group of the dialog: a caption field and an address field.
struct Groupe {
  QString titre;
  // References to the dialog's own member pointers: the constructor's loop creates each field and
  // stores it in the right member through them.
  QLineEdit*& intitule;
  QLineEdit*& lien;
  QString texteIntitule;  // fixed texts of the two daily pictures
  QString texteLien;
};

// Refuses a key or a paste that would put into the field a character the
// settings file cannot hold, and names it.
class ValidateurIni : public QValidator {
 public:
  ValidateurIni(std::function<void(const QStringList&)> refuse, QObject* parent)
      : QValidator(parent), m_refuse(std::move(refuse)) {}
  // Never answers Intermediate: a text is acceptable or invalid as a whole, and QLineEdit undoes
  // an edit judged invalid. The callback is called first, as the refused text is gone afterwards.
  State validate(QString& texte, int&) const override {
    const QStringList impossibles = Cp1252::Impossibles(texte);
    if (impossibles.isEmpty()) return Acceptable;
    m_refuse(impossibles);
    return Invalid;
  }

 private:
  std::function<void(const QStringList&)> m_refuse;
};

}  // namespace

TEditfav::TEditfav(Reglages reglages, Questions& questions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_reglages(std::move(reglages)),
      m_questions(questions) {
  setWindowTitle(QStringLiteral("Le Nimbolet - Edition des favoris "));
  setModal(true);

  auto* titre = new QLabel(QStringLiteral("Edition des favoris pour le visualiseur d'images satellites"));
  QFont grand = titre->font();
  grand.setBold(true);
  grand.setPointSizeF(grand.pointSizeF() * 1.5);
  titre->setFont(grand);
  titre->setAlignment(Qt::AlignCenter);

  auto* colonne = new QVBoxLayout(this);
  // The dialog takes its layout's size hint, so it cannot be resized by hand and follows the
  // refusal label as its text comes and goes.
  colonne->setSizeConstraint(QLayout::SetFixedSize);
  colonne->addWidget(titre);
  colonne->addSpacing(6);

  const Groupe groupes[] = {
      {QStringLiteral("1er lien (non modifiable)"), EditIntitule1, EditLien1,
       QStringLiteral("Image satellite NOAA France"), kVariable},
      {QStringLiteral("2ème lien (non modifiable)"), EditIntitule2, EditLien2,
       QStringLiteral("Image satellite Meteosat Europe"), kVariable},
      {QStringLiteral("3ème lien"), EditIntitule3, EditLien3, {}, {}},
      {QStringLiteral("4ème lien"), EditIntitule4, EditLien4, {}, {}},
  };
  for (const Groupe& g : groupes) {
    auto* boite = new QGroupBox(g.titre);
    auto* champs = new QFormLayout(boite);
    g.intitule = new QLineEdit(g.texteIntitule);
    g.lien = new QLineEdit(g.texteLien);
    g.lien->setMinimumWidth(420);
    // The caption text decides for both fields: groups 3 and 4 give an empty one and stay
    // editable.
    const bool fixe = !g.texteIntitule.isEmpty();
    g.intitule->setEnabled(!fixe);
    g.lien->setEnabled(!fixe);
    for (QLineEdit* champ : {g.intitule, g.lien}) {
      // Addresses have no length limit: what is given or pasted is kept whole.
      champ->setMaxLength(std::numeric_limits<int>::max());
      if (!fixe) {
        // The field is made the validator's parent because setValidator does not take ownership.
        champ->setValidator(new ValidateurIni([this](const QStringList& c) { Refuse(c); }, champ));
        // An undone edit emits no textEdited, so the refusal stays readable until the next
        // accepted edit.
        connect(champ, &QLineEdit::textEdited, this, [this] { LabelRefus->clear(); });
      }
    }
    champs->addRow(QStringLiteral("Intitulé :"), g.intitule);
    champs->addRow(QStringLiteral("Lien :"), g.lien);
    colonne->addWidget(boite);
  }

  // The field lambdas above read this pointer only when they run, so it has to be set before a
  // text is edited or loaded.
  LabelRefus = new QLabel;
  LabelRefus->setWordWrap(true);
  QPalette rouge = LabelRefus->palette();
  rouge.setColor(QPalette::WindowText, Qt::darkRed);
  LabelRefus->setPalette(rouge);
  colonne->addWidget(LabelRefus);

  Valid = new QPushButton(QStringLiteral("Enregistrer"));
  Valid->setDefault(true);
  Cancel = new QPushButton(QStringLiteral("Annuler"));
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(Valid);
  boutons->addWidget(Cancel);
  colonne->addSpacing(6);
  colonne->addLayout(boutons);

  connect(Valid, &QPushButton::clicked, this, &TEditfav::ValidClick);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditfav::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TEditfav::Refuse(const QStringList& caracteres) {
  LabelRefus->setText(MessageCaracteresImpossibles(caracteres));
}

void TEditfav::FormActivate() {
  LabelRefus->clear();
  const Satellite::FavorisLibres favoris = Satellite::LitFavoris(m_reglages);
  EditIntitule3->setText(favoris.Intitule3);
  EditLien3->setText(favoris.Lien3);
  EditIntitule4->setText(favoris.Intitule4);
  EditLien4->setText(favoris.Lien4);
  EditIntitule3->setFocus();
}

void TEditfav::ValidClick() {
  // Filled by position, so the order here must stay that of the members FavorisLibres declares.
  const Satellite::FavorisLibres favoris{EditIntitule3->text(), EditLien3->text(),
                                         EditIntitule4->text(), EditLien4->text()};
  if (!Satellite::EcritFavoris(m_reglages, favoris)) {
    m_questions.Erreur(this, QGuiApplication::applicationDisplayName(),
                   Satellite::MessageReglagesNonEcrits(m_reglages.Chemin()));
    return;
  }
  // Reached only after a successful write, so listeners never show captions that the settings do
  // not hold.
  emit FavorisEnregistres(favoris.Intitule3, favoris.Intitule4);
  accept();
}
