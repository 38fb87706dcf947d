// The franking date: the date arithmetic across month and year ends and
// leap years, the steps, and the confirmation.
#include <gtest/gtest.h>

#include "fixture.h"
#include "franking/date_affranchissement.h"
#include "support/nom_cas.h"

namespace {

using franking::date_AFFRANCHISSEMENT;
using platform::LocalDateTime;

// Builds the expected caption with the program's own formatter, so these checks cover the date and
// not the wording. The wording is covered by literals such as jeudi 28 mai.
std::string jour(int y, int m, int d) { return franking::FormaterDate({y, m, d, 0, 0, 0, 0}); }

// One shift: the starting day, the signed number of days, the expected day, and the intermediate
// values that the calculation leaves in the shared state.
struct Calcul {
  LocalDateTime aujourdhui;
  int decalage;
  LocalDateTime attendu;
  int mois, jourDecal, jourDecalCal;  // work values (-99: the backward day, not computed forward)
};

void PrintTo(const Calcul& c, std::ostream* os) {
  const auto& d = c.aujourdhui;
  *os << testsupport::NomCas({std::to_string(d.year), std::to_string(d.month), std::to_string(d.day),
                              (c.decalage < 0 ? "Minus" : "Plus") + std::to_string(std::abs(c.decalage))});
}

class Calculs : public franktest::Ecran, public ::testing::WithParamInterface<Calcul> {};

TEST_P(Calculs, ShiftedDate) {
  const Calcul& c = GetParam();
  // The sign picks the function, and the shift is passed on with its sign, so CalculArriere
  // receives a negative number.
  const auto date = c.decalage > 0 ? franking::CalculAvant(c.aujourdhui, c.decalage)
                                   : franking::CalculArriere(c.aujourdhui, c.decalage);
  EXPECT_EQ(franking::FormaterDate(date), franking::FormaterDate(c.attendu));
  // The formatted date holds no year, so a wrong one would slip through the line above.
  EXPECT_EQ(date.year, c.attendu.year);
  const auto& a = state::affr();
  EXPECT_EQ(a.MoisDecal, c.mois);
  EXPECT_EQ(a.jourDecal, c.jourDecal);
  if (c.jourDecalCal != -99) {
    EXPECT_EQ(a.jourDecalCal, c.jourDecalCal);
  }
}

LocalDateTime d(int y, int m, int j) { return {y, m, j, 0, 0, 0, 0}; }

// The work values are the steps before the final correction. Forward, 31 January + 30 is 61, less
// 31 leaves day 30 of month 2: 2 March in 2026, 1 March in leap year 2024. Month 13 stands for the
// next January. Backward, 2 January - 3 is -1 in month 0, counted from the 31 of December: the
// 30th. 2100 is not a leap year, so 5 March - 6 is also -1, but counted from 28: the 27th.
INSTANTIATE_TEST_SUITE_P(
    Dates, Calculs,
    ::testing::Values(Calcul{d(2025, 12, 31), 1, d(2026, 1, 1), 13, 1, -99},
                      Calcul{d(2026, 1, 31), 30, d(2026, 3, 2), 2, 30, -99},
                      Calcul{d(2024, 1, 31), 30, d(2024, 3, 1), 2, 30, -99},
                      Calcul{d(2024, 2, 28), 1, d(2024, 2, 29), 2, 29, -99},
                      Calcul{d(2026, 2, 28), 1, d(2026, 3, 1), 3, 1, -99},
                      Calcul{d(2044, 2, 28), 1, d(2044, 2, 29), 2, 29, -99},
                      Calcul{d(2100, 2, 28), 1, d(2100, 3, 1), 3, 1, -99},
                      Calcul{d(2096, 2, 28), 1, d(2096, 2, 29), 2, 29, -99},
                      Calcul{d(2096, 3, 1), -1, d(2096, 2, 29), 3, 0, 0},
                      Calcul{d(2026, 3, 1), -1, d(2026, 2, 28), 3, 0, 0},
                      Calcul{d(2026, 3, 31), -10, d(2026, 3, 21), 3, 21, 21},
                      Calcul{d(2026, 1, 2), -3, d(2025, 12, 30), 0, -1, 30},
                      Calcul{d(2100, 3, 5), -6, d(2100, 2, 27), 2, -1, 27},
                      Calcul{d(2026, 5, 3), -5, d(2026, 4, 28), 4, -2, 28}),
    ::testing::PrintToStringParamName());

class Date : public franktest::Ecran {
 protected:
  Date() {
    auto& t = state::sys().TexteIHM;
    t[599] = "confirmer";
    t[711] = "Date de dépôt";
    // Fixes today as Thursday 28 May 2026, on which the literal captions and the computed dates
    // below depend.
    clock->setNow({2026, 5, 28, 10, 0, 0, 0});
  }
  void ouvrirDate(const std::function<void(date_AFFRANCHISSEMENT&)>& operateur) {
    ouvrir<date_AFFRANCHISSEMENT>(franking::dateAffranchissement(), operateur);
  }
};

TEST_F(Date, OpeningShowsTodayAndTheShiftedDate) {
  // Shifts from -10 to 30 are applied: +4 passes the end of May and gives 1 June. With 31 or -11
  // the date stays on today, though the box still shows the stored number.
  const std::pair<int, std::string> cas[] = {{0, jour(2026, 5, 28)},   {31, jour(2026, 5, 28)}, {-11, jour(2026, 5, 28)},
                                             {4, jour(2026, 6, 1)},    {-10, jour(2026, 5, 18)}, {30, jour(2026, 6, 27)}};
  for (const auto& [decalage, date] : cas) {
    state::affr().DecalJour_AFFR = decalage;
    ouvrirDate([&](date_AFFRANCHISSEMENT& f) {
      EXPECT_EQ(f.Text2.caption(), "jeudi 28 mai");
      EXPECT_EQ(f.Text1.caption(), date) << decalage;
      EXPECT_EQ(f.ListDefCodeArret.text(), std::to_string(decalage));
      clic(f.Cmd_Annuler);
    });
    // The shift found at the opening is also kept in DecalJourAvant, even when it is out of range.
    EXPECT_EQ(state::affr().DecalJourAvant, decalage);
  }
}

TEST_F(Date, StepsHoldTheShiftBetweenTheirLimits) {
  state::affr().DecalJour_AFFR = 4;
  ouvrirDate([&](date_AFFRANCHISSEMENT& f) {
    // Image1 takes one day off and Image2 adds one. Both act on the release of the button, and the
    // shifted date follows at once.
    relacher(f.Image1);
    EXPECT_EQ(f.ListDefCodeArret.text(), "3");
    EXPECT_EQ(f.Text1.caption(), "dimanche 31 mai");
    // Writing the limit straight into the box saves dozens of steps. At 30 a plus does nothing,
    // and at -10 a minus does nothing.
    f.ListDefCodeArret.setText("30");
    relacher(f.Image2);
    EXPECT_EQ(f.ListDefCodeArret.text(), "30");
    f.ListDefCodeArret.setText("-10");
    relacher(f.Image1);
    EXPECT_EQ(f.ListDefCodeArret.text(), "-10");
    relacher(f.Image2);
    EXPECT_EQ(f.ListDefCodeArret.text(), "-9");
    EXPECT_EQ(f.Text1.caption(), jour(2026, 5, 19));
    clic(f.Cmd_Annuler);
  });
  // A stored 45: plus does nothing, minus gives 44 and its date.
  state::affr().DecalJour_AFFR = 45;
  ouvrirDate([&](date_AFFRANCHISSEMENT& f) {
    relacher(f.Image2);
    EXPECT_EQ(f.ListDefCodeArret.text(), "45");
    relacher(f.Image1);
    EXPECT_EQ(f.ListDefCodeArret.text(), "44");
    // 28 May + 44 days: 3 days to the end of May and 30 for June leave 11 in July.
    EXPECT_EQ(f.Text1.caption(), jour(2026, 7, 11));
    clic(f.Cmd_Annuler);
  });
  const auto& d = state::dlg();
  EXPECT_EQ(d.ReponseChoix, 5);
  EXPECT_EQ(d.AnnulDialogue, 1);
  EXPECT_EQ(d.FinDialogue, 1);
  // Annuler stores nothing, so the out-of-range 45 is not corrected either.
  EXPECT_EQ(state::affr().DecalJour_AFFR, 45);
}

// Runs Valider twice on one opening: a No keeps the form up and the stored shift at 2, then a Yes
// stores 3 and closes.
TEST_F(Date, TheShiftIsStoredOnlyOnceConfirmed) {
  state::affr().DecalJour_AFFR = 2;
  repondre(false);
  ouvrirDate([&](date_AFFRANCHISSEMENT& f) {
    relacher(f.Image2);
    clic(f.Cmd_Valider);
    EXPECT_TRUE(f.isShown());
    EXPECT_EQ(state::affr().DecalJour_AFFR, 2);
    // The reply is changed while the form is open, so the next Valider gets a Yes.
    repondre(true);
    clic(f.Cmd_Valider);
    EXPECT_FALSE(f.isShown());
  });
  // The question is made of caption 711, the shifted date as shown on screen (28 May + 3), and
  // caption 599 in brackets.
  EXPECT_EQ(question, "\r\n\r\nDate de dépôt\r\n\r\ndimanche 31 mai\r\n\r\n\r\n\r\n(confirmer)");
  EXPECT_EQ(genreQuestion, 5);
  EXPECT_EQ(state::affr().DecalJour_AFFR, 3);
  EXPECT_EQ(state::dlg().ValideDialogue, 1);
  EXPECT_EQ(state::dlg().FinDialogue, 1);
}

}  // namespace
