/*
 * Puts a confirmation question on screen and leaves the operator's answer in the shared dialogue
 * state. The constructor fixes the layout and wires the buttons; the load handler then fills in
 * texts and pictures and decides whether the red line appears. OptionFinBoite is read only at that
 * load, so it has to be set beforehand. Both buttons store their answer before they unload the
 * form, so ReponseFinBoite is ready once the box closes.
 */
#include "dialogs/finboite.h"

#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace dialogs {

using namespace startup;

namespace {
// The holder is built on the first call; finBoite and oublierFinBoite both go through it and so
// act on the same screen.
EcranFrais<FinBoite>& instance() {
  static EcranFrais<FinBoite> e;
  return e;
}
}  // namespace

FinBoite::FinBoite() : Form("FinBoite") {
  setClientSize(5325, 3345);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);

  platform::Font texte;
  texte.size = 13.5;
  Label1.move(240, 120, 4830, 945);
  Label1.setForeColor(0x00000000);
  Label1.setTransparent(true);
  Label1.setFont(texte);
  Label2.move(90, 1080, 4470, 1185);
  // Form_Load only turns this line on, so it has to start hidden.
  Label2.setVisible(false);
  Label2.setForeColor(0x000000FF);
  Label2.setTransparent(true);
  Label2.setFont(texte);

  platform::Font boutons;
  boutons.size = 12;
  boutons.bold = true;
  NbrMaxTSValider.move(105, 2475, 1800, 720);
  NbrMaxTSValider.setFont(boutons);
  CancelEntry.move(3410, 2475, 1800, 720);
  CancelEntry.setFont(boutons);

  onLoad = [this] { Form_Load(); };
  NbrMaxTSValider.onClick = [this] {
    state::dlg().ReponseFinBoite = 2;
    unload();
  };
  CancelEntry.onClick = [this] {
    state::dlg().ReponseFinBoite = 0;
    unload();
  };
}

void FinBoite::Form_Load() {
  NbrMaxTSValider.setPicture(ImageBouton("valider.gif"));
  CancelEntry.setPicture(ImageBouton("annuler.gif"));
  NbrMaxTSValider.setCaption(state::TexteIHM(88));
  CancelEntry.setCaption(state::TexteIHM(89));
  Label1.setCaption(state::TexteIHM(230));
  setCaption(state::TexteIHM(231));
  const std::string& option = state::dlg().OptionFinBoite;
  if (option == "6" || option == "2") {
    Label2.setCaption(state::TexteIHM(635));
    Label2.setVisible(true);
  }
  PeindreFondStandard(*this);
}

FinBoite& finBoite() { return instance().get(); }
void oublierFinBoite() { instance().oublier(); }

}  // namespace dialogs
