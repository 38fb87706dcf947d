// The C5/C6 and C4 insertion-code editors.
#include <gtest/gtest.h>

#include "codes/insertion.h"
#include "fixture.h"
#include "state/marges.h"

namespace {

using codes::DefCodeIns;
using codes::DefCodeInsC4;
using platform::op::click;

class Insertion : public codestest::Codes {
 protected:
  void ins(const std::function<void(DefCodeIns&)>& pendant) { montrer(codes::defCodeIns, pendant, true); }
  void c4(const std::function<void(DefCodeInsC4&)>& pendant) { montrer(codes::defCodeInsC4, pendant, true); }
  // The index is the client number itself, so C(e, 3) is the button that adds "C3 ".
  static platform::CommandButton& C(codes::EditeurInsertion& e, int n) { return *e.CBC[static_cast<std::size_t>(n)]; }
  // Effacer, then the buttons in order.
  static void saisir(codes::EditeurInsertion& e, const std::vector<platform::CommandButton*>& boutons) {
    // A stored code opens full, and a full description ignores every press. Without Effacer first,
    // the buttons that follow would add nothing.
    click(e.EffacerCB);
    for (auto* b : boutons) click(*b);
  }
  static const char* kRefus;
};
// The box text is compared whole, so the order of the five lines and the CR LF between them both
// count.
const char* Insertion::kRefus = "T318\r\nT319\r\nT320\r\nT377\r\nT378";

TEST_F(Insertion, StoredCodeOpensCompleteAndIsStoredAgainWithoutChecks) {
  // Each token takes three characters, padded with a blank when its number has one digit, so three
  // tokens show as nine characters.
  stocker(8, {"C1 ", "C2 ", "X1 "});
  ins([&](DefCodeIns& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "C1 C2 X1 ");
    EXPECT_EQ(e.LongCB.text(), "3");
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(C(e, n).visible(), n <= 3) << n;
    click(C(e, 3));
    click(e.CBX);
    EXPECT_EQ(e.ChDescrCB.text(), "C1 C2 X1 ");  // full: every press does nothing
    EXPECT_TRUE(C(e, 3).enabled());
    click(e.ValideCB);
  });
  // Valider writes blanks past the length: 9 characters of code and 21 positions of 3 blanks make
  // up the 72 characters of positions 1 to 24.
  EXPECT_EQ(positions(8, 1, 24), "C1 C2 X1 " + std::string(63, ' '));
  EXPECT_EQ(state::marges().LectureMarg[6], 1);
  EXPECT_EQ(state::codes().InitLongDescCB, 0);
}

TEST_F(Insertion, ClientCharactersMustRunFromC1WhateverTheirOrder) {
  struct Cas {
    int longueur;
    std::vector<const char*> boutons;  // "C2", "X", ...
    bool accepte;
  };
  // The client numbers used must run from 1 without a gap, in any order, and every position must
  // be filled. C1 C3 lacks C2, X C2 lacks C1, and C1 X X fills only three of four positions. C2 C1
  // X has both 1 and 2 and passes.
  for (const Cas& c : {Cas{3, {"C2", "C1", "X"}, true}, Cas{4, {"C1", "C3", "X", "X"}, false},
                       Cas{4, {"C1", "X", "X"}, false}, Cas{2, {"X", "C2"}, false}, Cas{2, {"C2", "C1"}, true}}) {
    // The slot starts with "X1 " in position 1, while both accepted cases begin with C2. Position
    // 1 therefore tells whether Valider stored the new code or left the old one.
    stocker(8, std::vector<std::string>(static_cast<std::size_t>(c.longueur), "X1 "));
    ins([&](DefCodeIns& e) {
      std::vector<platform::CommandButton*> b;
      // A name starting with X selects the CBX button; otherwise the digits after the letter give
      // the client number, so "C2" becomes 2.
      for (const char* n : c.boutons) b.push_back(n[0] == 'X' ? &e.CBX : &C(e, std::atoi(n + 1)));
      saisir(e, b);
      if (c.accepte) {
        click(e.ValideCB);
      } else {
        // A refusal keeps the screen open with its entries, so this branch has to leave through
        // Annuler.
        const auto boite = cliquerAvecBoite(e.ValideCB);
        EXPECT_EQ(boite.genre, 9);
        EXPECT_EQ(boite.texte, kRefus);
        EXPECT_TRUE(e.isShown());
        click(e.AnnulCB);
      }
    });
    EXPECT_EQ(state::codes().LongDescCB[8], c.longueur);
    EXPECT_EQ(positions(8, 1, 1) == "X1 ", !c.accepte) << c.boutons.size();
  }
}

