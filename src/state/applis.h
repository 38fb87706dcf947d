#pragma once
// The jobs ("applications"): the job file's bound, the list of the jobs in
// use that the job-choice screen builds, the current job and its place in
// the list, the identifier being written, and the record of the job file
// last read, kept whole as its bytes. Plain data; reset with resetAll().
#include <array>
#include <string>

#include "platform/variables.h"

namespace state {

constexpr int kTailleEnregAppli = 2098;
// Slots of the job list (0 holds the count).
constexpr int kCapaciteListeAppli = 301;

struct Applis {
  // Bound of the job numbers: records 2 to NbMaxAppli of the job file hold
  // jobs 1 to NbMaxAppli - 1. A configuration input.
  int NbMaxAppli = 0;
  // "1" (trimmed): every job may be listed whatever the user's rights.
  std::string AccesListeAppli;

  // The list: slot 0 the count, slots 1 to the count the job numbers.
  std::array<int, kCapaciteListeAppli> ListeAppli{};
  // Identifiers by job number, 140 characters as stored.
  std::array<std::string, kCapaciteListeAppli> IdentAppli{};
  int NumAppli = 0;
  int PosAppli = 0;
  int ChoixAppliAnnule = 0;

  // The identifier of the current job, as the identifier keyboard writes it.
  std::string IdentifiantAppli;

  // The record last read from the job file.
  platform::Octets<kTailleEnregAppli> EnregAppli{};

  void visiter(platform::Variables& v);
};

Applis& applis();

// The 16-bit integer at a byte offset of the job record (little-endian).
int EntierEnregAppli(int offset);

// NbMaxAppli within the list's capacity (0 to 301).
int BorneAppli();

}  // namespace state
