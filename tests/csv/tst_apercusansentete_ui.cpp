// The import preview of a log without a header line (« Colonne 1 »… with the
// values of its first line), of an hourly file (said so, its time zone asked)
// and of dates whose order the file does not tell.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "csv/fenetres/ApercuImportCsv.h"
#include "records/FichierMet.h"
#include "shell/FenetrePrincipale.h"
#include "tests/BancFenetre.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"
#include "tests/csv/AttenteApercu.h"

namespace {

// 2004 from 1 January, dd/mm/yy: date, minimum, maximum.
QByteArray JournalApercu(int jours) {
  // 1 January gives "01/01/04;1;9": 1 % 4 is 1 and 1 % 7 + 8 is 9. Minimums stay within 0 to 3 and
  // maximums within 8 to 14, so no day has its minimum above its maximum. The end date is
  // excluded: 40 days stop at 9 February.
  QByteArray t;
  for (QDate d(2004, 1, 1); d < QDate(2004, 1, 1).addDays(jours); d = d.addDays(1))
    t += d.toString(QStringLiteral("dd/MM/yy")).toLatin1() + ";" + QByteArray::number(d.day() % 4) +
         ";" + QByteArray::number(d.day() % 7 + 8) + "\n";
  return t;
}

// Gives a column its field as a user would, then waits for the read that the choice starts. A
// QVERIFY failing here marks the test as failed but returns only from this helper; the caller goes
// on.
void ChoisitChamp(ApercuImportCsv& apercu, const QString& position, const QString& champ) {
  QComboBox* choix = apercu.ChoixColonne(position);
  QVERIFY(choix);
  const int i = choix->findData(champ);
  // Rejects -1, a field the list does not have, and also 0, its first entry.
  QVERIFY(i > 0);
  choix->setCurrentIndex(i);
  // The wait reaches the preview through the window this box stands in.
  QVERIFY(ApercuAJour(choix));
}

}  // namespace

// Each test sets the two answers of m_banc, the file to open and what to do in the dialog, before
// it triggers the menu. The checks inside the dialog function see the preview; those after
// trigger() see the record once the import is done.
class TestApercuSansEnteteUi : public QObject {
  Q_OBJECT
  BancFenetre m_banc;

  // A short write counts as a failure too. qFatal stops the whole program, because QVERIFY returns
  // without a value and cannot be used in a function that gives one back. The file is closed on
  // return, before anything reads it.
  QString EcritApercu(const QString& nom, const QByteArray& contenu) {
    QFile f(m_banc.Dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) qFatal("écriture");
    return f.fileName();
  }

  // The record has no readings yet and its year is that of the dates in the test files, so a value
  // found later came from the import.
  std::unique_ptr<FenetrePrincipale> FenetreApercu() {
    TReleve r;
    r.Lieu = QStringLiteral("Quimper");
    r.Annee = 2004;
    const QString met = m_banc.Dossier.filePath(QStringLiteral("Quimper.met"));
    if (!EnregistreReleve(met, r, nullptr)) qFatal("écriture");
    return m_banc.Fenetre({met});
  }

 private slots:
  // Messages left by an earlier test would break the checks that no box was shown.
  void init() { m_banc.Boites.clear(); }

