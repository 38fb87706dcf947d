#pragma once
// The counting mode: which feeders the total count takes (reading feeders
// only, reading and selective-call feeders, all feeders) and whether it is the
// normal count, the count plus 1 or plus 2, kept in one word on Valider.
#include "platform/control.h"

namespace utilities {

class Comptage_total : public platform::Form {
 public:
  Comptage_total();

  platform::Frame& FrameTT = add<platform::Frame>("FrameTT");
  platform::OptionButton& Optionuniquementmargeurlecture =
      add<platform::OptionButton>(&FrameTT, "Optionuniquementmargeurlecture");
  platform::OptionButton& OptionMargeurLectureMargeurappeles =
      add<platform::OptionButton>(&FrameTT, "OptionMargeurLectureMargeurappeles");
  platform::OptionButton& OptionTouslesMargeurs = add<platform::OptionButton>(&FrameTT, "OptionTouslesMargeurs");
  platform::Frame& FramePlusdoc = add<platform::Frame>("FramePlusdoc");
  platform::OptionButton& OptionPlus0 = add<platform::OptionButton>(&FramePlusdoc, "OptionPlus0");
  platform::OptionButton& OptionPlus1 = add<platform::OptionButton>(&FramePlusdoc, "OptionPlus1");
  platform::OptionButton& Optionplus2 = add<platform::OptionButton>(&FramePlusdoc, "Optionplus2");
  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");

 private:
  void Form_Load();
  void Command1_Click();
};

Comptage_total& comptageTotal();

}  // namespace utilities
