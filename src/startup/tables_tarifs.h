#pragma once
// The tariff tables of the franking screen, from a profile of our own that
// the settings name: per C5/C6 tariff type (section Pli0 to Pli30) and per C4
// type (C4_0 to C4_20), the upper weight limit in grams (Poids1 to Poids5)
// and the rate (Prix1 to Prix5) of each band, the product name (Nom, C5/C6
// types), and the units written after the prices (section Unites, keys
// UniteTarif and UniteTarifC4). Numbers are written with a point.
#include <string>
#include <vector>

#include "platform/ini.h"
#include "state/affranchissement.h"

namespace startup {

// Fills the tables of `a` from the profile. A weight that is not a whole
// number from 0 to 32767, or a rate that is not a number from 0 to 99999.99,
// is left out (the table keeps 0 there); one line says so for each.
std::vector<std::string> LireTablesTarifs(const platform::ini::ProfileText& profil, state::Affranchissement& a);

// Reads the file (a Windows path) into the shared tables; a file that cannot
// be read leaves them as they are. What is left out, and a missing file, is
// written to the error output with the file's name.
void ChargerTablesTarifs(const std::string& fichier);

}  // namespace startup