  // Columns by position, their first values beside them; every day comes in,
  // the first line's included.
  void journalSansEntete() {
    auto f = FenetreApercu();
    const QString csv = EcritApercu(QStringLiteral("journal.csv"), JournalApercu(40));
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    m_banc.Demandes->Dialogue = [](QDialog& d) {
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      // The file is read beside the window, so the table and the summary mean nothing before this.
      QVERIFY(ApercuAJour(apercu));
      QCOMPARE(apercu.TableColonnes->rowCount(), 3);
      QCOMPARE(apercu.TableColonnes->item(0, 0)->text(),
               QStringLiteral("Colonne 1 : « 01/01/04 »"));
      QCOMPARE(apercu.TableColonnes->item(2, 0)->text(), QStringLiteral("Colonne 3 : « 9 »"));
      const QStringList resume = apercu.LabelResume->text().split(QLatin1Char('\n'));
      QVERIFY2(resume.contains(
                   QStringLiteral("Choisissez le relevé de chaque colonne (« Colonne 1 »…), "
                                  "la date comprise, dans le cadre « Lecture du fichier ».")),
               qPrintable(resume.join('\n')));
      // No column has a field yet, not even the date, so there is nothing to fill.
      QVERIFY(!apercu.BoutonRemplir->isEnabled());
      // The header gives no names, so columns are reached by position, counted from 1, and each
      // choice is followed by its own wait.
      ChoisitChamp(apercu, QStringLiteral("1"), QStringLiteral("Date"));
      ChoisitChamp(apercu, QStringLiteral("2"), QStringLiteral("Température mini"));
      ChoisitChamp(apercu, QStringLiteral("3"), QStringLiteral("Température maxi"));
      QVERIFY2(apercu.Plan().Lisible(), qPrintable(apercu.Plan().refusFichier));
      // Taking the first line for a header would leave 39.
      QCOMPARE(apercu.ListeRemplir->count(), 40);
      QVERIFY(apercu.LabelResume->text().contains(QStringLiteral(
          "Fichier sans ligne d'en-tête : ses colonnes sont lues par leur position.")));
      QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QVERIFY2(m_banc.Boites.isEmpty(), qPrintable(m_banc.Boites.value(0).texte));
    // Jour takes the month, then the day. This is the file's first line, with minimum 1.
    QCOMPARE(f->Etat().Releve().Jour(1, 1).TprMat.texte(), QStringLiteral("1"));
    // The fortieth and last day, 9 February: 9 % 7 + 8 is 10.
    QCOMPARE(f->Etat().Releve().Jour(2, 9).TprApm.texte(), QStringLiteral("10"));
  }

  // Twelve days: the order of the dates is asked in the preview.
  void ordreDesDates() {
    auto f = FenetreApercu();
    // From 1 to 12 January both numbers of each date are at most 12, so either could be the month;
    // a 13th line would settle it.
    const QString csv = EcritApercu(QStringLiteral("douze.csv"), JournalApercu(12));
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    m_banc.Demandes->Dialogue = [](QDialog& d) {
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QVERIFY(ApercuAJour(apercu));
      // isVisibleTo asks whether the control would show along with the preview, so the answer does
      // not depend on the window being on screen.
      QVERIFY(!apercu.ChoixOrdreDates->isVisibleTo(&apercu));
      QVERIFY(!apercu.ChoixFuseau->isVisibleTo(&apercu));
      QVERIFY(!apercu.HeureMatin->isVisibleTo(&apercu));
      ChoisitChamp(apercu, QStringLiteral("1"), QStringLiteral("Date"));
      ChoisitChamp(apercu, QStringLiteral("2"), QStringLiteral("Température mini"));
      // The question comes up only now: until a column is chosen as the date, there are no dates
      // to have an order.
      QCOMPARE(apercu.Plan().conseil, ConseilImport::OrdreDates);
      QVERIFY(apercu.ChoixOrdreDates->isVisibleTo(&apercu));
      QVERIFY(apercu.LabelResume->text()
                  .split(QLatin1Char('\n'))
                  .contains(QStringLiteral("Choisissez-le dans la liste « Ordre des dates » du "
                                           "cadre « Lecture du fichier ».")));
      // Month first is picked although the file was written day first, so the result cannot be
      // mistaken for a plain day-first reading. The list keeps the order as an int, hence the
      // cast.
      apercu.ChoixOrdreDates->setCurrentIndex(
          apercu.ChoixOrdreDates->findData(int(OrdreDate::MoisJour)));
      QVERIFY(ApercuAJour(apercu));
      // Read month first, the twelve lines become the first day of each month, still twelve
      // different days.
      QCOMPARE(apercu.ListeRemplir->count(), 12);
      QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QVERIFY2(m_banc.Boites.isEmpty(), qPrintable(m_banc.Boites.value(0).texte));
    // 02/01/04 read as 1 February.
    QCOMPARE(f->Etat().Releve().Jour(2, 1).TprMat.texte(), QStringLiteral("2"));
  }

  // An hourly file is named so, and the time zone of its hours is asked.
  void horaire() {
    // Three days of 24 hours, all dry but for 1 mm at 07:00 on 2 January. That single reading
    // shows which day the rain is counted in.
    QByteArray t = "Date;Heure;Pluie\n";
    for (int jour = 1; jour <= 3; ++jour)
      for (int heure = 0; heure < 24; ++heure)
        t += "2004-01-0" + QByteArray::number(jour) + ";" + QByteArray::number(heure) + ":00;" +
             (jour == 2 && heure == 7 ? "1" : "0") + "\n";
    auto f = FenetreApercu();
    const QString csv = EcritApercu(QStringLiteral("horaire.csv"), t);
    m_banc.Demandes->Ouvrir = [&](const QuestionsEssai::Demande&) { return csv; };
    m_banc.Demandes->Dialogue = [](QDialog& d) {
      auto& apercu = dynamic_cast<ApercuImportCsv&>(d);
      QVERIFY(ApercuAJour(apercu));
      // The header names the columns, so the file is understood without choosing any field.
      QVERIFY(apercu.Plan().horaire);
      QVERIFY2(apercu.LabelResume->text().contains(QStringLiteral("Fichier horaire : ")),
               qPrintable(apercu.LabelResume->text()));
      QVERIFY(apercu.ChoixFuseau->isVisibleTo(&apercu));
      // The hours of pressure and wind, 06 and 15 UTC unless chosen.
      QVERIFY(apercu.HeureMatin->isVisibleTo(&apercu));
      QVERIFY(apercu.LabelResume->text().contains(QStringLiteral("à 06 h et 15 h UTC")));
      // Changing the hour starts a new read, so the options and the summary are checked only after
      // the wait.
      apercu.HeureMatin->setValue(9);
      QVERIFY(ApercuAJour(apercu));
      QCOMPARE(apercu.Options().heureMatin, 9);
      QVERIFY(apercu.LabelResume->text().contains(QStringLiteral("à 09 h et 15 h UTC")));
      // Index 1 is 2 January: the 07:00 rain counts for its own date before a zone is chosen.
      QCOMPARE(apercu.Plan().aRemplir[1].nouveau.Precipitations.texte(), QStringLiteral("1,0"));
      // In January Paris is one hour ahead of UTC, so 07:00 there is 06:00 UTC. The rain then
      // belongs to the day before, and the total moves from index 1 to index 0.
      apercu.ChoixFuseau->setCurrentIndex(
          apercu.ChoixFuseau->findData(QStringLiteral("Europe/Paris")));
      QVERIFY(ApercuAJour(apercu));
      QCOMPARE(apercu.Plan().aRemplir[0].nouveau.Precipitations.texte(), QStringLiteral("1,0"));
      QTest::mouseClick(apercu.BoutonRemplir, Qt::LeftButton);
    };
    f->MenuImporterCsv->trigger();
    QVERIFY2(m_banc.Boites.isEmpty(), qPrintable(m_banc.Boites.value(0).texte));
    // The record holds the total where the last choice of zone put it, on 1 January, so the import
    // used the options as they stood at the click.
    QCOMPARE(f->Etat().Releve().Jour(1, 1).Precipitations.texte(), QStringLiteral("1,0"));
  }
};

ESSAI_MAIN(TestApercuSansEnteteUi)
#include "tst_apercusansentete_ui.moc"
