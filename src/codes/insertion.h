#pragma once
// The insertion-code editors: DefCodeIns describes the code printed on C5/C6
// envelopes (slot 8), DefCodeInsC4 the code printed on C4 envelopes (slot
// 9). The operator sets the length, builds the description with the token
// buttons, chooses the sequence type and the coherence step, and validates;
// Annuler puts back the backup that the opener took with MemoriserDescCB.
#include <array>
#include <memory>

#include "codes/cadres_sequence.h"
#include "codes/champ_longueur.h"
#include "platform/control.h"

namespace codes {

class EditeurInsertion : public platform::Form {
 public:
  platform::Label& TextLgCB = add<platform::Label>("TextLgCB");
  platform::TextBox& LongCB = add<platform::TextBox>("LongCB");
  platform::Image& Image4 = add<platform::Image>("Image4");  // length minus
  platform::Image& Image3 = add<platform::Image>("Image3");  // length plus
  platform::Label& TextDescriptionCB = add<platform::Label>("TextDescriptionCB");
  platform::TextBox& ChDescrCB = add<platform::TextBox>("ChDescrCB");
  // CBC[1] to CBC[24]: the client-character buttons "C1" to "C24".
  std::array<platform::CommandButton*, 25> CBC;
  platform::CommandButton& CBX;
  CadresSequence Sequence;
  platform::Label& TxtClient;
  platform::Label& TxtNonutilise;
  platform::Frame& Frame1;
  platform::CommandButton& ValideCB;
  platform::CommandButton& AnnulCB;
  platform::CommandButton& EffacerCB;

  // The opener's backup of the slot, and Annuler's restore.
  virtual void MemoriserDescCB() = 0;
  virtual void RestaurerDescCB() = 0;

 protected:
  EditeurInsertion(const std::string& nom, int slot);

  int slot() const { return slot_; }
  // The screen's own coherence step (PasCoherence or PasCoherenceC4).
  virtual int& PasDuCode() = 0;
  // Reads the default file into the description text.
  virtual void LireFichierDefaut(std::string& description) = 0;
  // Per-screen parts of the steps.
  virtual std::string Titre() const;       // the caption (L2)
  virtual void PlacerBoutons() {}          // L3 beyond the "C" buttons
  virtual void ZeroCompteurs() = 0;        // counters cleared by the load, a length change, Effacer, Annuler
  virtual void ApresLongueur() {}          // N2 and N3 beyond "X" and the "C" buttons
  virtual void OptionsDuCode() = 0;        // L11, L12
  virtual void AvantControle() {}          // V1
  virtual bool ControleClients() const { return true; }  // whether V3 applies
  virtual void ApresEnregistrement() {}    // V8
  virtual void ActiverJetons() {}          // the buttons beyond "X" and "C" that Effacer enables

  // Appends a token when the description has room (the guard of every press).
  bool Ajouter(const std::string& jeton);
  bool Plein() const;

 private:
  void Form_Load();
  void LongCB_Change();
  void CBC_Click(int n);
  void CBX_Click();
  void EffacerCB_Click();
  void ValideCB_Click();
  void AnnulCB_Click();
  void MasquerLegendes();

  int slot_;
  std::unique_ptr<ChampLongueur> longueur_;

 protected:
  virtual void MasquerAutresLegendes() {}
};

class DefCodeIns : public EditeurInsertion {
 public:
  DefCodeIns();

  platform::CommandButton& CBBAC;  // "EM"
  platform::CommandButton& CBLS;   // "LS"
  platform::Frame& FrameSensLS;
  platform::OptionButton& OptionCroissantLS;
  platform::OptionButton& OptionDecroissantLS;
  platform::Frame& FrameDemarrageLS;
  platform::Frame& FrameLS_Debut;
  platform::OptionButton& OptionDemLS0;
  platform::OptionButton& OptionDemLS1;
  platform::Frame& FrameLS_Fin;
  platform::OptionButton& OptionFinLS7;
  platform::OptionButton& OptionFinLS9;
  platform::CheckBox& Check_LS_ALPHA;
  platform::Label& TxtVerificationBAc;
  platform::Label& TxtLSeq;

  void MemoriserDescCB() override;
  void RestaurerDescCB() override;

 protected:
  int& PasDuCode() override;
  void LireFichierDefaut(std::string& description) override;
  void ZeroCompteurs() override;
  void ApresLongueur() override;
  void OptionsDuCode() override;
  void AvantControle() override;
  bool ControleClients() const override;
  void ApresEnregistrement() override;
  void ActiverJetons() override;
  void MasquerAutresLegendes() override;

 private:
  void CBBAC_Click();
  void CBLS_Click();
};

class DefCodeInsC4 : public EditeurInsertion {
 public:
  DefCodeInsC4();

  void MemoriserDescCB() override;
  void RestaurerDescCB() override;

 protected:
  int& PasDuCode() override;
  void LireFichierDefaut(std::string& description) override;
  void ZeroCompteurs() override;
  void OptionsDuCode() override;
  std::string Titre() const override;
  void PlacerBoutons() override;
};

DefCodeIns& defCodeIns();
DefCodeInsC4& defCodeInsC4();

// The backup of slot s (its length, positions 1 to that length, its
// sequence type) with the step given; and its restore.
void MemoriserSlot(int s, int pas);
void RestaurerSlot(int s, int& pas);

// The texts of the refusal of a faulty description (UI texts 318, 319, 320,
// 377 and 378, a line each).
std::string TexteDescriptionRefusee();

}  // namespace codes
