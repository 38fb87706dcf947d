#pragma once
// PostePrincipalEnLecture: for each reading feeder M1 to M7, whether it is
// always present in the run; kept in MarcheLectureMarg on Valider.
#include <array>

#include "platform/control.h"

namespace codes {

class PostePrincipalEnLecture : public platform::Form {
 public:
  PostePrincipalEnLecture();

  // Index 1 to 7: FrameM1 .. FrameM7 with OptionM1Marche / OptionM1Arret ...
  std::array<platform::Frame*, 8> FrameM{};
  std::array<platform::OptionButton*, 8> OptionMarche{};
  std::array<platform::OptionButton*, 8> OptionArret{};
  platform::CommandButton& BValiderParam;
  platform::CommandButton& Command2;  // Annuler

 private:
  void Form_Load();
  void BValiderParam_Click();
};

PostePrincipalEnLecture& postePrincipalEnLecture();

}  // namespace codes
