/*
 * Asks for a place and a year, and hands them over by signal without creating the record itself. A
 * change in either field decides again whether OK can be pressed. OK then checks the year, the
 * characters of the place and its reserved words, in that order; the first refusal shows a message
 * and leaves the dialog open with its text.
 */
#include "shell/NouveauReleve.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ini/Cp1252.h"
#include "ini/Questions.h"
#include "records/Conversions.h"

namespace {
// The place line of the file cannot hold these.
const QRegularExpression kLieuPermis(QStringLiteral("^[^;|]*$"));
}  // namespace

NouveauReleve::NouveauReleve(Questions& questions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_questions(questions) {
  setWindowTitle(QStringLiteral("Le Nimbolet météo -  Créer un nouveau relevé"));
  setModal(false);

  TexteLieu = new QLineEdit(this);
  // Refuses ";" and "|" as they are entered. The pattern accepts an empty place: the state of the
  // OK button is what keeps that one out.
  TexteLieu->setValidator(new QRegularExpressionValidator(kLieuPermis, TexteLieu));
  TexteLieu->setMinimumWidth(220);
  TexteAnnee = new QLineEdit(this);
  // Four digits, with "_" for each blank. After "20" is typed, displayText() gives "20__" but
  // text() gives "20", which is why OKClick tests the length.
  TexteAnnee->setInputMask(QStringLiteral("9999;_"));
  TexteAnnee->setMaximumWidth(60);

  BoutonOK = new QPushButton(QStringLiteral("OK"), this);
  BoutonOK->setDefault(true);
  BoutonOK->setEnabled(false);
  BoutonAnnuler = new QPushButton(QStringLiteral("Annuler"), this);

  auto* champs = new QFormLayout;
  champs->addRow(QStringLiteral("Lieu :"), TexteLieu);
  champs->addRow(QStringLiteral("Année :"), TexteAnnee);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BoutonOK);
  boutons->addWidget(BoutonAnnuler);
  auto* mise = new QVBoxLayout(this);
  mise->addLayout(champs);
  mise->addLayout(boutons);
  setFixedSize(sizeHint());

  connect(TexteLieu, &QLineEdit::textChanged, this, &NouveauReleve::TexteLieuChange);
  connect(TexteAnnee, &QLineEdit::textChanged, this, &NouveauReleve::TexteLieuChange);
  connect(BoutonOK, &QPushButton::clicked, this, &NouveauReleve::OKClick);
  connect(BoutonAnnuler, &QPushButton::clicked, this, [this] {
    close();
    emit Annule();
  });
}

void NouveauReleve::keyPressEvent(QKeyEvent* evenement) {
  // Escape is the cancel button's key: it does all that "Annuler" does, not a bare close.
  if (evenement->matches(QKeySequence::Cancel)) {
    BoutonAnnuler->click();
    return;
  }
  QDialog::keyPressEvent(evenement);
}

void NouveauReleve::TexteLieuChange() {
  // The masked year field never reads as empty: OK follows the place field.
  BoutonOK->setEnabled(!TexteLieu->text().isEmpty() && !TexteAnnee->displayText().isEmpty());
}

void NouveauReleve::OKClick() {
  bool ok = false;
  const QString annee = TexteAnnee->text();
  // "20" is a number but has only two characters, and "0000" has four but is worth 0: both are
  // refused, while "2026" goes on.
  const int valeur = LitEntier(annee, &ok);
  // Year 0 means "no record" everywhere else: it cannot name one.
  if (!ok || annee.size() != 4 || valeur == 0) {
    m_questions.Erreur(this, QStringLiteral("Le Nimbolet météo"),
                   MessageEntierIncorrect(TexteAnnee->displayText()));
    return;
  }
  QString lieu = TexteLieu->text();
  // A place such as "Łódź" stops here, since Windows-1252 has no "Ł".
  if (!Cp1252::PeutCoder(lieu)) {
    m_questions.Erreur(this, QStringLiteral("Le Nimbolet météo"),
                   QStringLiteral("Le nom du lieu contient des caractères qui ne peuvent pas être enregistrés."));
    return;
  }
  // The search is case-sensitive and looks anywhere in the name: "Lon: 2" is refused, "Toulon:
  // port" is not.
  if (lieu.contains(QLatin1String("Lon:")) || lieu.contains(QLatin1String("Lat:"))) {
    m_questions.Erreur(this, QStringLiteral("Le Nimbolet météo"),
                   QStringLiteral("Le nom du lieu ne peut pas contenir « Lon: » ni « Lat: »."));
    return;
  }
  emit Valide(valeur, lieu);
}
