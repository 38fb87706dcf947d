#pragma once
// The stop after a count of documents: whether the machine stops after N
// documents, whether that document is rejected, and on machines with the
// marking option whether it is marked instead. ArretMachine edits the normal
// line's stop word (and keeps a copy of it), ArretMachineC4 the C4 line's.
#include "platform/control.h"

namespace franking {

class EcranArret : public platform::Form {
 public:
  platform::TabPage& TabControlPage = add<platform::TabPage>("TabControlPage");
  platform::Frame& Lect_Tab = add<platform::Frame>(&TabControlPage, "Lect_Tab");
  platform::OptionButton& OuiLect = add<platform::OptionButton>(&Lect_Tab, "OuiLect");
  platform::OptionButton& NonLect = add<platform::OptionButton>(&Lect_Tab, "NonLect");
  platform::Frame& Frame1 = add<platform::Frame>(&Lect_Tab, "Frame1");
  platform::OptionButton& OptionOuiRejet = add<platform::OptionButton>(&Frame1, "OptionOuiRejet");
  platform::OptionButton& OptionNonRejet = add<platform::OptionButton>(&Frame1, "OptionNonRejet");
  platform::Label& TextNbrMaxTS = add<platform::Label>(&TabControlPage, "TextNbrMaxTS");
  platform::TextBox& ListNbrMaxTs = add<platform::TextBox>(&TabControlPage, "ListNbrMaxTs");
  platform::Image& Image3 = add<platform::Image>(&TabControlPage, "Image3");
  platform::Image& Image4 = add<platform::Image>(&TabControlPage, "Image4");
  platform::Image& Image2 = add<platform::Image>(&TabControlPage, "Image2");
  platform::Image& Image1 = add<platform::Image>(&TabControlPage, "Image1");
  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>(&TabControlPage, "NbrMaxTSValider");
  platform::CommandButton& NbrMaxTSAnnuler = add<platform::CommandButton>(&TabControlPage, "NbrMaxTSAnnuler");

 protected:
  // c4: the C4 line's screen (its own word, texts and forced-reject bit).
  EcranArret(const std::string& nom, bool c4);
  float& Mot() const;
  int BitRejetForce() const { return c4_ ? 2 : 1; }
  virtual void OuiLect_Click();
  virtual void NonLect_Click();
  // The marking bit Valider adds to a stop, and the copy it keeps.
  virtual long BitMarquage() const { return 0; }
  virtual void GarderCopie() {}
  void MontrerCompte(bool montrer);

 private:
  void Form_Load();
  void Valider_Click();
  void Pas(int pas);
  bool c4_;
};

class ArretMachine : public EcranArret {
 public:
  ArretMachine();

  platform::Frame& FrameMarquageArret = add<platform::Frame>(&TabControlPage, "FrameMarquageArret");
  platform::OptionButton& OptionArret = add<platform::OptionButton>(&FrameMarquageArret, "OptionArret");
  platform::OptionButton& OptionMarquage = add<platform::OptionButton>(&FrameMarquageArret, "OptionMarquage");

 private:
  void OuiLect_Click() override;
  void NonLect_Click() override;
  long BitMarquage() const override;
  void GarderCopie() override;
};

class ArretMachineC4 : public EcranArret {
 public:
  ArretMachineC4();
};

ArretMachine& arretMachine();
ArretMachineC4& arretMachineC4();

// The count a stop word holds: its bits 0 to 15.
int CompteMotArret(float mot);

}  // namespace franking
