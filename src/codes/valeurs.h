#pragma once
// The code value dialogs: the stop code (DefCodeArret), the marking code
// (DefCodeMarq) and the RT ejection code (RTEjection) of the job, one digit
// each, stepped with the minus and plus pictures and stored on Valider, the
// only way out.
#include "platform/control.h"

namespace codes {

class DialogueValeurCode : public platform::Form {
 public:
  // What tells the three dialogs apart.
  struct Modele {
    const char* nom;
    int minimum;      // lowest value the minus picture reaches
    int titre;        // UI text of the caption
    int libelle;      // UI text of the label
    const char* titreDessin;
  };
  DialogueValeurCode(const Modele& m, int& valeur);

  platform::Label& TextDefCodeArret = add<platform::Label>("TextDefCodeArret");
  platform::Image& Image1 = add<platform::Image>("Image1");  // minus
  platform::TextBox& ListDefCodeArret = add<platform::TextBox>("ListDefCodeArret");
  platform::Image& Image2 = add<platform::Image>("Image2");  // plus
  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");  // Valider
  platform::CommandButton& Command2 = add<platform::CommandButton>("Command2");  // Aide

 private:
  void Form_Load();
  int Valeur() const;
  Modele modele_;
  int& valeur_;
};

class DefCodeArret : public DialogueValeurCode {
 public:
  DefCodeArret();
};
class DefCodeMarq : public DialogueValeurCode {
 public:
  DefCodeMarq();
};
class RTEjection : public DialogueValeurCode {
 public:
  RTEjection();
};

DefCodeArret& defCodeArret();
DefCodeMarq& defCodeMarq();
RTEjection& rTEjection();

}  // namespace codes
