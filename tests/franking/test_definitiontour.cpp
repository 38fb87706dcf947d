// The tower feeder: stations, weights and limits checked before anything is
// stored, the feeding mode of the feeder under it, and Annuler.
#include <gtest/gtest.h>

#include "fixture.h"
#include "franking/definitiontour.h"
#include "state/codes.h"
#include "state/poches.h"
#include "support/nom_cas.h"

namespace {

using franking::DefinitionTour;

// Fixture for the tower feeder screen. It starts from values the screen accepts, so a test changes
// just what it is about. Most results go into arrays indexed by nummarg, the number of the feeder
// under the tower, and the tower's own values go into the franking state.
class Tour : public franktest::Ecran {
 protected:
  Tour() {
    auto& m = state::machine();
    m.NbPostesTourM1 = 6;
    m.VitMaxConvoyeur = 150;
    // Selects feeder 1, which is why the tests read index 1 and set the station count in
    // NbPostesTourM1. Feeder 2 uses NbPostesTourM2.
    state::marges().nummarg = 1;
    // Upper limit of the sheets per cycle in multi mode.
    state::poches().NbMaxFeuilles = 4;
    auto& a = state::affr();
    a.LgDocTour = 210;
    a.VitConvTour = 100;
    a.PompeAirTour = 50;
  }
  void ouvrirTour(const std::function<void(DefinitionTour&)>& operateur) {
    ouvrir<DefinitionTour>(franking::definitionTour(), operateur);
  }
  // Stations are numbered from 1, like the P1 to P6 of the summary line.
  static DefinitionTour::Poste& poste(DefinitionTour& f, int k) { return f.postes[static_cast<std::size_t>(k)]; }
  state::Affranchissement& a() { return state::affr(); }
  state::Marges& mg() { return state::marges(); }
};

TEST_F(Tour, StationsWeightsAndSummaryLines) {
  a().PostesTour = 0x100;  // station 4 linked
  a().PoidsPoste3 = 20;
  ouvrirTour([&](DefinitionTour& f) {
    EXPECT_TRUE(poste(f, 4).PLie->value());
    // A linked station has no weight of its own to set, so its bar is disabled. Station 1 has none
    // before it and cannot be linked.
    EXPECT_FALSE(poste(f, 4).asc_poids->enabled());
    EXPECT_FALSE(poste(f, 1).PLie->enabled());
    EXPECT_TRUE(poste(f, 6).FramePoste->visible());
    // Weights are in tenths of a gram. The opening raises the stored 20 to 50, which is 5 g.
    EXPECT_EQ(a().PoidsPoste3, 50);
    clic(*poste(f, 1).PSel);
    EXPECT_TRUE(poste(f, 1).asc_poids->enabled());
    clic(*poste(f, 3).PSel);
    clic(*poste(f, 2).PLie);
    clic(*poste(f, 4).Pnon);
    ASSERT_TRUE(platform::op::scrollTo(*poste(f, 3).asc_poids, 75));
    EXPECT_EQ(poste(f, 3).Aff_Poids->text(), "7,5");
    clic(f.ValiderBouton);
  });
  // 0x45 is station 1 (0x1), station 3 (0x4) and station 2 linked (0x40). The click on Pnon
  // removed the 0x100 of station 4.
  EXPECT_EQ(a().PostesTour, 0x45);
  // The summary lists the selected stations and leaves out the linked one. It writes 7.5 with a
  // point, while the screen shows 7,5 with a comma.
  EXPECT_EQ(mg().LibPoidsMarg[1], "Poids: 5g 7.5g");
  EXPECT_EQ(mg().LibModeMarg[1], "Poste:P1P3");
  EXPECT_EQ(a().PoidsPoste3, 75);
  // The test sets no weight for station 1, so this 50 also comes from the opening.
  EXPECT_EQ(a().PoidsPoste1, 50);
}

TEST_F(Tour, HiddenStationsKeepTheirBits) {
  // Two ways to get no station frames: a feeder number other than 1 or 2, then feeder 1 with 7
  // stations. Valider must still keep 0x21, although the operator cannot see those stations.
  for (int nummarg : {3, 1}) {
    mg().nummarg = nummarg;
    state::machine().NbPostesTourM1 = 7;
    a().PostesTour = 0x21;  // stations 1 and 6 selected
    ouvrirTour([&](DefinitionTour& f) {
      EXPECT_FALSE(poste(f, 1).FramePoste->visible());
      clic(f.ValiderBouton);
    });
    EXPECT_EQ(a().PostesTour, 0x21);
    EXPECT_EQ(mg().LibModeMarg[static_cast<std::size_t>(nummarg)], "Poste:P1P6");
  }
  a().PostesTour = 0;
  ouvrirTour([&](DefinitionTour& f) { clic(f.ValiderBouton); });
  // With no station selected, the labels remain with nothing after them.
  EXPECT_EQ(mg().LibPoidsMarg[1], "Poids:");
  EXPECT_EQ(mg().LibModeMarg[1], "Poste:");
  a().PostesTour = 0x1;
  a().PoidsPoste1 = 100;
  ouvrirTour([&](DefinitionTour& f) { clic(f.ValiderBouton); });
  EXPECT_EQ(mg().LibPoidsMarg[1], "Poids: 10g");
}

TEST_F(Tour, ReplacementsAtOpening) {
  struct Cas {
    int lg, vit, vitMax, pompe;
    int lgOuvert, vitOuvert, pompeOuvert, maxBarre;
  };
  // A length of 150 becomes 210, while 160 and 255 are kept. A speed of 50 becomes 120 under a
  // maximum of 120; with a maximum of 40, the speed becomes 100 and the bar goes up to 150. A
  // negative pump value becomes 0.
  const Cas cas[] = {{150, 100, 150, 10, 210, 100, 10, 150}, {160, 50, 120, -3, 160, 120, 0, 120},
                     {255, 0, 40, 0, 255, 100, 0, 150}};
  for (const Cas& c : cas) {
    a().LgDocTour = c.lg;
    a().VitConvTour = c.vit;
    a().PompeAirTour = c.pompe;
    state::machine().VitMaxConvoyeur = c.vitMax;
    ouvrirTour([&](DefinitionTour& f) {
      EXPECT_EQ(f.Aff_LgDoc.text(), std::to_string(c.lgOuvert));
      EXPECT_EQ(f.Aff_vitConv.text(), std::to_string(c.vitOuvert));
      EXPECT_EQ(f.Aff_PompeAir.text(), std::to_string(c.pompeOuvert));
      EXPECT_EQ(f.Asc_VitConv.max(), c.maxBarre);
      // The length bar stops at 250 while the box shows the real value, so 255 leaves the bar at
      // its end.
      EXPECT_EQ(f.Asc_LgDoc.value(), std::min(c.lgOuvert, 250));
      clic(f.AnnulerBouton);
    });
    // Written into the job, and Annuler does not take them back.
    EXPECT_EQ(a().LgDocTour, c.lgOuvert);
    EXPECT_EQ(a().VitConvTour, c.vitOuvert);
    EXPECT_EQ(a().PompeAirTour, c.pompeOuvert);
  }
}

struct Controle {
  const char* boite;
  std::string saisie;
  // The number also serves as the index into the expected titles and texts, so the two arrays must
  // keep this order.
  int message;  // 0: accepted, 1 length, 2 conveyor, 3 pump
};

void PrintTo(const Controle& c, std::ostream* os) {
  *os << testsupport::NomCas({c.boite, c.saisie.empty() ? "Empty" : c.saisie});
}

class Controles : public Tour, public ::testing::WithParamInterface<Controle> {};

TEST_P(Controles, RangesCheckedBeforeAnythingIsStored) {
  const Controle& c = GetParam();
  // Lowers the conveyor limit from the fixture's 150, so that 121 is refused and the message must
  // quote 120.
  state::machine().VitMaxConvoyeur = 120;
  a().PostesTour = 0x2;
  mg().ModeMarg[1] = 1;
  mg().FeuillesParCycleMarg[1] = 3;
  // An answer is prepared just for the refused cases, since an accepted Valider shows no message
  // box.
  if (c.message) driver->answerMsgBox(platform::kAnswerOk);
  ouvrirTour([&](DefinitionTour& f) {
    // The station and the mode are changed along with the tested box, so that a refusal can be
    // seen to store none of them.
    clic(*poste(f, 5).PSel);
    clic(f.mono);
    static_cast<platform::TextBox*>(f.find(c.boite))->setText(c.saisie);
    clic(f.ValiderBouton);
    EXPECT_EQ(f.isShown(), c.message != 0);
    if (f.isShown()) clic(f.AnnulerBouton);
  });
  const std::string titres[4] = {"", "Erreur longueur Document.", "Erreur vitesse convoyeur.", "Erreur pompe à air."};
  const std::string textes[4] = {
      "", "\r\nLa longueur du document doit être comprise entre 140 et 260 mm.           \r\n",
      "\r\nLa vitesse du convoyeur doit être comprise entre 60 et  120          \r\n",
      "La pompe à air doit être comprise entre 0 et 50."};
  if (c.message) {
    // Stops the test if there is no box, as the next two lines read the first one.
    ASSERT_EQ(driver->messageBoxes().size(), 1u);
    EXPECT_EQ(driver->messageBoxes()[0].title, titres[c.message]);
    EXPECT_EQ(driver->messageBoxes()[0].text, textes[c.message]);
    // Nothing of the failed Valider stays; Annuler put the feeder back.
    EXPECT_EQ(a().PostesTour, 0x2);
    EXPECT_EQ(mg().LibModeMarg[1], "");
    EXPECT_EQ(mg().FeuillesParCycleMarg[1], 3);
  } else {
    // Station 2 (0x2) was already selected and station 5 adds 0x10.
    EXPECT_EQ(a().PostesTour, 0x12);
  }
}

// Both sides of each tested limit: 139 and 140, 260 and 261 for the length, 59 and 60, 120 and 121
// for the speed. An empty box is refused, even for the pump, where a typed 0 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Plages, Controles,
    ::testing::Values(Controle{"Aff_LgDoc", "139", 1}, Controle{"Aff_LgDoc", "261", 1}, Controle{"Aff_LgDoc", "", 1},
                      Controle{"Aff_LgDoc", "140", 0}, Controle{"Aff_LgDoc", "260", 0}, Controle{"Aff_vitConv", "59", 2},
                      Controle{"Aff_vitConv", "121", 2}, Controle{"Aff_vitConv", "60", 0},
                      Controle{"Aff_vitConv", "120", 0}, Controle{"Aff_PompeAir", "51", 3},
                      Controle{"Aff_PompeAir", "", 3}, Controle{"Aff_PompeAir", "0", 0}),
    ::testing::PrintToStringParamName());

