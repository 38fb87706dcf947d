// The table limits: load rules, pictures, options and what Valider stores.
#include <gtest/gtest.h>

#include "dialogs/boitedial.h"
#include "fixture.h"
#include "priorities/nbrmaxts.h"
#include "priorities/vitesses.h"
#include "state/affranchissement.h"
#include "support/lectures.h"

namespace {

using priorities::NbrMaxTS;

// A one-pixel GIF whose width tells the pictures apart.
std::string gif(int w) {
  // Each piece is given with its length because it holds zero bytes, which would end an ordinary C
  // string early. The width goes in as a single byte, so it has to stay below 256.
  std::string g = "GIF89a";
  g += static_cast<char>(w);
  g += std::string("\0\1\0\x80\0\0", 6);
  g += std::string("\0\0\0\xFF\xFF\xFF", 6);
  g += std::string("\x2C\0\0\0\0\1\0\1\0\0", 10);
  g += std::string("\x02\x02\x44\x01\x00\x3B", 6);
  return g;
}

class Limites : public priotest::Ecran {
 protected:
  Limites() {
    auto& pc = state::poches();
    // The two limits differ so that a test can tell which rule set the upper count: an A4 upper
    // table gives 5, other documents 8.
    pc.MaxDocTSA4 = 5;
    pc.MaxDocTSAutre = 8;
    pc.NbMaxFeuilles = 8;
    pc.TabPli[1] = 30;  // a long fold: the fold rules leave the lower table alone
    state::sys().TexteIHM[321] = "Ejection impossible.";
    writeC("IHM/IMAGES/A4.gif", gif(4));
    writeC("IHM/IMAGES/A5.gif", gif(5));
    writeC("IHM/IMAGES/A43.gif", gif(43));
  }
  void ouvrirLimites(const std::function<void(NbrMaxTS&)>& operateur) {
    ouvrir<NbrMaxTS>(priorities::nbrMaxTS(), operateur);
  }
  // With ModifAppli at 0 the load works the counts out from the feeders. With 1, as set by
  // existant, it reads back the stored LimitesTables, flags included.
  static void nouveau() { state::marges().ModifAppli = 0; }
  static void existant() { state::marges().ModifAppli = 1; }
  static void feuilles(int n, int f) { state::marges().FeuillesParCycleMarg[static_cast<std::size_t>(n)] = f; }
  static void typeDoc(int n, int t) { state::marges().TypeDocMarg[static_cast<std::size_t>(n)] = t; }
  // Gives the file name alone. Without a slash, find_last_of returns npos, and adding 1 wraps it
  // to 0, so the whole path comes back.
  static std::string image(const platform::Image& i) {
    const auto& h = i.picture().hostPath;
    return h.substr(h.find_last_of('/') + 1);
  }
  static bool choisie(const platform::OptionButton& o) { return o.value(); }
  // Answers the refusal of ejection and keeps its text.
  void attendreRefus(std::string& texte) {
    // Call this before opening, as the refusal can come up while the screen loads. The handler
    // keeps a reference to texte, so the string must outlive the dialog.
    driver->expectModal("BoiteDial", [&texte](platform::Form& f) {
      texte = state::dlg().TexteBoite;
      EXPECT_EQ(state::dlg().TypeBoite, 9);
      clic(static_cast<dialogs::BoiteDial&>(f).NbrMaxTSValider);
    });
  }
  // Element 1 packs the upper count in its low six bits with three flags above: 0x40 systematic
  // ejection, 0x80 ejection, 0x100 the insertion choice. Elements 2 and 3 hold the plain lower and
  // collecting counts.
  std::array<int, 6>& limites() { return state::priorites().LimitesTables; }
};

// ---- What Valider stores and the next opening reads back ------------------------------------

TEST_F(Limites, UpperTableFlagsRoundTrip) {
  nouveau();
  modes({1});
  feuilles(1, 5);
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_EQ(f.ListNbrMaxTs.text(), "5");
    EXPECT_TRUE(f.NonEject.value());
    EXPECT_TRUE(f.NonEjectSyst.value());
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(limites()[1], 5);
  EXPECT_EQ(state::priorites().TSUtilisee, 1);

  existant();
  // 5 + 64 + 128 + 256 makes 453. The load must split it into the count and three options, and
  // Valider must put the same number together again.
  limites()[1] = 5 + 0x40 + 0x80 + 0x100;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_EQ(f.ListNbrMaxTs.text(), "5");
    EXPECT_TRUE(f.OuiEject.value());
    EXPECT_TRUE(f.OuiEjectSyst.value());
    EXPECT_TRUE(f.NonPasInsertionDansEnC4.value());
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(limites()[1], 453);
}

TEST_F(Limites, WithoutUpperTableValiderLeavesItsValues) {
  nouveau();
  modes({0, 0, 1});
  feuilles(3, 4);
  // These odd values would be overwritten if Valider stored the upper-table fields although
  // neither M1 nor M2 feeds.
  limites()[1] = 77;
  limites()[4] = 9;
  state::priorites().SsGrpC4 = 1;
  ouvrirLimites([&](NbrMaxTS& f) { clic(f.NbrMaxTSValider); });
  EXPECT_EQ(state::priorites().TSUtilisee, 0);
  EXPECT_EQ(limites()[1], 77);
  EXPECT_EQ(limites()[4], 9);
  EXPECT_EQ(state::priorites().SsGrpC4, 1);
  // The 4 sheets of M3 still reach the lower and collecting tables, so Valider skips only the
  // upper part.
  EXPECT_EQ(limites()[2], 4);
  EXPECT_EQ(limites()[3], 4);
}

TEST_F(Limites, MixingIsClearedWhenOnlyOneOfM1M2Feeds) {
  auto& p = state::priorites();
  for (auto [m1, m2, attendu] : {std::tuple{1, 0, 0}, std::tuple{0, 1, 0}, std::tuple{1, 1, 1}}) {
    modes({m1, m2});
    // Set again in each round, because the Valider of the round before may have cleared it.
    p.Melange = 1;
    ouvrirLimites([&](NbrMaxTS& f) { clic(f.NbrMaxTSValider); });
    EXPECT_EQ(p.Melange, attendu) << m1 << m2;
  }
}

TEST_F(Limites, AnnulerKeepsWhatTheLoadSet) {
  nouveau();
  modes({1, 0, 1});
  typeDoc(3, 2);
  // The load itself writes to the shared state, before any button is pressed. Annuler only marks
  // the cancellation and does not undo those writes.
  ouvrirLimites([&](NbrMaxTS& f) { clic(f.NbrMaxTSAnnuler); });
  EXPECT_EQ(state::priorites().TypeDocTables[2], 1);
  EXPECT_EQ(state::priorites().TSUtilisee, 1);
  EXPECT_EQ(state::dlg().Annulation, 1);
}

// ---- Load rules -----------------------------------------------------------------------------

TEST_F(Limites, A5DocumentsBelowSetTheLowerTableAndTheUpperLimit) {
  nouveau();
  modes({1, 0, 1});
  // Type 2 on M3 is A5 and type 1 a third of A4. A5 below raises the upper limit from 5 to 8 even
  // though the upper picture stays A4.
  for (auto [type, attendu, imageTI] : {std::tuple{2, 1, "A5.gif"}, std::tuple{1, 0, "A43.gif"}}) {
    typeDoc(3, type);
    // The load leaves its result here even after Annuler, so without this reset the second round
    // would start from the first one's A5.
    state::priorites().TypeDocTables = {};
    ouvrirLimites([&](NbrMaxTS& f) {
      EXPECT_EQ(state::priorites().TypeDocTables[2], attendu);
      EXPECT_EQ(image(f.ImageDocTI), imageTI);
      EXPECT_EQ(image(f.ImageDocTS), "A4.gif");
      EXPECT_EQ(f.MaxAutoTs, attendu == 1 ? 8 : 5);
      EXPECT_EQ(f.TypeDocTi, attendu);
      clic(f.NbrMaxTSAnnuler);
    });
  }
}

TEST_F(Limites, ShortFoldsPutA5OnTheLowerTable) {
  nouveau();
  modes({1});
  struct Cas {
    float haut, bas;
    int attendu;
  };
  // With a bas of 1.5 the limit lies between 14.5, which is short, and 15.5, which is not. A haut
  // of 501 counts as short with a bas of 0 but not with 3, and two zeros count as short as well.
  for (const Cas& c : {Cas{501, 0, 1}, Cas{14.5f, 1.5f, 1}, Cas{15.5f, 1.5f, 0}, Cas{501, 3, 0}, Cas{0, 0, 1}}) {
    state::poches().TabPli[1] = c.haut;
    state::poches().TabPli[2] = c.bas;
    state::priorites().TypeDocTables = {};
    ouvrirLimites([&](NbrMaxTS& f) { clic(f.NbrMaxTSAnnuler); });
    EXPECT_EQ(state::priorites().TypeDocTables[2], c.attendu) << c.haut << " " << c.bas;
  }
}

TEST_F(Limites, MixedLowerTable) {
  nouveau();
  // A haut of 501 with a bas of 0 is one of the short folds, so the lower table starts out on A5
  // and the document type of M3 conflicts with it.
  state::poches().TabPli[1] = 501;
  auto& p = state::priorites();
  // A third of A4 on M3 while the lower table takes A5: mixed, chosen.
  modes({1, 0, 1});
  typeDoc(3, 1);
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.MixteTI.visible());
    EXPECT_TRUE(f.MixteOUI.value());
    // The load has already stored the mixed state, before Valider is pressed.
    EXPECT_EQ(p.TableInfMixte, 1);
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(p.TypeDocTables[2], 0);  // a mixed table takes the third of A4
  EXPECT_EQ(p.TableInfMixte, 1);

