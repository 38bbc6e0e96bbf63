#pragma once

// One test program holds the test classes of one folder; each class keeps its
// own process: `essais_records tst_fichiermet [options of QTest]` runs the class
// of tests/records/tst_fichiermet.cpp, nothing else, as its program of its own did.
//
// A test file ends with one of these in place of Qt's QTEST_*MAIN, with the same
// meaning (the same application object, initMain() called first):
//   ESSAI_MAIN(Classe)          QApplication in window programs, else QCoreApplication
//   ESSAI_GUILESS_MAIN(Classe)  QCoreApplication
//   ESSAI_APPLESS_MAIN(Classe)  no application object
//   ESSAI_PRINCIPAL(fonction)   a main of the file's own, `int fonction(int, char**)`

#include <QtTest>

namespace Essais {

using Principal = int (*)(int argc, char** argv);

// Registers the main of the test file `source` (its __FILE__), under the file's
// name without folder nor extension.
bool Inscrit(const char* source, Principal principal);

// The name the program was asked to run ("tst_arretbrutal_ui"): a test that starts
// itself again as a child passes it first, before the child's own arguments.
const char* Courant();

// The program's main: runs the class named by argv[1] with the other arguments.
int Lance(int argc, char** argv);

}  // namespace Essais

#define ESSAI_PRINCIPAL_DE_CLASSE(Classe, ...)                               \
  namespace {                                                                \
  int EssaiPrincipal_##Classe(int argc, char* argv[]) {                      \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<Classe>();           \
    __VA_ARGS__                                                              \
    Classe tc;                                                               \
    QTest::setMainSourcePath(__FILE__);                                      \
    return QTest::qExec(&tc, argc, argv);                                    \
  }                                                                          \
  const bool kEssaiInscrit_##Classe = Essais::Inscrit(__FILE__, &EssaiPrincipal_##Classe); \
  }

#define ESSAI_MAIN(Classe) ESSAI_PRINCIPAL_DE_CLASSE(Classe, QTEST_MAIN_SETUP())
#define ESSAI_GUILESS_MAIN(Classe) ESSAI_PRINCIPAL_DE_CLASSE(Classe, QTEST_QAPP_SETUP(QCoreApplication))
#define ESSAI_APPLESS_MAIN(Classe) ESSAI_PRINCIPAL_DE_CLASSE(Classe)

#define ESSAI_PRINCIPAL(fonction) \
  namespace {                     \
  const bool kEssaiInscrit_##fonction = Essais::Inscrit(__FILE__, &fonction); \
  }
