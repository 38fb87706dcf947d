// The verification code editor and the tray-recognition code editor.
#include <gtest/gtest.h>

#include "codes/reco_bac.h"
#include "codes/verification.h"
#include "fixture.h"
#include "state/marges.h"

namespace {

using codes::Def_Deuxieme_Code;
using codes::DefCode_Reco_BAC;
using platform::op::click;

// These tests press the buttons of two code editors and compare the texts shown, and the slots of
// the shared state::codes(), with what is expected. A test usually fills a slot or writes a
// default file, then ouvrir shows the editor and runs a lambda that clicks and ends by validating
// or cancelling. What was stored is checked once ouvrir has returned. A code is a row of
// three-character tokens, so 27 characters hold nine. The verification editor uses slot 11, verso
// from position 1 and recto at positions 16 to 30; the tray editor uses slot 3.
class Verification : public codestest::Codes {
 protected:
  Verification() { state::marges().nummarg = 2; }  // slot 11
  void ouvrir(const std::function<void(Def_Deuxieme_Code&)>& pendant) { montrer(codes::def_Deuxieme_Code, pendant); }
  // Steps the verso length one release at a time until the displayed number matches. The editor
  // stops at 1 and 10, so a target outside that range would keep the loop running forever.
  static void fixerVerso(Def_Deuxieme_Code& e, int longueur) {
    while (std::stoi(e.LongCB.text()) < longueur) relacher(e.Image3);
    while (std::stoi(e.LongCB.text()) > longueur) relacher(e.Image4);
  }
};

TEST_F(Verification, StoredCodeShowsBothHalvesAndIsStoredAgain) {
  auto& c = state::codes();
  stocker(11, {"VR1", "X1 ", "VR2"});
  for (int k = 4; k <= 15; ++k) c.DescCB[11][static_cast<std::size_t>(k)] = "   ";
  const std::vector<std::string> recto = {"C1 ", "VR1", "VR2", "LS1"};
  // The recto starts at position 16, so k - 16 indexes the four tokens: position 16 takes C1,
  // position 19 takes LS1, and positions 20 to 30 are blank.
  for (int k = 16; k <= 30; ++k) c.DescCB[11][static_cast<std::size_t>(k)] = k - 16 < 4 ? recto[static_cast<std::size_t>(k - 16)] : "   ";
  c.LongDescCB[11] = 2;  // the verso is its length, whatever follows
  c.DescCB[11][3] = "   ";
  ouvrir([&](Def_Deuxieme_Code& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "VR1X1 ");
    EXPECT_EQ(e.ChDescrCBRECTO.text(), "C1 VR1VR2LS1");
    EXPECT_EQ(e.LongCB.text(), "2");
    // Opening counts the VR tokens already in the recto, here VR1 and VR2, which is why the next
    // press gives VR3.
    EXPECT_EQ(c.NbCarVRRecto, 2);
    click(e.CBVR_VERSO);  // the verso is full
    EXPECT_EQ(e.ChDescrCB.text(), "VR1X1 ");
    click(e.CBVR_RECTO);  // the recto numbers on from what it holds
    EXPECT_EQ(e.ChDescrCBRECTO.text(), "C1 VR1VR2LS1VR3");
    click(e.CommandEffacerRecto);
    // Erasing the recto restarts its VR numbering, so these two presses give VR1 and VR2 again.
    for (auto* b : {&e.CBVR_RECTO, &e.CBVR_RECTO, e.CBC[1]}) click(*b);
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(11, 1, 3), "VR1X1    ");
  // Three tokens make 9 characters and the other 12 of the 15 positions are blank: 12 x 3 = 36.
  EXPECT_EQ(positions(11, 16, 30), "VR1VR2C1 " + std::string(36, ' '));
  EXPECT_EQ(state::marges().LectureMarg[6], 1);
}

TEST_F(Verification, DefaultFileAndTheThreeRefusals) {
  // Each half is a count line followed by its tokens in lower case. The editor shows them in upper
  // case, padded to three characters.
  fichier("BC_VERIFICATION.DAT", "4\r\nvr1,vr2,x1,vr3\r\n6\r\nc1,c2,vr1,vr2,vr3,x1\r\n");
  auto& s = state::sys();
  s.TexteIHM[529] = "";
  ouvrir([&](Def_Deuxieme_Code& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "VR1VR2X1 VR3");
    EXPECT_EQ(e.ChDescrCBRECTO.text(), "C1 C2 VR1VR2VR3X1 ");
    EXPECT_EQ(e.LongCB.text(), "4");
    // Four verso positions, three VR on the recto.
    auto b = cliquerAvecBoite(e.ValideCB);
    EXPECT_EQ(b.genre, 9);
    EXPECT_EQ(b.texte, "\r\nT736\r\n\r\nT737");
    click(e.CommandEffacerRecto);
    EXPECT_EQ(cliquerAvecBoite(e.ValideCB).texte, "\r\nDescriptif de Vérification recto vide.");
    click(e.EffacerCB);
    click(e.CBVR_VERSO);
    // The recto is still empty at this point, yet the box shows the verso refusal, so the verso is
    // checked first.
    EXPECT_EQ(cliquerAvecBoite(e.ValideCB).texte, "\r\nT734\r\n\r\nT735");
    click(e.AnnulCB);
  });
  // The default file filled the screen but not the slot: after three refusals and Annuler the
  // stored length is still 0.
  EXPECT_EQ(state::codes().LongDescCB[11], 0);
}

