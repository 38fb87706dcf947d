// The feeding order of M1, M2 and M7 and its animation.
#include <gtest/gtest.h>

#include "fixture.h"
#include "priorities/defpriom1m2.h"
#include "support/nom_cas.h"

namespace {

using priorities::DefPrioM1M2;
using priotest::place;

class PrioM1M2 : public priotest::Ecran {
 protected:
  void ouvrirM1M2(const std::function<void(DefPrioM1M2&)>& operateur) {
    ouvrir<DefPrioM1M2>(priorities::defPrioM1M2(), operateur);
  }
  int& ordre() { return state::priorites().PrioMarg[1]; }
};

// The load's rules for each combination of feeders, then what Valider stores.
struct Chargement {
  int m1, m2, m7;
  int stocke;
  const char* groupe;     // nullptr: no group shown
  const char* choisie;    // option selected in the group shown (nullptr: none)
  int apresChargement;    // element 1 after the load (what Annuler leaves)
  const char* desactivee; // an option the modes forbid (nullptr: none)
  int apresValider;
};

// The modes of the feeders in use, and the order stored.
void PrintTo(const Chargement& c, std::ostream* os) {
  auto mode = [](const char* feeder, int m) { return m ? feeder + std::string("Mode") + std::to_string(m) : ""; };
  *os << testsupport::NomCas(
      {mode("M1", c.m1), mode("M2", c.m2), mode("M7", c.m7), "Stored" + std::to_string(c.stocke)});
}

class ChargementM1M2 : public PrioM1M2, public ::testing::WithParamInterface<Chargement> {};

TEST_P(ChargementM1M2, GroupOptionAndStoredValue) {
  const Chargement& c = GetParam();
  modes({c.m1, c.m2, 0, 0, 0, 0, c.m7});
  ordre() = c.stocke;
  int apresChargement = -1;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    apresChargement = ordre();
    for (platform::Frame* g : {&f.FrameM1M2, &f.FrameM1M7, &f.FrameM2M7, &f.FrameM1M2M7})
      EXPECT_EQ(g->visible(), c.groupe && g->name() == c.groupe) << g->name();
    if (c.groupe) {
      auto* groupe = f.find(c.groupe);
      std::string choisie;
      for (platform::Control* o : groupe->children())
        if (static_cast<platform::OptionButton*>(o)->value()) choisie = o->name();
      EXPECT_EQ(choisie, c.choisie ? c.choisie : "");
    }
    if (c.desactivee) {
      EXPECT_FALSE(f.find(c.desactivee)->enabled());
    }
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(apresChargement, c.apresChargement);
  EXPECT_EQ(ordre(), c.apresValider);
  EXPECT_EQ(state::dlg().Annulation, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ChargementM1M2,
    ::testing::Values(
        // M1 and M2: a three-feeder order keeps the order of M1 and M2.
        Chargement{1, 1, 0, 7, "FrameM1M2", "M1avantM2", 0, nullptr, 0},
        Chargement{1, 1, 0, 9, "FrameM1M2", "M1apresM2", 1, nullptr, 1},
        Chargement{1, 1, 0, 12, "FrameM1M2", nullptr, 12, nullptr, 12},
        // M1 and M7: M1 goes first only when it reads.
        Chargement{1, 0, 1, 0, "FrameM1M7", "M1apresM7", 3, "M1avantM7", 3},
        Chargement{3, 0, 1, 2, "FrameM1M7", "M1avantM7", 2, nullptr, 2},
        Chargement{3, 0, 1, 3, "FrameM1M7", "M1apresM7", 3, nullptr, 3},
        // M2 and M7 likewise.
        Chargement{0, 3, 1, 4, "FrameM2M7", "M2avantM7", 4, nullptr, 4},
        Chargement{0, 3, 1, 5, "FrameM2M7", "M2apresM7", 5, nullptr, 5},
        Chargement{0, 2, 1, 4, "FrameM2M7", "M2apresM7", 5, "M2avantM7", 5},
        // All three: without reading M7 goes first.
        Chargement{1, 1, 1, 4, "FrameM1M2M7", "OptionM7M1M2", 10, "OptionM2M7M1", 10},
        Chargement{1, 2, 1, 7, "FrameM1M2M7", "OptionM7M1M2", 10, "OptionM1M2M7", 10},
        Chargement{1, 1, 1, 11, "FrameM1M2M7", "OptionM7M2M1", 11, "OptionM1M7M2", 11},
        Chargement{1, 3, 1, 0, "FrameM1M2M7", "OptionM1M2M7", 0, nullptr, 6},
        // One feeder: no group; Valider keeps the value of step 6.
        Chargement{1, 0, 0, 9, nullptr, nullptr, 1, nullptr, 1},
        Chargement{0, 0, 1, 9, nullptr, nullptr, 9, nullptr, 9}),
    ::testing::PrintToStringParamName());

TEST_F(PrioM1M2, AnnulerKeepsWhatTheLoadAdapted) {
  modes({1, 1, 0, 0, 0, 0, 0});
  ordre() = 7;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    clic(f.M1apresM2);
    clic(f.DefPrioAnnuler);
  });
  EXPECT_EQ(ordre(), 0);
  EXPECT_EQ(state::dlg().Annulation, 1);
}

