#pragma once
// The verification code editor Def_Deuxieme_Code: for the current feeder,
// the verso code (1 to 10 verification or unused positions) and the recto
// code (client characters, unused, verification and sequence positions),
// stored in slot nummarg + 9 only when the recto carries as many
// verification positions as the verso has positions. An empty slot starts
// from BC_VERIFICATION.DAT. No backup: Annuler stores nothing.
#include <array>
#include <memory>

#include "codes/champ_longueur.h"
#include "platform/control.h"

namespace codes {

class Def_Deuxieme_Code : public platform::Form {
 public:
  Def_Deuxieme_Code();

  platform::Frame& FrameCBVERSO = add<platform::Frame>("FrameCBVERSO");
  platform::Label& TextLgCB = add<platform::Label>(&FrameCBVERSO, "TextLgCB");
  platform::TextBox& LongCB = add<platform::TextBox>(&FrameCBVERSO, "LongCB");
  platform::Image& Image4 = add<platform::Image>(&FrameCBVERSO, "Image4");  // length minus
  platform::Image& Image3 = add<platform::Image>(&FrameCBVERSO, "Image3");  // length plus
  platform::Label& TextDescriptionCB = add<platform::Label>(&FrameCBVERSO, "TextDescriptionCB");
  platform::TextBox& ChDescrCB = add<platform::TextBox>(&FrameCBVERSO, "ChDescrCB");
  platform::CommandButton& CBVR_VERSO = add<platform::CommandButton>(&FrameCBVERSO, "CBVR_VERSO");
  platform::CommandButton& CBX_VERSO = add<platform::CommandButton>(&FrameCBVERSO, "CBX_VERSO");
  platform::CommandButton& EffacerCB = add<platform::CommandButton>(&FrameCBVERSO, "EffacerCB");
  platform::Label& TxtClientVR = add<platform::Label>(&FrameCBVERSO, "TxtClientVR");
  platform::Label& TxtNonutilise = add<platform::Label>(&FrameCBVERSO, "TxtNonutilise");

  platform::Frame& FrameCBRECTO = add<platform::Frame>("FrameCBRECTO");
  platform::Label& Label3 = add<platform::Label>(&FrameCBRECTO, "Label3");
  platform::TextBox& ChDescrCBRECTO = add<platform::TextBox>(&FrameCBRECTO, "ChDescrCBRECTO");
  // CBC[1] to CBC[10]: "C1" to "C10"; CBXR1[0] to CBXR1[9]: "X1" to "X10".
  std::array<platform::CommandButton*, 11> CBC;
  std::array<platform::CommandButton*, 10> CBXR1;
  platform::CommandButton& CBX_RECTO = add<platform::CommandButton>(&FrameCBRECTO, "CBX_RECTO");
  platform::CommandButton& CBVR_RECTO = add<platform::CommandButton>(&FrameCBRECTO, "CBVR_RECTO");
  platform::CommandButton& CBLS = add<platform::CommandButton>(&FrameCBRECTO, "CBLS");
  platform::CommandButton& CommandEffacerRecto = add<platform::CommandButton>(&FrameCBRECTO, "CommandEffacerRecto");
  platform::Label& TxtClientVR_RECTO = add<platform::Label>(&FrameCBRECTO, "TxtClientVR_RECTO");
  platform::Label& TxtNonutilise_RECTO = add<platform::Label>(&FrameCBRECTO, "TxtNonutilise_RECTO");

  platform::Frame& Frame1 = add<platform::Frame>("Frame1");
  platform::CommandButton& ValideCB = add<platform::CommandButton>(&Frame1, "ValideCB");
  platform::CommandButton& AnnulCB = add<platform::CommandButton>(&Frame1, "AnnulCB");

 private:
  void Form_Load();
  void LongCB_Change();
  void CBVR_VERSO_Click();
  void CBX_VERSO_Click();
  void CBC_Click(int n);
  void CBXR1_Click(int i);
  void CBX_RECTO_Click();
  void CBVR_RECTO_Click();
  void CBLS_Click();
  void EffacerCB_Click();
  void CommandEffacerRecto_Click();
  void ValideCB_Click();
  void AnnulCB_Click();
  bool VersoPlein() const;
  void AjouterVerso(const std::string& jeton);
  void AjouterRecto(const std::string& jeton);
  void Refuser(const std::string& texte);

  int slot_ = 0;  // nummarg + 9, 0 when nummarg is not a feeder
  std::unique_ptr<ChampLongueur> longueur_;
};

Def_Deuxieme_Code& def_Deuxieme_Code();

}  // namespace codes
