#pragma once
// Franking, tower, deviations, stops and cutter of the job: the tariff types
// and franking codes, the tariff tables (inputs), the empty-envelope weights
// and their defaults, the envelope type, the franking date, the stop words,
// the tower settings and the weight deviations. Plain data; reset with
// resetAll().
#include <array>
#include <optional>
#include <string>

#include "platform/variables.h"

namespace state {

struct Affranchissement {
  // Tariff types while the franking screen is open (0 = not connected) and
  // the franking codes the job keeps: 2 to the power (type + 1), 262 = not
  // connected. The envelope-type screen keeps its connection mask in NumTarif.
  int NumTarif = 0;
  int NumTarifC4 = 0;
  float CodeAffr = 0;
  int CodeAffrC4 = 0;
  int BlocageOptionAffr = 0;  // non-zero: a tariff option's click keeps NumTarif

  // Tariff tables (inputs): per type, the upper weight limit in grams and the
  // rate of each band 1 to 5 (band 0 unused); the product names; the units.
  std::array<std::array<float, 6>, 31> PrixTarifPli{};
  std::array<std::array<int, 6>, 31> PoidsTarifPli{};
  std::array<std::array<float, 6>, 21> PrixTarifC4{};
  std::array<std::array<int, 6>, 21> PoidsTarifC4{};
  std::array<std::string, 31> NomTarifPli{};
  std::string UniteTarif;
  std::string UniteTarifC4;

  // Empty envelopes, grams, and the defaults of DEF_ENVELOP.INI as last read.
  float PdsEnveloppeV = 0;    // C5/C6
  float PdsEnveloppeVC4 = 0;  // C4
  float PdsDefautC56 = 0;
  float PdsDefautC5 = 0;
  float PdsDefautC4 = 0;

  // Envelope type 0 to 9 of the envelope-type screen.
  int TypeEnveloppe = 0;
  int DrapeauLectEnveloppe = 0;

  // Franking date: the shift in days, and the work values of the date
  // arithmetic (month counted in the current year, day of the month).
  int DecalJour_AFFR = 0;
  int DecalJourAvant = 0;
  int MoisDecal = 0;
  int jourDecal = 0;
  int jourDecalCal = 0;

  // Stop words: N in bits 0-15, &H10000 stop on, &H20000 no reject,
  // &H40000 marking; the copy of the last validated normal-line word.
  float MotArret = 0;
  float MotArretC4 = 0;
  float SauvMotArret = 0;

  // Tower feeder: stations (&H1..&H20 selected, &H40..&H400 stations 2 to 6
  // linked), document weights in tenths of a gram, shortest document (mm),
  // conveyor speed, air pump, and the call code of each station.
  int PostesTour = 0;
  int PoidsPoste1 = 0, PoidsPoste2 = 0, PoidsPoste3 = 0, PoidsPoste4 = 0, PoidsPoste5 = 0, PoidsPoste6 = 0;
  int LgDocTour = 0;
  int VitConvTour = 0;
  int PompeAirTour = 0;
  int CodeAppelPoste1 = 0, CodeAppelPoste2 = 0, CodeAppelPoste3 = 0;
  int CodeAppelPoste4 = 0, CodeAppelPoste5 = 0, CodeAppelPoste6 = 0;

  // Weight deviations (elements 1 and 2), the C4 deviation, and whether a
  // reading feeder's code asks for deviation by code.
  std::array<int, 3> PoidsDev{};
  std::array<int, 3> CodeDev{};
  int PoidsDevC4 = 0;
  int CodeDevC4 = 0;
  int DevParCode = 0;
  // Set by the caller: the deviation screens show the envelope weight alone.
  int PoidsEnvSeul = 0;
  int PoidsEnvSeulC4 = 0;

  // The feeder whose cutter the cutter panel drives (set by whoever opens it).
  std::optional<int> MargeurDecoupeuse;

  void visiter(platform::Variables& v);

  // The weight of station k (1 to 6), and its call code.
  int& poidsPoste(int k);
  int& codeAppelPoste(int k);
};

Affranchissement& affr();

}  // namespace state
