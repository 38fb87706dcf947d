/*
 * Builds the screen out of reference members, each bound to a control that add creates in the
 * member's own initialiser. Those initialisers run in declaration order and pass the address of a
 * parent, so the page stands before its frames and each frame before its options. Between calls
 * the form keeps a table of option pointers and a pointer to one frame.
 */
#pragma once
// The feeding order of M1, M2 and M7: the options the feeders' modes allow,
// the mixing of M1 and M2 and their feeding on the upper table, and three
// document pictures that travel to the upper table in the order chosen.
#include <array>

#include "platform/control.h"

namespace priorities {

// The reference members rule out assignment, so the form is handed around by reference, as
// defPrioM1M2 does.
class DefPrioM1M2 : public platform::Form {
 public:
  DefPrioM1M2();

  // Must stay ahead of the controls below that pass its address as their parent: a reference
  // member can be used only once its own initialiser has run.
  platform::TabPage& TabControlPage = add<platform::TabPage>("TabControlPage");
  platform::Frame& FrameM1M2 = add<platform::Frame>(&TabControlPage, "FrameM1M2");
  // The parent is the frame, not the page, which keeps the choice between M1 and M2 apart from the
  // choices in the other frames.
  platform::OptionButton& M1avantM2 = add<platform::OptionButton>(&FrameM1M2, "M1avantM2");
  platform::OptionButton& M1apresM2 = add<platform::OptionButton>(&FrameM1M2, "M1apresM2");
  platform::Frame& FrameM1M7 = add<platform::Frame>(&TabControlPage, "FrameM1M7");
  platform::OptionButton& M1avantM7 = add<platform::OptionButton>(&FrameM1M7, "M1avantM7");
  platform::OptionButton& M1apresM7 = add<platform::OptionButton>(&FrameM1M7, "M1apresM7");
  platform::Frame& FrameM2M7 = add<platform::Frame>(&TabControlPage, "FrameM2M7");
  platform::OptionButton& M2avantM7 = add<platform::OptionButton>(&FrameM2M7, "M2avantM7");
  platform::OptionButton& M2apresM7 = add<platform::OptionButton>(&FrameM2M7, "M2apresM7");
  platform::Frame& FrameM1M2M7 = add<platform::Frame>(&TabControlPage, "FrameM1M2M7");
  // Three feeders have 3 x 2 x 1 = 6 orders, one option each. With the six options of the pair
  // frames above that makes twelve, the size of options_.
  platform::OptionButton& OptionM1M2M7 = add<platform::OptionButton>(&FrameM1M2M7, "OptionM1M2M7");
  platform::OptionButton& OptionM1M7M2 = add<platform::OptionButton>(&FrameM1M2M7, "OptionM1M7M2");
  platform::OptionButton& OptionM2M1M7 = add<platform::OptionButton>(&FrameM1M2M7, "OptionM2M1M7");
  platform::OptionButton& OptionM2M7M1 = add<platform::OptionButton>(&FrameM1M2M7, "OptionM2M7M1");
  platform::OptionButton& OptionM7M1M2 = add<platform::OptionButton>(&FrameM1M2M7, "OptionM7M1M2");
  platform::OptionButton& OptionM7M2M1 = add<platform::OptionButton>(&FrameM1M2M7, "OptionM7M2M1");
  platform::Frame& FMelange = add<platform::Frame>(&TabControlPage, "FMelange");
  platform::OptionButton& ONormal = add<platform::OptionButton>(&FMelange, "ONormal");
  platform::OptionButton& OMelange = add<platform::OptionButton>(&FMelange, "OMelange");
  platform::Frame& TypeAlimM1M2SurTS = add<platform::Frame>(&TabControlPage, "TypeAlimM1M2SurTS");
  platform::OptionButton& AlimEnsembleOui = add<platform::OptionButton>(&TypeAlimM1M2SurTS, "AlimEnsembleOui");
  platform::OptionButton& AlimEnsembleNon = add<platform::OptionButton>(&TypeAlimM1M2SurTS, "AlimEnsembleNon");
  platform::CheckBox& Check_NonLectureEnsemble = add<platform::CheckBox>(&TabControlPage, "Check_NonLectureEnsemble");
  platform::CommandButton& DefPrioValider = add<platform::CommandButton>(&TabControlPage, "DefPrioValider");
  platform::CommandButton& DefPrioAnnuler = add<platform::CommandButton>(&TabControlPage, "DefPrioAnnuler");
  platform::CommandButton& DefPrioAide = add<platform::CommandButton>(&TabControlPage, "DefPrioAide");
  platform::Image& TABS = add<platform::Image>(&TabControlPage, "TABS");
  platform::Image& margeur1 = add<platform::Image>(&TabControlPage, "margeur1");
  platform::Image& margeur2 = add<platform::Image>(&TabControlPage, "margeur2");
  platform::Image& margeur7 = add<platform::Image>(&TabControlPage, "margeur7");
  platform::Label& messageM1 = add<platform::Label>(&TabControlPage, "messageM1");
  platform::Label& messageM2 = add<platform::Label>(&TabControlPage, "messageM2");
  platform::Label& messageM7 = add<platform::Label>(&TabControlPage, "messageM7");
  platform::PictureBox& DocM1 = add<platform::PictureBox>(&TabControlPage, "DocM1");
  platform::PictureBox& DocM2 = add<platform::PictureBox>(&TabControlPage, "DocM2");
  platform::PictureBox& DocM7 = add<platform::PictureBox>(&TabControlPage, "DocM7");
  platform::Timer& Timer1 = add<platform::Timer>("Timer1");

 private:
  // options_ and groupeMontre_ start as null pointers through their initialisers, so code that
  // runs before they are filled must not follow them.
  void Form_Load();
  void RegleCaseNonLecture();
  void Valider_Click();
  // Takes the same pointer type as the entries of options_, so an entry can be passed on directly.
  void Reinitialiser(platform::OptionButton* option);
  // The feeder comes as a number, which lets one handler serve several pictures.
  void margeur_Click(int margeur);
  void Timer1_Timer();

  // The option of each value of the order (0 to 11).
  std::array<platform::OptionButton*, 12> options_{};
  // The order group the load showed, or none.
  platform::Frame* groupeMontre_ = nullptr;
};

DefPrioM1M2& defPrioM1M2();

}  // namespace priorities
