#pragma once
// The job choice: the list of the jobs in use that the user may see, the job
// used last preselected, four stepping pictures, a typed number, the job
// list, and Valider with its checks and envelope weight questions. The
// choice is reported in NumAppli, PosAppli and ChoixAppliAnnule.
#include <string>

#include "platform/control.h"

namespace jobs {

class EntreeNumAppli : public platform::Form {
 public:
  EntreeNumAppli();

  platform::Label& TextEntrer = add<platform::Label>("TextEntrer");
  platform::Image& Image3 = add<platform::Image>("Image3");
  platform::Image& Image1 = add<platform::Image>("Image1");
  platform::TextBox& ApplMemo = add<platform::TextBox>("ApplMemo");
  platform::Image& Image2 = add<platform::Image>("Image2");
  platform::Image& Image4 = add<platform::Image>("Image4");
  platform::Label& texteId = add<platform::Label>("texteId");
  platform::TextBox& IdentChoix = add<platform::TextBox>("IdentChoix");
  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");
  platform::CommandButton& IdentApplValider = add<platform::CommandButton>("IdentApplValider");
  platform::CommandButton& IdentApplAnnuler = add<platform::CommandButton>("IdentApplAnnuler");
  platform::CommandButton& IdentApplAide = add<platform::CommandButton>("IdentApplAide");

 private:
  void Form_Load();
  void ApplMemo_LostFocus();
  void Command1_Click();
  void IdentApplValider_Click();
  void IdentApplAnnuler_Click();
  // Asks a weight question; true when the answer is Yes.
  bool Confirmer(bool c4, float poids);
  void Afficher(int numero);

  bool fermerApresChargement_ = false;
};

EntreeNumAppli& entreeNumAppli();
// The screen when it is loaded, else null.
EntreeNumAppli* entreeNumAppliChargee();

// A whole number as typed (optional sign, digits only), or false.
bool NombreEntier(const std::string& texte, long long& n);
// A single as the runtime's conversion to text writes it, with the decimal
// separator of the settings.
std::string TexteSimple(float v);

}  // namespace jobs
