#pragma once
// The card-parameter file: for each card a header line (dropped) and then
// its parameters as numbers separated by commas or line ends, read two at a
// time into TabParamCartes. Rows 1 to 4 take parameters 0 to 35, rows 5 and
// 6 0 to 39, row 7 0 to 47; rows 8 (0 to 29) and 9 to 11 (0 to 35) only
// when the optional module is fitted.
#include <string>

namespace pockets {

// CheminAppli\RepDonnees\NomFichParamCartes
std::string CheminParamCartes();
// Reads the file over the table (what it does not supply keeps its value;
// an item that is not a 16-bit number leaves its parameter as it was), then
// makes the pocket unit's copies: with ChoixParamPoche 1, 41 := 11 and
// 11 := 17; then 40 := 2 and 42 := 11. False when the file could not be read.
bool LireParamCartes();
// Doubles parameters 4 and 9 of feeder k (1 or 2) from their values as read
// from the file, never from a value already doubled at an earlier opening.
void DoublerParamMargeur(int k);

}  // namespace pockets
