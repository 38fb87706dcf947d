/*
 * Builds the main menu and gives access to its one shared holder. The constructor stacks the
 * buttons and connects the events; loading then stretches the window over the screen. One accessor
 * returns the form itself, the other a pointer that is null unless the form is loaded.
 */
#include "jobs/menuprincipal.h"

#include "platform/runtime.h"
#include "startup/ecran_frais.h"

namespace jobs {

namespace {
startup::EcranFrais<MenuPrincipal>& instance() {
  static startup::EcranFrais<MenuPrincipal> e;
  return e;
}
}  // namespace

MenuPrincipal::MenuPrincipal() : Form("MenuPrincipal") {
  setCaption("Menu principal");
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);

  platform::Font boutons;
  boutons.size = 12;
  boutons.bold = true;
  int rang = 0;
  for (platform::CommandButton* b : {&Command1, &Command2, &Command3, &UtilB}) {
    b->move(600, 600 + 1500.0 * rang++, 4800, 1200);
    b->setFont(boutons);
  }
  CommandAide.setCaption("Aide");
  // rang is 4 after the loop, so this button continues the column at 600 + 6000 = 6600.
  CommandAide.move(600, 600 + 1500.0 * rang, 4800, 1200);
  CommandAide.setFont(boutons);

  onLoad = [this] { Form_Load(); };
  onCloseRequest = [this] { unload(); };
}

void MenuPrincipal::Form_Load() {
  // Maximised: the whole screen.
  const auto& ecran = platform::rt().screen();
  move(0, 0, ecran.widthTwips, ecran.heightTwips);
}

MenuPrincipal& menuPrincipal() { return instance().get(); }

MenuPrincipal* menuPrincipalCharge() {
  MenuPrincipal* m = instance().actuel();
  return m && m->loaded() ? m : nullptr;
}

}  // namespace jobs
