/*
 * Dresses the shared buttons, filters clicks that come too soon and opens the help. The help
 * handler chooses from the settings between a separate help program and the F1 viewer. A picture
 * that cannot be loaded or a help launch that throws is absorbed here, so the calling screen
 * carries on.
 */
#include "startup/cadre.h"

#include "platform/basic.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace startup {

platform::Picture ImageBouton(const std::string& nomFichier) {
  try {
    return platform::loadPicture(state::sys().CheminAppli + "\\JPG_GIF_PNG\\" + nomFichier);
  } catch (...) {
    return {};
  }
}

void ChargerBoutonsStandard(platform::CommandButton* valider, platform::CommandButton* annuler,
                            platform::CommandButton* aide) {
  if (valider) {
    valider->setPicture(ImageBouton("valider.gif"));
    valider->setCaption(state::TexteIHM(10));
  }
  if (annuler) {
    annuler->setPicture(ImageBouton("annuler.gif"));
    annuler->setCaption(state::TexteIHM(18));
  }
  if (aide) {
    aide->setPicture(ImageBouton("aide.gif"));
    aide->setCaption(state::TexteIHM(9));
  }
}

bool ClicAutorise(double delai) {
  // Whole milliseconds, so that a click exactly at the end of the delay is taken.
  const std::int64_t ms = platform::rt().clock().steadyMs();
  // A reference into the shared dialogue state: the screens that call this wait on one common
  // deadline, not one for each button.
  auto& prochain = state::dlg().ProchainClic;
  if (static_cast<double>(ms) / 1000.0 < prochain) return false;
  // Computed from whole milliseconds: at 5000 with a delai of 0.5 this stores 5500 / 1000.0,
  // exactly what a click at 5500 compares, so that click passes.
  prochain = static_cast<double>(ms + static_cast<std::int64_t>(delai * 1000.0 + 0.5)) / 1000.0;
  return true;
}

void EnvoyerToucheF1() {
  const auto& s = state::sys();
  const std::string fichierAide = "C:\\windows\\HALDOR.HLP";
  if (s.VisionneuseF1.empty()) {
    if (s.NiveauTrace == 16) EcrireJournal("Aide F1 : aucune visionneuse n'est définie", 0);
    return;
  }
  std::string hote;
  try {
    hote = platform::fs::toHost(fichierAide).string();
  } catch (...) {
    hote = fichierAide;
  }
  if (platform::proc::start(s.VisionneuseF1, {hote}) < 0 && s.NiveauTrace == 16)
    EcrireJournal("Aide F1 : la visionneuse n'a pas pu être lancée", 0);
}

void AideClic(platform::CommandButton& bouton, const std::string& document) {
  const auto& s = state::sys();
  try {
    if (s.CheminAide.empty() || s.ModeAide != "1") {
      EnvoyerToucheF1();
    } else {
      bouton.setEnabled(false);
      FermerProcessusFenetre("", "HELP_PDF.exe");
      std::vector<std::string> args;
      if (!document.empty()) args.push_back(document);
      args.push_back(platform::Trim(platform::Str(s.Langue)));
      platform::proc::start(s.CheminAide, args, "HELP_PDF.exe");
      auto& horloge = platform::rt().clock();
      const auto fin = horloge.steadyMs() + static_cast<std::int64_t>(s.TempoAide * 1000.0 + 0.5);
      // Holds the handler for TempoAide seconds (1.5 gives 1500 ms) with the button still
      // disabled, so repeated clicks do not launch the help again.
      platform::rt().runUntil(fin);
    }
  } catch (...) {
  }
  // Placed after the try block so that the button is enabled again on every path, an exception
  // included.
  bouton.setEnabled(true);
}

}  // namespace startup
