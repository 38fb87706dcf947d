#pragma once
// The end confirmation box: one text line, a red warning line when
// OptionFinBoite is "6" or "2", and two buttons whose answer (2 or 0) goes
// into ReponseFinBoite.
#include "platform/control.h"

namespace dialogs {

class FinBoite : public platform::Form {
 public:
  FinBoite();

  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::Label& Label2 = add<platform::Label>("Label2");
  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>("NbrMaxTSValider");
  platform::CommandButton& CancelEntry = add<platform::CommandButton>("CancelEntry");

 private:
  void Form_Load();
};

FinBoite& finBoite();
void oublierFinBoite();

}  // namespace dialogs