  // A5 on M4: marked mixed, not chosen.
  p.TypeDocTables = {};
  // The first half left the table marked as mixed; both values are cleared so that the second load
  // decides by itself.
  p.TableInfMixte = 0;
  modes({1, 0, 0, 1});
  // M3 no longer feeds, and its type from the first half is cleared so that only the A5 on M4
  // counts.
  typeDoc(3, 0);
  typeDoc(4, 2);
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.MixteTI.visible());
    EXPECT_TRUE(f.MixteNON.value());
    // TableInfMixte is 1 while the screen is open although "no" is selected. Valider then stores
    // the option, which brings it to 0.
    EXPECT_EQ(p.TableInfMixte, 1);
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(p.TableInfMixte, 0);
  EXPECT_EQ(p.TypeDocTables[2], 1);
}

TEST_F(Limites, LowerAndCollectingCounts) {
  nouveau();
  auto& mg = state::marges();
  // M1 and M2 in sub-groups of 3 and 2 sheets: 3 x 1 + 2 x 1 on the collecting table.
  modes({1, 1});
  feuilles(1, 1);
  feuilles(2, 1);
  // Sub-groups weigh only on the collecting table. The upper and lower counts stay at one sheet
  // from each feeder, 1 + 1 = 2.
  mg.SousGroupeMarg[1] = mg.SousGroupeMarg[2] = 1;
  mg.NbFeuillesSsGrpMarg[1] = 3;
  mg.NbFeuillesSsGrpMarg[2] = 2;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_EQ(f.ListNbrMaxTs.text(), "2");
    EXPECT_EQ(f.ListnbrMaxTI.text(), "2");
    EXPECT_EQ(f.ListNbrMaxTC.text(), "5");
    clic(f.NbrMaxTSAnnuler);
  });
  // Switches the sub-groups off again so that the sums below are plain sheet counts.
  mg.SousGroupeMarg = {};

  // 27 documents below: 20 (10 with lower sub-groups) and 27.
  modes({0, 0, 1});
  feuilles(1, 0);
  feuilles(2, 0);
  feuilles(3, 27);
  // The lower count is capped at 20, or at 10 when lower sub-groups are fitted, while the
  // collecting count keeps all 27.
  for (auto [option, attendu] : {std::pair{0, "20"}, std::pair{1, "10"}}) {
    state::machine().OptionSsGrpTI = option;
    ouvrirLimites([&](NbrMaxTS& f) {
      EXPECT_EQ(f.ListnbrMaxTI.text(), attendu);
      EXPECT_EQ(f.ListNbrMaxTC.text(), "27");
      if (option == 1) {
        EXPECT_TRUE(f.oui_ssgrpTI.value());
      }
      clic(f.NbrMaxTSValider);
    });
  }
  // The last round ran with the option on, so 10 is the value left in store.
  EXPECT_EQ(limites()[2], 10);
  EXPECT_EQ(limites()[3], 27);

  // Nothing fed: both show 1.
  modes({});
  feuilles(3, 0);
  // A sum of 0 is raised to 1, the lowest count these two lists go down to.
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_EQ(f.ListnbrMaxTI.text(), "1");
    EXPECT_EQ(f.ListNbrMaxTC.text(), "1");
    clic(f.NbrMaxTSAnnuler);
  });
}

