// Weight deviations, the C4 deviation and the deviation direction.
#include <gtest/gtest.h>

#include "fixture.h"
#include "franking/deviations.h"
#include "state/codes.h"
#include "state/reset.h"

namespace {

using franking::DefDeviation;
using franking::DefDeviationC4;
using franking::Sens_deviation;

// Fixture for the two weight deviation screens. Every test gets a fresh object, so each one starts
// with the three captions set and as an existing job (ModifAppli 1); a test of a new job must set
// ModifAppli to 0 before it opens the screen.
class Deviation : public franktest::Ecran {
 protected:
  Deviation() {
    auto& t = state::sys().TexteIHM;
    t[63] = "Déviations";
    t[66] = "Déviation";
    t[322] = "Déviation unique";
    state::marges().ModifAppli = 1;
  }
  void ouvrirDev(const std::function<void(DefDeviation&)>& operateur) {
    ouvrir<DefDeviation>(franking::defDeviation(), operateur);
  }
  void ouvrirDevC4(const std::function<void(DefDeviationC4&)>& operateur) {
    ouvrir<DefDeviationC4>(franking::defDeviationC4(), operateur);
  }
  // Feeder n reads (mode 3) a code of the tokens given.
  static void codeLu(int n, std::initializer_list<const char*> jetons, int mode = 3, int type = 1) {
    // Tokens are stored from index 1: codeLu(2, {"X01", "DV1"}) fills DescCB[2][1] and
    // DescCB[2][2] and sets LongDescCB[2] to 2. Tokens of an earlier, longer code stay in the
    // array behind the new length, so the length alone says how much of it counts.
    const auto i = static_cast<std::size_t>(n);
    state::marges().ModeMarg[i] = mode;
    state::machine().TypeMarg[i] = type;
    auto& c = state::codes();
    int p = 1;
    for (const char* j : jetons) c.DescCB[i][static_cast<std::size_t>(p++)] = j;
    c.LongDescCB[i] = static_cast<int>(jetons.size());
  }
  state::Affranchissement& a() { return state::affr(); }
};

TEST_F(Deviation, DeviationByCodeScan) {
  struct Cas {
    int feeder, mode, type, longueur;
    std::vector<const char*> jetons;
    int attendu;
  };
  // A row expects 1 when the feeder's mode is 3 or 5, its type is not 0 and a token within the
  // stated length begins with DV. In the fifth row DV1 is token 2 of a code of length 1, so it is
  // not reached. "XDV" has the letters in the wrong place, and "XXD", "VXX" shows that tokens are
  // not joined before the search.
  const Cas cas[] = {{3, 3, 1, 3, {"X01", "DV1", "X02"}, 1}, {7, 5, 1, 1, {"DV "}, 1},  {3, 1, 1, 3, {"X01", "DV1", "X02"}, 0},
                     {3, 3, 0, 3, {"X01", "DV1", "X02"}, 0}, {3, 3, 1, 1, {"X01", "DV1"}, 0},
                     {3, 3, 1, 2, {"XDV", "X01"}, 0},      {3, 3, 1, 2, {"XXD", "VXX"}, 0}};
  for (const Cas& c : cas) {
    // Without the reset, the row for feeder 7 would still find the DV1 that the first row left on
    // feeder 3.
    state::resetAll();
    const auto i = static_cast<std::size_t>(c.feeder);
    state::marges().ModeMarg[i] = c.mode;
    state::machine().TypeMarg[i] = c.type;
    for (std::size_t p = 0; p < c.jetons.size(); ++p) state::codes().DescCB[i][p + 1] = c.jetons[p];
    state::codes().LongDescCB[i] = c.longueur;
    // The argument bounds the feeders searched: 7 takes in both feeders of the table, while the 2
    // used further down stops before either of them.
    franking::ChercherDeviationParCode(7);
    EXPECT_EQ(a().DevParCode, c.attendu) << c.feeder << " " << c.jetons[0];
    // The search leaves the length of the code it looked at even when nothing matched: the "XDV"
    // row expects 2 here and 0 in DevParCode. A feeder ruled out by its mode or type leaves 0.
    EXPECT_EQ(state::codes().LongSaisieCB, c.mode == 1 || c.type == 0 ? 0 : c.longueur);
    // The C4 screen looks at M1 and M2 only.
    a().DevParCode = 0;
    franking::ChercherDeviationParCode(2);
    EXPECT_EQ(a().DevParCode, 0);
  }
}

TEST_F(Deviation, LayoutsByTheNumberOfDeviations) {
  struct Cas {
    int nb, simple, dv;
    bool dev2, code1, code2;
    double hauteur;  // outer: the height set, or the designed inside and the frame
    std::string libelle1;
  };
  // DevSimple overrides a count of 2: the second row shows one deviation, the low height and the
  // caption for a single one. With no deviation at all, the last row still has the tall layout of
  // 5700 + 375 = 6075, although both weight boxes are hidden.
  const Cas cas[] = {{1, 0, 0, false, false, false, 4500, "Déviation 1 : "},
                     {2, 1, 1, false, true, false, 4500, "Déviation unique"},
                     {2, 0, 1, true, true, true, 5700 + 375, "Déviation 1 : "},
                     {0, 0, 1, false, false, false, 5700 + 375, "Déviation 1 : "}};
  // State is not reset between rows, so the code that the second row puts on feeder 1 is still
  // there for the later ones. A row with dv 0 therefore has to come before the first row with dv
  // 1.
  for (const Cas& c : cas) {
    state::machine().NbDeviations = c.nb;
    state::machine().DevSimple = c.simple;
    if (c.dv) codeLu(1, {"DV1"});
    ouvrirDev([&](DefDeviation& f) {
      EXPECT_EQ(f.caption(), "Déviations");
      EXPECT_EQ(f.PoidsDev1.visible(), c.nb + c.simple > 0);
      EXPECT_EQ(f.PoidsDev2.visible(), c.dev2);
      EXPECT_EQ(f.ListCodeDev1.visible(), c.code1);
      EXPECT_EQ(f.ListCodeDev2.visible(), c.code2);
      EXPECT_EQ(f.height(), c.hauteur);
      EXPECT_EQ(f.TextDev1.caption(), c.libelle1);
      EXPECT_TRUE(f.PoidsEnvVide.visible());
      clic(f.DefDevAnnuler);
    });
    EXPECT_EQ(state::dlg().Annulation, 1);
  }
}

TEST_F(Deviation, SingleDeviationStoresDeviationOneOnly) {
  auto& m = state::machine();
  m.NbDeviations = 2;
  m.DevSimple = 1;
  codeLu(1, {"DV1"});
  // Index 0 is only a filler, as the deviations are numbered from 1.
  a().PoidsDev = {0, 30, 45};
  a().CodeDev = {0, 4, 2};
  // Image3 steps the first weight up and Image6 the first code, once per release: 30 becomes 31
  // and 4 becomes 5.
  ouvrirDev([&](DefDeviation& f) {
    relacher(f.Image3);
    relacher(f.Image6);
    clic(f.DefDevValider);
  });
  EXPECT_EQ(a().PoidsDev[1], 31);
  EXPECT_EQ(a().CodeDev[1], 5);
  EXPECT_EQ(a().PoidsDev[2], 45);
  EXPECT_EQ(a().CodeDev[2], 2);  // an existing job with two outlets keeps it
}

TEST_F(Deviation, CodeDefaults) {
  auto& m = state::machine();
  m.NbDeviations = 2;
  // A new job with a deviation position: codes 1 and 2.
  state::marges().ModifAppli = 0;
  codeLu(2, {"X01", "DV1"});
  ouvrirDev([&](DefDeviation& f) {
    EXPECT_EQ(f.ListCodeDev1.text(), "1");
    EXPECT_EQ(f.ListCodeDev2.text(), "2");
    clic(f.DefDevAnnuler);
  });
  // Annuler does not take the defaults back: the codes 1 and 2 are in the job although the
  // operator cancelled.
  EXPECT_EQ(a().CodeDev[1], 1);
  EXPECT_EQ(a().CodeDev[2], 2);
  // An existing job without one: both reset, and they stay so after Annuler.
  state::marges().ModifAppli = 1;
  // A length of 0 is enough to remove the deviation position; the tokens themselves are still
  // stored.
  state::codes().LongDescCB[2] = 0;
  a().CodeDev = {0, 7, 1};
  ouvrirDev([&](DefDeviation& f) { clic(f.DefDevAnnuler); });
  EXPECT_EQ(a().CodeDev[1], 0);
  EXPECT_EQ(a().CodeDev[2], 0);
}

TEST_F(Deviation, StepsStopAtTheirGuards) {
  auto& m = state::machine();
  m.NbDeviations = 2;
  codeLu(1, {"DV1"});
  a().PoidsDev = {0, 99, 1};
  a().CodeDev = {0, 28, 1};
  // The releases take a value to its limit and then push once more against it: the first weight
  // goes from 99 to 100, the second from 1 to 0, the first code from 28 to 29. The second code
  // stops at 2, far below the first, and three releases of Image10 bring it down to 0.
  ouvrirDev([&](DefDeviation& f) {
    relacher(f.Image3);
    relacher(f.Image3);
    EXPECT_EQ(f.PoidsDev1.text(), "100");
    relacher(f.Image8);
    relacher(f.Image8);
    EXPECT_EQ(f.PoidsDev2.text(), "0");
    relacher(f.Image6);
    relacher(f.Image6);
    EXPECT_EQ(f.ListCodeDev1.text(), "29");
    relacher(f.Image9);
    relacher(f.Image9);
    EXPECT_EQ(f.ListCodeDev2.text(), "2");
    relacher(f.Image10);
    relacher(f.Image10);
    relacher(f.Image10);
    EXPECT_EQ(f.ListCodeDev2.text(), "0");
    // The guards look at the value before the step of 0.1. So 10,9 may still rise to 11, and 2 may
    // still fall to 1,9, but neither goes further. The step does not round either: 9,95 gives
    // 10,05.
    f.PoidsEnvVide.setText("10,9");
    relacher(f.Image1);
    EXPECT_EQ(f.PoidsEnvVide.text(), "11");
    relacher(f.Image1);
    EXPECT_EQ(f.PoidsEnvVide.text(), "11");
    f.PoidsEnvVide.setText("9,95");
    relacher(f.Image1);
    EXPECT_EQ(f.PoidsEnvVide.text(), "10,05");
    f.PoidsEnvVide.setText("2");
    relacher(f.Image2);
    relacher(f.Image2);
    EXPECT_EQ(f.PoidsEnvVide.text(), "1,9");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(a().PoidsDev[1], 100);
  EXPECT_EQ(a().PoidsDev[2], 0);
  EXPECT_EQ(a().CodeDev[2], 0);
  // The f suffix matters: the double 1.9 is not equal to the float 1.9f.
  EXPECT_EQ(a().PdsEnveloppeV, 1.9f);
}

TEST_F(Deviation, EnvelopeWeightAtValider) {
  // The 36 spaces are part of the text compared. The franking screen has nearly the same message
  // with 35, so the two cannot share one constant.
  const std::string message =
      "\r\n\r\nPoids Enveloppe incorrect." + std::string(36, ' ') + "\r\n\r\nEnvelope Weight wrong\r\n\r\n";
  // The top weight of 12 is itself accepted, and an empty box counts as 0. Weights are rounded to
  // one decimal with an exact half going to the even digit: 1,25 gives 1.2 and 1,75 gives 1.8.
  const std::pair<const char*, float> acceptes[] = {{"12", 12}, {"1,25", 1.2f}, {"1,75", 1.8f}, {"", 0}};
  for (auto [texte, poids] : acceptes) {
    ouvrirDev([&](DefDeviation& f) {
      f.PoidsEnvVide.setText(texte);
      clic(f.DefDevValider);
      EXPECT_FALSE(f.isShown()) << texte;
    });
    EXPECT_EQ(a().PdsEnveloppeV, poids) << texte;
  }
  a().PdsEnveloppeV = 5;
  for (const char* refuse : {"12,1", ",", ",,", "1,2,"}) {
    // The answer has to be ready before the click, because the message box opens while Valider is
    // being handled.
    driver->answerMsgBox(platform::kAnswerOk);
    ouvrirDev([&](DefDeviation& f) {
      f.PoidsEnvVide.setText(refuse);
      clic(f.DefDevValider);
      EXPECT_TRUE(f.isShown()) << refuse;
      // A refused text stays in the box as typed, and the job keeps its earlier weight of 5.
      EXPECT_EQ(f.PoidsEnvVide.text(), refuse);
    });
    EXPECT_EQ(driver->messageBoxes().back().text, message);
    EXPECT_EQ(a().PdsEnveloppeV, 5);
  }
}

TEST_F(Deviation, WeightBoxesFollowTheSeparatorOfTheSettings) {
  state::sys().SeparateurDecimal = ".";
  a().PdsEnveloppeV = 2.5f;
  ouvrirDev([&](DefDeviation& f) {
    EXPECT_EQ(f.PoidsEnvVide.text(), "2.5");
    relacher(f.Image2);
    EXPECT_EQ(f.PoidsEnvVide.text(), "2.4");
    // Emptying the box puts a 0 in it, and the caret is set behind that 0. The typed comma becomes
    // the point of the settings and the final 5 is not taken, hence "03.2", which Valider reads as
    // 3.2.
    f.PoidsEnvVide.setText("");
    f.PoidsEnvVide.setSelStart(1);
    platform::op::typeText(f.PoidsEnvVide, "3,25");
    EXPECT_EQ(f.PoidsEnvVide.text(), "03.2");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(a().PdsEnveloppeV, 3.2f);
}

TEST_F(Deviation, EnvelopeWeightAlone) {
  state::machine().NbDeviations = 2;
  a().PoidsEnvSeul = 1;
  a().PoidsDev = {0, 30, 40};
  a().PdsEnveloppeV = 4.5f;
  ouvrirDev([&](DefDeviation& f) {
    EXPECT_EQ(f.caption(), " ");
    EXPECT_EQ(f.PoidsEnvVide.text(), "4,5");
    EXPECT_FALSE(f.PoidsDev1.visible());
    EXPECT_EQ(f.height(), 2600);
    EXPECT_EQ(f.DefDevAide.top(), 1200);
    // The hidden box is changed on purpose: Valider must not read it in this mode, so the first
    // deviation weight is still 30 afterwards.
    f.PoidsDev1.setText("99");
    f.PoidsEnvVide.setText("6");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(a().PdsEnveloppeV, 6);
  EXPECT_EQ(a().PoidsDev[1], 30);
}

// The three openings work on one job, so their order counts: the second starts from the envelope
// weight 40 stored by the first, and the third from the deviation weight 12 stored by the second.
TEST_F(Deviation, C4Deviation) {
  codeLu(3, {"DV1"});  // feeder 3 does not count on the C4 screen
  state::marges().ModifAppli = 0;
  a().CodeDevC4 = 5;
  a().PoidsDevC4 = 100;
  a().PdsEnveloppeVC4 = 19;
  ouvrirDevC4([&](DefDeviationC4& f) {
    EXPECT_EQ(f.caption(), "C4   :  Déviations");
    EXPECT_EQ(a().DevParCode, 0);
    EXPECT_FALSE(f.ListCodeDev1.visible());
    EXPECT_EQ(f.height(), 4500);
    relacher(f.Image1);
    relacher(f.Image1);
    EXPECT_EQ(f.PoidsEnvVide.text(), "20");
    // A deviation weight above 500 is cut to 500 as soon as the text changes, without waiting for
    // Valider.
    f.PoidsDev1.setText("750");
    EXPECT_EQ(f.PoidsDev1.text(), "500");
    f.PoidsDev1.setText("");
    // Typing reaches further than the arrow: Image1 stopped at 20, yet Valider takes 40.
    f.PoidsEnvVide.setText("40");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(a().CodeDevC4, 0);  // a new job without deviation position
  EXPECT_EQ(a().PoidsDevC4, 0);
  EXPECT_EQ(a().PdsEnveloppeVC4, 40);
  // An existing job keeps its code; a typed half goes to the even number.
  codeLu(2, {"DV1"});
  state::marges().ModifAppli = 1;
  a().CodeDevC4 = 5;
  ouvrirDevC4([&](DefDeviationC4& f) {
    EXPECT_EQ(f.ListCodeDev1.text(), "5");
    f.PoidsDev1.setText("12,5");
    relacher(f.Image2);
    EXPECT_EQ(f.PoidsEnvVide.text(), "39");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(a().PoidsDevC4, 12);
  EXPECT_EQ(a().CodeDevC4, 5);
  EXPECT_EQ(a().PdsEnveloppeVC4, 39);
  // Above 40: the C4 message; a lone comma in the deviation weight is ignored.
  driver->answerMsgBox(platform::kAnswerOk);
  // One opening covers both outcomes: 40,1 is refused and leaves the screen up, then 30 is stored
  // by the second Valider.
  ouvrirDevC4([&](DefDeviationC4& f) {
    f.PoidsEnvVide.setText("40,1");
    clic(f.DefDevValider);
    EXPECT_TRUE(f.isShown());
    f.PoidsEnvVide.setText("30");
    f.PoidsDev1.setText(",");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(driver->messageBoxes().back().text, "\r\n\r\nPoids Enveloppe C4 incorrect." + std::string(45, ' ') +
                                                    "\r\n\r\nC4 Envelope Weight wrong\r\n\r\n");
  EXPECT_EQ(a().PdsEnveloppeVC4, 30);
  EXPECT_EQ(a().PoidsDevC4, 12);
}

TEST_F(Deviation, C4EnvelopeAlone) {
  a().PoidsEnvSeulC4 = 1;
  a().PdsEnveloppeVC4 = 2;
  ouvrirDevC4([&](DefDeviationC4& f) {
    EXPECT_EQ(f.caption(), "C4   :  Déviations");
    EXPECT_FALSE(f.PoidsDev1.visible());
    EXPECT_EQ(f.DefDevValider.top(), 1300);
    // The C4 arrows move by whole units and stop at 1, so the second release changes nothing.
    relacher(f.Image2);
    relacher(f.Image2);
    EXPECT_EQ(f.PoidsEnvVide.text(), "1");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(a().PdsEnveloppeVC4, 1);
}

class Sens : public franktest::Ecran {
 protected:
  Sens() {
    state::sys().TexteIHM[60] = "plus de ";
    state::sys().TexteIHM[61] = "moins de ";
  }
  void ouvrirSens(const std::function<void(Sens_deviation&)>& operateur) {
    ouvrir<Sens_deviation>(franking::sensDeviation(), operateur);
  }
};

TEST_F(Sens, AnswerAndCaptions) {
  // A weight of 0 counts as not set, and each caption then borrows the other weight: 0 and 45 give
  // 45 in both. With neither set, the upper caption is a whole sentence and the lower one is
  // empty.
  const std::tuple<int, int, std::string, std::string> cas[] = {
      {30, 45, "plus de 30", "moins de 45"},
      {0, 45, "plus de 45", "moins de 45"},
      {30, 0, "plus de 30", "moins de 30"},
      {0, 0, "déviation des plis dont le poids est supérieure à 30 g", ""}};
  for (const auto& [p1, p2, sup, inf] : cas) {
    state::affr().PoidsDev = {0, p1, p2};
    ouvrirSens([&](Sens_deviation& f) {
      EXPECT_EQ(f.DevSup.caption(), sup);
      EXPECT_EQ(f.DevInf.caption(), inf);
      clic(f.IdentApplValider);
    });
    // Confirming without a choice answers 1, the "plus de" side.
    EXPECT_EQ(state::dlg().ReponseChoix, 1);
  }
  // Picking DevInf writes the answer 0 at once, before any confirmation. Annuler then replaces it
  // with 5, which differs from both real answers.
  ouvrirSens([&](Sens_deviation& f) {
    clic(f.DevInf);
    EXPECT_EQ(state::dlg().ReponseChoix, 0);
    clic(f.IdentApplAnnuler);
  });
  const auto& d = state::dlg();
  EXPECT_EQ(d.ReponseChoix, 5);
  EXPECT_EQ(d.FinDialogue, 0);
  EXPECT_EQ(d.AnnulDialogue, 1);
}

}  // namespace
