#pragma once
// The tray-recognition code editor DefCode_Reco_BAC: the current feeder's
// code in slot nummarg, made of unused ("X") and envelope-model ("EM")
// positions. An empty slot is filled at load from RECO_BAC.DAT. Valider
// stores once the positions entered match the length; there is no backup.
#include <array>
#include <memory>

#include "codes/champ_longueur.h"
#include "platform/control.h"

namespace codes {

class DefCode_Reco_BAC : public platform::Form {
 public:
  DefCode_Reco_BAC();

  platform::Label& TextLgCB = add<platform::Label>("TextLgCB");
  platform::TextBox& LongCB = add<platform::TextBox>("LongCB");
  platform::Image& Image4 = add<platform::Image>("Image4");  // length minus
  platform::Image& Image3 = add<platform::Image>("Image3");  // length plus
  platform::Label& TextDescriptionCB = add<platform::Label>("TextDescriptionCB");
  platform::TextBox& ChDescrCB = add<platform::TextBox>("ChDescrCB");
  platform::CommandButton& CBX = add<platform::CommandButton>("CBX");
  platform::CommandButton& CBBAC = add<platform::CommandButton>("CBBAC");  // "EM"
  // Never shown: the client-character and sequence buttons and their labels.
  std::array<platform::CommandButton*, 25> CBC;
  platform::CommandButton& CBLS;
  platform::Label& TxtClient;
  platform::Label& TxtLSeq;
  platform::Label& TxtNonutilise;
  platform::Label& TxtVerificationBAc;
  platform::Frame& Frame1;
  platform::CommandButton& ValideCB;
  platform::CommandButton& AnnulCB;
  platform::CommandButton& EffacerCB;

 private:
  void Form_Load();
  void LongCB_Change();
  void CBX_Click();
  void CBBAC_Click();
  void EffacerCB_Click();
  void ValideCB_Click();
  void AnnulCB_Click();
  bool Plein() const;
  void Ajouter(const std::string& jeton);

  int slot_ = 0;  // nummarg, 0 when it is not a feeder
  std::unique_ptr<ChampLongueur> longueur_;
};

DefCode_Reco_BAC& defCode_Reco_BAC();

}  // namespace codes
