#pragma once
// Sens_deviation_Code: the deviation of the pieces by code (normal,
// deviation 1 or deviation 2 with reversed stamping), returned in
// ReponseChoix beside the deviation side that bit 0 already holds.
#include "platform/control.h"

namespace codes {

class Sens_deviation_Code : public platform::Form {
 public:
  Sens_deviation_Code();

  platform::Frame& SensDev = add<platform::Frame>("SensDev");
  platform::OptionButton& DevNormale = add<platform::OptionButton>(&SensDev, "DevNormale");
  platform::OptionButton& Dev1Inverse = add<platform::OptionButton>(&SensDev, "Dev1Inverse");
  platform::OptionButton& Dev2Inverse = add<platform::OptionButton>(&SensDev, "Dev2Inverse");
  platform::CommandButton& IdentApplValider = add<platform::CommandButton>("IdentApplValider");
  platform::CommandButton& IdentApplAnnuler = add<platform::CommandButton>("IdentApplAnnuler");

 private:
  void Form_Load();
};

Sens_deviation_Code& sens_deviation_Code();

}  // namespace codes