TEST_F(Insertion, TokenButtonsStopAtTheirLimits) {
  // 0x8 brings the "EM" button and 0x80 the "LS" button; 0x88 sets both.
  state::codes().OptionsCBIns = 0x88;  // "EM" and "LS" offered
  stocker(8, std::vector<std::string>(12, "X1 "));
  ins([&](DefCodeIns& e) {
    EXPECT_TRUE(e.CBBAC.visible());
    EXPECT_TRUE(e.CBLS.visible());
    // Length 5: the fourth "X" disables it.
    taper(e.LongCB, "\b\b5");
    // The two backspaces remove the "12" before 5 is typed. The new length is in force at once,
    // without Valider.
    EXPECT_EQ(state::codes().LongSaisieCB, 5);
    // At length 5, four "X" still leave one position free, so it is the limit on "X" that disables
    // the button and not a full description.
    for (int i = 0; i < 4; ++i) click(e.CBX);
    EXPECT_FALSE(e.CBX.enabled());
    // Length 10: the sixth "LS" disables it; Effacer enables it again.
    for (int i = 0; i < 5; ++i) relacher(e.Image3);
    EXPECT_EQ(e.LongCB.text(), "10");
    // Changing the length empties the description, which gives "X" its presses back.
    EXPECT_TRUE(e.CBX.enabled());
    for (int i = 0; i < 6; ++i) click(e.CBLS);
    EXPECT_FALSE(e.CBLS.enabled());
    EXPECT_EQ(e.ChDescrCB.text(), "LS1LS2LS3LS4LS5LS6");
    click(e.EffacerCB);
    EXPECT_TRUE(e.CBLS.enabled());
    // Length 12: nine "EM" at most.
    relacher(e.Image3);
    relacher(e.Image3);
    // Twelve positions are free and eleven presses are made, so only the limit of nine can stop
    // the count, with three positions still empty.
    for (int i = 0; i < 11; ++i) click(e.CBBAC);
    EXPECT_EQ(state::codes().NbCarEM, 9);
    // Eight tokens of three characters come before offset 24. Finding exactly "EM9" from there on
    // shows the ninth token is the last.
    EXPECT_EQ(e.ChDescrCB.text().substr(24), "EM9");
    click(e.AnnulCB);
  });
}