TEST_F(Limites, MachineConfigurationRules) {
  nouveau();
  modes({1});
  feuilles(1, 3);
  auto& m = state::machine();
  // The C4 line takes the sheets per group as the upper limit.
  m.ModeC4 = 2;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_EQ(f.MaxAutoTs, 8);
    EXPECT_FALSE(f.PosLect.visible());
    clic(f.NbrMaxTSAnnuler);
  });
  // One dialog state serves all three parts, so each part puts its setting back before the next.
  m.ModeC4 = 0;

  // Station 1 without an upper-table count: hidden, and no brushless feeders.
  m.OptionMarg[1] = 32;
  state::poches().ValidationBrushless = 1;
  ouvrirLimites([&](NbrMaxTS& f) {
    // The controls are of different types, so the list holds pointers to their common base, and a
    // failure prints the control's name.
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &f.TextNbrMaxTS, &f.ListNbrMaxTs, &f.TextTypeDocTS, &f.TextCpM0, &f.Image1, &f.Image2, &f.ImageDocTS})
      EXPECT_FALSE(c->visible()) << c->name();
    clic(f.NbrMaxTSAnnuler);
  });
  // The load clears the brushless setting, so it is gone even though the screen was left with
  // Annuler.
  EXPECT_EQ(state::poches().ValidationBrushless, 0);
  m.OptionMarg[1] = 0;

  // The slow lower table forced by the stream feeder of station 5.
  state::priorites().OptionVitesseTI = "1";
  // A feeder of type 6 at station 5 selects Gauche, the slow speed, and disables Droite so that
  // the operator cannot undo it.
  m.TypeMarg[5] = 6;
  modes({1, 0, 0, 0, 1});
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.PosLect.visible());
    EXPECT_TRUE(f.Gauche.value());
    EXPECT_FALSE(f.Droite.enabled());
    EXPECT_EQ(f.TypeDocTc, 2);
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(state::priorites().VitesseLenteTI, 1);
  // The collecting table's type, 2 on the screen, is stored in element 3.
  EXPECT_EQ(state::priorites().TypeDocTables[3], 2);
}

