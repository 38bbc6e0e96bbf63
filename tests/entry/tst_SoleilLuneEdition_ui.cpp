/*
 * Checks that the entry page keeps its calendar page, sun times and moon picture in step with the
 * selected day and the record's coordinates. Selecting a day on the page updates all three;
 * closing the moon window with a new latitude updates the sun times without moving the date.
 */
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "document/EtatApplication.h"
#include "entry/fenetres/FenetrePhaseLune.h"
#include "entry/fenetres/ImageLune.h"
#include "entry/fenetres/PageCalendrier.h"
#include "entry/fenetres/PageEdition.h"
#include "entry/fenetres/SoleilLuneEdition.h"
#include "tests/Essais.h"
#include "tests/QuestionsEssai.h"

class TestSoleilLuneEdition : public QObject {
  Q_OBJECT

 private:
  // Each member uses the ones before it: the settings file lies in the folder, the page is built
  // on the state and the answerer, and the reference points into the page.
  struct Banc {
    QTemporaryDir dossier;
    EtatApplication etat{Reglages(dossier.filePath(QStringLiteral("Meteo.ini")))};
    QuestionsEssai demandes;
    PageEdition page{etat, demandes};
    SoleilLuneEdition& soleilLune{*page.SoleilLune()};
    void Ouvre(int annee) {
      etat.ModifieReleve([&](TReleve& r) { r.Annee = annee; });
      etat.DefinitLabelAn(QString::number(annee));
    }
  };

 private slots:
  void sansReleve() {
    Banc banc;
    // No year has been opened, so the sun text keeps its labels without times and the date stays
    // invalid.
    banc.page.SelJourChange();
    QCOMPARE(banc.soleilLune.Calendrier()->Texte(),
             QStringLiteral("Soleil :\n\rLever \n\rCoucher "));
    QVERIFY(!banc.soleilLune.Calendrier()->Date().isValid());
  }

  void changementDeJour() {
    Banc banc;
    banc.Ouvre(2003);
    banc.page.PlaceCalendrier(6, 21);
    QCOMPARE(banc.soleilLune.Calendrier()->Date(), QDate(2003, 6, 21));
    QCOMPARE(banc.soleilLune.Calendrier()->Texte(),
             QStringLiteral("Soleil :\n\rLever 03:52 UTC\n\rCoucher 19:55 UTC"));
    // The moon is drawn for the start of the day in UTC, whatever the local time zone.
    QCOMPARE(banc.soleilLune.Lune()->Date(), QDateTime(QDate(2003, 6, 21), QTime(0, 0), Qt::UTC));
    QCOMPARE(banc.soleilLune.Calendrier()->parentWidget(), banc.page.ZoneCalendrier());
    QCOMPARE(banc.soleilLune.Lune()->parentWidget(), banc.page.ZoneLune());
  }

  void fermerRecalculeLeSoleil() {
    Banc banc;
    banc.Ouvre(2003);
    banc.page.PlaceCalendrier(6, 21);
    // Clears the flag so that the check further down can only be met by the change of latitude.
    banc.etat.SetModifie(false);
    const QString avant = banc.soleilLune.Calendrier()->Texte();
    FenetrePhaseLune* fenetre = banc.soleilLune.FenetreLune();
    fenetre->SetDate(QDate(2003, 6, 21));
    fenetre->show();
    fenetre->findChild<QSpinBox*>(QStringLiteral("EdtLat"))->setValue(45);
    fenetre->findChild<QPushButton*>(QStringLiteral("BtnFermer"))->click();
    QCOMPARE(banc.etat.Releve().Latitude, 45);
    QVERIFY(banc.etat.Modifie());
    // Sunrise and sunset depend on the latitude, so the text must change once 45 has reached the
    // record.
    QVERIFY(banc.soleilLune.Calendrier()->Texte() != avant);
    QCOMPARE(banc.soleilLune.Calendrier()->Date(), QDate(2003, 6, 21));
  }
};

ESSAI_MAIN(TestSoleilLuneEdition)
#include "tst_SoleilLuneEdition_ui.moc"
