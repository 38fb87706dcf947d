/*
 * Declares a form whose named controls are also reachable by feeder number, through a table of
 * pointers filled in the constructor. Loading and validating walk that table, so neither has to
 * name the controls of each feeder.
 */
#pragma once
// The feeder run/stop screen: for each feeder M1 to M7 whether it runs; only
// a feeder in the normal feeding mode can be set to run.
#include <array>

#include "platform/control.h"

namespace jobs {

// The table points at this object's own controls, so it is meaningful only for the form that
// filled it.
class FarretMargeur : public platform::Form {
 public:
  FarretMargeur();

  // Declaration order matters in this block: members are initialised from top to bottom, and each
  // pair of option buttons takes the address of its frame, which must already be bound.
  platform::Frame& FrameM1 = add<platform::Frame>("FrameM1");
  platform::OptionButton& OptionM1Marche = add<platform::OptionButton>(&FrameM1, "OptionM1Marche");
  platform::OptionButton& OptionM1Arret = add<platform::OptionButton>(&FrameM1, "OptionM1Arret");
  platform::Frame& FrameM2 = add<platform::Frame>("FrameM2");
  platform::OptionButton& OptionM2Marche = add<platform::OptionButton>(&FrameM2, "OptionM2Marche");
  platform::OptionButton& OptionM2Arret = add<platform::OptionButton>(&FrameM2, "OptionM2Arret");
  platform::Frame& FrameM3 = add<platform::Frame>("FrameM3");
  platform::OptionButton& OptionM3Marche = add<platform::OptionButton>(&FrameM3, "OptionM3Marche");
  platform::OptionButton& OptionM3Arret = add<platform::OptionButton>(&FrameM3, "OptionM3Arret");
  platform::Frame& FrameM4 = add<platform::Frame>("FrameM4");
  platform::OptionButton& OptionM4Marche = add<platform::OptionButton>(&FrameM4, "OptionM4Marche");
  platform::OptionButton& OptionM4Arret = add<platform::OptionButton>(&FrameM4, "OptionM4Arret");
  platform::Frame& FrameM5 = add<platform::Frame>("FrameM5");
  platform::OptionButton& OptionM5Marche = add<platform::OptionButton>(&FrameM5, "OptionM5Marche");
  platform::OptionButton& OptionM5Arret = add<platform::OptionButton>(&FrameM5, "OptionM5Arret");
  platform::Frame& FrameM6 = add<platform::Frame>("FrameM6");
  platform::OptionButton& OptionM6Marche = add<platform::OptionButton>(&FrameM6, "OptionM6Marche");
  platform::OptionButton& OptionM6Arret = add<platform::OptionButton>(&FrameM6, "OptionM6Arret");
  platform::Frame& FrameM7 = add<platform::Frame>("FrameM7");
  platform::OptionButton& OptionM7Marche = add<platform::OptionButton>(&FrameM7, "OptionM7Marche");
  platform::OptionButton& OptionM7Arret = add<platform::OptionButton>(&FrameM7, "OptionM7Arret");
  platform::CommandButton& BValiderParam = add<platform::CommandButton>("BValiderParam");
  // Cancels; its handler is a lambda in the constructor, hence no method for it below.
  platform::CommandButton& Command2 = add<platform::CommandButton>("Command2");

 private:
  // One feeder's controls. The pointers own nothing, and the order of the fields must match the
  // braces in the constructor: frame, run, stop.
  struct Margeur {
    platform::Frame* cadre;
    platform::OptionButton* marche;
    platform::OptionButton* arret;
  };
  // Feeders 1 to 7 (element 0 unused).
  std::array<Margeur, 8> margeurs_{};

  void Form_Load();
  // Writes elements 1 to 7 of MargeurEnMarche; element 0 is not touched.
  void BValiderParam_Click();
};

FarretMargeur& farretMargeur();

}  // namespace jobs
