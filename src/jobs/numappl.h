#pragma once
// The job number stepping screen: the current job number and four pictures
// that step through the job-choice screen's list at once.
#include "platform/control.h"

namespace jobs {

class Numappl : public platform::Form {
 public:
  Numappl();

  platform::Label& TextNumAppl = add<platform::Label>("TextNumAppl");
  platform::Image& Image3 = add<platform::Image>("Image3");
  platform::Image& Image1 = add<platform::Image>("Image1");
  platform::TextBox& ApplMemo = add<platform::TextBox>("ApplMemo");
  platform::Image& Image2 = add<platform::Image>("Image2");
  platform::Image& Image4 = add<platform::Image>("Image4");
  platform::CommandButton& IdentApplValider = add<platform::CommandButton>("IdentApplValider");
  platform::CommandButton& IdentApplAnnuler = add<platform::CommandButton>("IdentApplAnnuler");
  platform::CommandButton& IdentApplAide = add<platform::CommandButton>("IdentApplAide");

 private:
  void Form_Load();
};

Numappl& numappl();

}  // namespace jobs
