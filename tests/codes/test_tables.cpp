// The tables code editor and the slot it shares with the C5/C6 editor.
#include <gtest/gtest.h>

#include "codes/insertion.h"
#include "codes/jetons.h"
#include "codes/tables.h"
#include "fixture.h"
#include "state/marges.h"

namespace {

using codes::DefCodeTAB;
using platform::op::click;

class Tables : public codestest::Codes {
 protected:
  void tab(const std::function<void(DefCodeTAB&)>& pendant) { montrer(codes::defCodeTAB, pendant, true); }
  static platform::CommandButton& C(DefCodeTAB& e, int n) { return *e.CBCx[static_cast<std::size_t>(n)]; }
  // Forty tokens are more than the 33 the first field can show, so tests using this list cover
  // both fields.
  static std::vector<std::string> quarante() {
    std::vector<std::string> j;
    for (int n = 1; n <= 40; ++n) j.push_back(codes::Jeton("C", n));
    return j;
  }
};

TEST_F(Tables, FortyPositionsShowInTwoFieldsAndAreStoredAgainWhole) {
  stocker(8, quarante());
  auto& c = state::codes();
  // The marker fills the rest of the slot. This editor blanks all positions up to 55, whereas the
  // C5/C6 editor stops at 24.
  for (int k = 41; k <= 55; ++k) c.DescCB[8][static_cast<std::size_t>(k)] = "AUT";
  tab([&](DefCodeTAB& e) {
    // The first field takes 33 tokens, or 99 characters, and the last seven go to the second
    // field.
    EXPECT_EQ(e.ChDescrCB.text(), positions(8, 1, 33));
    EXPECT_EQ(e.ChDescrCB2.text(), "C34C35C36C37C38C39C40");
    EXPECT_EQ(e.LongCB.text(), "40");
    EXPECT_TRUE(C(e, 40).visible());
    EXPECT_FALSE(C(e, 41).visible());
    EXPECT_EQ(C(e, 21).top(), 4400);
    // Button 25 stands four steps of 780 to the right of 120, which fits a row starting at button
    // 21.
    EXPECT_EQ(C(e, 25).left(), 120 + 780 * 4);
    click(e.ValideCB);
  });
  EXPECT_EQ(c.LongDescCB[8], 40);
  EXPECT_EQ(positions(8, 34, 40), "C34C35C36C37C38C39C40");
  EXPECT_EQ(positions(8, 41, 55), std::string(45, ' '));
  EXPECT_EQ(state::marges().LectureMarg[6], 1);
}

TEST_F(Tables, AnnulerRestoresAFortyPositionCodeWhole) {
  stocker(8, quarante());
  auto& c = state::codes();
  c.TypeSeqCB[8] = 2;
  c.PasCoherence = 5;
  tab([&](DefCodeTAB& e) {
    // Whatever happened to the slot meanwhile, the backup holds it all.
    for (int k = 1; k <= 55; ++k) c.DescCB[8][static_cast<std::size_t>(k)] = "???";
    // The length is damaged too: a restore that relied on the current length would bring back two
    // positions instead of forty.
    c.LongDescCB[8] = 2;
    click(e.Sequence.SansSeq);
    relacher(e.Sequence.Image1);
    click(e.AnnulCB);
  });
  EXPECT_EQ(c.LongDescCB[8], 40);
  std::string attendu;
  for (const auto& j : quarante()) attendu += j;
  EXPECT_EQ(positions(8, 1, 40), attendu);
  EXPECT_EQ(c.TypeSeqCB[8], 2);
  EXPECT_EQ(c.PasCoherence, 5);
}

TEST_F(Tables, PostalAndServicePositionsTakeTheNextClientNumber) {
  stocker(8, {"X1 ", "X2 ", "X3 ", "X4 "});
  tab([&](DefCodeTAB& e) {
    click(e.EffacerCB);
    click(C(e, 1));
    click(C(e, 2));
    click(e.CBCP);
    // CP uses up client number 3 although its token carries no number, so the C3 button is
    // disabled and the next free number is 4.
    EXPECT_FALSE(C(e, 3).enabled());
    EXPECT_EQ(e.DernierC, 3);
    click(C(e, 4));
    EXPECT_EQ(e.ChDescrCB.text(), "C1 C2 CP C4 ");
    // The client check counts CP as number 3, so C1 C2 CP C4 has no gap and is accepted.
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(8, 1, 4), "C1 C2 CP C4 ");
  // After C55 there is no number left: CP and TS do nothing.
  stocker(8, std::vector<std::string>(55, "X1 "));
  tab([&](DefCodeTAB& e) {
    click(e.EffacerCB);
    // Pressing C55 first moves DernierC straight to 55, the highest number, with 54 positions
    // still free. CP and TS are therefore stopped by the lack of a number and not by a full
    // description.
    click(C(e, 55));
    click(e.CBCP);
    click(e.CBTS);
    EXPECT_EQ(e.ChDescrCB.text(), "C55");
    EXPECT_EQ(state::codes().NbCarDescCB, 1);
    EXPECT_EQ(e.DernierC, 55);
    click(e.AnnulCB);
  });
}

TEST_F(Tables, TheThirtyFourthTokenGoesToTheSecondField) {
  stocker(8, std::vector<std::string>(36, "X1 "));
  tab([&](DefCodeTAB& e) {
    click(e.EffacerCB);
    // These 33 tokens fill the first field exactly. TS then takes client number 34, so C35 follows
    // without a gap and the check passes.
    for (int n = 1; n <= 33; ++n) click(C(e, n));
    click(e.CBTS);
    click(e.CBX);
    click(C(e, 35));
    EXPECT_EQ(e.ChDescrCB.text().size(), 99u);
    EXPECT_EQ(e.ChDescrCB2.text(), "TS X1 C35");
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(8, 33, 36), "C33TS X1 C35");
}

TEST_F(Tables, TheClientCheckAndItsOptionBit) {
  auto& c = state::codes();
  stocker(8, {"X1 ", "X2 ", "X3 "});
  tab([&](DefCodeTAB& e) {
    click(e.EffacerCB);
    click(C(e, 1));
    // C2 is skipped, which makes Valider refuse although all three positions are filled.
    click(C(e, 3));
    click(e.CBX);
    EXPECT_EQ(cliquerAvecBoite(e.ValideCB).texte, "T318\r\nT319\r\nT320\r\nT377\r\nT378");
    click(e.AnnulCB);
  });
  // This option word is kept as text. Its bit 8 lifts the client check, so C3 passes without C1
  // and C2.
  c.OptionsCodeTables = "8";
  tab([&](DefCodeTAB& e) {
    click(e.EffacerCB);
    click(e.CBX);
    click(e.CBX);
    click(C(e, 3));
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(8, 1, 3), "X1 X2 C3 ");
}

TEST_F(Tables, OptionWordAtLoad) {
  auto& c = state::codes();
  stocker(8, {"C1 "});
  c.TypeSeqCB[8] = 3;
  c.OptionsCodeTables = "";
  tab([&](DefCodeTAB& e) {
    // An empty option word is replaced by "0" at load.
    EXPECT_EQ(c.OptionsCodeTables, "0");
    EXPECT_FALSE(e.Sequence.SansSeq.value());
    EXPECT_TRUE(e.Sequence.DefCBSeqDecroiStr.value());  // selected on its hidden option
    EXPECT_FALSE(e.Sequence.DefCBSeqDecroiStr.visible());
    click(e.ValideCB);
  });
  EXPECT_EQ(c.TypeSeqCB[8], 3);
  // 6 combines 2 and 4, so both frames are hidden. The type 3 left by the previous Valider is
  // replaced by 4, and this Valider keeps it.
  c.OptionsCodeTables = "6";
  tab([&](DefCodeTAB& e) {
    EXPECT_FALSE(e.Sequence.Frame2.visible());
    EXPECT_FALSE(e.Sequence.SousGrp.visible());
    click(e.ValideCB);
  });
  EXPECT_EQ(c.TypeSeqCB[8], 4);
}

TEST_F(Tables, TheTwoEditorsShareSlot8) {
  fichier("TABLES_R.DAT", "Tables\r\n\r\n0\r\n3\r\nc1,cp,ts\r\n");
  tab([&](DefCodeTAB& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "C1 CP TS ");
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(8, 1, 3), "C1 CP TS ");
  // The C5/C6 editor opens on what the tables editor stored and replaces it.
  montrer<codes::DefCodeIns>(codes::defCodeIns, [&](codes::DefCodeIns& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "C1 CP TS ");
    // Shortening the length from 3 to 2 clears the description, so C1 and C2 can be entered
    // without Effacer. Position 3, which held "TS ", is stored as blanks.
    relacher(e.Image4);
    click(*e.CBC[1]);
    click(*e.CBC[2]);
    click(e.ValideCB);
  }, true);
  EXPECT_EQ(state::codes().LongDescCB[8], 2);
  EXPECT_EQ(positions(8, 1, 3), "C1 C2    ");
  tab([&](DefCodeTAB& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "C1 C2 ");
    click(e.AnnulCB);
  });
}

TEST_F(Tables, DefaultFileOfFortyTokensAndNoFileAtAll) {
  std::string contenu = "T\r\n\r\n0\r\n40\r\n";
  // The tokens form a single line, with commas between them and the line end after the fortieth.
  for (int n = 1; n <= 40; ++n) contenu += "c" + std::to_string(n) + (n < 40 ? "," : "\r\n");
  fichier("TABLES_R.DAT", contenu);
  tab([&](DefCodeTAB& e) {
    EXPECT_EQ(e.ChDescrCB.text().size(), 99u);
    EXPECT_EQ(e.ChDescrCB2.text(), "C34C35C36C37C38C39C40");
    click(e.AnnulCB);
  });
  // Showing the file's code stores nothing by itself: after Annuler the slot is still empty, so
  // the next opening looks for the file again.
  EXPECT_EQ(state::codes().LongDescCB[8], 0);
  // The data directory now points where there is no TABLES_R.DAT, so the editor opens with length
  // 0.
  state::sys().RepDonneesSysteme = "VIDE";
  tab([&](DefCodeTAB& e) {
    EXPECT_EQ(e.LongCB.text(), "0");
    EXPECT_FALSE(C(e, 1).visible());
    click(e.ValideCB);
  });
  EXPECT_EQ(state::codes().LongDescCB[8], 0);
  // Valider at length 0 blanks the whole slot: 55 positions of 3 characters make 165.
  EXPECT_EQ(positions(8, 1, 55), std::string(165, ' '));
}

}  // namespace
