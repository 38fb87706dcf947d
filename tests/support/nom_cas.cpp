/*
 * Builds a test name from parts by keeping ASCII letters and digits and putting single underscores
 * between the pieces.
 */
#include "support/nom_cas.h"

namespace testsupport {

namespace {
bool lettreOuChiffre(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
}  // namespace

std::string NomCas(std::initializer_list<std::string> parties) {
  std::string nom;
  for (const std::string& partie : parties) {
    std::string mot;
    bool coupure = false;
    for (char c : partie) {
      if (!lettreOuChiffre(c)) {
        // Noted only once the word has begun, and written only when a letter or digit follows:
        // "--1,5 g." gives 1_5_g.
        coupure = !mot.empty();
        continue;
      }
      if (coupure) mot += '_';
      coupure = false;
      mot += c;
    }
    if (mot.empty()) continue;
    if (!nom.empty()) nom += '_';
    nom += mot;
  }
  return nom;
}

}  // namespace testsupport
