#pragma once
// The cutter panel of a feeder, or the paper-path control panel of M1 or M2:
// start, stop, temporary stop and resume, each a sequence of card frames
// written to the machine link's card port, with an activity bar that moves
// while the cutter runs.
#include <array>

#include "platform/control.h"

namespace franking {

class InMassi : public platform::Form {
 public:
  InMassi();

  platform::CommandButton& Marche_Decoupeuse = add<platform::CommandButton>("Marche_Decoupeuse");
  platform::CommandButton& Arret_decoupeuse = add<platform::CommandButton>("Arret_decoupeuse");
  platform::CommandButton& Arrettemporaire_Decoupeuse = add<platform::CommandButton>("Arrettemporaire_Decoupeuse");
  platform::CommandButton& Red_decoupeuse = add<platform::CommandButton>("Red_decoupeuse");
  platform::CommandButton& Sortir_Form = add<platform::CommandButton>("Sortir_Form");
  platform::Label& TxtDefIns = add<platform::Label>("TxtDefIns");
  platform::Label& Label3 = add<platform::Label>("Label3");
  std::array<platform::Label*, 21> Evolu{};

  // The card address that stands first in every frame.
  int ad = 0;
  void variablesPubliques(platform::Variables& v) override;

 private:
  void Form_Load();
  void Marche_Click();
  void Arret_Click();
  void ArretTemporaire_Click();
  void Reprise_Click();
  void Sortir_Click();
  // A frame without data [adresse, commande, 0] to the card port.
  void Envoyer(int adresse, int commande);
  // The same to the panel's card; not sent when it has none to drive.
  void EnvoyerCarte(int commande);
  void ViderBarre();
  void BarreActivite();
  bool carte_ = false;  // the panel drives a card (a feeder 1 to 7, or the paper path)
};

InMassi& inMassi();

}  // namespace franking