// ---- Pictures -------------------------------------------------------------------------------

TEST_F(Limites, CountPicturesStayWithinTheirLimits) {
  nouveau();
  modes({1});
  feuilles(1, 5);
  ouvrirLimites([&](NbrMaxTS& f) {
    // Any mouse button released over the first eight pictures.
    auto relacher = [](platform::Image& i) { EXPECT_TRUE(platform::op::mouseUp(i, platform::kRightButton, 0, 5, 5)); };
    // Writing the text directly skips the pictures' own limits, so each case can start right at an
    // edge.
    f.ListnbrMaxTI.setText("60");
    relacher(f.Image4);
    EXPECT_EQ(f.ListnbrMaxTI.text(), "60");
    f.ListnbrMaxTI.setText("59");
    // The first release at 60 changes nothing; from 59 the same picture goes up to 60, so 60 is
    // the highest lower count.
    relacher(f.Image4);
    EXPECT_EQ(f.ListnbrMaxTI.text(), "60");
    f.ListNbrMaxTC.setText("70");  // outside the range: lowered, never raised
    relacher(f.Image6);
    EXPECT_EQ(f.ListNbrMaxTC.text(), "70");
    relacher(f.Image5);
    EXPECT_EQ(f.ListNbrMaxTC.text(), "69");
    f.ListNbrMaxTC.setText("1");
    // Counting down stops at 1.
    relacher(f.Image5);
    EXPECT_EQ(f.ListNbrMaxTC.text(), "1");
    EXPECT_EQ(f.MaxAutoTs, 5);
    EXPECT_EQ(f.ListNbrMaxTs.text(), "5");
    // The upper count is held by MaxAutoTs, here 5, and not by a fixed maximum as the lower one
    // is.
    relacher(f.Image2);
    EXPECT_EQ(f.ListNbrMaxTs.text(), "5");
    relacher(f.Image1);
    EXPECT_EQ(f.ListNbrMaxTs.text(), "4");
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(limites()[1], 4);
  EXPECT_EQ(limites()[2], 60);
  EXPECT_EQ(limites()[3], 1);
}

TEST_F(Limites, TackingCountsDownToZero) {
  state::sys().OptionTaquage = 1;
  state::priorites().Taquage = 1;
  modes({1});
  feuilles(1, 5);
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.ValeurTaquage.visible());
    EXPECT_EQ(f.ValeurTaquage.text(), "1");
    clic(f.MoinsTaquage);
    // The second click finds the value already at 0 and must leave it there.
    clic(f.MoinsTaquage);
    EXPECT_EQ(f.ValeurTaquage.text(), "0");
    // Seven clicks from 0 would give 7 but stop at the limit of 5.
    for (int i = 0; i < 7; ++i) clic(f.PlusTaquage);
    EXPECT_EQ(f.ValeurTaquage.text(), "5");  // the upper-table limit
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(state::priorites().Taquage, 5);
}

TEST_F(Limites, DocumentTypePicturesSetTheUpperLimit) {
  nouveau();
  modes({1});
  feuilles(1, 5);
  // Type 2 shows the third of A4. Clicks on the upper picture then go round from 2 to 0, which is
  // A4, and on to 1, which is A5.
  state::priorites().TypeDocTables[1] = 2;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_EQ(image(f.ImageDocTS), "A43.gif");
    EXPECT_EQ(f.MaxAutoTs, 8);
    // The count is put at 8 so that the next click, which drops the limit to 5, has to pull it
    // down too.
    f.ListNbrMaxTs.setText("8");
    platform::op::mouseUp(f.ImageDocTS, platform::kLeftButton, 0, 1, 1);
    EXPECT_EQ(image(f.ImageDocTS), "A4.gif");
    EXPECT_EQ(f.MaxAutoTs, 5);
    EXPECT_EQ(f.ListNbrMaxTs.text(), "5");
    platform::op::mouseUp(f.ImageDocTS, platform::kLeftButton, 0, 1, 1);
    EXPECT_EQ(image(f.ImageDocTS), "A5.gif");
    EXPECT_EQ(f.MaxAutoTs, 8);
    // A higher limit does not raise the count, so 5 stays.
    EXPECT_EQ(f.ListNbrMaxTs.text(), "5");
    // The lower table's type also moves the upper limit, not the count.
    platform::op::mouseUp(f.ImageDocTI, platform::kLeftButton, 0, 1, 1);
    EXPECT_EQ(image(f.ImageDocTI), "A5.gif");
    EXPECT_EQ(f.MaxAutoTs, 8);
    // The lower picture only switches between A5 and the third of A4. Leaving A5 brings the limit
    // back to 5 although the upper picture still shows A5, so the lower table's type has the last
    // word here.
    platform::op::mouseUp(f.ImageDocTI, platform::kLeftButton, 0, 1, 1);
    EXPECT_EQ(image(f.ImageDocTI), "A43.gif");
    EXPECT_EQ(f.MaxAutoTs, 5);
    EXPECT_EQ(f.ListNbrMaxTs.text(), "5");
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(state::priorites().TypeDocTables[1], 1);
  EXPECT_EQ(state::priorites().TypeDocTables[2], 0);
}

// A limit from the pocket file past the six bits of the count is held at 63.
TEST_F(Limites, TheUpperCountNeverSpillsIntoTheFlags) {
  nouveau();
  modes({1});
  // Stored as it is, 70 is 64 + 6: it would set the 0x40 flag and read back as 6 documents with
  // systematic ejection.
  feuilles(1, 70);
  auto& pc = state::poches();
  pc.MaxDocTSA4 = 100;
  pc.MaxDocTSAutre = 100;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_EQ(f.ListNbrMaxTs.text(), "63");
    EXPECT_EQ(f.MaxAutoTs, 63);
    // Counting up at 63 must not reach 64, the first value that touches a flag.
    platform::op::mouseUp(f.Image2, platform::kLeftButton, 0, 1, 1);
    EXPECT_EQ(f.ListNbrMaxTs.text(), "63");
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(limites()[1], 63);
}

// ---- Ejection -------------------------------------------------------------------------------

// An ejection stored for a job whose feeders no longer allow it (lower
// feeders, M1 and M2 in normal mode) is refused as the screen opens.
TEST_F(Limites, EjectionIsRefusedWithLowerFeeders) {
  existant();
  modes({1, 0, 1});
  feuilles(1, 4);
  // Ejection with 4 documents; only the flag may go, so Valider should store a plain 4.
  limites()[1] = 0x80 | 4;
  std::string texte;
  // Registered before opening, because the refusal comes while the screen is still loading.
  attendreRefus(texte);
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.NonEject.value());
    EXPECT_FALSE(f.OuiEject.value());
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(texte, "\r\nEjection impossible.");
  EXPECT_EQ(limites()[1], 4);
}

