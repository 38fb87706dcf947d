/*
 * Declares the form for the three pairs, where each frame groups two feeder pictures, two document
 * pictures and the Oui/Non answers that go with them. The controls are made by add while the
 * members initialise, and the form keeps references to them. Movement is held apart from the
 * controls: one Paire per frame carries the pictures, places and counters that Animer receives,
 * together with the answer for that pair. Timer1 belongs to the form, so the three pairs have a
 * single timer between them.
 */
#pragma once
// Flip-flop operation: the feeder pairs that take turns (M1/M2 or one of its
// M7 alternatives, M3/M4, M5/M6), each answered Oui or Non, with one document
// at a time travelling onto the table, the feeders changing every 4.
#include <array>

#include "platform/control.h"

namespace priorities {

class Basculement : public platform::Form {
 public:
  Basculement();

  // A frame must be declared ahead of the controls that name it as parent: members initialise in
  // declaration order, and &FrameM1M2 needs a reference that is already bound.
  platform::Frame& FrameM1M2 = add<platform::Frame>("FrameM1M2");
  platform::Image& TABS = add<platform::Image>(&FrameM1M2, "TABS");
  platform::Image& margeur1 = add<platform::Image>(&FrameM1M2, "margeur1");
  platform::Image& margeur2 = add<platform::Image>(&FrameM1M2, "margeur2");
  platform::PictureBox& DocM1 = add<platform::PictureBox>(&FrameM1M2, "DocM1");
  platform::PictureBox& DocM2 = add<platform::PictureBox>(&FrameM1M2, "DocM2");
  // AffM1M2 is the first of four frames inside FrameM1M2 that hold an Oui/Non couple of their own;
  // the three others cover the cases with M7.
  platform::Frame& AffM1M2 = add<platform::Frame>(&FrameM1M2, "AffM1M2");
  platform::OptionButton& OuiM1M2 = add<platform::OptionButton>(&AffM1M2, "OuiM1M2");
  platform::OptionButton& NonM1M2 = add<platform::OptionButton>(&AffM1M2, "NonM1M2");
  platform::Frame& FrameBascM1M7 = add<platform::Frame>(&FrameM1M2, "FrameBascM1M7");
  platform::OptionButton& OUIM1M7 = add<platform::OptionButton>(&FrameBascM1M7, "OUIM1M7");
  platform::OptionButton& NONM1M7 = add<platform::OptionButton>(&FrameBascM1M7, "NONM1M7");
  platform::Frame& FrameBascM2M7 = add<platform::Frame>(&FrameM1M2, "FrameBascM2M7");
  platform::OptionButton& OUIM2M7 = add<platform::OptionButton>(&FrameBascM2M7, "OUIM2M7");
  platform::OptionButton& NONM2M7 = add<platform::OptionButton>(&FrameBascM2M7, "NONM2M7");
  platform::Frame& FrameBascM1M2M7 = add<platform::Frame>(&FrameM1M2, "FrameBascM1M2M7");
  platform::OptionButton& OUIM1M2M7 = add<platform::OptionButton>(&FrameBascM1M2M7, "OUIM1M2M7");
  platform::OptionButton& NONM1M2M7 = add<platform::OptionButton>(&FrameBascM1M2M7, "NONM1M2M7");

  platform::Frame& FrameM3M4 = add<platform::Frame>("FrameM3M4");
  platform::Image& Picture1 = add<platform::Image>(&FrameM3M4, "Picture1");
  platform::Image& Margeur3 = add<platform::Image>(&FrameM3M4, "Margeur3");
  platform::Image& Margeur4 = add<platform::Image>(&FrameM3M4, "Margeur4");
  platform::PictureBox& DocM3 = add<platform::PictureBox>(&FrameM3M4, "DocM3");
  platform::PictureBox& DocM4 = add<platform::PictureBox>(&FrameM3M4, "DocM4");
  platform::Frame& AffM3M4 = add<platform::Frame>(&FrameM3M4, "AffM3M4");
  platform::OptionButton& OuiM3M4 = add<platform::OptionButton>(&AffM3M4, "OuiM3M4");
  platform::OptionButton& NonM3M4 = add<platform::OptionButton>(&AffM3M4, "NonM3M4");

  platform::Frame& FrameM5M6 = add<platform::Frame>("FrameM5M6");
  platform::Image& PictureTIM5M4 = add<platform::Image>(&FrameM5M6, "PictureTIM5M4");
  platform::Image& margeur6 = add<platform::Image>(&FrameM5M6, "margeur6");
  platform::Image& margeur7 = add<platform::Image>(&FrameM5M6, "margeur7");
  platform::PictureBox& DocM5 = add<platform::PictureBox>(&FrameM5M6, "DocM5");
  platform::PictureBox& DocM6 = add<platform::PictureBox>(&FrameM5M6, "DocM6");
  platform::Frame& AffM5M6 = add<platform::Frame>(&FrameM5M6, "AffM5M6");
  platform::OptionButton& OuiM5M6 = add<platform::OptionButton>(&AffM5M6, "OuiM5M6");
  platform::OptionButton& NonM5M6 = add<platform::OptionButton>(&AffM5M6, "NonM5M6");

  platform::CommandButton& DefDevValider = add<platform::CommandButton>("DefDevValider");
  platform::CommandButton& DefDevAnnuler = add<platform::CommandButton>("DefDevAnnuler");
  platform::CommandButton& DefDevAide = add<platform::CommandButton>("DefDevAide");
  platform::Timer& Timer1 = add<platform::Timer>("Timer1");

 private:
  // One pair's animation: a document from the current feeder travels
  // sideways to the table's column, then down to the drop line.
  struct Paire {
    // The pictures are borrowed, not owned. Both pointers, and phase below, start null, so they
    // must be set before the pair is animated.
    platform::PictureBox* d1;
    platform::PictureBox* d2;
    double d1Gauche, d1Haut, d1Colonne;
    double d2Gauche, d2Haut, d2Colonne;
    double chute;
    int* phase;  // 0 sideways, 1 down, 2 arrived
    int compte = 0;
    int second = 0;  // 0 the first feeder, -1 (True) the second
  };

  void Form_Load();
  void Disposer();
  void Valider_Click();
  // The pair comes by reference because its counters have to last from one call to the next;
  // changes made to a copy would be lost.
  void Animer(Paire& p, bool oui);
  bool paireM1M2Oui() const;

  // The empty braces zero the places and pointers that have no initialiser of their own. Separate
  // states let one pair advance without disturbing another.
  Paire m1m2_{}, m3m4_{}, m5m6_{};
  int AnimDocM5M6 = 0;
};

// Gives a reference, so the caller does not own the form.
Basculement& basculement();

}  // namespace priorities
