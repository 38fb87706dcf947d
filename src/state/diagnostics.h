#pragma once
// The machine tests: the flags and read parameters that the double-detection
// test, the reader test and the station screen keep between their handlers,
// and the configuration inputs of those tests (reader kinds, OMR masks,
// reader choice, the serial tables reader's framing, the station's port),
// which nothing in the program writes. Plain data; reset with resetAll().
#include <array>
#include <string>

#include "platform/variables.h"

namespace state {

// The settings of the serial tables reader.
struct LecteurTables {
  int Present = 0;
  int Liaison = 0;
  int Numero = 0;
  int STX = 0;   // 1: requests start with byte 2
  int ETX = 0;   // 1: requests end with byte 3
  int CRLF = 0;  // 1: requests end with CR LF
  void visiter(platform::Variables& v);
};

struct Diagnostics {
  // Double-detection test: 1 once the first activation after a load has
  // compacted the layout.
  int ActivationTestDouble = 0;

  // Reader test: command and length of the read request, the stop flag of
  // the loop and the cancel flag left for the caller.
  int CmdLecture = 0;
  int LongCodeLecture = 0;
  int FinTestLecture = 0;
  int AnnulTestLecture = 0;

  // Station: end flag of the sensor polling loop.
  int FinCapteurs = 0;

  // Configuration inputs.
  int OptionRFID = 0;                       // non-zero: the RFID title also without option 51
  std::array<int, 8> TypeLecteurMarg{};     // by feeder: kind of reader, 0 = set up by the test
  std::array<int, 8> LecteurMarg512{};      // by feeder: 512 = reader set up by the test
  std::string MasqueOMR;                    // decimal bit mask: bit k = card k + 1 reads in OMR mode
  std::array<int, 8> ModeOMRMarg{};         // by card address: 1 OMR command 95, else 94
  int ChoixLecteur = 0;                     // 1: feeders M1 and M2 may offer their second reader
  std::array<int, 8> ChoixLecteurMarg{};    // by target: 1 where the reader choice applies
  LecteurTables ParamLecteurTables;
  int PortComStation = 0;                   // serial port number of the station

  void visiter(platform::Variables& v);
  // The configuration inputs alone (the settings' [Machine] section).
  void visiterConfiguration(platform::Variables& v);
};

Diagnostics& diagnostics();

}  // namespace state
