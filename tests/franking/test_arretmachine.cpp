// The stop after a count: the word each screen stores, its copy, the steps.
#include <gtest/gtest.h>

#include "fixture.h"
#include "franking/arretmachine.h"

namespace {

using franking::ArretMachine;
using franking::ArretMachineC4;

// Fixture for the normal and the C4 stop screens. Each edits one word: the low 16 bits hold the
// count, 0x10000 the stop, 0x20000 no reject and 0x40000 marking. The normal screen also keeps a
// copy, SauvMotArret, from which a click on Yes restores the choices.
class Arret : public franktest::Ecran {
 protected:
  void ouvrirArret(const std::function<void(ArretMachine&)>& operateur) {
    ouvrir<ArretMachine>(franking::arretMachine(), operateur);
  }
  void ouvrirArretC4(const std::function<void(ArretMachineC4&)>& operateur) {
    ouvrir<ArretMachineC4>(franking::arretMachineC4(), operateur);
  }
  state::Affranchissement& a() { return state::affr(); }
};

TEST_F(Arret, OpensOnNoWhateverTheWordHolds) {
  // 0x3012C is 0x10000 + 0x20000 + 0x12C, and 0x12C is 300.
  a().MotArret = a().SauvMotArret = 0x3012C;  // 300, stop on, no reject
  ouvrirArret([&](ArretMachine& f) {
    EXPECT_TRUE(f.NonLect.value());
    EXPECT_FALSE(f.ListNbrMaxTs.visible());
    // The count is filled in while the list is still hidden, so that Yes has just to reveal it.
    EXPECT_EQ(f.ListNbrMaxTs.text(), "300");
    clic(f.OuiLect);
    EXPECT_TRUE(f.ListNbrMaxTs.visible());
    EXPECT_TRUE(f.OptionNonRejet.value());
    EXPECT_FALSE(f.FrameMarquageArret.visible());
    clic(f.NbrMaxTSValider);
  });
  // After Yes, the word is rebuilt from the restored choices and comes out unchanged.
  EXPECT_EQ(a().MotArret, 0x3012C);
  // Valider on No keeps the count alone; so does the copy.
  ouvrirArret([&](ArretMachine& f) { clic(f.NbrMaxTSValider); });
  EXPECT_EQ(a().MotArret, 300);
  EXPECT_EQ(a().SauvMotArret, 300);
  EXPECT_EQ(state::dlg().ValideDialogue, 1);
}

// The clicks on Yes and on reject would give 0x1012C if they were stored; Annuler must leave both
// the word and its copy alone.
TEST_F(Arret, AnnulerLeavesTheWordAsItWas) {
  a().MotArret = a().SauvMotArret = 0x3012C;
  ouvrirArret([&](ArretMachine& f) {
    clic(f.OuiLect);
    clic(f.OptionOuiRejet);
    clic(f.NbrMaxTSAnnuler);
  });
  EXPECT_EQ(a().MotArret, 0x3012C);
  EXPECT_EQ(a().SauvMotArret, 0x3012C);
  const auto& d = state::dlg();
  EXPECT_EQ(d.ReponseChoix, 5);
  EXPECT_EQ(d.AnnulDialogue, 1);
  EXPECT_EQ(d.FinDialogue, 1);
}

TEST_F(Arret, MarkingComesWithNoReject) {
  // This setting makes the marking frame appear after Yes; the opening test above, which does not
  // set it, expects the frame hidden.
  state::sys().OptionMarquageArret = 8;
  a().MotArret = 150;
  ouvrirArret([&](ArretMachine& f) {
    clic(f.OuiLect);
    EXPECT_TRUE(f.FrameMarquageArret.visible());
    EXPECT_TRUE(f.OptionArret.value());
    EXPECT_TRUE(f.OptionOuiRejet.value());
    clic(f.OptionMarquage);
    // Selecting marking moves the reject choice to No by itself, so the stored word carries both
    // bits.
    EXPECT_TRUE(f.OptionNonRejet.value());
    clic(f.NbrMaxTSValider);
  });
  // 0x70000 is stop, no reject and marking together; 150 is the count.
  EXPECT_EQ(a().MotArret, 0x70000 + 150);
  // The copy brings marking back at the next Yes.
  ouvrirArret([&](ArretMachine& f) {
    clic(f.OuiLect);
    EXPECT_TRUE(f.OptionMarquage.value());
    EXPECT_TRUE(f.OptionNonRejet.value());
    clic(f.NbrMaxTSAnnuler);
  });
}

TEST_F(Arret, ForcedRejectKeepsRejectNoOutOfReach) {
  // Value 1 forces reject on the normal screen; the C4 screen answers to value 2.
  state::machine().OptionsRejetArret = 1;
  a().MotArret = a().SauvMotArret = 0x30064;
  ouvrirArret([&](ArretMachine& f) {
    clic(f.OuiLect);
    EXPECT_FALSE(f.OptionNonRejet.enabled());
    // The copy's "no reject" still selects it, from the program.
    EXPECT_TRUE(f.OptionNonRejet.value());
    // The direct call is used because its result is wanted: it returns false when the control is
    // disabled and the click has no effect.
    EXPECT_FALSE(platform::op::click(f.OptionNonRejet));
    clic(f.OptionOuiRejet);
    clic(f.NbrMaxTSValider);
  });
  // The count stays 0x64, or 100, and the stop bit stays, but choosing reject takes 0x20000 away.
  EXPECT_EQ(a().MotArret, 0x10064);
}

TEST_F(Arret, C4ScreenHasNoCopyAndItsOwnForcedBit) {
  state::machine().OptionsRejetArret = 2;
  a().MotArretC4 = 0x30000 + 40;
  // A decoy: had the C4 screen read this copy, no reject would be selected after Yes. The value
  // must also be the same at the end.
  a().SauvMotArret = 0x20000;
  ouvrirArretC4([&](ArretMachineC4& f) {
    EXPECT_EQ(f.ListNbrMaxTs.text(), "40");
    clic(f.OuiLect);
    EXPECT_TRUE(f.OptionOuiRejet.value());
    EXPECT_FALSE(f.OptionNonRejet.enabled());
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(a().MotArretC4, 0x10000 + 40);
  EXPECT_EQ(a().SauvMotArret, 0x20000);
  EXPECT_EQ(a().MotArret, 0);
}

TEST_F(Arret, StepsHoldTheCount) {
  struct Pas {
    int depart;
    const char* image;
    int attendu;
  };
  // Steps are held between 2 and 60000: 150 - 100 gives 50, but 50 - 100 gives 2. Starting values
  // outside that range have their own results: 0 stays 0 on a minus, and 65535 stays put on +1,
  // drops to 60000 on +100 and still goes down by 1 or 100.
  const Pas cas[] = {{2, "Image3", 2},         {2, "Image2", 2},         {60000, "Image4", 60000}, {60000, "Image1", 60000},
                     {60000, "Image2", 59900}, {150, "Image2", 50},      {50, "Image2", 2},        {0, "Image3", 0},
                     {0, "Image2", 0},         {0, "Image4", 1},         {0, "Image1", 100},       {65535, "Image4", 65535},
                     {65535, "Image1", 60000}, {65535, "Image3", 65534}, {65535, "Image2", 65435}};
  for (const Pas& p : cas) {
    a().MotArret = static_cast<float>(p.depart);
    ouvrirArret([&](ArretMachine& f) {
      clic(f.OuiLect);
      // The name must match a control of the form, because the result of find is used without a
      // check.
      platform::Control& image = *f.find(p.image);
      // -1 and +1 act on a click, -100 and +100 on the button's release.
      if (image.onClick) {
        clic(image);
      } else {
        relacher(image);
      }
      EXPECT_EQ(f.ListNbrMaxTs.text(), std::to_string(p.attendu)) << p.depart << " " << p.image;
      // Leaves without storing; each pass sets its own starting word anyway.
      clic(f.NbrMaxTSAnnuler);
    });
  }
}

}  // namespace