TEST_F(Verification, VersoButtonsAndTheirLimits) {
  stocker(11, {"VR1"});
  state::codes().DescCB[11][16] = "VR1";
  ouvrir([&](Def_Deuxieme_Code& e) {
    // Going from the stored length 1 to 4 also empties the verso: the stored VR1 is gone from the
    // text checked below.
    fixerVerso(e, 4);
    // A length of 4 takes three X at most; the last position is left for another kind of token,
    // here VR1.
    for (int i = 0; i < 3; ++i) click(e.CBX_VERSO);
    EXPECT_FALSE(e.CBX_VERSO.enabled());
    click(e.CBVR_VERSO);
    EXPECT_EQ(e.ChDescrCB.text(), "X1 X2 X3 VR1");
    // Ten positions: nine VR, then a press that appends nothing.
    fixerVerso(e, 10);
    for (int i = 0; i < 11; ++i) click(e.CBVR_VERSO);
    EXPECT_EQ(e.ChDescrCB.text().size(), 27u);
    // The tenth press raises the counter although it adds no token; the eleventh leaves it at 10.
    EXPECT_EQ(state::codes().NbCarVRVerso, 10);
    relacher(e.Image3);
    EXPECT_EQ(e.LongCB.text(), "10");
    fixerVerso(e, 1);
    relacher(e.Image4);
    EXPECT_EQ(e.LongCB.text(), "1");
    click(e.AnnulCB);
  });
}

TEST_F(Verification, RectoButtonsAndTheirLimits) {
  stocker(11, {"VR1"});
  state::codes().DescCB[11][16] = "VR1";
  ouvrir([&](Def_Deuxieme_Code& e) {
    click(e.CommandEffacerRecto);
    for (int i = 0; i < 3; ++i) click(e.CBLS);
    EXPECT_EQ(e.ChDescrCBRECTO.text(), "LS1LS2");
    relacher(e.Image3);  // a length change starts the LS count again
    click(e.CBLS);
    EXPECT_EQ(e.ChDescrCBRECTO.text(), "LS1LS2LS1");
    click(e.CommandEffacerRecto);
    // X1 to X9 take 27 characters, so X10 starts at offset 27. The eleventh press adds nothing and
    // the text stays at 30.
    for (int i = 0; i < 11; ++i) click(e.CBX_RECTO);
    EXPECT_EQ(e.ChDescrCBRECTO.text().substr(27), "X10");
    EXPECT_EQ(e.ChDescrCBRECTO.text().size(), 30u);
    click(e.CommandEffacerRecto);
    for (int i = 0; i < 10; ++i) click(e.CBVR_RECTO);  // the tenth appends nothing
    EXPECT_EQ(e.ChDescrCBRECTO.text().size(), 27u);
    EXPECT_EQ(state::codes().NbCarVRRecto, 10);
    click(*e.CBC[10]);
    // CBXR1 is indexed from 0, so index 9 is X10, while CBC is indexed by the number it adds.
    click(*e.CBXR1[9]);
    // A used C button stays disabled until the recto is erased, so the same token cannot be picked
    // twice.
    EXPECT_FALSE(e.CBC[10]->enabled());
    EXPECT_EQ(e.ChDescrCBRECTO.text().substr(27), "C10X10");
    click(e.CommandEffacerRecto);
    EXPECT_TRUE(e.CBC[10]->enabled());
    click(e.AnnulCB);
  });
}

