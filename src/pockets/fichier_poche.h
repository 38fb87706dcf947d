#pragma once
// poche.dat, the settings of the folding-pocket unit: 31 lines, one item a
// line, in the system-data folder. Read at the program's start and at each
// opening of the pocket screen; rewritten only by the service panel's
// "Ecriture Fichier".
#include <string>

namespace pockets {

inline constexpr int kItemsPoche = 31;

// CheminAppli\RepDonneesSysteme\poche.dat
std::string CheminPoche();
// Reads the items the file holds over the values in memory, then applies
// the bounds of the reading. An item that is missing, not a number or out of
// its type's range keeps its value. False when the file could not be read
// (the bounds still apply).
bool LireFichierPoche();
// The bounds of the reading, in their order.
void BornesLecturePoche();
// The rewrite: items 1 to 6, 9 to 26 and 29 to 31 taken again from the
// file, the four offsets kept as edited, the write's own bounds, the whole
// file written through a temporary file, then the reading's bounds in
// memory. False, with the old file left as it was, when the file could not
// be read or written.
bool EcrireFichierPoche();

}  // namespace pockets