TEST_F(Tour, TypedValuesAndTheirBars) {
  ouvrirTour([&](DefinitionTour& f) {
    f.Aff_LgDoc.setText("");
    f.Aff_LgDoc.setSelStart(0);
    // The letter and the point are dropped as they are typed, leaving 255. That is past the end of
    // the bar, which is still at 210.
    platform::op::typeText(f.Aff_LgDoc, "2x5.5");
    EXPECT_EQ(f.Aff_LgDoc.text(), "255");
    EXPECT_EQ(f.Asc_LgDoc.value(), 210);
    // Text set in one go is trimmed, and being in range it moves the bar too.
    f.Aff_PompeAir.setText(" 30 ");
    EXPECT_EQ(f.Aff_PompeAir.text(), "30");
    EXPECT_EQ(f.Asc_PompeAir.value(), 30);
    ASSERT_TRUE(platform::op::scrollTo(f.Asc_VitConv, 80));
    EXPECT_EQ(f.Aff_vitConv.text(), "80");
    clic(f.ValiderBouton);
  });
  // The box is what gets stored: 255, not the 210 of the bar.
  EXPECT_EQ(a().LgDocTour, 255);
  EXPECT_EQ(a().PompeAirTour, 30);
  EXPECT_EQ(a().VitConvTour, 80);
}

