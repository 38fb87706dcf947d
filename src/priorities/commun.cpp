/*
 * Gives the screens their pictures, feeder modes, stacking and label style, with an empty picture
 * or mode 0 as the fallback.
 */
#include "priorities/commun.h"

#include "state/marges.h"
#include "state/systeme.h"

namespace priorities {

platform::Picture ImageProgramme(const std::string& relatif) {
  try {
    return platform::loadPicture(state::sys().CheminAppli + relatif);
  } catch (...) {
    return {};
  }
}

platform::Picture ImageRepertoire(const std::string& nom) {
  // With RepImages "img", "x.jpg" becomes "\img\x.jpg" behind CheminAppli.
  return ImageProgramme("\\" + state::sys().RepImages + "\\" + nom);
}

int Mode(int n) {
  // Mode(8) or Mode(-1) gives 0 without indexing the array, so EnService answers false.
  if (n < 0 || n > 7) return 0;
  return state::marges().ModeMarg[static_cast<std::size_t>(n)];
}

bool EnService(int n) { return Mode(n) > 0; }

void Empiler(std::initializer_list<platform::Control*> dessousVersDessus) {
  for (platform::Control* c : dessousVersDessus) c->zOrder(0);
}

void PreparerEtiquette(platform::Label& l, double gauche, double haut) {
  l.move(gauche, haut, 1200, 315);
  l.setVisible(false);
  l.setAutoSize(true);
  l.setBorderStyle(1);
  l.setBackColor(0x0080FFFF);
  l.setForeColor(0x00000000);
  l.setFont(platform::makeFont("Times New Roman", 12));
}

}  // namespace priorities
