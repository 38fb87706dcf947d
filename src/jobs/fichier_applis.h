#pragma once
// The job file and the last-job file, as the job-choice screens read them.
//
// The job file holds one record of 2,098 bytes per job number: record r (from
// 1) starts at byte (r - 1) * 2,098 and holds job r - 1. A record is read
// whole into EnregAppli, as its bytes; its last byte (offset 2,097) is the
// free-slot marker, "@" for a slot without a job. A record that is not wholly
// in the file is a free slot. Neither file is ever written here.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fs.h"
#include "state/applis.h"

namespace jobs {

constexpr int kDecalageIdentifiant = 1198;
constexpr int kLongueurIdentifiant = 140;
constexpr int kDecalageMarqueLibre = state::kTailleEnregAppli - 1;

// CheminAppli\RepDonnees\NomFichAppli and CheminAppli\RepDonnees\exploit.dat.
std::string FichierApplis();
std::string FichierDerniereAppli();

// The number of the job used last: the first item of the last-job file; 1
// when the file is missing, empty, not a number, not a 16-bit integer, or
// below 1.
int LireDerniereAppli();

// The slot holds a job: its marker is not "@".
bool EmplacementUtilise(const platform::Octets<state::kTailleEnregAppli>& enreg);
// The record's identifier: its 140 characters, blanks included.
std::string IdentifiantEnreg(const platform::Octets<state::kTailleEnregAppli>& enreg);

// The job file opened for reading; a file that is missing or cannot be
// opened has no records.
class FichierApplisLu {
 public:
  explicit FichierApplisLu(const std::string& chemin);
  // Reads record r into `enreg`; false, leaving it as it was, when the record
  // is not wholly in the file.
  bool lire(int r, platform::Octets<state::kTailleEnregAppli>& enreg);

 private:
  std::unique_ptr<platform::fs::RandomFile> f_;
  std::int64_t taille_ = 0;
};

// Builds the list of the jobs in use that the user may see (ListeAppli,
// IdentAppli) from records 2 to NbMaxAppli (at most 301), leaving the last
// record read in EnregAppli. Gives the position of job `derniere` in the
// list, 0 when it is not listed.
int ConstruireListeAppli(int derniere);

// The position after a step of the job-choice pictures (-1, +1, -12, +12)
// in a list of n jobs; the steps do not wrap around.
int PasPosition(int position, int n, int pas);

}  // namespace jobs
