#pragma once
// The sequence-type frame and the coherence-step frame that the insertion
// and tables code editors share. A click on a sequence option writes the
// slot's sequence type at once and shows the step frame ("Sans Séquence"
// hides it); the step pictures step the value shown between 1 and 9.
#include "platform/control.h"

namespace codes {

class CadresSequence {
 public:
  // Adds the two frames to the form, at the places given (twips).
  CadresSequence(platform::Form& f, int slot, double gaucheSeq, double gaucheSousGrp, double haut);
  CadresSequence(const CadresSequence&) = delete;
  CadresSequence& operator=(const CadresSequence&) = delete;

  platform::Frame& Frame2;
  platform::OptionButton& DefCBSeqCroi;
  platform::OptionButton& DefCBSeqDecroi;
  platform::OptionButton& DefCBSeqCroiStr;
  platform::OptionButton& DefCBSeqDecroiStr;
  platform::OptionButton& SansSeq;
  platform::Frame& SousGrp;
  platform::Label& textsousgrp;
  platform::TextBox& NbreSousGrp;
  platform::Image& Image1;  // minus
  platform::Image& Image2;  // plus

  // Pictures and captions of the load.
  void Charger();
  // Selects the option of a stored type (its click writes the same type
  // again); the step frame is shown except for "Sans Séquence".
  void SelectionnerType(int type);
  // "Sans Séquence" imposed: the sequence frame and the step frame hidden.
  void ImposerSansSequence();
  // The step shown.
  int Pas() const;
  void AfficherPas(int pas);

 private:
  void Choisir(int type);
  int slot_;
};

}  // namespace codes