TEST_F(Verification, RectoStoredUpToFifteenAndBlankedAfterItsEnd) {
  auto& c = state::codes();
  for (int k = 16; k <= 30; ++k) c.DescCB[11][static_cast<std::size_t>(k)] = "OLD";
  stocker(11, {"VR1"});
  ouvrir([&](Def_Deuxieme_Code& e) {
    click(e.CommandEffacerRecto);
    click(e.CBVR_RECTO);
    for (int i = 0; i < 10; ++i) click(*e.CBXR1[static_cast<std::size_t>(i)]);
    for (int n = 1; n <= 6; ++n) click(*e.CBC[static_cast<std::size_t>(n)]);  // 17 tokens
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(11, 16, 17), "VR1X1 ");
  // VR1 goes to position 16, X1 to X10 to 17 to 26, and C1 to C4 to 27 to 30; C5 and C6 have no
  // position and are dropped.
  EXPECT_EQ(positions(11, 30, 30), "C4 ");
  ouvrir([&](Def_Deuxieme_Code& e) {
    click(e.CommandEffacerRecto);
    for (auto* b : {&e.CBVR_RECTO, e.CBC[1], e.CBC[2]}) click(*b);
    click(e.ValideCB);
  });
  // The first pass left the 15 positions full, so the blanks prove that validating a shorter recto
  // clears the rest.
  EXPECT_EQ(positions(11, 16, 30), "VR1C1 C2 " + std::string(36, ' '));
}

TEST_F(Verification, NotAFeederChangesNothing) {
  state::marges().nummarg = 9;
  ouvrir([&](Def_Deuxieme_Code& e) {
    click(e.CBVR_RECTO);
    click(e.ValideCB);
  });
  // Scans slots 0 to 17, so a length written to a wrong slot among them would show up as well.
  for (int s = 0; s < 18; ++s) EXPECT_EQ(state::codes().LongDescCB[static_cast<std::size_t>(s)], 0);
}

// ---- Tray recognition -------------------------------------------------------------

class Reco : public codestest::Codes {
 protected:
  Reco() { state::marges().nummarg = 3; }
  void ouvrir(const std::function<void(DefCode_Reco_BAC&)>& pendant) { montrer(codes::defCode_Reco_BAC, pendant); }
};

TEST_F(Reco, StoredCodeShowsWithItsLengthAndIsStoredAgain) {
  stocker(3, {"X1 ", "EM1", "X2 "});
  ouvrir([&](DefCode_Reco_BAC& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "X1 EM1X2 ");
    EXPECT_EQ(e.LongCB.text(), "3");
    click(e.CBX);
    EXPECT_EQ(e.ChDescrCB.text(), "X1 EM1X2 ");
    EXPECT_FALSE(e.CBC[1]->visible());
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(3, 1, 3), "X1 EM1X2 ");
  // The verification editor's validation leaves 1 here; the tray editor's leaves 0.
  EXPECT_EQ(state::marges().LectureMarg[6], 0);
}

TEST_F(Reco, EmptySlotTakesTheDefaultAtLoadAndKeepsItOnAnnuler) {
  fichier("RECO_BAC.DAT", "4\r\nx1,em1,dv1,x2\r\n");
  ouvrir([&](DefCode_Reco_BAC& e) {
    // The default goes into the slot during loading, before a button is pressed, so Annuler has
    // nothing to undo. The verification editor leaves its slot alone in the same situation.
    EXPECT_EQ(state::codes().LongDescCB[3], 4);
    EXPECT_EQ(e.LongCB.text(), "4");
    click(e.AnnulCB);
  });
  EXPECT_EQ(positions(3, 1, 4), "X1 EM1DV1X2 ");
}

TEST_F(Reco, ButtonsLimitsAndTheRefusal) {
  stocker(3, {"X1 "});
  ouvrir([&](DefCode_Reco_BAC& e) {
    // Length 1: a single EM1, after which EM is disabled.
    click(e.EffacerCB);
    click(e.CBBAC);
    EXPECT_FALSE(e.CBBAC.enabled());
    // Length 5: four X, the fifth position only EM.
    for (int i = 0; i < 4; ++i) relacher(e.Image3);
    for (int i = 0; i < 5; ++i) click(e.CBX);
    EXPECT_FALSE(e.CBX.enabled());
    EXPECT_EQ(e.ChDescrCB.text(), "X1 X2 X3 X4 ");
    // Length 12: nine EM at most.
    for (int i = 0; i < 7; ++i) relacher(e.Image3);
    // Length 5 plus seven releases gives 12, and the change has emptied the X tokens. Ten presses
    // leave nine tokens: 9 x 3 = 27.
    for (int i = 0; i < 10; ++i) click(e.CBBAC);
    EXPECT_EQ(e.ChDescrCB.text().size(), 27u);
    // Nine tokens do not fill 12 positions, so validating is refused and the editor stays open.
    const auto b = cliquerAvecBoite(e.ValideCB);
    EXPECT_EQ(b.genre, 9);
    EXPECT_EQ(b.texte, "\r\rT318\r\rT319");
    // Thirty releases from 12 would go well past 24, where the length stops.
    for (int i = 0; i < 30; ++i) relacher(e.Image3);
    EXPECT_EQ(e.LongCB.text(), "24");
    click(e.AnnulCB);
  });
  EXPECT_EQ(positions(3, 1, 1), "X1 ");
}

TEST_F(Reco, NoCodeNoFileStoresLengthZeroAndAnEmptyFirstPosition) {
  // Leaves old text in position 1 while the slot's length is 0, to show that validating overwrites
  // that position too.
  state::codes().DescCB[3][1] = "OLD";
  ouvrir([&](DefCode_Reco_BAC& e) {
    EXPECT_EQ(e.LongCB.text(), "0");
    click(e.CBX);
    click(e.ValideCB);
  });
  EXPECT_EQ(state::codes().LongDescCB[3], 0);
  EXPECT_EQ(state::codes().DescCB[3][1], "");
}

}  // namespace