TEST_F(Limites, RefusedSystematicEjectionIsNotStored) {
  existant();
  // M1 runs in mode 3 this time, but M3 still feeds, so the stored ejection is refused all the
  // same.
  modes({3, 0, 1});
  feuilles(1, 4);
  limites()[1] = 0x40 | 4;
  std::string texte;
  attendreRefus(texte);
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.NonEjectSyst.value());
    EXPECT_TRUE(f.NonEject.value());
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(texte, "\r\nEjection impossible.");
  // 0xC0 covers both ejection flags, so the test also fails if the refused 0x40 were stored as
  // 0x80.
  EXPECT_EQ(limites()[1] & 0xC0, 0);
}

TEST_F(Limites, SystematicEjectionRaisesTheUpperLimit) {
  nouveau();
  modes({1});
  feuilles(1, 5);
  state::priorites().OptionEjection = 1;
  // This option, together with OptionEjection, makes the systematic choice visible; the ASSERT
  // below ends the test if it is not.
  state::machine().OptionMarg[4] = 2;
  ouvrirLimites([&](NbrMaxTS& f) {
    ASSERT_TRUE(f.EjectSyst.visible());
    clic(f.OuiEjectSyst);
    EXPECT_EQ(f.MaxAutoTs, 50);
    EXPECT_TRUE(f.FrameInsertionOuiNon.visible());
    EXPECT_FALSE(f.ListnbrMaxTI.visible());
    // Sixty clicks from 5 would give 65, so the count has to stop at the raised limit of 50, which
    // still fits in six bits.
    for (int i = 0; i < 60; ++i) platform::op::mouseUp(f.Image2, platform::kLeftButton, 0, 1, 1);
    EXPECT_EQ(f.ListNbrMaxTs.text(), "50");
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(limites()[1], 50 | 0x40);
}

TEST_F(Limites, SeparatorSheetFromTheFreeNeighbour) {
  nouveau();
  modes({3});
  feuilles(1, 2);
  // M2 has a feeder but is not in use, so it can supply the separator sheet while M1 feeds.
  state::machine().TypeMarg[2] = 1;
  state::priorites().OptionEjection = 1;
  state::priorites().FeuilleSepMarg[2] = 1;
  ouvrirLimites([&](NbrMaxTS& f) {
    ASSERT_TRUE(f.EjectionDoc.visible());
    EXPECT_FALSE(f.FeuilleInter.visible());
    clic(f.OuiEject);
    // The separator choice appears only once ejection is selected, and it takes its "yes" from
    // FeuilleSepMarg[2].
    EXPECT_TRUE(f.FeuilleInter.visible());
    EXPECT_TRUE(f.Oui_sep.value());
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(state::priorites().FeuilleSepMarg[2], 1);
  // The separator belongs to the feeder that supplies it, M2, and not to M1.
  EXPECT_EQ(state::priorites().FeuilleSepMarg[1], 0);
  EXPECT_EQ(limites()[1], 2 | 0x80);
}

TEST_F(Limites, C4OnlyLineEjectsOnValider) {
  nouveau();
  modes({2});
  feuilles(1, 3);
  auto& m = state::machine();
  m.OptionC4SeulS = "1";
  m.OptionC4Seul = 1;
  m.ModeC4 = 1;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.NonEject.value());
    clic(f.NbrMaxTSValider);
  });
  // 0x1C0 covers all three flags. Valider must set 0x80 by itself although the screen shows "no",
  // and leave the other two clear.
  EXPECT_EQ(limites()[1] & 0x1C0, 0x80);
  EXPECT_EQ(limites()[5], 0);  // an empty group box reads as 0
}

TEST_F(Limites, DefaultTreatmentOnFirstActivation) {
  nouveau();
  modes({3});
  auto& p = state::priorites();
  p.OptionEjection = 1;
  p.OptionTraitDefaut = 1;
  p.OptionTraitDefMarg[1] = 1;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_TRUE(f.FrameTraitementDefaut.visible());
    EXPECT_TRUE(f.OptionRejetDefaut.value());
    // The ejection frame is 500 taller when it has to hold the default treatment choice: 1260
    // against 760.
    EXPECT_EQ(f.EjectionDoc.height(), 1260);
    clic(f.OptionEjectionDefaut);
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(p.TraitementDefaut, 1.0f);

  // The first opening stored 1. With the option off, the second Valider must write 0 over it.
  p.OptionTraitDefaut = 0;
  ouvrirLimites([&](NbrMaxTS& f) {
    EXPECT_FALSE(f.FrameTraitementDefaut.visible());
    EXPECT_EQ(f.EjectionDoc.height(), 760);
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(p.TraitementDefaut, 0.0f);
}

// Values no screen would write, set from outside: the load and Valider go
// through, and the stored count keeps to its six bits and three flags.
TEST_F(Limites, OutlandishStateNeverSpillsIntoTheFlags) {
  auto& mg = state::marges();
  auto& m = state::machine();
  // Runs once with the counts worked out from the feeders and once with them read back from the
  // stored values.
  for (int modif : {0, 1}) {
    mg.ModifAppli = modif;
    for (int n = 1; n <= 7; ++n) {
      mg.ModeMarg[static_cast<std::size_t>(n)] = n == 4 ? -3 : 3;
      // The values sit at both ends of the 16-bit range. Multiplied by the sub-group sheets, one
      // feeder gives about 1.07 billion in size, so three of the same sign would pass a 32-bit
      // int.
      mg.FeuillesParCycleMarg[static_cast<std::size_t>(n)] = n == 3 ? -32768 : 32767;
      mg.NbFeuillesSsGrpMarg[static_cast<std::size_t>(n)] = -32768;
      mg.SousGroupeMarg[static_cast<std::size_t>(n)] = 1;
      mg.TypeDocMarg[static_cast<std::size_t>(n)] = -1;
    }
    m.TypeMarg[1] = 4;
    m.NbPostesTourM1 = 1000;
    state::affr().PostesTour = -1;
    // -1 has every bit set, so the upper element carries all three flags and also bits that belong
    // to no field.
    state::priorites().LimitesTables = {-1, -1, -1, -1, -1, -1};
    state::priorites().TypeDocTables = {0, -5, 99, -7};
    state::poches().MaxDocTSA4 = 32767;
    state::poches().NbMaxFeuilles = -32768;
    state::sys().NbDocTSEjectSyst = 32767;
    // Closes the refusal box should it come up during the opening.
    driver->onModal("BoiteDial", [](platform::Form& f) { clic(static_cast<dialogs::BoiteDial&>(f).NbrMaxTSValider); });
    ouvrirLimites([&](NbrMaxTS& f) {
      EXPECT_LE(f.MaxAutoTs, NbrMaxTS::kMaxCompteTS);
      for (int i = 0; i < 3; ++i) platform::op::mouseUp(f.Image2, platform::kLeftButton, 0, 1, 1);
      clic(f.NbrMaxTSValider);
    });
    EXPECT_EQ(state::priorites().TSUtilisee, 1);
    // 0x1FF is the six count bits plus the three flags. A negative result fails too, as its sign
    // bit lies outside.
    EXPECT_EQ(limites()[1] & ~0x1FF, 0) << modif;
  }
}

// ---- Brushless speed ------------------------------------------------------------------------

TEST_F(Limites, BrushlessSpeedOfferedWhenEveryFoldHasAForcedSpeed) {
  nouveau();
  modes({1});
  state::poches().ValidationBrushless = 1;
  state::marges().VitesseLenteMarg[0] = 1;
  struct Cas {
    const char* ini;
    bool offert;
  };
  // The speed is offered only when the folds 1/3, Z and 1/2 all have a number. The first file
  // gives 1/2 through the common section; the others lack it, hold a word in place of the number
  // for Z, or are empty.
  for (const Cas& c : {Cas{"[1/3]\r\nVitesseForcee=10\r\n[Z]\r\nVitesseForcee=12\r\n[VitesseForcee]\r\n1/2=8\r\n", true},
                       Cas{"[1/3]\r\nVitesseForcee=10\r\n[Z]\r\nVitesseForcee=12\r\n", false},
                       Cas{"[1/3]\r\nVitesseForcee=10\r\n[Z]\r\nVitesseForcee=vite\r\n[1/2]\r\nVitesseForcee=8\r\n", false},
                       Cas{"", false}}) {
    writeC("IHM/CONFIGURATION_BRUSHLESS.INI", c.ini);
    ouvrirLimites([&](NbrMaxTS& f) {
      EXPECT_EQ(f.FrameSpeBrushless.visible(), c.offert) << c.ini;
      EXPECT_EQ(f.OptionBrushLent.value(), c.offert) << c.ini;
      clic(f.NbrMaxTSValider);
    });
    // When the speed is not offered, Valider clears the slow setting stored earlier.
    EXPECT_EQ(state::marges().VitesseLenteMarg[0], c.offert ? 1 : 0) << c.ini;
    // The next case needs the slow setting on again, since this one may have cleared it.
    state::marges().VitesseLenteMarg[0] = 1;
  }
}

// The forced speeds come from one reading of the file, however long it is
// (its keys at the end, where every look-up must reach); a file of 50 MB,
// far beyond anything it could hold, is refused unread, and the speeds are
// those of a missing file.
TEST_F(Limites, TheBrushlessFileIsReadOnceAndAHugeOneIsRefused) {
  nouveau();
  modes({1});
  state::poches().ValidationBrushless = 1;
  state::marges().VitesseLenteMarg[0] = 1;
  std::string texte;
  while (texte.size() < 900000) texte += "[Vitesse" + std::to_string(texte.size()) + "]\r\nVitesseForcee=1\r\n";
  texte += "[1/3]\r\nVitesseForcee=10\r\n[Z]\r\nVitesseForcee=12\r\n[1/2]\r\nVitesseForcee=8\r\n";
  const auto ini = writeC("IHM/CONFIGURATION_BRUSHLESS.INI", texte);
  for (const bool enorme : {false, true}) {
    // Enlarging the same file leaves its valid keys where they were, so the speeds can only go
    // missing through the size check.
    if (enorme) std::filesystem::resize_file(ini, std::uintmax_t{50} << 20);
    // Created afresh in each round, so it counts the reads of one opening only.
    testsupport::CompteLectures lu("CONFIGURATION_BRUSHLESS.INI");
    ouvrirLimites([&](NbrMaxTS& f) {
      EXPECT_EQ(f.FrameSpeBrushless.visible(), !enorme);
      clic(f.NbrMaxTSValider);
    });
    EXPECT_EQ(lu.fichiers, enorme ? 0 : 1);
    // Opening the file once and reading exactly its size leaves no room for a second pass by a
    // later look-up.
    EXPECT_EQ(lu.octets, enorme ? 0u : texte.size());
  }
}

TEST(VitessesForcees, EachFoldFromItsSectionOrTheCommonOne) {
  // Each fold takes a different path: 1/3 has blanks around its number, Z is empty in its own
  // section and falls back on the common one, and 1/2 holds text that blocks the fallback to 9.
  std::map<std::pair<std::string, std::string>, std::string> ini = {
      {{"1/3", "VitesseForcee"}, " 12 "},
      {{"Z", "VitesseForcee"}, ""},
      {{"VitesseForcee", "Z"}, "7"},
      {{"VitesseForcee", "1/2"}, "9"},
      {{"1/2", "VitesseForcee"}, "x"},
  };
  // The reader takes a section and a key, so this test needs neither a file nor the fixture. A
  // missing key gives an empty string, the same as an empty value.
  const auto v = priorities::LireVitessesForcees([&](const std::string& s, const std::string& k) {
    auto it = ini.find({s, k});
    return it == ini.end() ? std::string() : it->second;
  });
  EXPECT_EQ(v.tiers, 12);
  EXPECT_EQ(v.z, 7);
  EXPECT_EQ(v.demi, 0);  // a value present but not a number is not replaced
  // One sign may lead, and the rest must be digits to the end, so "7a" and "1.5" give 0 rather
  // than 7 or 1. Numbers past 32767 give 0 and are not cut down to the limit.
  for (auto [texte, attendu] : {std::pair{"5", 5}, std::pair{"-3", -3}, std::pair{"+4", 4}, std::pair{"", 0},
                                std::pair{"1.5", 0}, std::pair{"7a", 0}, std::pair{"-", 0},
                                std::pair{"32767", 32767}, std::pair{"32768", 0}, std::pair{"99999999999", 0}})
    EXPECT_EQ(priorities::EntierINI(texte), attendu) << texte;
}

}  // namespace
