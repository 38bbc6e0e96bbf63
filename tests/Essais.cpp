/*
 * Keeps a table from test name to main function, filled by static initialisers before main()
 * starts, then read by Lance() to run the one named in the first argument.
 */
#include "tests/Essais.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace Essais {

namespace {

// The local static is built on first use, so registration works whatever order the static
// initialisers of the test files run in.
std::map<std::string, Principal>& Inscrits() {
  static std::map<std::string, Principal> inscrits;
  return inscrits;
}

std::string courant;

// "tests/records/tst_fichiermet.cpp" gives "tst_fichiermet"; the cut is at the first dot.
std::string NomDeSource(const char* source) {
  std::string nom(source);
  const auto barre = nom.find_last_of('/');
  if (barre != std::string::npos) nom.erase(0, barre + 1);
  const auto point = nom.find('.');
  if (point != std::string::npos) nom.erase(point);
  return nom;
}

int Usage(const char* programme) {
  std::fprintf(stderr, "Usage : %s ESSAI [options de QTest]\nEssais de ce programme :\n", programme);
  for (const auto& [nom, principal] : Inscrits()) std::fprintf(stderr, "  %s\n", nom.c_str());
  return 2;
}

}  // namespace

bool Inscrit(const char* source, Principal principal) {
  const bool nouveau = Inscrits().emplace(NomDeSource(source), principal).second;
  if (!nouveau) std::fprintf(stderr, "Essai inscrit deux fois : %s\n", source);
  return nouveau;
}

const char* Courant() { return courant.c_str(); }

int Lance(int argc, char** argv) {
  if (argc < 2) return Usage(argv[0]);
  const auto trouve = Inscrits().find(argv[1]);
  if (trouve == Inscrits().end()) {
    std::fprintf(stderr, "Essai inconnu : %s\n", argv[1]);
    return Usage(argv[0]);
  }
  courant = trouve->first;
  // The class sees the program's name and its own options, as it did in a program of its own.
  argv[1] = argv[0];
  // With "prog tst_x -v2", argc goes from 3 to 2 and the class sees "prog -v2".
  return trouve->second(argc - 1, argv + 1);
}

}  // namespace Essais

int main(int argc, char** argv) { return Essais::Lance(argc, argv); }
