#pragma once
// The code description table: for each code slot, its position tokens (three
// characters each), its length and its sequence type; the reading choices
// and the per-feeder code-reading settings. Plain data; reset with resetAll().
#include <array>
#include <string>

#include "platform/variables.h"

namespace state {

struct Codes {
  // Slot 0 To 17 by position 0 To 55.
  std::array<std::array<std::string, 56>, 18> DescCB{};
  std::array<int, 20> LongDescCB{};
  std::array<int, 10> TypeSeqCB{};
  int LongSaisieCB = 0;

  // Reading choices and the names and options of the default codes.
  int LectureCodeEnv = 0;
  int LectureCodeEnvC4 = 0;
  int LectureCodeTables = 0;
  std::string NomCodeEnv;
  std::string NomCodeTables;
  std::string OptionsCodeTables;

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
