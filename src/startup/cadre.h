#pragma once
// What the screens share: the Valider, Annuler and Aide buttons, the guard
// against repeated clicks, and the Help handler.
#include <string>

#include "platform/control.h"

namespace startup {

// Pictures valider.gif, annuler.gif, aide.gif and captions UI texts 10, 18, 9.
// A button may be null when the screen has none of that kind.
void ChargerBoutonsStandard(platform::CommandButton* valider, platform::CommandButton* annuler,
                            platform::CommandButton* aide);
// A picture of the JPG_GIF_PNG folder, or none when it cannot be loaded.
platform::Picture ImageBouton(const std::string& nomFichier);

// The click guard: false while the clock is before ProchainClic; otherwise
// moves ProchainClic `delai` seconds ahead and gives true.
bool ClicAutorise(double delai);

// The Help handler of the screens' Aide buttons.
void AideClic(platform::CommandButton& bouton, const std::string& document);
// The F1 key: opens the program's help file with the help viewer of the
// settings.
void EnvoyerToucheF1();

}  // namespace startup
