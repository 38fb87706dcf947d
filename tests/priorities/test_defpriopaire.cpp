// The order within the pairs M3/M4 and M5/M6.
#include <gtest/gtest.h>

#include "fixture.h"
#include "priorities/defpriopaire.h"

namespace {

using priorities::DefPrioPaire;
using priotest::place;

// Both helpers hand the operator the shared DefPrioPaire type, so one set of controls, named after
// M3 and M4, drives either dialog.
class PrioPaire : public priotest::Ecran {
 protected:
  void ouvrirM3M4(const std::function<void(DefPrioPaire&)>& operateur) {
    ouvrir<priorities::DefPrioM3M4>(priorities::defPrioM3M4(), [&](priorities::DefPrioM3M4& f) { operateur(f); });
  }
  void ouvrirM5M6(const std::function<void(DefPrioPaire&)>& operateur) {
    ouvrir<priorities::DefPrioM5M6>(priorities::defPrioM5M6(), [&](priorities::DefPrioM5M6& f) { operateur(f); });
  }
  // Returns a reference into the shared state, so writes made before opening are what the dialog
  // loads. The M3/M4 dialog uses element 2 and the M5/M6 dialog element 4.
  std::array<int, 6>& prio() { return state::priorites().PrioMarg; }
};

TEST_F(PrioPaire, FirstFeederBeforeTheSecondAndItsAnimation) {
  state::sys().TexteIHM[56] = "Priorité";
  prio()[2] = 0;
  ouvrirM3M4([&](DefPrioPaire& f) {
    EXPECT_EQ(f.name(), "DefPrioM3M4");
    EXPECT_TRUE(f.M3avantM4.value());
    EXPECT_EQ(f.M3avantM4.caption(), "Margeur M3 avant Margeur M4");
    EXPECT_EQ(f.M3apresM4.caption(), "Margeur M3 après Margeur M4");
    EXPECT_EQ(f.messageM4.caption(), "Margeur M4");
    clic(f.M3avantM4);
    // M3 starts at 1400 and moves 100 a tick, so eleven ticks bring it to 2500, one step short,
    // while M4 has not yet moved.
    ticks(11);
    EXPECT_EQ(place(f.DocM3), std::pair(2500.0, 900.0));
    EXPECT_EQ(place(f.DocM4), std::pair(3800.0, 900.0));
    ticks(1);  // M3 arrives and M4 makes its first step
    EXPECT_EQ(place(f.DocM3), std::pair(2600.0, 900.0));
    EXPECT_EQ(place(f.DocM4), std::pair(3700.0, 900.0));
    // Ten of these ticks take M4 from 3700 to 2700; the last sets it at 2650, 950, shifted 50 each
    // way from M3. Further ticks must move neither.
    ticks(11);
    EXPECT_EQ(place(f.DocM4), std::pair(2650.0, 950.0));
    ticks(3);
    EXPECT_EQ(place(f.DocM4), std::pair(2650.0, 950.0));
    EXPECT_EQ(place(f.DocM3), std::pair(2600.0, 900.0));
    clic(f.prioM3M4valider);
  });
  EXPECT_EQ(prio()[2], 0);
  EXPECT_EQ(state::dlg().Annulation, 0);
}

TEST_F(PrioPaire, SecondFeedersPictureMakesItFeedFirst) {
  prio()[2] = 0;
  ouvrirM3M4([&](DefPrioPaire& f) {
    // These ticks run before the click, which must put both documents back at their starting
    // places.
    ticks(15);
    clic(f.Margeur4);
    EXPECT_TRUE(f.M3apresM4.value());
    EXPECT_EQ(place(f.DocM3), std::pair(1400.0, 900.0));
    EXPECT_EQ(place(f.DocM4), std::pair(3800.0, 900.0));
    ticks(24);
    EXPECT_EQ(place(f.DocM4), std::pair(2600.0, 900.0));
    EXPECT_EQ(place(f.DocM3), std::pair(2650.0, 950.0));
    // The last child lies on top, so the document that arrives second has to end the list.
    EXPECT_EQ(f.TabControlPage.children().back(), &f.DocM3);
    clic(f.prioM3M4valider);
  });
  EXPECT_EQ(prio()[2], 1);
}

TEST_F(PrioPaire, UnknownValueSelectsNothingAndStays) {
  // 5 is neither 0 nor 1, so no option is chosen, nothing moves, and Valider must leave the
  // element as it was.
  prio()[2] = 5;
  ouvrirM3M4([&](DefPrioPaire& f) {
    EXPECT_FALSE(f.M3avantM4.value());
    EXPECT_FALSE(f.M3apresM4.value());
    const auto d3 = place(f.DocM3), d4 = place(f.DocM4);
    ticks(20);
    EXPECT_EQ(place(f.DocM3), d3);
    EXPECT_EQ(place(f.DocM4), d4);
    clic(f.prioM3M4valider);
  });
  EXPECT_EQ(prio()[2], 5);
}

TEST_F(PrioPaire, AnnulerKeepsTheValue) {
  prio()[2] = 0;
  ouvrirM3M4([&](DefPrioPaire& f) {
    // Choosing the opposite of the stored 0 would show up as 1 if Annuler stored anything.
    clic(f.M3apresM4);
    clic(f.prioM3M4Annuler);
  });
  EXPECT_EQ(prio()[2], 0);
  EXPECT_EQ(state::dlg().Annulation, 1);
}

TEST_F(PrioPaire, M5M6StoresItsOwnElementFromTheSameColumns) {
  // Both elements start at 0, so a write to the wrong one would show.
  prio()[2] = 0;
  prio()[4] = 0;
  ouvrirM5M6([&](DefPrioPaire& f) {
    EXPECT_EQ(f.name(), "DefPrioM5M6");
    EXPECT_EQ(f.M3avantM4.caption(), "Margeur M5 avant Margeur M6");
    EXPECT_EQ(f.scaleWidth(), 8025);
    clic(f.Margeur4);
    EXPECT_EQ(place(f.DocM3), std::pair(1400.0, 900.0));
    EXPECT_EQ(place(f.DocM4), std::pair(3800.0, 900.0));
    clic(f.prioM3M4valider);
  });
  EXPECT_EQ(prio()[4], 1);
  EXPECT_EQ(prio()[2], 0);
}

TEST_F(PrioPaire, HoverLabels) {
  ouvrirM3M4([&](DefPrioPaire& f) {
    platform::op::mouseMove(f.Margeur3, 0, 0, 5, 5);
    EXPECT_TRUE(f.messageM3.visible());
    platform::op::mouseMove(f.Margeur4, 0, 0, 5, 5);
    EXPECT_TRUE(f.messageM4.visible());
    platform::op::mouseMove(f.Priorite, 0, 0, 5, 5);
    EXPECT_FALSE(f.messageM3.visible());
    EXPECT_FALSE(f.messageM4.visible());
    platform::op::mouseMove(f.Margeur3, 0, 0, 5, 5);
    // Picture1 clears the labels just as Priorite does.
    platform::op::mouseMove(f.Picture1, 0, 0, 5, 5);
    EXPECT_FALSE(f.messageM3.visible());
    clic(f.prioM3M4Annuler);
  });
}

}  // namespace
