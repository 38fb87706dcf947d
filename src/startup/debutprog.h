#pragma once
// The start screen: the postal tariff update of the machines installed on the
// PC, and the way out of the program.
#include "platform/control.h"

namespace startup {

class DebutProg : public platform::Form {
 public:
  DebutProg();

  platform::Label& LabelTitre = add<platform::Label>("LabelTitre");
  platform::Image& image_machine = add<platform::Image>("image_machine");
  platform::CommandButton& BRa200 = add<platform::CommandButton>("BRa200");
  platform::CommandButton& BRa400 = add<platform::CommandButton>("BRa400");
  platform::TextBox& Label1 = add<platform::TextBox>("Label1");
  platform::CommandButton& Command2 = add<platform::CommandButton>("Command2");
  platform::TextBox& TextPoubelle = add<platform::TextBox>("TextPoubelle");

 private:
  void Form_Load();
  void Command2_Click();
};

}  // namespace startup
