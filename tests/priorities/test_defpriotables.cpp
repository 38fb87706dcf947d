// Which table's documents lie on top, with its refusal and animation.
#include <gtest/gtest.h>

#include "fixture.h"
#include "priorities/defpriotables.h"
#include "support/nom_cas.h"

namespace {

using priorities::DefPrioTables;
using priotest::place;

class PrioTables : public priotest::Ecran {
 protected:
  PrioTables() {
    auto& t = state::sys().TexteIHM;
    t[57] = "TS/TI";
    t[58] = "TS dessus";
    t[59] = "TS dessous";
    t[585] = "TI seule";
    // Text 586 has two uses: it is the "above" caption for M3 M4, and the "below" caption when
    // typeDocM1 is set.
    t[586] = "M3 M4 dessus";
    t[587] = "M3 M4 dessous";
    t[762] = "M1 dessus";
  }
  void ouvrirTables(const std::function<void(DefPrioTables&)>& operateur) {
    ouvrir<DefPrioTables>(priorities::defPrioTables(), operateur);
  }
  std::array<int, 6>& prio() { return state::priorites().PrioMarg; }
};

// One row of the table: modes[0] is M1, and element is the index in PrioMarg that the dialog is
// expected to read and write.
struct Configuration {
  std::array<int, 7> modes;
  int typeDocM1;
  const char *titre, *dessus, *dessous;
  int element;
};

// The feeders in use.
void PrintTo(const Configuration& c, std::ostream* os) {
  // The result becomes the test's name through PrintToStringParamName, so it must be unique within
  // the suite and made of characters gtest accepts. Modes 3 and 5 with typeDocM1 at 0 give a name
  // built from M3 and M5.
  std::string nom;
  for (std::size_t k = 0; k < c.modes.size(); ++k)
    if (c.modes[k]) nom = testsupport::NomCas({nom, "M" + std::to_string(k + 1)});
  *os << testsupport::NomCas({nom, c.typeDocM1 ? "TypeDocM1" : ""});
}

class ConfigurationsTables : public PrioTables, public ::testing::WithParamInterface<Configuration> {};

TEST_P(ConfigurationsTables, CaptionsAndElementUsed) {
  const Configuration& c = GetParam();
  // ModeMarg counts feeders from 1 and modes from 0, hence the shift by one.
  for (int n = 0; n < 7; ++n) state::marges().ModeMarg[static_cast<std::size_t>(n + 1)] = c.modes[n];
  state::machine().OptionTypeDocM1 = c.typeDocM1;
  // Both candidates start at 1, so "below" shows as selected whichever one is read, and after
  // Valider only the element in use may have become 0.
  prio()[3] = 1;
  prio()[5] = 1;
  ouvrirTables([&](DefPrioTables& f) {
    EXPECT_EQ(f.caption(), c.titre);
    EXPECT_EQ(f.TSdessusTI.caption(), c.dessus);
    EXPECT_EQ(f.TSdessousTI.caption(), c.dessous);
    EXPECT_TRUE(f.TSdessousTI.value());
    clic(f.TSdessusTI);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(prio()[static_cast<std::size_t>(c.element)], 0);
  // 8 minus the element gives the other candidate: 3 turns into 5 and 5 into 3.
  EXPECT_EQ(prio()[static_cast<std::size_t>(8 - c.element)], 1);
}

// Element 5 is expected when M3 or M4 feeds together with M5 or M6 and M1 is off. M3 alone, or M1
// with any of the others, uses element 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConfigurationsTables,
    ::testing::Values(
        Configuration{{0, 0, 1, 0, 1, 0, 0}, 0, "TI seule", "M3 M4 dessus", "M3 M4 dessous", 5},
        Configuration{{0, 0, 0, 1, 0, 1, 0}, 1, "TI seule", "M1 dessus", "M3 M4 dessus", 5},
        Configuration{{0, 0, 1, 0, 0, 0, 0}, 0, "TS/TI", "TS dessus", "TS dessous", 3},
        Configuration{{1, 0, 0, 1, 1, 0, 0}, 0, "TS/TI", "TS dessus", "TS dessous", 3},
        Configuration{{1, 0, 0, 0, 0, 1, 0}, 0, "TS/TI", "TS dessus", "TS dessous", 3}),
    ::testing::PrintToStringParamName());

TEST_F(PrioTables, LowerTableOnTopIsRefusedWithOnlyM5M6Below) {
  // The blanks and line ends belong to the message, which is compared whole.
  const std::string fr =
      "\r\n\r\n        On ne peut pas utiliser la priorité Table inférieure avec uniquement M5 M6."
      "                  \r\n\r\n                                                   Utiliser M3 ou M4.\r\n\r\n\r\n\r\n";
  const std::string en =
      "\r\n\r\n           One cannot use the priority lower Table with feeders M5 or M6."
      "                  \r\n\r\n                                                       Use M3 or M4.\r\n\r\n\r\n\r\n";
  modes({1, 0, 0, 0, 0, 1});
  for (int langue : {0, 1}) {
    state::sys().Langue = langue;
    prio()[3] = 0;
    // The answer is queued before opening because the box comes up inside the Valider click.
    driver->answerMsgBox(platform::kAnswerOk);
    ouvrirTables([&](DefPrioTables& f) {
      clic(f.TSdessousTI);
      clic(f.DefPrioValider);
      // A refused Valider leaves the dialog open and the element untouched; choosing "above" then
      // lets the second Valider close it.
      EXPECT_TRUE(f.isShown());
      EXPECT_EQ(prio()[3], 0);
      clic(f.TSdessusTI);
      clic(f.DefPrioValider);
    });
    // ASSERT stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(driver->messageBoxes().empty());
    const auto& boite = driver->messageBoxes().back();
    EXPECT_EQ(boite.text, langue == 0 ? fr : en);
    EXPECT_EQ(boite.style, platform::kOkOnly);
    EXPECT_EQ(boite.title, "");
    EXPECT_EQ(prio()[3], 0);
  }
  // With M4 below, the lower table may go on top.
  modes({1, 0, 0, 1, 1});
  // M5 still feeds in this setup, so it is M4 that lifts the refusal.
  ouvrirTables([&](DefPrioTables& f) {
    clic(f.TSdessousTI);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(prio()[3], 1);
}

TEST_F(PrioTables, AnUnknownValueSelectsNothingAndStays) {
  modes({1, 0, 1});
  // 2 matches neither option, so there is nothing to animate and nothing for Valider to store.
  prio()[3] = 2;
  ouvrirTables([&](DefPrioTables& f) {
    EXPECT_FALSE(f.TSdessusTI.value());
    EXPECT_FALSE(f.TSdessousTI.value());
    const auto ts = place(f.DocTS);
    ticks(5);
    EXPECT_EQ(place(f.DocTS), ts);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(prio()[3], 2);
  EXPECT_EQ(state::dlg().Annulation, 0);
}

TEST_F(PrioTables, LowerTableBelowComesDownFirstThenTheOtherAcross) {
  modes({1, 0, 1});
  prio()[3] = 0;
  ouvrirTables([&](DefPrioTables& f) {
    clic(f.Picture1);  // selects "below" and starts again
    EXPECT_TRUE(f.TSdessousTI.value());
    EXPECT_EQ(place(f.DocTS), std::pair(1600.0, 100.0));
    EXPECT_EQ(place(f.DocTI), std::pair(400.0, 1000.0));
    // DocTS drops from 100 to 1800 in seventeen steps of 100, and DocTI takes its first step on
    // the tick when DocTS arrives.
    ticks(17);
    EXPECT_EQ(place(f.DocTS), std::pair(1600.0, 1800.0));
    EXPECT_EQ(place(f.DocTI), std::pair(500.0, 1000.0));
    // DocTI has 1150 left to cover, so eighteen ticks are more than enough and also show that it
    // stops at 1650, 1850.
    ticks(18);
    EXPECT_EQ(place(f.DocTI), std::pair(1650.0, 1850.0));
    ticks(3);
    EXPECT_EQ(place(f.DocTI), std::pair(1650.0, 1850.0));
    EXPECT_EQ(f.TabControlPage.children().back(), &f.DocTI);
    // "Below" is selected at this point, yet the stored 0 must survive Annuler.
    clic(f.DefPrioAnnuler);
  });
  EXPECT_EQ(prio()[3], 0);
  EXPECT_EQ(state::dlg().Annulation, 1);
}

TEST_F(PrioTables, UpperTableAboveLandsOnTop) {
  modes({1, 0, 1});
  // Starting from 1, the click on Picture2 has to change the selection as well as restart the
  // animation.
  prio()[3] = 1;
  ouvrirTables([&](DefPrioTables& f) {
    clic(f.Picture2);
    EXPECT_TRUE(f.TSdessusTI.value());
    ticks(8);
    EXPECT_EQ(place(f.DocTI), std::pair(1600.0, 1800.0));
    EXPECT_EQ(place(f.DocTS), std::pair(1600.0, 1000.0));
    // DocTS covers the 850 down to its resting place in four ticks, so it falls by more than 100 a
    // tick on average.
    ticks(4);
    EXPECT_EQ(place(f.DocTS), std::pair(1550.0, 1850.0));
    ticks(2);
    EXPECT_EQ(place(f.DocTS), std::pair(1550.0, 1850.0));
    EXPECT_EQ(f.TabControlPage.children().back(), &f.DocTS);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(prio()[3], 0);
}

}  // namespace
