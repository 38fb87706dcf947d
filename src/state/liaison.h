#pragma once
// What the machine link stores as replies arrive on its channels: the text
// of a card's or of the C4 reader's reply, the text of a serial reader, and
// the cards' acknowledgements. The screens clear them before a request and
// read them after their wait. Plain data; reset with resetAll().
#include <string>

#include "platform/variables.h"

namespace state {

struct Liaison {
  std::string ReponseCarte;  // "µ": a card failed to read; "NG": the C4 reader did
  std::string ReponseCarte2;
  std::string ReponseLecteur;
  int CRAlimentation = 0;  // non-zero: a feeder card acknowledged feed one sheet
  int CRDemarrage = 0;     // ... start
  int CRArret = 0;         // ... stop
  int CR30 = 0;            // report of a teach: 1 taught, other non-zero failed

  // Inputs of the settings: the serial port numbers of the code readers
  // (0: none) and their line settings.
  int PortLecteurSortie = 0;
  int PortLecteurTables = 0;
  int PortRFID = 0;
  std::string ReglagesLecteurs = "9600,N,8,1";

  void visiter(platform::Variables& v);
};

Liaison& liaison();

}  // namespace state