// The end of the format label, built from the length, conveyor speed and pump value set by the
// fixture.
const std::string suffixe = "L:210 C:100 A:50";

TEST_F(Tour, MonoAndMulti) {
  mg().ModeMarg[1] = 1;
  // Mode 1 covers both mono and multi; the sheet count tells them apart. The opening turns this 0
  // into 1 in the shared state, and Annuler brings the 0 back.
  mg().FeuillesParCycleMarg[1] = 0;
  ouvrirTour([&](DefinitionTour& f) {
    EXPECT_TRUE(f.mono.value());
    EXPECT_EQ(f.Multifeul.text(), "2");
    EXPECT_FALSE(f.Multifeul.visible());
    EXPECT_EQ(mg().FeuillesParCycleMarg[1], 1);
    clic(f.AnnulerBouton);
  });
  EXPECT_EQ(mg().FeuillesParCycleMarg[1], 0);
  ouvrirTour([&](DefinitionTour& f) {
    clic(f.multi);
    EXPECT_EQ(f.Multifeul.text(), "2");
    relacher(f.Image1);
    EXPECT_EQ(f.Multifeul.text(), "2");
    // Three steps up from 2 give 3, 4 and again 4, the limit set by NbMaxFeuilles.
    for (int i = 0; i < 3; ++i) relacher(f.Image2);
    EXPECT_EQ(f.Multifeul.text(), "4");
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(mg().FeuillesParCycleMarg[1], 4);
  EXPECT_EQ(mg().LibFormatMarg[1], "Multi Feuillets  4\r\n" + suffixe);
  ouvrirTour([&](DefinitionTour& f) {
    // The stored 4 sheets are enough to reopen on multi, though the mode number is the same as for
    // mono.
    EXPECT_TRUE(f.multi.value());
    clic(f.mono);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(mg().LibFormatMarg[1], "Mono Feuillet \r\n" + suffixe);
  EXPECT_EQ(mg().FeuillesParCycleMarg[1], 1);
}

TEST_F(Tour, OneCallCode) {
  mg().ModeMarg[1] = 2;
  mg().CodeAppelMarg[1] = 8;
  mg().DetectDoubleMarg[1] = 2;
  mg().LibDoubleMarg[1] = "Double";
  ouvrirTour([&](DefinitionTour& f) {
    EXPECT_TRUE(f.AppelSelec.value());
    EXPECT_EQ(f.CodeAppel.text(), "8");
    EXPECT_TRUE(f.txtappel.visible());
    // Image4 doubles the code up to 4, so the stored 8 comes down to 4 and stays there. Image3
    // halves it down to 1: 4, 2, 1 and again 1.
    relacher(f.Image4);
    EXPECT_EQ(f.CodeAppel.text(), "4");
    relacher(f.Image4);
    EXPECT_EQ(f.CodeAppel.text(), "4");
    relacher(f.Image3);
    relacher(f.Image3);
    relacher(f.Image3);
    EXPECT_EQ(f.CodeAppel.text(), "1");
    relacher(f.Image4);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(mg().CodeAppelMarg[1], 2);
  EXPECT_EQ(mg().LibFormatMarg[1], "Appel Sélectif  2\r\n" + suffixe);
  // Storing a selective call also clears the double detection and its label.
  EXPECT_EQ(mg().DetectDoubleMarg[1], 0);
  EXPECT_EQ(mg().LibDoubleMarg[1], "");
  // A stored code the box cannot show is kept.
  mg().CodeAppelMarg[1] = 16;
  ouvrirTour([&](DefinitionTour& f) {
    EXPECT_EQ(f.CodeAppel.text(), "");
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(mg().CodeAppelMarg[1], 16);
  EXPECT_EQ(mg().LibFormatMarg[1], "Appel Sélectif  16\r\n" + suffixe);
}

TEST_F(Tour, CallCodePerStation) {
  // Gives each station a call code of its own instead of one code for the feeder.
  state::machine().AppelSelectifPostes = 1;
  state::machine().NbPostesTourM1 = 2;
  mg().ModeMarg[1] = 1;
  mg().FeuillesParCycleMarg[1] = 1;
  a().CodeAppelPoste3 = 4;
  ouvrirTour([&](DefinitionTour& f) {
    clic(f.AppelSelec);
    EXPECT_TRUE(poste(f, 2).TexteAppel->visible());
    EXPECT_FALSE(poste(f, 3).TexteAppel->visible());
    // Choosing selective call sets all six stations to 1, including the hidden ones, so the 4
    // stored for station 3 is lost.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(poste(f, k).TexteAppel->text(), "1");
    // A station's code is set while it is selected.
    EXPECT_FALSE(platform::op::click(*poste(f, 2).Plus));
    clic(*poste(f, 1).PSel);
    clic(*poste(f, 2).PSel);
    // Station 2 goes from 1 to 2 and station 1 from 1 to 0, a step lower than the single code can
    // go.
    clic(*poste(f, 2).Plus);
    clic(*poste(f, 1).Moins);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(mg().CodeAppelMarg[1], 1);
  // One number per station in order, so 0 and 2 are followed by the four untouched 1s.
  EXPECT_EQ(mg().LibFormatMarg[1], "Appel  S  021111\r\n" + suffixe);
  EXPECT_EQ(a().CodeAppelPoste1, 0);
  EXPECT_EQ(a().CodeAppelPoste2, 2);
  EXPECT_EQ(a().CodeAppelPoste3, 1);
  ouvrirTour([&](DefinitionTour& f) {
    EXPECT_EQ(poste(f, 2).TexteAppel->text(), "2");
    // Leaving selective call clears the codes in the shared state at once. Annuler then restores
    // the mode and the feeder's code.
    clic(f.multi);
    EXPECT_EQ(mg().CodeAppelMarg[1], 0);
    EXPECT_EQ(a().CodeAppelPoste2, 0);
    clic(f.AnnulerBouton);
  });
  EXPECT_EQ(mg().CodeAppelMarg[1], 1);
  EXPECT_EQ(mg().ModeMarg[1], 2);
}

TEST(CodesPostes, Steps) {
  int code = 0;
  std::string montee;
  // The code is stepped inside the expression, and each loop starts where the last one ended.
  // Eight steps reach the end of the series and the ninth shows that it holds.
  for (int i = 0; i < 9; ++i) montee += std::to_string(code = franking::CodePostePlus(code)) + " ";
  EXPECT_EQ(montee, "1 2 4 8 16 32 64 128 128 ");
  std::string descente;
  for (int i = 0; i < 9; ++i) descente += std::to_string(code = franking::CodePosteMoins(code)) + " ";
  EXPECT_EQ(descente, "64 32 16 8 4 2 1 0 0 ");
  // 3 is not in the series 0, 1, 2, 4 up to 128: plus sends it to 128 and minus to 0.
  EXPECT_EQ(franking::CodePostePlus(3), 128);
  EXPECT_EQ(franking::CodePosteMoins(3), 0);
}

// The machine has no selective call but the feeder is stored in that mode. No mode shows as
// selected, and Valider keeps the stored mode and code and writes the label from them.
TEST_F(Tour, NoSelectiveCall) {
  state::machine().SansAppelTour = 1;
  mg().ModeMarg[1] = 2;
  mg().CodeAppelMarg[1] = 4;
  ouvrirTour([&](DefinitionTour& f) {
    EXPECT_FALSE(f.AppelSelec.value());
    EXPECT_FALSE(f.AppelSelec.visible());
    EXPECT_FALSE(f.mono.value() || f.multi.value());
    EXPECT_FALSE(f.CodeAppel.visible());
    EXPECT_EQ(mg().ModeMarg[1], 2);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(mg().LibFormatMarg[1], "Appel Sélectif  4\r\n" + suffixe);
}

TEST_F(Tour, OtherModeGetsOneSuffixPerValider) {
  mg().ModeMarg[1] = 3;
  // Mode 3 has no button here, so its label is kept and the suffix is added to it. The second
  // Valider must replace the first suffix, or A:50 and A:20 would both be there.
  mg().LibFormatMarg[1] = "Lecture\r\n";
  ouvrirTour([&](DefinitionTour& f) { clic(f.ValiderBouton); });
  a().PompeAirTour = 20;
  ouvrirTour([&](DefinitionTour& f) { clic(f.ValiderBouton); });
  EXPECT_EQ(mg().LibFormatMarg[1], "Lecture\r\nL:210 C:100 A:20");
  EXPECT_EQ(mg().ModeMarg[1], 3);
}

// Uses feeder 2, with 3 stations, to check that the values kept for Annuler follow nummarg.
TEST_F(Tour, AnnulerPutsTheFeederBack) {
  auto& m = mg();
  m.ModeMarg[2] = 2;
  m.CodeAppelMarg[2] = 4;
  m.MassicotMarg[6] = 1;
  m.LibFormatMarg[2] = "Appel";
  m.nummarg = 2;
  state::machine().NbPostesTourM2 = 3;
  state::codes().TypeSeqCB[2] = 3;
  ouvrirTour([&](DefinitionTour& f) {
    EXPECT_TRUE(poste(f, 3).FramePoste->visible());
    EXPECT_FALSE(poste(f, 4).FramePoste->visible());
    clic(f.multi);
    // Changed behind the screen. Annuler must bring back 1, which shows that index 6 is restored
    // along with feeder 2.
    m.MassicotMarg[6] = 0;
    clic(f.AnnulerBouton);
  });
  EXPECT_EQ(m.ModeMarg[2], 2);
  EXPECT_EQ(m.FeuillesParCycleMarg[2], 0);  // as before the opening
  EXPECT_EQ(m.CodeAppelMarg[2], 4);
  EXPECT_EQ(m.MassicotMarg[6], 1);
  EXPECT_EQ(m.LibFormatMarg[2], "Appel");
  // The sequence type started at 3, is cleared while the screen is in use and stays 0 after
  // Annuler.
  EXPECT_EQ(state::codes().TypeSeqCB[2], 0);  // not part of the snapshot
}

}  // namespace
