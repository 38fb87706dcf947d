// The job number stepping screen and the job identifier keyboard.
#include <gtest/gtest.h>

#include <functional>

#include "jobs/defidentifappl.h"
#include "jobs/numappl.h"
#include "startup/routines.h"
#include "support/applis_test.h"

namespace {

using jobs::DefIdentifAppl;
using jobs::Numappl;
using platform::op::click;

// The list repeats 3 in its first two slots, so the number shown cannot tell slot 0 from slot 1;
// only PosAppli can. The starting state agrees with itself: PosAppli 2 is the zero-based slot that
// holds 5, the value of NumAppli.
class NumapplTest : public testsupport::ApplisTest {
 protected:
  NumapplTest() {
    auto& a = state::applis();
    a.ListeAppli[0] = 3;
    a.ListeAppli[1] = 3;
    a.ListeAppli[2] = 5;
    a.ListeAppli[3] = 9;
    a.PosAppli = 2;
    a.NumAppli = 5;
    state::sys().TexteIHM[81] = "Numéro";
  }
  // The script has to be registered before showModal, which runs it while the form is up. The
  // script must also close the form itself, as the tests do with IdentApplAnnuler.
  void montrer(const std::function<void(Numappl&)>& pendant) {
    driver->expectModal("Numappl", [&](platform::Form& f) { pendant(static_cast<Numappl&>(f)); });
    Numappl& n = jobs::numappl();
    startup::CentrerForm(n);
    n.showModal();
  }
  // A step is made by releasing the mouse button on an image, so the tests send a mouse-up here
  // and not a click.
  static void pas(platform::Image& i) { platform::op::mouseUp(i, platform::kRightButton, 0, 1, 1); }
};

TEST_F(NumapplTest, StepsThroughTheListAtOnce) {
  montrer([](Numappl& n) {
    EXPECT_EQ(n.caption(), "Numéro");
    EXPECT_EQ(n.TextNumAppl.caption(), "Numéro d'application");
    EXPECT_EQ(n.ApplMemo.text(), "5");
    pas(n.Image1);
    EXPECT_EQ(n.ApplMemo.text(), "3");
    pas(n.Image2);
    pas(n.Image2);
    EXPECT_EQ(n.ApplMemo.text(), "9");
    // Position 3 is the last one filled, so a further step forward stays on 9 and does not wrap
    // round.
    pas(n.Image2);
    EXPECT_EQ(n.ApplMemo.text(), "9");
    EXPECT_EQ(state::applis().NumAppli, 9);
    // One press goes from position 3 straight to position 1, passing over the 5.
    pas(n.Image3);
    EXPECT_EQ(n.ApplMemo.text(), "3");
    // The box takes no typing; Valider does nothing.
    platform::op::typeText(n.ApplMemo, "7");
    EXPECT_EQ(n.ApplMemo.text(), "3");
    click(n.IdentApplValider);
    EXPECT_TRUE(n.isShown());
    click(n.IdentApplAnnuler);
  });
  // Each step writes to the shared state at once, so leaving by IdentApplAnnuler keeps the last
  // number instead of restoring 5.
  EXPECT_EQ(state::applis().NumAppli, 3);
  EXPECT_EQ(state::applis().PosAppli, 1);
  EXPECT_FALSE(jobs::numappl().loaded());
}

TEST_F(NumapplTest, OpensOnTheTypedJobAndStepsFromThePosition) {
  state::applis().NumAppli = 7;  // typed on the job choice, not listed
  montrer([](Numappl& n) {
    EXPECT_EQ(n.ApplMemo.text(), "7");
    // PosAppli is still 2 although 7 is in no slot, so the step lands on slot 3, which holds 9.
    pas(n.Image2);
    EXPECT_EQ(n.ApplMemo.text(), "9");
    click(n.IdentApplAnnuler);
  });
}

class IdentifiantTest : public testsupport::ApplisTest {
 protected:
  IdentifiantTest() { state::sys().TexteIHM[70] = "Identifiant de l'application"; }
  void montrer(const std::function<void(DefIdentifAppl&)>& pendant) {
    driver->expectModal("DefIdentifAppl", [&](platform::Form& f) { pendant(static_cast<DefIdentifAppl&>(f)); });
    DefIdentifAppl& d = jobs::defIdentifAppl();
    startup::CentrerForm(d);
    d.showModal();
  }
  // A key, after the guard's delay.
  void touche(DefIdentifAppl& d, int index) {
    // Without this advance, a key pressed right after another would be dropped by the 0.1 s guard.
    clock->advanceMs(100);
    click(*d.lettre[static_cast<std::size_t>(index)]);
  }
};

TEST_F(IdentifiantTest, KeysInTheirRowsAppendTheirCaption) {
  // The outer blanks are there to show that the box opens on the trimmed text while the inner
  // blank stays.
  state::applis().IdentifiantAppli = "  LOT 4  ";
  montrer([&](DefIdentifAppl& d) {
    EXPECT_EQ(d.caption(), "Identifiant de l'application");
    EXPECT_EQ(d.IdentAppl.text(), "LOT 4");
    // U stands in the first row after Y; 9 at the bottom right.
    EXPECT_EQ(d.lettre[39]->caption(), "U");
    EXPECT_EQ(d.lettre[39]->top(), d.lettre[5]->top());
    EXPECT_EQ(d.lettre[39]->left(), d.lettre[5]->left() + 900);
    EXPECT_EQ(d.lettre[24]->caption(), "9");
    EXPECT_EQ(d.lettre[24]->left(), d.lettre[30]->left());
    EXPECT_GT(d.lettre[24]->top(), d.lettre[33]->top());
    touche(d, 41);
    touche(d, 24);
    // No time has passed since the 9 was pressed, yet the blank is added: the delay does not hold
    // back Espace.
    click(d.Espace);
    touche(d, 0);
    EXPECT_EQ(d.IdentAppl.text(), "LOT 4+9 A");
    // A second click within 0.1 s is ignored.
    click(*d.lettre[1]);
    EXPECT_EQ(d.IdentAppl.text(), "LOT 4+9 A");
    // The delay counts from the last accepted key, and ignored clicks do not restart it. At 99 ms
    // Z is still refused; 1 ms later, at exactly 100, it is accepted.
    clock->advanceMs(99);
    click(*d.lettre[1]);
    EXPECT_EQ(d.IdentAppl.text(), "LOT 4+9 A");
    clock->advanceMs(1);
    click(*d.lettre[1]);
    EXPECT_EQ(d.IdentAppl.text(), "LOT 4+9 AZ");
    click(d.IdentApplValider);
  });
  EXPECT_EQ(state::applis().IdentifiantAppli, "LOT 4+9 AZ");
}

TEST_F(IdentifiantTest, LimitOf150AndTheErasers) {
  state::applis().IdentifiantAppli = std::string(150, 'X');
  montrer([&](DefIdentifAppl& d) {
    // The delay has passed, so only the full text can refuse this key; Espace obeys the same
    // limit.
    touche(d, 0);
    click(d.Espace);
    EXPECT_EQ(d.IdentAppl.text().size(), 150u);
    click(d.Effacer);
    EXPECT_EQ(d.IdentAppl.text().size(), 149u);
    touche(d, 0);
    // The first A brings the text from 149 back to 150, and the second finds it full.
    touche(d, 0);
    EXPECT_EQ(d.IdentAppl.text(), std::string(149, 'X') + "A");
    // The physical keyboard stops at the same length.
    platform::op::typeText(d.IdentAppl, "B");
    EXPECT_EQ(d.IdentAppl.text().size(), 150u);
    click(d.EffacerTout);
    EXPECT_EQ(d.IdentAppl.text(), "");
    click(d.Effacer);
    EXPECT_EQ(d.IdentAppl.text(), "");
    click(d.IdentApplAnnuler);
  });
  EXPECT_EQ(state::applis().IdentifiantAppli, std::string(150, 'X'));
  // Valider without a change stores the text shown, without its blanks.
  state::applis().IdentifiantAppli = " É ";
  montrer([](DefIdentifAppl& d) {
    // É takes two bytes in UTF-8, and a single erase removes both, so erasing works on characters
    // and not on bytes.
    click(d.Effacer);
    EXPECT_EQ(d.IdentAppl.text(), "");
    click(d.IdentApplAnnuler);
  });
  montrer([](DefIdentifAppl& d) { click(d.IdentApplValider); });
  EXPECT_EQ(state::applis().IdentifiantAppli, "É");
}

}  // namespace
