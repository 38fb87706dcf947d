// The default code files: tokens, counts, option words, and files that are
// short, cut or malformed.
#include <gtest/gtest.h>

#include "codes/fichiers_codes.h"
#include "codes/jetons.h"
#include "fixture.h"
#include "state/machine.h"

namespace {

using codestest::Codes;

TEST(Jetons, NormalisationGivesThreeCharactersWhateverTheItem) {
  struct Cas {
    const char* item;
    const char* jeton;
  };
  // Longer items are cut ("c123" gives "C12") and shorter ones padded with blanks, so an empty
  // item still makes a token of three blanks.
  for (const Cas& c : {Cas{"c1", "C1 "}, Cas{"ls1", "LS1"}, Cas{"c123", "C12"}, Cas{"X10", "X10"},
                       Cas{"em2", "EM2"}, Cas{"x", "X  "}, Cas{"", "   "}, Cas{"é1", "É1 "}, Cas{"dv", "DV "}})
    EXPECT_EQ(codes::NormaliserJeton(c.item), c.jeton) << c.item;
  EXPECT_EQ(codes::Jeton("C", 7), "C7 ");
  EXPECT_EQ(codes::Jeton("X", 12), "X12");
  // Positions count characters, not bytes.
  EXPECT_EQ(codes::Position("C1 É1 X1 ", 2), "É1 ");
  // A position past the last token gives an empty string, not three blanks.
  EXPECT_EQ(codes::Position("C1 ", 2), "");
}

TEST_F(Codes, CbinsWholeReadingTakesNameOptionsCountAndTokens) {
  // The second line is taken whole, so its comma and quotes do not shift the items after it. The
  // count of 4 stops the reading before c9. Tokens are joined with no separator: the blanks in "C1
  // C2 X1 EM1" are the padding of the two-character ones, and EM1 needs none.
  fichier("CBINS.DAT", "  Code C5 \r\nligne ignorée, \"avec\" virgule\r\n\"136\"\r\n4\r\nc1,C2, x1 ,em1\r\nc9\r\n");
  std::string texte;
  ASSERT_TRUE(codes::LireCBINS(true, &texte));
  const auto& c = state::codes();
  EXPECT_EQ(texte, "C1 C2 X1 EM1");
  EXPECT_EQ(c.NbCarDescCB, 4);
  EXPECT_EQ(c.NomCodeEnv, "Code C5");
  EXPECT_EQ(c.OptionsLus, "136");
  EXPECT_EQ(c.OptionsCBIns, 136);
}

TEST_F(Codes, CbinsOptionsItemSetsTheWordOnlyWhenReadAndNotBlank) {
  struct Cas {
    const char* contenu;
    int attendu;
  };
  // The word starts at 99: a blank item, a missing one or an oversized one keep it.
  for (const Cas& c : {Cas{"n\r\nl\r\n\"  \"\r\n0\r\n", 99}, Cas{"n\r\nl\r\n", 99}, Cas{"n\r\nl\r\n12.6x\r\n", 13},
                       Cas{"n\r\nl\r\nabc\r\n", 0}, Cas{"n\r\nl\r\n99999\r\n", 99}, Cas{"n\r\nl\r\n-8\r\n", -8}}) {
    // Set again for each case, since a reading that keeps the word would otherwise show the
    // previous case's value. A non-blank item does set it: "12.6x" is read up to the x and rounded
    // to 13, and "abc" gives 0.
    state::codes().OptionsCBIns = 99;
    fichier("CBINS.DAT", c.contenu);
    codes::LireCBINS(false);
    EXPECT_EQ(state::codes().OptionsCBIns, c.attendu) << c.contenu;
  }
}

TEST_F(Codes, CountsAreCheckedAgainstWhatTheyFill) {
  struct Cas {
    std::string corps;  // what follows the head of CBINS.DAT
    int nombre;
    std::string texte;
  };
  std::string soixante;
  // The i % 10 keeps each item at two characters, so each token is one letter, one digit and a
  // blank. Of the sixty announced and present, the first 55 are expected.
  for (int i = 1; i <= 60; ++i) soixante += (i > 1 ? "," : "") + std::string("x") + std::to_string(i % 10);
  std::string cinquanteCinq;
  for (int i = 1; i <= 55; ++i) cinquanteCinq += "X" + std::to_string(i % 10) + " ";
  for (const Cas& c : {
           Cas{"abc\r\nc1,c2\r\n", 0, ""},             // not a number
           Cas{"-3\r\nc1,c2\r\n", 0, ""},              // negative
           Cas{"\r\nc1\r\n", 0, ""},                   // empty item
           Cas{"5\r\nc1,c2\r\n", 2, "C1 C2 "},         // the file ends before its count
           Cas{"3\r\nc1,c", 2, "C1 C  "},              // cut in the middle of a line
           Cas{"2.5\r\nc1,c2,c3\r\n", 2, "C1 C2 "},    // rounded half to even
           Cas{"60\r\n" + soixante + "\r\n", 55, cinquanteCinq},
           Cas{"70000\r\nc1\r\n", 1, "C1 "},
           Cas{"", 0, ""},                             // no count at all
       }) {
    fichier("CBINS.DAT", "nom\r\nligne\r\n0\r\n" + c.corps);
    // Cleared so that a count left by the case before cannot pass for this one's. The count kept
    // is that of the tokens really read: 5 announced with two present gives 2, and a last item cut
    // to "c" still counts, as "C  ".
    state::codes().NbCarDescCB = 0;
    std::string texte;
    ASSERT_TRUE(codes::LireCBINS(true, &texte));
    EXPECT_EQ(state::codes().NbCarDescCB, c.nombre) << c.corps;
    EXPECT_EQ(texte, c.texte) << c.corps;
  }
}

TEST_F(Codes, BytesOutsideWindows1252AndControlCharactersAreOnlyText) {
  static const char octets[] = "\x81\x8D\x00nom\r\n\r\n\"\x90\"\r\n3\r\n\x9D\x01,\xE9\xE9\xE9\xE9,\"c\r\n";
  // The length is passed because the third byte is a zero, where a plain C string would end; the 1
  // taken off is the literal's own terminator.
  fichier("CBINS.DAT", std::string(octets, sizeof octets - 1));
  std::string texte;
  ASSERT_TRUE(codes::LireCBINS(true, &texte));
  // Three tokens of three characters: the two control bytes padded, the four é raised to capitals
  // and cut to three, and the item whose opening quote is never closed.
  EXPECT_EQ(codes::NbCaracteres(texte), 9);
  EXPECT_EQ(codes::Position(texte, 2), "ÉÉÉ");
  EXPECT_EQ(state::codes().NbCarDescCB, 3);
}

TEST_F(Codes, CbinsC4ItemsAndTheFiveMoreOfMachineOption38) {
  // Here the second text is an item that ends at its comma, unlike the whole second line of
  // CBINS.DAT. The count is the fourth item, 2, so the tokens stop after x1.
  const std::string contenu = "\"premier, avec virgule\",deuxi\xE8me,\"3\"\r\n2\r\nc1,x1\r\nC1,C2,X1,X2,X3,X4\r\n";
  fichier("CBINS_C4.DAT", contenu);
  std::string texte;
  ASSERT_TRUE(codes::LireCBINSC4(true, &texte));
  auto& c = state::codes();
  EXPECT_EQ(c.Ligne2Code, "deuxième");
  EXPECT_EQ(c.OptionsCBInsC4, 3);
  EXPECT_EQ(c.NbCarDescCB, 2);
  EXPECT_EQ(texte, "C1 X1 ");
  // With the option the count is the ninth item: "C2" is not a number.
  state::machine().TabOptionsMachine[38] = "True";
  // Items four to eight (e1, 2, e3, e4, 5) are the five more to pass over, which makes the 3 on
  // the next line the count.
  fichier("CBINS_C4.DAT", "a,b,\"1\",e1,2,e3,e4,5\r\n3\r\nc1,c2,x1\r\n");
  ASSERT_TRUE(codes::LireCBINSC4(true, &texte));
  EXPECT_EQ(c.NbCarDescCB, 3);
  EXPECT_EQ(texte, "C1 C2 X1 ");
  EXPECT_EQ(c.OptionsCBInsC4, 1);
}

TEST_F(Codes, CbinsC4OptionWordNeedsADigitFirst) {
  struct Cas {
    const char* options;
    int attendu;
  };
  // Stricter than the CBINS.DAT word, which takes -8 and turns "abc" into 0: here a minus sign or
  // a letter in front keeps the 7, while blanks around the digit are accepted.
  for (const Cas& c : {Cas{"A3", 7}, Cas{"", 7}, Cas{" 2 ", 2}, Cas{"3x", 3}, Cas{"-1", 7}}) {
    state::codes().OptionsCBInsC4 = 7;
    fichier("CBINS_C4.DAT", std::string("a,b,\"") + c.options + "\"\r\n");
    codes::LireCBINSC4(false);
    EXPECT_EQ(state::codes().OptionsCBInsC4, c.attendu) << c.options;
  }
  // The C5/C6 file's options never set it.
  fichier("CBINS.DAT", "n\r\nl\r\n5\r\n");
  // The 7 checked next is the one kept by the loop's last case, "-1", so that case has to stay
  // last or the word be set again.
  codes::LireCBINS(false);
  EXPECT_EQ(state::codes().OptionsCBInsC4, 7);
}

TEST_F(Codes, TablesFileNameTrimmedOnlyByTheWholeReadingAndOptionsNeverEmpty) {
  auto& c = state::codes();
  // No file has been written yet: the reading fails but still leaves "0" as the options. The empty
  // third line of the file below gives the same.
  EXPECT_FALSE(codes::LireTablesR(false));
  EXPECT_EQ(c.OptionsCodeTables, "0");
  fichier("TABLES_R.DAT", "  Tables  \r\nsecond, \"ligne\"\r\n\r\n3\r\nc3,ts,cp\r\n");
  std::string texte;
  codes::LireTablesR(false, &texte);
  EXPECT_EQ(c.NomCodeTables, "  Tables  ");
  EXPECT_EQ(c.Ligne2Code, "second, \"ligne\"");
  EXPECT_EQ(c.OptionsCodeTables, "0");
  EXPECT_EQ(texte, "");  // the short reading reads no token
  // Same file, now read whole: the name loses its outer blanks and the three tokens are read.
  codes::LireTablesR(true, &texte);
  EXPECT_EQ(c.NomCodeTables, "Tables");
  EXPECT_EQ(texte, "C3 TS CP ");
  EXPECT_EQ(codes::ValeurOptionsTables("6"), 6);
  EXPECT_EQ(codes::ValeurOptionsTables("abc"), 0);
}

TEST_F(Codes, VerificationCountsKeepFifteenAndReadTheRestBeforeTheRecto) {
  std::string verso = "17";
  for (int i = 1; i <= 17; ++i) verso += ",vr" + std::to_string(i % 10);
  std::string recto = "20";
  for (int i = 1; i <= 20; ++i) recto += ",c" + std::to_string(i % 10);
  fichier("BC_VERIFICATION.DAT", verso + "\r\n" + recto + "\r\n");
  codes::Verification v;
  ASSERT_TRUE(codes::LireBCVerification(v));
  EXPECT_EQ(v.nombreVerso, 15);
  ASSERT_EQ(v.verso.size(), 15u);
  EXPECT_EQ(v.verso[14], "VR5");
  // Items 16 and 17 of the verso, vr6 and vr7, are not kept but must still be consumed; otherwise
  // vr6 would be taken for the recto count instead of 20.
  EXPECT_EQ(v.nombreRecto, 15);
  EXPECT_EQ(v.recto[0], "C1 ");
  // A file that ends before its recto count leaves it absent.
  fichier("BC_VERIFICATION.DAT", "2,vr1\r\n");
  codes::Verification court;
  ASSERT_TRUE(codes::LireBCVerification(court));
  // The count is what was read, 1, not the 2 announced; -1 tells an absent recto count from a
  // count of zero.
  EXPECT_EQ(court.nombreVerso, 1);
  EXPECT_EQ(court.nombreRecto, -1);
}

TEST_F(Codes, TrayFileKeepsThirtyTwoAndLeavesOtherEntriesAlone) {
  auto& d = state::codes().DescRecoBacDefaut;
  d[33 - 1] = "OLD";
  std::string contenu = "40";
  for (int i = 1; i <= 40; ++i) contenu += ",x" + std::to_string(i % 10);
  fichier("RECO_BAC.DAT", contenu);
  EXPECT_EQ(codes::LireRecoBac(), 32);
  // Entries are numbered from 1, so the thirty-second item, x2, lands here and replaces the "OLD"
  // set above.
  EXPECT_EQ(d[32], "X2 ");
  fichier("RECO_BAC.DAT", "3,em1");
  d[2] = "OLD";
  // Three are announced and one is present: the result is 1, and entry 2 keeps its text instead of
  // being blanked.
  EXPECT_EQ(codes::LireRecoBac(), 1);
  EXPECT_EQ(d[1], "EM1");
  EXPECT_EQ(d[2], "OLD");
  fichier("RECO_BAC.DAT", "");
  EXPECT_EQ(codes::LireRecoBac(), 0);
}

TEST_F(Codes, AFileIsPresentOnlyUnderItsOwnName) {
  // Found without regard to case; a folder of that name is no file.
  fichier("cbins.dat", "n\r\n");
  EXPECT_TRUE(codes::LireCBINS(false));
  // Writing x beneath it makes RECO_BAC.DAT a folder; the reading then gives 0, as for an empty
  // file.
  writeC("IHM/SD/RECO_BAC.DAT/x", "");
  EXPECT_EQ(codes::LireRecoBac(), 0);
}

}  // namespace
