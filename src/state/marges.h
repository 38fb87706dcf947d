#pragma once
// The feeder section of the job being defined: parallel arrays indexed by the
// feeder number (1 to 7; element 0 unused unless said), the current feeder,
// and the one-feeder snapshot that the feeder and tower screens take at
// opening and give back on Annuler. Plain data; reset with resetAll().
#include <array>
#include <optional>
#include <string>

#include "platform/variables.h"

namespace state {

struct Marges {
  int nummarg = 0;     // the feeder being defined, 1 to 7
  int ModifAppli = 0;  // 0: a new job; otherwise an existing job is edited

  std::array<int, 8> ModeMarg{};
  std::array<std::string, 8> LibModeMarg{};
  std::array<int, 8> FeuillesParCycleMarg{};
  std::array<int, 8> SousGroupeMarg{};
  std::array<int, 8> NbFeuillesSsGrpMarg{};
  std::array<int, 8> CodeAppelMarg{};
  std::array<int, 8> LectureMarg{};
  std::array<std::optional<int>, 8> SemiAutoMarg{};
  std::array<int, 8> RecoBacMarg{};
  std::array<int, 8> MultiMemeDocMarg{};
  std::array<int, 8> DetectDoubleMarg{};
  std::array<std::string, 8> LibDoubleMarg{};
  std::array<int, 8> FormatMarg{};
  std::array<std::string, 8> LibFormatMarg{};
  std::array<int, 8> PoidsPapierMarg{};
  std::array<std::string, 8> LibPoidsMarg{};
  std::array<float, 8> LongPapierMarg{};
  std::array<float, 8> HautPapierMarg{};
  std::array<int, 8> TypeDocMarg{};
  std::array<int, 15> MassicotMarg{};
  std::array<int, 8> ImpressionMarg{};
  std::array<int, 8> VitesseLenteMarg{};
  std::array<int, 3> ChoixVitesseMarg{};
  std::array<std::array<int, 10>, 8> TempoSystem{};

  // The feeder run/stop screen's own run flags: 1 = the feeder runs.
  std::array<int, 8> MargeurEnMarche{};

  // The feeder definition screens: 3 after the load and the selective call, 4
  // after a reading choice; 1 = a code description is still to be defined
  // for the feeder; 1 once reading at exit was chosen.
  int EtatEcranMarg = 0;
  int CodeADefinir = 0;
  int LectureSortieChoisie = 0;

  // The parameter set of the feeder's barcode reader, from its LEUZE_M<n>.DAT
  // (one set, overwritten by each feeder whose reader has such a file).
  int ParamLeuze1 = 0;
  int ParamLeuze2 = 0;
  int ParamLeuze3 = 0;
  std::string ParamLeuze4;
  int ParamLeuze5 = 0;
  int ParamLeuze6 = 0;
  int ParamLeuze7 = 0;
  int ParamLeuze8 = 0;
  int ParamLeuze9 = 0;

  // The one-feeder snapshot.
  int SauvMode = 0;
  std::string SauvLibMode;
  int SauvTypeDoc = 0;
  int SauvCodeAppel = 0;
  int SauvDetectDouble = 0;
  std::string SauvLibDouble;
  int SauvFeuillesParCycle = 0;
  float SauvLongPapier = 0;
  float SauvHautPapier = 0;
  int SauvFormat = 0;
  std::string SauvLibFormat;
  int SauvPoidsPapier = 0;
  std::string SauvLibPoids;
  int SauvLecture = 0;
  int SauvMassicot = 0;
  int SauvMassicot2 = 0;

  void visiter(platform::Variables& v);
};

Marges& marges();

}  // namespace state
