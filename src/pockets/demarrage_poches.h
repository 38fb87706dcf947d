#pragma once
// What the program reads of the pockets at its start, so that the screens
// that use these values find them before the pocket screen first opens:
// poche.dat as the pocket screen's load reads it, and the brushless
// configuration's [PARAM] Validation.
namespace pockets {

void LireAuDemarrage();

}  // namespace pockets
