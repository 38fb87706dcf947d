#pragma once
// The utilities: the folder request of the backups and restores, the task of
// the maintenance program, the statistics-file parameters, the tracking
// file's date and start hour, the counting mode and the trace folder of the
// production sheet. Plain data; reset with resetAll().
#include <string>

#include "platform/variables.h"

namespace state {

struct Utilitaires {
  // The folder request: 1 backup, 2 restore; 1 after a drive error; the
  // folder chosen ("" when none), ending with "\" once the request is done.
  int ModeSauvegarde = 0;
  int ErreurLecteur = 0;
  std::string CheminSauvegarde;

  // The maintenance program's process, 0 when none is recorded.
  double TacheMaintenance = 0;

  // suiviSTAT.dat, field by field, and the network path typed on the screen.
  int StatParam1 = 0;
  int NbEcrituresSuivi = 0;
  std::string NomFichStat;
  float StatParam4 = 0;
  std::string CheminFichStatDisque;
  std::string CheminFichStatReseau;
  std::string StatParam7;
  std::string StatParam8;
  std::string StatParam9;
  int StatParam10 = 0;
  int StatParam11 = 0;
  int StatParam12 = 0;
  std::string CheminReseauSaisi;

  // The tracking file: its day offset, the start hour, the leap-day option
  // ("2" = on) and its mark. The offset when the date screen last loaded and
  // the work values of the shifted date are the franking date's
  // (state/affranchissement.h), which the two date screens share.
  int DecalJourMaileva = 0;
  std::string HeureDebutSuivi;
  std::string OptionJourBissextil;
  int JourBissextilAjoute = 0;

  // Which feeders the total count takes (bits 0-1) and how (bits 2-4).
  int ModeComptageTotal = 0;

  // The folder of the production trace files, ending with "\".
  std::string RepTraces;

  void visiter(platform::Variables& v);
};

Utilitaires& util();

}  // namespace state