// An option the load left selected in a hidden group (here a three-feeder
// order while only M1 and M7 are in use) never outranks the group shown.
TEST_F(PrioM1M2, ValiderReadsOnlyTheGroupShown) {
  modes({3, 0, 0, 0, 0, 0, 1});
  ordre() = 8;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_TRUE(f.OptionM2M1M7.value());
    EXPECT_TRUE(f.M1avantM7.value());
    clic(f.M1apresM7);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(ordre(), 3);
}

TEST_F(PrioM1M2, MixingIsOfferedForNormalAndReadingFeedersOnly) {
  state::machine().OptionMelange = 1;
  state::priorites().Melange = 1;
  modes({3, 1});
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_TRUE(f.FMelange.visible());
    EXPECT_TRUE(f.OMelange.value());
    clic(f.ONormal);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(state::priorites().Melange, 0);

  state::priorites().Melange = 1;
  modes({2, 1});
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_FALSE(f.FMelange.visible());
    EXPECT_EQ(state::priorites().Melange, 1);  // left as it was by the load
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(state::priorites().Melange, 0);

  state::machine().OptionMelange = 0;
  state::priorites().Melange = 1;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_EQ(state::priorites().Melange, 0);
    clic(f.DefPrioAnnuler);
  });
}

TEST_F(PrioM1M2, SeparateFeedingShowsTheNonReadingCheckBox) {
  state::sys().OptionAlimM1M2SurTS = 1;
  modes({3, 1, 0, 0, 0, 0, 2});
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_TRUE(f.TypeAlimM1M2SurTS.visible());
    EXPECT_TRUE(f.AlimEnsembleOui.value());
    EXPECT_FALSE(f.Check_NonLectureEnsemble.visible());
    clic(f.AlimEnsembleNon);
    EXPECT_TRUE(f.Check_NonLectureEnsemble.visible());
    clic(f.Check_NonLectureEnsemble);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(state::priorites().AlimSepareeM1M2, 1);
  EXPECT_EQ(state::priorites().NonLectureEnsemble, 2);

  // Stored as separate: the box comes back ticked.
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_TRUE(f.AlimEnsembleNon.value());
    EXPECT_TRUE(f.Check_NonLectureEnsemble.visible());
    EXPECT_EQ(f.Check_NonLectureEnsemble.value(), platform::kChecked);
    clic(f.DefPrioAnnuler);
  });

  // Without the option nothing of it is stored.
  state::sys().OptionAlimM1M2SurTS = 0;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_FALSE(f.TypeAlimM1M2SurTS.visible());
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(state::priorites().AlimSepareeM1M2, 0);
  EXPECT_EQ(state::priorites().NonLectureEnsemble, 0);
}

TEST_F(PrioM1M2, CaptionsFollowM7) {
  auto& t = state::sys().TexteIHM;
  t[52] = "Priorité M1 M2";
  t[53] = "Priorité M1 M2 M7";
  modes({1, 1});
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_EQ(f.caption(), "Priorité M1 M2");
    EXPECT_EQ(f.M1avantM2.caption(), "Margeur M1 avant Margeur M2");
    EXPECT_EQ(f.M1apresM2.caption(), "Margeur M1 après Margeur M2");
    EXPECT_FALSE(f.margeur7.visible());
    EXPECT_FALSE(f.DocM7.visible());
    clic(f.DefPrioAnnuler);
  });
  modes({1, 1, 0, 0, 0, 0, 1});
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_EQ(f.caption(), "Priorité M1 M2 M7");
    EXPECT_EQ(f.OptionM1M2M7.caption(), "Margeur M1 alimente puis  M2 puis M7");
    clic(f.DefPrioAnnuler);
  });
}

// ---- Animation ---------------------------------------------------------------------

