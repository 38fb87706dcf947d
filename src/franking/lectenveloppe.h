#pragma once
// The envelope-type screen: the type of envelope of the job and whether the
// C5/C6 and the C4 franking machines are connected, kept in the franking
// codes in a scheme of its own (262 not connected, 0 connected alone, 3 both)
// with a two-bit connection mask in NumTarif while it is open.
#include "platform/control.h"

namespace franking {

class LectEnveloppe : public platform::Form {
 public:
  LectEnveloppe();

  platform::Frame& NbreFenetres = add<platform::Frame>("NbreFenetres");
  platform::OptionButton& C6fenetres_1 = add<platform::OptionButton>(&NbreFenetres, "C6fenetres_1");
  platform::OptionButton& C6fenetres_2 = add<platform::OptionButton>(&NbreFenetres, "C6fenetres_2");
  platform::OptionButton& C6fenetres_1R = add<platform::OptionButton>(&NbreFenetres, "C6fenetres_1R");
  platform::OptionButton& C6fenetres_2R = add<platform::OptionButton>(&NbreFenetres, "C6fenetres_2R");
  platform::OptionButton& C5fenetres_1 = add<platform::OptionButton>(&NbreFenetres, "C5fenetres_1");
  platform::OptionButton& C5fenetres_2 = add<platform::OptionButton>(&NbreFenetres, "C5fenetres_2");
  platform::OptionButton& C5fenetres_1R = add<platform::OptionButton>(&NbreFenetres, "C5fenetres_1R");
  platform::OptionButton& C5fenetres_2R = add<platform::OptionButton>(&NbreFenetres, "C5fenetres_2R");
  platform::Frame& Frame1 = add<platform::Frame>("Frame1");
  platform::OptionButton& C4fenetres_1 = add<platform::OptionButton>(&Frame1, "C4fenetres_1");
  platform::OptionButton& C4fenetres_1R = add<platform::OptionButton>(&Frame1, "C4fenetres_1R");
  platform::Frame& Frame2 = add<platform::Frame>("Frame2");
  platform::OptionButton& OuiConnect = add<platform::OptionButton>(&Frame2, "OuiConnect");
  platform::OptionButton& NonConnect = add<platform::OptionButton>(&Frame2, "NonConnect");
  platform::Frame& Frame3 = add<platform::Frame>("Frame3");
  platform::OptionButton& OuiAffrC4 = add<platform::OptionButton>(&Frame3, "OuiAffrC4");
  platform::OptionButton& NonAffrC4 = add<platform::OptionButton>(&Frame3, "NonAffrC4");
  platform::CommandButton& DefPrioValider = add<platform::CommandButton>("DefPrioValider");
  platform::CommandButton& DefPrioAnnuler = add<platform::CommandButton>("DefPrioAnnuler");

 private:
  void Form_Load();
  void Valider_Click();
  // The envelope type that the buttons selected give.
  int TypeChoisi() const;
  // The button of envelope type t (0 to 9), or null.
  platform::OptionButton* Bouton(int type);
};

LectEnveloppe& lectEnveloppe();

}  // namespace franking
