#pragma once
// The job identifier keyboard: an AZERTY keyboard of capitals, digits 1 to 9
// and a few signs that writes the identifier of the current job, up to 150
// characters; Valider stores it in IdentifiantAppli.
#include <array>

#include "platform/control.h"

namespace jobs {

class DefIdentifAppl : public platform::Form {
 public:
  static constexpr int kNbTouches = 43;
  static constexpr int kLongueurMax = 150;
  static const char* const kTouches[kNbTouches];

  DefIdentifAppl();

  platform::Label& TextIdenAppl = add<platform::Label>("TextIdenAppl");
  platform::TextBox& IdentAppl = add<platform::TextBox>("IdentAppl");
  std::array<platform::CommandButton*, kNbTouches> lettre{};
  platform::CommandButton& Espace = add<platform::CommandButton>("Espace");
  platform::CommandButton& Effacer = add<platform::CommandButton>("Effacer");
  platform::CommandButton& EffacerTout = add<platform::CommandButton>("EffacerTout");
  platform::CommandButton& IdentApplValider = add<platform::CommandButton>("IdentApplValider");
  platform::CommandButton& IdentApplAnnuler = add<platform::CommandButton>("IdentApplAnnuler");
  platform::CommandButton& IdentApplAide = add<platform::CommandButton>("IdentApplAide");

 private:
  void Form_Load();
  void lettre_Click(int index);
  void Espace_Click();
  void Effacer_Click();
};

DefIdentifAppl& defIdentifAppl();

}  // namespace jobs
