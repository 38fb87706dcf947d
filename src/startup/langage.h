#pragma once
// The language screen: reads configur.dat and configu2.dat as it loads, and
// on Valider writes the chosen language into both, installs the help file of
// that language and closes.
#include "platform/control.h"

namespace startup {

class LangageF : public platform::Form {
 public:
  LangageF();

  platform::Frame& Frame1 = add<platform::Frame>("Frame1");
  platform::OptionButton& Option1 = add<platform::OptionButton>(&Frame1, "Option1");
  platform::OptionButton& Option2 = add<platform::OptionButton>(&Frame1, "Option2");
  platform::OptionButton& Option3 = add<platform::OptionButton>(&Frame1, "Option3");
  platform::OptionButton& Option4 = add<platform::OptionButton>(&Frame1, "Option4");
  platform::OptionButton& Option9 = add<platform::OptionButton>(&Frame1, "Option9");
  platform::OptionButton& Option10 = add<platform::OptionButton>(&Frame1, "Option10");
  platform::OptionButton& Option11 = add<platform::OptionButton>(&Frame1, "Option11");
  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");

 private:
  void Form_Load();
  void Command1_Click();
};

// Puts the help file of a language in place as C:\WINDOWS\HALDOR.HLP: the
// English one for languages 1 and above, the French one otherwise. The new
// file is copied first; the old one is replaced only once the copy is there.
bool InstallerAide(int langue);

LangageF& langageF();
void oublierLangageF();

}  // namespace startup
