#pragma once
// The double-detection test screen: one row of four buttons (teach, start,
// stop, feed one sheet) for each feeder in use whose optical double detector
// can be taught, and for the flip-flop partner of each feeder in use; the
// commands behind the buttons talk to the feeder's controller card through
// the machine link.
#include <array>
#include <string>
#include <vector>

#include "gifview/ani_gif.h"
#include "platform/control.h"

namespace diagnostics {

class FTest_NV_Double : public platform::Form {
 public:
  FTest_NV_Double();

  // Rows 1 to 7, by feeder (element 0 unused).
  using Ligne = std::array<platform::CommandButton*, 8>;
  Ligne Command_Teach_Double_Optique{};
  Ligne Command_DemarrageMargeur{};
  Ligne Command_ArretMargeur{};
  Ligne Command_AlimentationMargeur{};

  platform::CommandButton& BValiderParam = add<platform::CommandButton>("BValiderParam");
  gifview::ucAniGIF& PanneauGIF = add<gifview::ucAniGIF>("PanneauGIF");
  platform::Label& LabelDefautMarg = add<platform::Label>("LabelDefautMarg");
  platform::Frame& FrameTypedouble = add<platform::Frame>("FrameTypedouble");
  platform::OptionButton& OptionTypeDoubleNormal = add<platform::OptionButton>(&FrameTypedouble, "OptionTypeDoubleNormal");
  platform::OptionButton& OptionTypeDoubleUltrason =
      add<platform::OptionButton>(&FrameTypedouble, "OptionTypeDoubleUltrason");
  platform::Line& LineFichier = add<platform::Line>("LineFichier", 7);

  // The commands of the rows, by feeder number.
  void Command_AlimentationMargeur_Click(int k);
  void Command_ArretMargeur_Click(int k);
  void Command_DemarrageMargeur_Click(int k);
  void Command_Teach_Double_Optique_Click(int k);

 private:
  void Form_Load();
  void Form_Activate();
  void MontrerLigne(int k);
  void BValiderParam_Click();
  // Every row button enabled or not.
  void Boutons(bool actifs);
  void Animation(bool joue);
  // Writes a frame on the cards' port of the machine link; false (and a
  // debug line) when it could not go.
  bool Trame(int adresse, int commande, const std::vector<int>& donnees = {});
  bool Trame(const std::string& octets, const std::string& quoi);
  void PortNonOuvert();
  void Resultat(bool appris);
};

FTest_NV_Double& fTestNVDouble();

}  // namespace diagnostics
