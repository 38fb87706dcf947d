#pragma once
// The feeder definition screens opened modally on virtual time: the program
// in C:\IHM with the format pictures, short texts that tell the UI texts
// apart, and a script that acts as the operator while a screen is shown.
#include <functional>
#include <string>

#include "jobs/defmarg.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace margetest {

class Ecran : public testsupport::ScreenTest {
 protected:
  Ecran() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepImages = "IMAGES";
    s.RepDonneesSysteme = "SD";
    s.NiveauTrace = 16;
    const std::pair<int, const char*> textes[] = {
        {23, "Margeur M"}, {37, "Mono"},     {38, "Multi"},  {82, "Definition"}, {87, "Appel"},
        {88, "Oui"},       {89, "Non"},      {90, "Double"}, {93, "Special"},    {110, "A3"},
        {111, "A4"},       {112, "A5"},      {113, "A4/3"},  {324, "Semi"},      {373, "Semi impossible"},
        {374, "M1 M2 M3 M4"}, {389, "SG"},   {390, "par"},   {749, "Simple"},
    };
    for (const auto& [n, t] : textes) s.TexteIHM[static_cast<std::size_t>(n)] = t;
    // The format pictures: a GIF header is all a picture needs here.
    for (const char* nom : {"A3", "A4", "A5", "A43"})
      writeC(std::string("IHM/IMAGES/") + nom + ".gif", std::string("GIF89a\x40\x00\x31\x00", 10));
    state::poches().NbMaxFeuilles = 8;
    writeC("IHM/debug/lisezmoi.txt", "");
  }

  static state::Marges& m() { return state::marges(); }
  static state::Machine& mc() { return state::machine(); }
  static std::size_t i(int n) { return static_cast<std::size_t>(n); }

  // Shows the screen modally for feeder n; `operateur` acts on it and must
  // close it.
  template <class F>
  void ouvrir(F& ecran, int n, const std::function<void(F&)>& operateur) {
    m().nummarg = n;
    driver->expectModal(ecran.name(), [&](platform::Form& f) { operateur(static_cast<F&>(f)); });
    startup::CentrerForm(ecran);
    ecran.showModal();
  }
  void complet(int n, const std::function<void(jobs::Defmarg&)>& operateur) {
    ouvrir<jobs::Defmarg>(jobs::defmarg(), n, operateur);
  }
  void reduit(int n, const std::function<void(jobs::DefMID_TIER&)>& operateur) {
    ouvrir<jobs::DefMID_TIER>(jobs::defMID_TIER(), n, operateur);
  }

  static void clic(platform::Control& c) { ASSERT_TRUE(platform::op::click(c)) << c.name(); }
  // A mouse button released on a picture.
  static void relache(platform::Control& c) { ASSERT_TRUE(platform::op::mouseUp(c, platform::kLeftButton, 0, 10, 10)); }
  // Replaces a box's text as the operator would: select it all, type.
  // (the new text is typed after the old one, then the old one is erased).
  static void taper(platform::TextBox& t, const std::string& texte) {
    platform::op::click(t);
    const int vieux = static_cast<int>(t.text().size());
    t.setSelStart(vieux);
    platform::op::typeText(t, texte);
    t.setSelStart(vieux);
    for (int k = 0; k < vieux; ++k) platform::op::typeKey(t, 8);
  }
  // The option of a group that is selected ("" for none).
  static std::string choisi(const platform::Control& groupe) {
    for (const platform::Control* c : groupe.children())
      if (c->kind() == platform::Kind::OptionButton && static_cast<const platform::OptionButton*>(c)->value())
        return c->name();
    return "";
  }
  std::string debug() const {
    return readC("IHM/debug/debug_HLD_2026_02_03.TXT");
  }
};

}  // namespace margetest