TEST_F(Insertion, WithOption8AnyFullDescriptionPasses) {
  state::codes().OptionsCBIns = 0x8;
  stocker(8, {"C1 ", "C2 ", "C3 "});
  ins([&](DefCodeIns& e) {
    // None of these tokens is a client character, which the check would refuse without bit 0x8.
    // The description still has to fill all three positions.
    saisir(e, {&e.CBX, &e.CBBAC, &e.CBBAC});
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(8, 1, 3), "X1 EM1EM2");
}

TEST_F(Insertion, LsOptionsReadAtLoadAndStoredOnlyWithAnLsPosition) {
  auto& c = state::codes();
  c.OptionsCBIns = 0x80;
  // The sum is 0x18A, in which 0x80 stands for the descending option.
  c.OptionsLS = 0x10A + 0x80;
  stocker(8, {"C1 ", "LS1"});
  ins([&](DefCodeIns& e) {
    EXPECT_TRUE(e.FrameSensLS.visible());
    EXPECT_TRUE(e.OptionDecroissantLS.value());
    EXPECT_TRUE(e.OptionDemLS1.value());
    EXPECT_TRUE(e.OptionFinLS9.value());
    EXPECT_EQ(e.Check_LS_ALPHA.value(), platform::kUnchecked);
    click(e.OptionCroissantLS);
    click(e.OptionFinLS7);
    click(e.ValideCB);
  });
  // Ascending takes 0x80 away from 0x18A, leaving 0x10A, and the end on 7 adds 0x200, which gives
  // 0x30A.
  EXPECT_EQ(c.OptionsLS, 0x30A);
  // The LS word still holds 0x30A here, but the new code has no LS position, so Valider stores 0.
  stocker(8, {"C1 ", "X1 "});
  ins([&](DefCodeIns& e) { click(e.ValideCB); });
  EXPECT_EQ(c.OptionsLS, 0);
}

TEST_F(Insertion, AnnulerPutsTheOpeningStateBack) {
  auto& c = state::codes();
  c.TypeSeqCB[8] = 0;
  c.PasCoherence = 3;
  c.OptionsCBIns = 0x80;
  c.OptionsLS = 0x80;
  stocker(8, {"C1 ", "C2 ", "C3 ", "C4 "});
  ins([&](DefCodeIns& e) {
    click(e.Sequence.DefCBSeqCroiStr);
    // The sequence type goes into the shared state on the click itself, before any Valider, so
    // Annuler has to put back the value found at opening.
    EXPECT_EQ(c.TypeSeqCB[8], 2);
    relacher(e.Sequence.Image2);
    click(e.OptionCroissantLS);
    // One token for four positions, and C2 without C1, make the refusal certain.
    saisir(e, {&C(e, 2)});
    // A refused Valider has already stored the step and the LS options.
    const auto boite = cliquerAvecBoite(e.ValideCB);
    EXPECT_EQ(boite.texte, kRefus);
    EXPECT_EQ(c.PasCoherence, 4);
    EXPECT_EQ(c.OptionsLS, 0);
    click(e.AnnulCB);
  });
  EXPECT_EQ(c.TypeSeqCB[8], 0);
  EXPECT_EQ(c.PasCoherence, 3);
  EXPECT_EQ(c.OptionsLS, 0x80);
  EXPECT_EQ(positions(8, 1, 4), "C1 C2 C3 C4 ");
  // The count of entered tokens returns to 0 as well, although one had been entered.
  EXPECT_EQ(c.NbCarDescCB, 0);
}

TEST_F(Insertion, SequenceTypesAndOptionWordAtLoad) {
  auto& c = state::codes();
  struct Cas {
    int type, options;
    bool croi, croiStr, sans, frame2, sousGrp;
    int typeApres;
  };
  // Type 1 selects none of the three options tested and is kept. Type 4 selects SansSeq and hides
  // SousGrp. Word 0x2 hides both frames and replaces type 2 with 4, while 0x4 hides only SousGrp
  // and leaves type 0 alone.
  for (const Cas& k : {Cas{1, 0, false, false, false, true, true, 1}, Cas{4, 0, false, false, true, true, false, 4},
                       Cas{2, 0x2, false, false, true, false, false, 4}, Cas{0, 0x4, true, false, false, true, false, 0}}) {
    c.TypeSeqCB[8] = k.type;
    c.OptionsCBIns = k.options;
    stocker(8, {"C1 "});
    ins([&](DefCodeIns& e) {
      EXPECT_EQ(e.Sequence.DefCBSeqCroi.value(), k.croi);
      EXPECT_EQ(e.Sequence.DefCBSeqCroiStr.value(), k.croiStr);
      EXPECT_EQ(e.Sequence.SansSeq.value(), k.sans);
      EXPECT_EQ(e.Sequence.Frame2.visible(), k.frame2);
      EXPECT_EQ(e.Sequence.SousGrp.visible(), k.sousGrp);
      EXPECT_EQ(c.TypeSeqCB[8], k.typeApres);
      click(e.AnnulCB);
    });
    // In the third case loading changed the type from 2 to 4, and Annuler must bring the 2 back.
    EXPECT_EQ(c.TypeSeqCB[8], k.type);
  }
}

TEST_F(Insertion, PicturesStepWithinTheirLimits) {
  stocker(8, std::vector<std::string>(24, "X1 "));
  state::codes().PasCoherence = 9;
  ins([&](DefCodeIns& e) {
    // 24 is the upper limit, so this press changes nothing and must not clear the 24 tokens of 3
    // characters.
    relacher(e.Image3);
    EXPECT_EQ(e.LongCB.text(), "24");
    EXPECT_EQ(e.ChDescrCB.text().size(), 72u);  // no change: the description stays
    relacher(e.Sequence.Image2);
    EXPECT_EQ(e.Sequence.NbreSousGrp.text(), "9");
    // Going from 24 to 1 takes 23 presses; the extra ones check that the length stops at 1. Each
    // real change clears the description.
    for (int i = 0; i < 30; ++i) relacher(e.Image4);
    EXPECT_EQ(e.LongCB.text(), "1");
    EXPECT_EQ(e.ChDescrCB.text(), "");
    // Eight presses take the step from 9 to 1, and the other four must leave it there.
    for (int i = 0; i < 12; ++i) relacher(e.Sequence.Image1);
    EXPECT_EQ(e.Sequence.NbreSousGrp.text(), "1");
    click(e.AnnulCB);
  });
}

TEST_F(Insertion, TypedLengthIsTakenOnlyWhenThePicturesCouldReachIt) {
  stocker(8, {"C1 ", "C2 ", "C3 "});
  ins([&](DefCodeIns& e) {
    auto& c = state::codes();
    // Text the pictures cannot reach changes nothing; losing the focus shows
    // the length in force again, without clearing.
    for (const char* texte : {"0", "a", "-", ".5"}) {
      taper(e.LongCB, texte);
      EXPECT_EQ(c.LongSaisieCB, 3) << texte;
      EXPECT_EQ(e.ChDescrCB.text(), "C1 C2 C3 ") << texte;
      click(e.CBX);  // the focus leaves; the description is full, so no "X"
      EXPECT_EQ(e.LongCB.text(), "3") << texte;
      EXPECT_EQ(e.ChDescrCB.text(), "C1 C2 C3 ") << texte;
    }
    // 5 is within reach of the pictures, so it is taken while typing, clears the description and
    // shows five client buttons.
    taper(e.LongCB, "\b5");
    EXPECT_EQ(c.LongSaisieCB, 5);
    EXPECT_EQ(e.ChDescrCB.text(), "");
    EXPECT_TRUE(C(e, 5).visible());
    click(e.AnnulCB);
  });
}

TEST_F(Insertion, EmptySlotReadsTheDefaultFileAndWithoutItStoresLengthZero) {
  // The lines read are the name, a line the test leaves empty, the option word, the length and the
  // tokens. Lower-case tokens come out in capitals, padded to three characters and in the file's
  // order.
  fichier("CBINS.DAT", "Enveloppe\r\n\r\n0\r\n3\r\nc2,c1,x1\r\n");
  ins([&](DefCodeIns& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "C2 C1 X1 ");
    EXPECT_EQ(e.LongCB.text(), "3");
    click(e.ValideCB);
  });
  EXPECT_EQ(state::codes().NomCodeEnv, "Enveloppe");
  EXPECT_EQ(positions(8, 1, 3), "C2 C1 X1 ");
  // A stored code: the file is not read again.
  fichier("CBINS.DAT", "Autre\r\n\r\n8\r\n1\r\nx1\r\n");
  ins([&](DefCodeIns& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "C2 C1 X1 ");
    click(e.AnnulCB);
  });
  EXPECT_EQ(state::codes().NomCodeEnv, "Enveloppe");
}

