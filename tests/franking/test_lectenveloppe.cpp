// The envelope-type screen: the connection mask, the envelope type and the
// codes it stores, and its questions.
#include <gtest/gtest.h>

#include "fixture.h"
#include "franking/lectenveloppe.h"
#include "support/nom_cas.h"

namespace {

using franking::LectEnveloppe;

// Fixture for the envelope screen. The tests take single values away from this full equipment,
// such as ModeC4 or TypeMachine, to reach the layouts that hide a group.
class Enveloppe : public franktest::Ecran {
 protected:
  Enveloppe() {
    // Both franking models, C4 equipment in C5/C6 and C4 mode.
    auto& m = state::machine();
    m.TypeMachine = 32;
    m.TypeC4 = 16;
    m.PresenceC4 = 1;
    m.ModeC4 = 1;
  }
  void ouvrirEnv(const std::function<void(LectEnveloppe&)>& operateur) {
    ouvrir<LectEnveloppe>(franking::lectEnveloppe(), operateur);
  }
  // The C5/C6 code is a float and the C4 code an int, so expected pairs are written like (262.0f,
  // 262). A code of 262 stands for not connected; 0, 3, 8 and 16 count as connected in these
  // tests.
  static void codes(float c, int c4) {
    state::affr().CodeAffr = c;
    state::affr().CodeAffrC4 = c4;
  }
  static std::pair<float, int> codes() { return {state::affr().CodeAffr, state::affr().CodeAffrC4}; }
  static std::string message(const std::string& m) { return "\r\n\r\n" + m + "\r\n\r\n"; }
};

TEST_F(Enveloppe, NeitherConnectedAsksTheFirstQuestion) {
  codes(262, 262);
  repondre(true);
  ouvrirEnv([&](LectEnveloppe& f) {
    EXPECT_TRUE(f.NonConnect.value());
    EXPECT_TRUE(f.NonAffrC4.value());
    // While this screen is open, NumTarif holds a mask: 1 for a connected C5/C6 and 2 for a
    // connected C4. Both codes are 262 here, so it is 0; codes 0 and 262 give 1, and two connected
    // codes give 3.
    EXPECT_EQ(state::affr().NumTarif, 0);
    clic(f.DefPrioValider);
    EXPECT_FALSE(f.isShown());
  });
  EXPECT_EQ(question, message("Attention vous avez choisi de ne pas connecter les affranchisseuses à la machine "));
  EXPECT_EQ(genreQuestion, 120);
  EXPECT_EQ(codes(), std::make_pair(262.0f, 262));
}

TEST_F(Enveloppe, C4LeftUnconnectedThenConnected) {
  codes(0, 262);
  state::affr().TypeEnveloppe = 4;
  repondre(true);
  ouvrirEnv([&](LectEnveloppe& f) {
    EXPECT_TRUE(f.OuiConnect.value());
    EXPECT_EQ(state::affr().NumTarif, 1);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(question, message("Attention vous avez choisi de ne pas connecter l'affranchisseuse C4 "));
  EXPECT_EQ(codes(), std::make_pair(0.0f, 262));
  EXPECT_EQ(state::affr().TypeEnveloppe, 4);
  ouvrirEnv([&](LectEnveloppe& f) {
    clic(f.OuiAffrC4);
    EXPECT_EQ(state::affr().NumTarif, 3);
    clic(f.DefPrioValider);
  });
  // Once both are connected, the mask 3 itself is stored in both codes, replacing the earlier 0
  // and 262.
  EXPECT_EQ(codes(), std::make_pair(3.0f, 3));
}

TEST_F(Enveloppe, DeclinedQuestionLeavesTheJobAsItWas) {
  codes(262, 0);
  state::affr().TypeEnveloppe = 3;
  repondre(false);
  ouvrirEnv([&](LectEnveloppe& f) {
    // The choice is made so that there is something to lose: the question comes before anything is
    // stored, so declining it keeps type 3 and both codes.
    clic(f.C5fenetres_2R);
    clic(f.DefPrioValider);
    EXPECT_TRUE(f.isShown());
  });
  EXPECT_EQ(question, message("Attention vous avez choisi de ne pas connecter l'affranchisseuse C5C6"));
  EXPECT_EQ(codes(), std::make_pair(262.0f, 0));
  EXPECT_EQ(state::affr().TypeEnveloppe, 3);
}

TEST_F(Enveloppe, MaskTwoOnAC4LineAsksNothing) {
  // The codes are the same as in the declined case above. Only the C4 line mode differs, and it
  // removes the question, so no answer is prepared.
  state::machine().ModeC4 = 2;
  codes(262, 0);
  ouvrirEnv([&](LectEnveloppe& f) {
    EXPECT_FALSE(f.NbreFenetres.visible());
    EXPECT_FALSE(f.Frame2.visible());
    EXPECT_TRUE(f.C4fenetres_1.value());
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(codes(), std::make_pair(262.0f, 0));
  EXPECT_EQ(state::affr().TypeEnveloppe, 1);
}

TEST_F(Enveloppe, MaskIsBuiltAfreshFromTheCodes) {
  // A tariff type left in NumTarif by the franking screen plays no part.
  state::affr().NumTarif = 4;
  codes(8, 16);
  ouvrirEnv([&](LectEnveloppe& f) {
    EXPECT_EQ(state::affr().NumTarif, 3);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(codes(), std::make_pair(3.0f, 3));
}

TEST_F(Enveloppe, NeitherFrankingModelStoresTheTypeWithoutQuestion) {
  auto& m = state::machine();
  m.TypeMachine = 1;
  m.TypeC4 = 2;
  // Both codes count as connected at the start, yet Valider writes 262 over them when neither
  // model can frank.
  codes(8, 16);
  ouvrirEnv([&](LectEnveloppe& f) {
    EXPECT_FALSE(f.Frame2.visible());
    EXPECT_FALSE(f.Frame3.visible());
    clic(f.C6fenetres_2);
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(codes(), std::make_pair(262.0f, 262));
  EXPECT_EQ(state::affr().TypeEnveloppe, 3);
}

struct Type {
  int stocke;
  int modeC4;
  const char* choisi;  // the button the operator picks, or "" for none
  int attendu;
};

// The test framework finds this function by argument-dependent lookup, so it must stay in the
// namespace of Type. Its output becomes the test's name, so two rows must not agree in stored
// type, C4 mode and button together.
void PrintTo(const Type& t, std::ostream* os) {
  *os << testsupport::NomCas({"Stored" + std::to_string(t.stocke), "C4Mode" + std::to_string(t.modeC4),
                              *t.choisi ? t.choisi : "NoClick"});
}

class Types : public Enveloppe, public ::testing::WithParamInterface<Type> {};

TEST_P(Types, StoredType) {
  const Type& t = GetParam();
  state::machine().ModeC4 = t.modeC4;
  // Both sides are connected, so Valider has no question to ask and the rows depend on the
  // envelope type alone.
  codes(3, 3);
  state::affr().TypeEnveloppe = t.stocke;
  ouvrirEnv([&](LectEnveloppe& f) {
    if (*t.choisi) clic(*f.find(t.choisi));
    clic(f.DefPrioValider);
  });
  EXPECT_EQ(state::affr().TypeEnveloppe, t.attendu);
}

// Most rows without a click expect the stored type back, which shows that opening and confirming
// does not alter it. Type 12 is the exception: it selects no button and ends as 2.
INSTANTIATE_TEST_SUITE_P(
    Boutons, Types,
    ::testing::Values(
        // Type 1 also selects C6 simple window: with the C5/C6 group shown it wins.
        Type{1, 1, "C4fenetres_1R", 2}, Type{1, 1, "", 1}, Type{0, 1, "", 0}, Type{9, 1, "C5fenetres_1R", 9},
        // On a C4 line the C5/C6 group is hidden, yet its selection counts before C4 registered.
        Type{1, 2, "C4fenetres_1R", 6}, Type{4, 2, "C4fenetres_1R", 4},
        // Without C4 the hidden C4 simple is skipped; nothing selected gives 2.
        Type{5, 0, "", 5}, Type{12, 1, "", 2}),
    ::testing::PrintToStringParamName());

}  // namespace
