#pragma once
// The code description table: for each code slot, its position tokens (three
// characters each), its length and its sequence type; the coherence steps,
// the LS options and the backup the insertion and tables editors put back on
// Annuler; the editing state every code editor shares while it is open; the
// names and option words of the default code files; the reading choices, the
// code values of the job and the per-feeder code-reading settings. Plain
// data; reset with resetAll().
#include <array>
#include <string>

#include "platform/variables.h"

namespace state {

struct Codes {
  // Slot 0 To 17 by position 0 To 55.
  std::array<std::array<std::string, 56>, 18> DescCB;
  std::array<int, 20> LongDescCB{};
  std::array<int, 10> TypeSeqCB{};
  int PasCoherence = 0;    // step of slot 8, 1 to 9
  int PasCoherenceC4 = 0;  // step of slot 9, 1 to 9
  int OptionsLS = 0;       // &H80 decreasing, &H10A start at 1, &H200 end at 7, &H400 alphanumeric

  // The backup of one editor's slot: column 8 or 9, all 55 positions.
  std::array<std::array<std::string, 56>, 10> CopieDescCB;
  int SauvLongDescCB = 0;
  int SauvTypeSeqCB = 0;
  int SauvPasCoherence = 0;
  int SauvOptionsLS = 0;

  // The editing state, meaningful while a code editor is open.
  int LongSaisieCB = 0;
  int NbCarDescCB = 0;
  int InitLongDescCB = 0;
  int DescCBInchangee = 0;
  int NbCarX = 0;
  int NbCarEM = 0;
  int NbCarLS = 0;
  std::array<int, 56> CUtilise{};

  // The verification editor's counters, kept from one opening to the next.
  int NbCarVerso = 0;
  int LongVerso = 0;
  int NbCarVRVerso = 0;
  int NbCarXVerso = 0;
  int NbCarVRRecto = 0;
  int NbCarXRecto = 0;
  int NbCarLSRecto = 0;
  int InitLongVerso = 0;
  // The tokens last read from RECO_BAC.DAT (entries 1 to 32).
  std::array<std::string, 33> DescRecoBacDefaut{};

  // Reading choices and the names and options of the default codes.
  int LectureCodeEnv = 0;
  int LectureCodeEnvC4 = 0;
  int LectureCodeTables = 0;
  std::string NomCodeEnv;
  std::string NomCodeTables;
  std::string OptionsCodeTables;  // the tables code's option word, as decimal text
  int OptionsCBIns = 0;           // option word of the C5/C6 code
  int OptionsCBInsC4 = 0;         // option word of the C4 code
  std::string OptionsLus;         // the options item just read from CBINS.DAT or CBINS_C4.DAT
  std::string Ligne2Code;         // second line or item of a default file; unused

  // Code values of the job: stop, marking and RT ejection codes (0 = not
  // chosen yet); the reading feeders always present in the run (1 to 7).
  int CodeArret = 0;
  int CodeMarquage = 0;
  int CodeEjectionRT = 0;
  std::array<int, 8> MarcheLectureMarg{};

  // Per-feeder code-reading settings.
  std::array<int, 22> ParamLectMargA{};
  std::array<int, 8> ParamLectMargB{};
  std::array<int, 8> ParamLectMargC{};
  std::array<int, 8> ParamLectMargD{};
  std::array<int, 31> ParamLectMargE{};
  std::array<int, 8> ParamLectMargF{};
  std::array<int, 8> ParamLectMargG{};
  std::array<int, 8> ParamLectMargH{};
  std::array<std::string, 8> ParamLectMargI{};
  std::array<int, 8> ParamLectMargJ{};
  std::array<std::string, 8> ParamLectMargK{};
  std::array<int, 8> ParamLectMargL{};
  std::array<int, 8> ParamLectMargM{};
  std::array<int, 8> ParamLectMargN{};
  std::array<int, 8> ParamLectMargO{};
  std::array<int, 8> ParamLectMargP{};

  void visiter(platform::Variables& v);
};

Codes& codes();

}  // namespace state
