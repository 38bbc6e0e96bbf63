#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "bilan/Stats.h"
#include "records/FichierMet.h"
#include "shell/Boites.h"
#include "shell/EtatApplication.h"
#include "shell/FenetrePrincipale.h"
#include "views/PageStatistiques.h"
#include "views/PanneauRepliable.h"

// The statistics tab through its widgets, on the sample record of 2026 and a
// settings file of its own.
class TestPageStatistiques : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dossier;
  std::unique_ptr<EtatApplication> m_etat;
  std::unique_ptr<PageStatistiques> m_page;
  QStringList m_messages;

  Reglages Settings() const { return Reglages(m_dossier->filePath(QStringLiteral("Meteo.ini"))); }

  QLabel* Label(const QString& nom) const {
    auto* label = m_page->findChild<QLabel*>(nom);
    if (!label) qFatal("label %s", qPrintable(nom));
    return label;
  }
  template <class T>
  T* Controle(const char* nom) const {
    return m_page->findChild<T*>(QString::fromUtf8(nom));
  }

  // Every figure of the engine for the period, as the tab must show it.
  static QMap<QString, QString> Attendus(const TReleve& r, const TPeriodeStats& p) {
    QMap<QString, QString> chiffres;
    for (OperationStats op : kOperationsStats)
      for (const auto& [nom, texte] : RecueilleStats(op, r, p).Chiffres)
        chiffres.insert(nom, texte);
    return chiffres;
  }

  void VerifieChiffres(const TPeriodeStats& p) {
    const QMap<QString, QString> attendus = Attendus(m_etat->Releve, p);
    QCOMPARE(attendus.size(), 49);
    for (auto it = attendus.cbegin(); it != attendus.cend(); ++it)
      QCOMPARE(it.key() + "=" + Label(it.key())->text(), it.key() + "=" + it.value());
  }

  void ChoisitGroupe(const QString& cle, const QString& valeur) {
    Settings().Ecrit(Section::Statistiques, cle, valeur);
  }

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Boites::DefinitRepondeur(
        [this](const QString&, const QString& texte, QMessageBox::StandardButtons) {
          m_messages << texte;
          return QMessageBox::Ok;
        });
  }

  void init() {
    m_dossier = std::make_unique<QTemporaryDir>();
    m_etat = std::make_unique<EtatApplication>(Settings());
    QVERIFY(ChargeReleve(QStringLiteral(FIXTURES_DIR "/../../samples/Rennes-2026.met"),
                         m_etat->Releve, nullptr));
    m_etat->LabelAn = QStringLiteral("2026");
    m_etat->RebatJoursParMois();
    m_etat->MoisCourant = 3;
    m_etat->JourCourant = 15;
    m_page = std::make_unique<PageStatistiques>(*m_etat);
    m_page->BornesDatesPerso(2026, 0);
    m_page->ReplieTempsRares();
    m_messages.clear();
  }

  void cleanup() {
    m_page.reset();
    m_etat.reset();
  }

  void xAvantLePremierCalcul() {
    for (const QString& nom : Attendus(m_etat->Releve, TPeriodeStats::MoisEntier(1)).keys())
      QCOMPARE(Label(nom)->text(), QString("x"));
    QVERIFY(Controle<QRadioButton>("RadioButtonDatePerso")->isChecked());
    QVERIFY(!Controle<QGroupBox>("StatsMois")->isEnabled());
  }

  void rafraichirPoseLaPeriodeEtLeMois() {
    m_page->RafraichitStats();
    QCOMPARE(Controle<QDateEdit>("DatePersDeb")->date(), QDate(2026, 1, 1));
    QCOMPARE(Controle<QDateEdit>("DatePersFin")->date(), QDate(2026, 3, 15));
    auto* mars = Controle<QGroupBox>("StatsMois")->findChildren<QRadioButton*>().at(2);
    QCOMPARE(mars->text(), QString("Mars"));
    QVERIFY(mars->isChecked());
    QVERIFY(m_messages.isEmpty());
    VerifieChiffres(TPeriodeStats::Dates(1, 1, 15, 3));
  }

  void moisComplet() {
    m_page->RafraichitStats();
    Controle<QRadioButton>("RadioButtonMois")->click();
    VerifieChiffres(TPeriodeStats::MoisEntier(3));
    QVERIFY(!Controle<QPushButton>("ButtonCalculer")->isEnabled());
    QVERIFY(!Controle<QDateEdit>("DatePersDeb")->isEnabled());
    auto* juin = Controle<QGroupBox>("StatsMois")->findChildren<QRadioButton*>().at(5);
    juin->click();
    VerifieChiffres(TPeriodeStats::MoisEntier(6));
  }

  void intervalleInverse() {
    m_page->RafraichitStats();
    auto* debut = Controle<QDateEdit>("DatePersDeb");
    auto* fin = Controle<QDateEdit>("DatePersFin");
    debut->setDate(QDate(2026, 3, 10));
    fin->setDate(QDate(2026, 3, 9));
    Controle<QPushButton>("ButtonCalculer")->click();
    QCOMPARE(m_messages, QStringList{kIntervalleInvalide});
    VerifieChiffres(TPeriodeStats::Dates(1, 1, 15, 3));  // unchanged

    fin->setDate(QDate(2026, 3, 10));
    Controle<QPushButton>("ButtonCalculer")->click();
    QCOMPARE(m_messages.size(), 1);
    VerifieChiffres(TPeriodeStats::Dates(10, 3, 10, 3));
  }

  void datesPersoInverseesActiveQuandMeme() {
    m_page->RafraichitStats();
    Controle<QRadioButton>("RadioButtonMois")->click();
    Controle<QDateEdit>("DatePersDeb")->setDate(QDate(2026, 5, 1));
    Controle<QRadioButton>("RadioButtonDatePerso")->click();
    QCOMPARE(m_messages, QStringList{kIntervalleInvalide});
    for (const char* nom : {"LabelDu", "DatePersDeb", "LabelAu", "DatePersFin", "ButtonCalculer"})
      QVERIFY2(m_page->findChild<QWidget*>(nom)->isEnabled(), nom);
    QVERIFY(!Controle<QGroupBox>("StatsMois")->isEnabled());
    VerifieChiffres(TPeriodeStats::MoisEntier(3));
  }

  void pressionNonCalculee() {
    ChoisitGroupe(Cle::Pression, Valeur::NePasCalculer);
    m_page->RafraichitStats();
    for (const char* nom : {"LabelPressMin", "LabelPressMax", "LabelPressMoy", "LabelMbaMin",
                            "LabelMbaMax", "LabelMbaMoy"})
      QVERIFY2(!Label(nom)->isEnabled(), nom);
    for (const char* nom : {"pressmin", "pressmax", "pressmoy"})
      QCOMPARE(Label(nom)->text(), QString());
    QCOMPARE(Label("HautMin")->text(),
             Attendus(m_etat->Releve, m_page->PeriodeCourante()).value("HautMin"));
    QVERIFY(Label("LabelNgMin")->isEnabled());
  }

  void temperaturesNonCalculeesDesLeDepart() {
    ChoisitGroupe(Cle::Temperatures, Valeur::NePasCalculer);
    m_page->GriseStats();
    m_page->RafraichitStats();
    for (const char* nom : {"TempMin", "TempMax", "TempMoy", "TempMat", "TempApm", "TempJournee"})
      QVERIFY2(!Label(nom)->isEnabled(), nom);
    QCOMPARE(Label("ValMinMat")->text(), QString("x"));
    QCOMPARE(Label("ValJourMoy")->text(), QString("x"));
    QVERIFY(Label("ValMinMat")->isEnabled());
  }

  void reglagesAppliquesApresLesOptions() {
    m_page->RafraichitStats();
    ChoisitGroupe(Cle::Vent, QStringLiteral("oui"));
    ChoisitGroupe(Cle::Temps, QStringLiteral("oui"));
    ChoisitGroupe(Cle::HauteurNeige, Valeur::NePasCalculer);
    m_page->AppliqueReglagesStats();
    QVERIFY(!Label("LabelVentN")->isEnabled());
    QCOMPARE(Label("LabelN")->text(), QString());
    QVERIFY(!Controle<QGroupBox>("GroupHauteurNeige")->isEnabled());
    QCOMPARE(Label("HautMoy")->text(), QString());
    const QString nbj0 = Label("nbj0")->text();
    QVERIFY(!nbj0.isEmpty());  // an unexpected value empties nothing of the weather group
    m_page->CalculeStats();
    QCOMPARE(Label("nbj0")->text(), nbj0);
    QCOMPARE(Label("LabelN")->text(), QString());

    ChoisitGroupe(Cle::HauteurNeige, Valeur::Calculer);
    ChoisitGroupe(Cle::Vent, Valeur::Calculer);
    m_page->AppliqueReglagesStats();
    QVERIFY(Controle<QGroupBox>("GroupHauteurNeige")->isEnabled());
    QVERIFY(Label("LabelNgMin")->isEnabled());
    QVERIFY(Label("LabelVentN")->isEnabled());
    m_page->CalculeStats();
    VerifieChiffres(m_page->PeriodeCourante());
  }

  void erreurDeConversion() {
    m_page->RafraichitStats();
    Controle<QRadioButton>("RadioButtonMois")->click();
    const QMap<QString, QString> avant = Attendus(m_etat->Releve, TPeriodeStats::MoisEntier(3));
    m_etat->Releve.Jour(4, 2).TprApm = QStringLiteral("1,2,3");
    m_etat->Releve.Jour(4, 3).Precipitations = QStringLiteral("0");
    Controle<QGroupBox>("StatsMois")->findChildren<QRadioButton*>().at(3)->click();
    QCOMPARE(m_messages, QStringList{"'1,2,3' n'est pas une valeur en virgule flottante correcte"});
    const QMap<QString, QString> avril = Attendus(m_etat->Releve, TPeriodeStats::MoisEntier(4));
    QCOMPARE(Label("ValMatMoy")->text(), avril.value("ValMatMoy"));
    QCOMPARE(Label("ValMinApm")->text(), avant.value("ValMinApm"));
    QCOMPARE(Label("LabelTotalPrec2")->text(), avant.value("LabelTotalPrec2"));
    QCOMPARE(Label("nbj5")->text(), avant.value("nbj5"));
  }

  void bornesDesDates() {
    m_page->BornesDatesPerso(2004, 0);
    m_page->BornesDatesPerso(2003, 2004);
    for (const char* nom : {"DatePersDeb", "DatePersFin"}) {
      QCOMPARE(Controle<QDateEdit>(nom)->minimumDate(), QDate(2003, 1, 1));
      QCOMPARE(Controle<QDateEdit>(nom)->maximumDate(), QDate(2003, 12, 31));
    }
    m_page->BornesDatesPerso(2005, 2003);
    m_etat->Releve.Annee = 2005;
    m_etat->RebatJoursParMois();
    m_page->RafraichitStats();
    QCOMPARE(Controle<QDateEdit>("DatePersDeb")->date(), QDate(2005, 1, 1));
    QCOMPARE(Controle<QDateEdit>("DatePersFin")->date(), QDate(2005, 3, 15));
    QVERIFY(m_messages.isEmpty());
  }

  // Every group lies inside the tab of the main window.
  void tientDansLaFenetre() {
    FenetrePrincipale fenetre{Settings()};
    fenetre.show();
    auto* page = fenetre.findChild<PageStatistiques*>();
    QVERIFY(page);
    fenetre.findChild<QTabWidget*>()->setCurrentWidget(page);
    for (QGroupBox* boite : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(page->rect().contains(boite->geometry()), qPrintable(boite->objectName()));
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      fenetre.grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/fenetre.png");
  }

  void replieEtDeplie() {
    auto* panneau = m_page->findChild<PanneauRepliable*>("CPTpsStats");
    QVERIFY(panneau->EstReplie());
    m_page->show();
    QVERIFY(!m_page->findChild<QLabel*>("ImgBrouill")->isVisible());
    QVERIFY(m_page->findChild<QLabel*>("ImageSol")->isVisible());
    panneau->findChild<QAbstractButton*>("BoutonRepli")->click();
    QVERIFY(m_page->findChild<QLabel*>("ImgBrouill")->isVisible());
    QVERIFY(!panneau->EstReplie());
    QCOMPARE(panneau->height(), 233);
    m_page->RafraichitStats();
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      m_page->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/stats-deplie.png");
    panneau->findChild<QAbstractButton*>("BoutonRepli")->click();
    if (qEnvironmentVariableIsSet("METEO_CAPTURE"))
      m_page->grab().save(qEnvironmentVariable("METEO_CAPTURE") + "/stats.png");
  }
};

QTEST_MAIN(TestPageStatistiques)
#include "tst_pagestatistiques_ui.moc"
