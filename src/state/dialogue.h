#pragma once
// The message box request and the result flags that closing screens leave
// for their caller.
#include <string>

#include "platform/variables.h"

namespace state {

struct Dialogue {
  int TypeBoite = 0;
  std::string TexteBoite;
  std::string TexteClignotant;
  int Annulation = 0;
  int FinDialogue = 0;
  int ValideDialogue = 0;
  int AnnulDialogue = 0;
  int ReponseChoix = 0;
  int BoiteFermee = 0;
  // Time on the clock's steady scale (seconds) before which guarded clicks
  // are ignored.
  double ProchainClic = 0;

  // Inputs of the large message box.
  unsigned char ZoneAcheminement = 0;  // 2 overseas departments, 4 overseas territories
  std::string TexteEncadre;
  std::string TexteAlliage;
  std::string TexteFichierEntrant;
  // The end confirmation box: its answer (2 or 0) and its warning switch.
  int ReponseFinBoite = 0;
  std::string OptionFinBoite;

  // Names every variable to a visitor (snapshot, state from the command line).
  void visiter(platform::Variables& v);
};

Dialogue& dlg();

}  // namespace state
