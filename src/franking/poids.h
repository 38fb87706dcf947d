#pragma once
// The weight boxes of the franking and deviation screens: their decimal
// comma, their steps, their check at Valider, and the defaults of the empty
// envelopes in DEF_ENVELOP.INI.
#include "platform/control.h"

namespace franking {

// Reads the keys C56, C5 and C4 of section ENVEL of the system-data folder's
// DEF_ENVELOP.INI into PdsDefautC56, PdsDefautC5 and PdsDefautC4: 0 when the
// file or a key is missing or holds no number.
void LireDefautsEnveloppe();

// A typed weight box: the key filter of the decimal comma, and an emptied
// box shows 0 at once.
void PreparerBoitePoids(platform::TextBox& boite);

// A step picture of a decimal box: a negative step acts while the value is at
// least `garde`, a positive one while it is below it; the result is written
// back with up to 15 significant digits. A text that is not a number is left.
void PasDecimal(platform::TextBox& boite, double pas, double garde);
// The same for a box of whole numbers.
void PasEntier(platform::TextBox& boite, int pas, int garde);

// Valider's reading of a weight box: an empty box becomes 0, the text is
// replaced by its value rounded to one decimal (an exact half to the even
// digit). False, with the text left, when it is not a number.
bool ArrondirBoitePoids(platform::TextBox& boite, double& valeur);

}  // namespace franking
