#pragma once
// The main menu: a maximised window whose buttons lead nowhere; it closes on
// the window manager's close request or on Escape.
#include "platform/control.h"

namespace jobs {

class MenuPrincipal : public platform::Form {
 public:
  MenuPrincipal();

  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");
  platform::CommandButton& Command2 = add<platform::CommandButton>("Command2");
  platform::CommandButton& Command3 = add<platform::CommandButton>("Command3");
  platform::CommandButton& UtilB = add<platform::CommandButton>("UtilB");
  platform::CommandButton& CommandAide = add<platform::CommandButton>("CommandAide");

 private:
  void Form_Load();
};

MenuPrincipal& menuPrincipal();
// The menu when it is loaded, else null.
MenuPrincipal* menuPrincipalCharge();

}  // namespace jobs
