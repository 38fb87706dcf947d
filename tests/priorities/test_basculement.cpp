// Flip-flop: the pairs offered, their layouts, the mask and the animation.
#include <gtest/gtest.h>

#include "fixture.h"
#include "priorities/basculement.h"
#include "support/nom_cas.h"

namespace {

using priorities::Basculement;
using priotest::place;

class Bascule : public priotest::Ecran {
 protected:
  // A title, so that the window has its title bar.
  Bascule() { state::sys().TexteIHM[214] = "Flip Flop"; }
  void ouvrirBascule(const std::function<void(Basculement&)>& operateur) {
    ouvrir<Basculement>(priorities::basculement(), operateur);
  }
  // Writes all six flags on each call, so a pair left out of the arguments is switched off and not
  // kept from an earlier call.
  static void possibles(int p12, int p34, int p56, int p17 = 0, int p27 = 0, int p127 = 0) {
    auto& p = state::priorites();
    p.BascM1M2Possible = p12;
    p.BascM3M4Possible = p34;
    p.BascM5M6Possible = p56;
    p.BascM1M7Possible = p17;
    p.BascM2M7Possible = p27;
    p.BascM1M2M7Possible = p127;
  }
  // A reference, so a test both presets the mask and reads the result through it. The bits used
  // here are 0x01 for M1/M2, 0x02 for M3/M4, 0x04 for M5/M6, 0x08 for M1/M7 and 0x20 for M1/M2/M7.
  unsigned char& masque() { return state::priorites().OptionsBascul; }
};

// One row of the layout table, filled by position: a field moved here shifts the values of each
// row. Flags a row leaves out are 0, so {1, 1, 0} offers no M7 pair.
struct Disposition {
  std::array<int, 6> possibles;  // P12, P34, P56, P17, P27, P127
  bool m1m2, m3m4, m5m6, aff12, basc17;
  double largeur, hauteur;
  double gaucheM5M6, hautM3M4;
  double hautBoutons, gaucheAide;
};

// The pairs that may swap.
void PrintTo(const Disposition& d, std::ostream* os) {
  // Same order as the flags in possibles, since both are read with the same index.
  const char* paires[] = {"M1M2", "M3M4", "M5M6", "M1M7", "M2M7", "M1M2M7"};
  std::string nom;
  // Joins the names of the pairs set. The result becomes the test's name, which has to be unique
  // in the suite, so two rows can't have the same flags.
  for (std::size_t k = 0; k < d.possibles.size(); ++k)
    if (d.possibles[k]) nom = testsupport::NomCas({nom, paires[k]});
  *os << (nom.empty() ? "Nothing" : nom);
}

class Dispositions : public Bascule, public ::testing::WithParamInterface<Disposition> {};

// Positions are checked for hidden frames too, so a row gives them even when its frame isn't
// shown. Annuler closes the screen, which leaves the mask out of it.
TEST_P(Dispositions, FramesAndSize) {
  const Disposition& d = GetParam();
  const auto& p = d.possibles;
  possibles(p[0], p[1], p[2], p[3], p[4], p[5]);
  ouvrirBascule([&](Basculement& f) {
    EXPECT_EQ(f.FrameM1M2.visible(), d.m1m2);
    EXPECT_EQ(f.FrameM3M4.visible(), d.m3m4);
    EXPECT_EQ(f.FrameM5M6.visible(), d.m5m6);
    EXPECT_EQ(f.AffM1M2.visible(), d.aff12);
    EXPECT_EQ(f.FrameBascM1M7.visible(), d.basc17);
    // No row sets the sixth flag, so this frame stays hidden throughout.
    EXPECT_FALSE(f.FrameBascM1M2M7.visible());
    EXPECT_EQ(f.width(), d.largeur);
    EXPECT_EQ(f.height(), d.hauteur);
    EXPECT_EQ(f.FrameM5M6.left(), d.gaucheM5M6);
    EXPECT_EQ(f.FrameM3M4.top(), d.hautM3M4);
    EXPECT_EQ(f.DefDevValider.top(), d.hautBoutons);
    EXPECT_EQ(f.DefDevAide.left(), d.gaucheAide);
    // The three buttons lie inside the window.
    EXPECT_LE(f.DefDevAide.left() + f.DefDevAide.width(), f.width());
    clic(f.DefDevAnnuler);
  });
}

// The window widens from 8955 to 13400 only when M5/M6 stands beside M1/M2 or M3/M4; with neither
// of them M5/M6 moves to 1700. M3/M4 rises from 3015 to 50 when it is offered without M1/M2.
INSTANTIATE_TEST_SUITE_P(
    Possibilites, Dispositions,
    ::testing::Values(
        Disposition{{1, 1, 0}, true, true, false, true, false, 8955, 6990, 8880, 3015, 5760, 6420},
        Disposition{{1, 1, 1}, true, true, true, true, false, 13400, 6990, 8880, 3015, 5760, 10440},
        Disposition{{1, 0, 0}, true, false, false, true, false, 8955, 4800, 8880, 3015, 3200, 6420},
        Disposition{{1, 0, 1}, true, false, true, true, false, 13400, 6990, 8880, 3015, 5760, 10440},
        Disposition{{0, 1, 0}, false, true, false, true, false, 8955, 4800, 8880, 50, 3200, 6420},
        Disposition{{0, 1, 1}, false, true, true, true, false, 13400, 6990, 8880, 50, 5760, 10440},
        Disposition{{0, 0, 0}, false, false, false, true, false, 8955, 6990, 1700, 3015, 5760, 6420},
        Disposition{{0, 0, 1}, false, false, true, true, false, 8955, 6990, 1700, 3015, 5760, 6420},
        // An M7 pair opens the M1/M2 frame.
        Disposition{{1, 0, 0, 1}, true, false, false, true, true, 8955, 4800, 8880, 3015, 3200, 6420},
        Disposition{{0, 1, 0, 1}, true, true, false, false, true, 8955, 7800, 8880, 50, 6200, 6420}),
    ::testing::PrintToStringParamName());

// The M1/M2 bit survives Valider although no button stands for it, because a pair that isn't
// offered is not rewritten.
TEST_F(Bascule, NothingOfferedStillSetsTheResultFlags) {
  possibles(0, 0, 0);
  masque() = 0x01;
  ouvrirBascule([&](Basculement& f) { clic(f.DefDevValider); });
  EXPECT_EQ(masque(), 0x01);
  EXPECT_EQ(state::dlg().FinDialogue, 1);
  EXPECT_EQ(state::dlg().ValideDialogue, 1);
}

// The mask goes from 0x2D to 0x2E, then to 0x2C on the second opening. It starts with both M1/M2
// and M1/M7 set, which the screen can't show together.
TEST_F(Bascule, OpensOnTheMaskAndValiderWritesTheOfferedPairs) {
  possibles(1, 1, 0, 1);
  masque() = 0x01 | 0x08 | 0x04 | 0x20;
  ouvrirBascule([&](Basculement& f) {
    // Only the first pair of the M1/M2 family opens at Oui.
    EXPECT_TRUE(f.OuiM1M2.value());
    EXPECT_TRUE(f.NONM1M7.value());
    EXPECT_TRUE(f.NonM3M4.value());
    clic(f.OUIM1M7);
    EXPECT_TRUE(f.NonM1M2.value());
    clic(f.OuiM3M4);
    clic(f.DefDevValider);
  });
  // M1/M2 cleared, M1/M7 and M3/M4 set, M5/M6 (not offered) and M1/M2/M7 kept.
  EXPECT_EQ(masque(), 0x08 | 0x02 | 0x04 | 0x20);

  // Opening again shows that the choices come back from the mask; this time only the M3/M4 bit,
  // 0x02, is cleared.
  ouvrirBascule([&](Basculement& f) {
    EXPECT_TRUE(f.OUIM1M7.value());
    EXPECT_TRUE(f.OuiM3M4.value());
    clic(f.NonM3M4);
    clic(f.DefDevValider);
  });
  EXPECT_EQ(masque(), 0x08 | 0x04 | 0x20);
}

// M1/M2, M1/M7 and M2/M7 share M1 or M2, so the last Oui puts the others back to Non. Of the three
// clicks only M1/M7 reaches the mask, as 0x08.
TEST_F(Bascule, OnePairOfTheFamilyAtATime) {
  possibles(1, 0, 0, 1, 1);
  ouvrirBascule([&](Basculement& f) {
    clic(f.OuiM1M2);
    clic(f.OUIM2M7);
    EXPECT_TRUE(f.NonM1M2.value());
    EXPECT_TRUE(f.NONM1M7.value());
    clic(f.OUIM1M7);
    EXPECT_TRUE(f.NONM2M7.value());
    clic(f.DefDevValider);
  });
  EXPECT_EQ(masque(), 0x08);
}

// The click on M1/M2 would have added 0x01, but the mask is still 0x02. FinDialogue is 1 here as
// after Valider; AnnulDialogue and ValideDialogue tell the two apart.
TEST_F(Bascule, AnnulerLeavesTheMask) {
  possibles(1, 1, 1);
  masque() = 0x02;
  ouvrirBascule([&](Basculement& f) {
    clic(f.OuiM1M2);
    clic(f.DefDevAnnuler);
  });
  EXPECT_EQ(masque(), 0x02);
  EXPECT_EQ(state::dlg().ReponseChoix, 5);
  EXPECT_EQ(state::dlg().AnnulDialogue, 1);
  EXPECT_EQ(state::dlg().FinDialogue, 1);
  EXPECT_EQ(state::dlg().ValideDialogue, 0);
}

// Documents move 100 per tick. One M3 document takes 23 ticks: 12 to the right, 10 down and 1 to
// return to its start.
TEST_F(Bascule, FeedersTakeTurnsEveryFourDocuments) {
  possibles(1, 1, 1);
  ouvrirBascule([&](Basculement& f) {
    ticks(1);  // every pair at Non: the documents at their start
    EXPECT_EQ(place(f.DocM3), std::pair(4665.0, 1035.0));
    EXPECT_EQ(place(f.DocM5), std::pair(450.0, 2260.0));
    clic(f.OuiM3M4);
    // 4665 + 12 x 100 = 5865; the height hasn't changed yet.
    ticks(12);
    EXPECT_EQ(place(f.DocM3), std::pair(5865.0, 1035.0));
    ticks(10);
    EXPECT_EQ(place(f.DocM3), std::pair(5865.0, 2035.0));
    ticks(1);  // back at the start: the second M3 document
    EXPECT_EQ(place(f.DocM3), std::pair(4665.0, 1035.0));
    // Three more rounds of 23 ticks after the first make four documents, and M4 has not moved
    // until then.
    ticks(3 * 23);  // the fourth has landed
    EXPECT_EQ(place(f.DocM3), std::pair(4665.0, 1035.0));
    EXPECT_EQ(place(f.DocM4), std::pair(7185.0, 1035.0));
    // 7185 - 13 x 100 = 5885, one tick more than M3 needs for its own crossing.
    ticks(13);  // then M4's documents, to the left
    EXPECT_EQ(place(f.DocM4), std::pair(5885.0, 1035.0));
    EXPECT_EQ(place(f.DocM3), std::pair(4665.0, 1035.0));
    ticks(3);
    EXPECT_EQ(place(f.DocM4), std::pair(5885.0, 1335.0));
    // Non stops the pair at once, both documents at their start.
    clic(f.NonM3M4);
    ticks(1);
    EXPECT_EQ(place(f.DocM4), std::pair(7185.0, 1035.0));
    // Further ticks show that the pair has really stopped and wasn't merely put back. M1 is still
    // at its start because its pair stayed at Non.
    ticks(5);
    EXPECT_EQ(place(f.DocM4), std::pair(7185.0, 1035.0));
    EXPECT_EQ(place(f.DocM1), std::pair(4515.0, 705.0));
    clic(f.DefDevAnnuler);
  });
}

// M1/M2 itself isn't offered here, yet M1's document moves once M1/M7 is at Oui. It goes right for
// 12 ticks, since 11 would only reach 5615, short of 5680.
TEST_F(Bascule, M7PairsRunTheM1M2Animation) {
  possibles(0, 0, 0, 1);
  ouvrirBascule([&](Basculement& f) {
    clic(f.OUIM1M7);
    ticks(12);  // 4515 + 12 steps reaches the column 5680
    EXPECT_EQ(place(f.DocM1), std::pair(5715.0, 705.0));
    // Then straight down: 705 + 11 x 100 = 1805, with the column unchanged.
    ticks(11);
    EXPECT_EQ(place(f.DocM1), std::pair(5715.0, 1805.0));
    EXPECT_EQ(state::priorites().AnimDoc1, 2);
    clic(f.DefDevValider);
  });
}

}  // namespace
