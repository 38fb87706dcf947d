#pragma once
// The tables code editor DefCodeTAB: the code read on the tables, up to 55
// positions, in slot 8, the slot the C5/C6 insertion editor also writes (the
// last one validated is kept). Client characters C1 to C55, unused
// positions, postal-code and service-code positions; the sequence type and
// the coherence step; Annuler puts back the opener's backup.
#include <array>
#include <memory>

#include "codes/cadres_sequence.h"
#include "codes/champ_longueur.h"
#include "platform/control.h"

namespace codes {

class DefCodeTAB : public platform::Form {
 public:
  DefCodeTAB();

  platform::Label& TextLgCB = add<platform::Label>("TextLgCB");
  platform::TextBox& LongCB = add<platform::TextBox>("LongCB");
  platform::Image& Image4 = add<platform::Image>("Image4");  // length minus
  platform::Image& Image3 = add<platform::Image>("Image3");  // length plus
  platform::Label& TextDescriptionCB = add<platform::Label>("TextDescriptionCB");
  platform::TextBox& ChDescrCB = add<platform::TextBox>("ChDescrCB");    // positions 1 to 33
  platform::TextBox& ChDescrCB2 = add<platform::TextBox>("ChDescrCB2");  // positions 34 to 55
  // CBCx(1) to CBCx(55): the position buttons "C1" to "C55".
  std::array<platform::CommandButton*, 56> CBCx;
  platform::CommandButton& CBX;
  platform::CommandButton& CBCP;
  platform::CommandButton& CBTS;
  platform::CommandButton& CBBAC;  // never shown
  platform::CommandButton& CBLS;   // never shown
  platform::Frame& FrameSensLS;    // never shown
  CadresSequence Sequence;
  platform::CommandButton& ValideCB;
  platform::CommandButton& AnnulCB;
  platform::CommandButton& EffacerCB;
  platform::Label& TxtClient;
  platform::Label& TxtNonutilise;
  platform::Label& TxtCodePostal;
  platform::Label& TxtService;
  platform::Label& TxtVerificationBAc;  // never shown
  platform::Label& TxtLSeq;             // never shown

  // The number of the client character placed last.
  int DernierC = 0;

  void MemoriserDescCB();
  void RestaurerDescCB();
  void variablesPubliques(platform::Variables& v) override;

 private:
  void Form_Load();
  void LongCB_Change();
  void CBCx_Click(int n);
  void CBCP_Click();
  void CBTS_Click();
  void CBX_Click();
  void EffacerCB_Click();
  void ValideCB_Click();
  void AnnulCB_Click();
  bool Plein() const;
  void Ajouter(const std::string& jeton);
  void CodeSuivant(const std::string& jeton);
  void MasquerLegendes();

  std::unique_ptr<ChampLongueur> longueur_;
};

DefCodeTAB& defCodeTAB();

}  // namespace codes
