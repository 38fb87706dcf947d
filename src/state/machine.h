#pragma once
// The machine configuration: which feeders are fitted and of what kind, their
// readers and detectors, the machine's options and its C4, tower and
// deviation equipment. Nothing in the program writes these values: they are
// inputs, taken from the settings before the screens are used. Plain data; a
// test resets it with resetAll().
#include <array>
#include <string>

#include "platform/variables.h"

namespace state {

struct Machine {
  // Options of the machine: "True" (exactly) = present.
  std::array<std::string, 91> TabOptionsMachine{};
  // Per station (0 To 14): kind of feeder fitted, equipment code.
  std::array<int, 15> TypeMarg{};
  std::array<int, 15> OptionMarg{};
  // Per feeder (0 To 7).
  std::array<int, 8> MargPresent{};
  std::array<int, 8> LecteurMarg4{};
  std::array<int, 8> LecteurMarg8{};
  std::array<int, 8> LecteurMarg32{};
  std::array<int, 8> LecteurMarg128{};
  std::array<int, 8> LecteurMarg266{};
  std::array<int, 8> LecteurMarg1024{};
  std::array<int, 8> LecteurMarg2048{};
  std::array<int, 8> LecteurMarg8192{};
  std::array<int, 8> DetecteurMarg4096{};
  std::array<int, 8> TypeCarteMarg{};
  std::array<int, 8> DetecteurOptiqueMarg{};
  std::array<int, 8> PosManu{};

  int LaserDouble = 0;
  int OptionSemiAuto = 0;
  int OptionA414 = 0;
  int OptionMassicotM3 = 0;
  int OptionMassicotM4 = 0;
  int OptionTypeDocM1 = 0;
  int TempoM1Ref0 = 0;
  int TempoM1Ref4 = 0;
  int TempoM1Garde = 0;
  int OptionSsGrpTI = 0;
  int OptionMelange = 0;
  int VarianteMachine = 0;
  std::string SuffixeTypeDoc;
  int TypeMachine = 0;

  // C4 equipment and envelope mode.
  int PresenceC4 = 0;
  int ModeC4 = 0;
  int TypeC4 = 0;
  int C4Inhibe = 0;
  int OptionC4Seul = 0;
  std::string OptionC4SeulS;  // the option's text form; on with "1" and OptionC4Seul = 1
  std::string OptionC4Multi;

  // Tower, deviations, stops.
  int NbPostesTourM1 = 0;
  int NbPostesTourM2 = 0;
  int NbDeviations = 0;
  int DevSimple = 0;
  unsigned char OptionsRejetArret = 0;
  int VitMaxConvoyeur = 0;      // the tower conveyor's highest speed
  int AppelSelectifPostes = 0;  // non-zero: one call code per tower station
  int SansAppelTour = 0;        // non-zero: the tower offers no selective call

  // The current user's rights, the decimal text of a bit mask.
  std::string OptionsAutorisationUtilisateur;

  void visiter(platform::Variables& v);
};

Machine& machine();

// An option of the machine is present when its element is exactly "True".
bool OptionMachine(int index);

}  // namespace state