TEST_F(PrioM1M2, DocumentsTravelInTheOrderChosenAndPileUp) {
  modes({3, 1, 0, 0, 0, 0, 1});
  ordre() = 6;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    clic(f.OptionM7M2M1);
    ticks(17);
    EXPECT_EQ(place(f.DocM7), std::pair(2400.0, 2600.0));
    EXPECT_EQ(place(f.DocM2), std::pair(3585.0, 2610.0));
    ticks(1);  // M7 arrives without a shift; M2 starts in the same tick
    EXPECT_EQ(place(f.DocM7), std::pair(2400.0, 2700.0));
    EXPECT_EQ(place(f.DocM2), std::pair(3485.0, 2610.0));
    ticks(11);  // M2 arrives at 2385 and is shifted
    EXPECT_EQ(place(f.DocM2), std::pair(2435.0, 2660.0));
    EXPECT_EQ(place(f.DocM1), std::pair(1165.0, 2655.0));
    ticks(13);
    EXPECT_EQ(place(f.DocM1), std::pair(2515.0, 2705.0));
    ticks(2);  // all arrived: nothing moves
    EXPECT_EQ(place(f.DocM1), std::pair(2515.0, 2705.0));
    EXPECT_EQ(place(f.DocM2), std::pair(2435.0, 2660.0));
    EXPECT_EQ(place(f.DocM7), std::pair(2400.0, 2700.0));
    // Stacked with M1's document on top and M7's lowest.
    const auto& enfants = f.TabControlPage.children();
    auto rang = [&](const platform::Control& c) { return std::find(enfants.begin(), enfants.end(), &c) - enfants.begin(); };
    EXPECT_LT(rang(f.DocM7), rang(f.DocM2));
    EXPECT_LT(rang(f.DocM2), rang(f.DocM1));
    clic(f.DefPrioAnnuler);
  });
}

TEST_F(PrioM1M2, NothingMovesWithoutAnOrder) {
  modes({1, 1});
  ordre() = 12;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    const auto avant = std::pair(place(f.DocM1), place(f.DocM2));
    ticks(20);
    EXPECT_EQ(std::pair(place(f.DocM1), place(f.DocM2)), avant);
    clic(f.DefPrioAnnuler);
  });
}

TEST_F(PrioM1M2, EachOpeningPlaysTheAnimationAgain) {
  modes({1, 1});
  ordre() = 0;
  for (int ouverture = 0; ouverture < 2; ++ouverture) {
    ouvrirM1M2([&](DefPrioM1M2& f) {
      EXPECT_EQ(place(f.DocM1), std::pair(1065.0, 2655.0)) << ouverture;
      ticks(14);
      EXPECT_EQ(place(f.DocM1), std::pair(2465.0, 2655.0)) << ouverture;
      ticks(12);
      EXPECT_EQ(place(f.DocM2), std::pair(2435.0, 2660.0)) << ouverture;
      clic(f.DefPrioAnnuler);
    });
    EXPECT_EQ(state::priorites().AnimDoc1, 1);
  }
}

TEST_F(PrioM1M2, FeederPicturesRestartTheAnimation) {
  // All three in use: the picture only restarts the order selected.
  modes({3, 1, 0, 0, 0, 0, 1});
  ordre() = 6;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    ticks(10);
    EXPECT_NE(place(f.DocM1), std::pair(1065.0, 2655.0));
    clic(f.margeur1);
    EXPECT_EQ(place(f.DocM1), std::pair(1065.0, 2655.0));
    EXPECT_TRUE(f.OptionM1M2M7.value());
    ticks(1);
    EXPECT_EQ(place(f.DocM1), std::pair(1165.0, 2655.0));
    clic(f.DefPrioAnnuler);
  });

  // M2 and M7: M7's picture chooses M2 after M7, M7's document lowest.
  modes({0, 3, 0, 0, 0, 0, 1});
  ordre() = 4;
  ouvrirM1M2([&](DefPrioM1M2& f) {
    clic(f.margeur7);
    EXPECT_TRUE(f.M2apresM7.value());
    const auto& enfants = f.TabControlPage.children();
    const auto n = enfants.size();
    EXPECT_EQ(enfants[n - 3], &f.DocM7);
    EXPECT_EQ(enfants[n - 2], &f.DocM1);
    EXPECT_EQ(enfants[n - 1], &f.DocM2);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(ordre(), 5);
}

TEST_F(PrioM1M2, HoverLabelsShowOverTheFeedersAndHideOverTheGroup) {
  modes({1, 1});
  ouvrirM1M2([&](DefPrioM1M2& f) {
    EXPECT_FALSE(f.messageM1.visible());
    platform::op::mouseMove(f.margeur1, 0, 0, 10, 10);
    platform::op::mouseMove(f.margeur2, 0, 0, 10, 10);
    EXPECT_TRUE(f.messageM1.visible());
    EXPECT_TRUE(f.messageM2.visible());
    platform::op::mouseMove(f.FrameM1M2, 0, 0, 10, 10);
    EXPECT_FALSE(f.messageM1.visible());
    EXPECT_FALSE(f.messageM2.visible());
    clic(f.DefPrioAnnuler);
  });
}

}  // namespace