TEST_F(Insertion, NoCodeAndNoFileStoresLengthZero) {
  // The slot has 55 positions but this editor blanks only 1 to 24. The marker "AUT" shows that the
  // positions beyond are left alone.
  for (int k = 25; k <= 55; ++k) state::codes().DescCB[8][static_cast<std::size_t>(k)] = "AUT";
  ins([&](DefCodeIns& e) {
    EXPECT_EQ(e.LongCB.text(), "0");
    EXPECT_FALSE(C(e, 1).visible());
    // With length 0, Valider stores without the refusal box even though there is no client
    // character.
    click(e.ValideCB);
  });
  EXPECT_EQ(state::codes().LongDescCB[8], 0);
  EXPECT_EQ(positions(8, 1, 24), std::string(72, ' '));
  EXPECT_EQ(positions(8, 25, 25), "AUT");
}

TEST_F(Insertion, C4WorksOnSlot9WithItsOwnWordAndAlwaysChecks) {
  state::sys().TexteIHM[95] = "Code";
  auto& c = state::codes();
  c.OptionsCBInsC4 = 0x8;  // no meaning on the C4 screen
  stocker(9, std::vector<std::string>(5, "X1 "));
  for (int k = 6; k <= 55; ++k) c.DescCB[9][static_cast<std::size_t>(k)] = "AUT";
  c4([&](DefCodeInsC4& e) {
    EXPECT_EQ(e.caption(), "Code   C4");
    EXPECT_EQ(e.CBX.left(), 7920);
    EXPECT_EQ(e.CBX.top(), 2700);
    EXPECT_EQ(e.find("CBBAC"), nullptr);
    // Length 5 allows four "X", so the fifth press finds the button disabled and the last position
    // stays empty.
    saisir(e, {&e.CBX, &e.CBX, &e.CBX, &e.CBX});
    EXPECT_FALSE(e.CBX.enabled());
    click(e.CBX);
    EXPECT_EQ(cliquerAvecBoite(e.ValideCB).texte, kRefus);  // no client character
    // Effacer inside saisir enables "X" again. The "X" tokens are numbered in order of entry,
    // apart from the client numbers, hence X1, X2 and X3 around C2.
    saisir(e, {&C(e, 1), &e.CBX, &C(e, 2), &e.CBX, &e.CBX});
    click(e.ValideCB);
  });
  EXPECT_EQ(positions(9, 1, 5), "C1 X1 C2 X2 X3 ");
  EXPECT_EQ(positions(9, 6, 24), std::string(57, ' '));
  EXPECT_EQ(positions(9, 25, 25), "AUT");
  // The C4 editor stores its step in its own field; the C5/C6 step stays at 0.
  EXPECT_EQ(c.PasCoherenceC4, 1);
  EXPECT_EQ(c.PasCoherence, 0);
  // Option word 3: both frames hidden and "Sans Séquence" imposed; Annuler
  // puts the type back.
  c.OptionsCBInsC4 = 3;
  c4([&](DefCodeInsC4& e) {
    EXPECT_FALSE(e.Sequence.Frame2.visible());
    EXPECT_FALSE(e.Sequence.SousGrp.visible());
    EXPECT_EQ(c.TypeSeqCB[9], 4);
    click(e.AnnulCB);
  });
  EXPECT_EQ(c.TypeSeqCB[9], 0);
}

TEST_F(Insertion, C4EmptySlotReadsItsOwnFile) {
  // Here the name, a second text and the quoted option word share the first line, unlike
  // CBINS.DAT, where each has its own line.
  fichier("CBINS_C4.DAT", "nom,ligne,\"2\"\r\n2\r\nc1,c2\r\n");
  // The C5/C6 file is present with different contents, so reading the wrong one would show "X1 "
  // and length 1.
  fichier("CBINS.DAT", "n\r\n\r\n0\r\n1\r\nx1\r\n");
  c4([&](DefCodeInsC4& e) {
    EXPECT_EQ(e.ChDescrCB.text(), "C1 C2 ");
    EXPECT_FALSE(e.Sequence.SousGrp.visible());
    click(e.ValideCB);
  });
  EXPECT_EQ(state::codes().OptionsCBInsC4, 2);
  EXPECT_EQ(state::codes().LongDescCB[9], 2);
  EXPECT_EQ(state::codes().LongDescCB[8], 0);
}

}  // namespace
