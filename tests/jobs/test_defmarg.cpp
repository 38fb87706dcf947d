// The full feeder definition screen: its load, Valider and Annuler, and the
// one-feeder snapshot.
#include <gtest/gtest.h>

#include "jobs/marges_commun.h"
#include "platform/basic.h"
#include "marges_fixture.h"
#include "support/nom_cas.h"

namespace {

using jobs::Defmarg;
using platform::kChecked;

// Each test here seeds the shared state, opens the screen with complet(), and lets the script
// passed to it act as the operator. The script has to end with ValiderBouton or AnnulerBouton,
// because showModal returns only once the screen is closed. Checks inside the script see the live
// screen; checks after complet() see what the closing button left in the state. Feeder and machine
// values outlive an opening, so a test that loops must seed again whatever an earlier pass may
// have changed.
class Defmarg_ : public margetest::Ecran {};

// The defaults live in the controls only: the box shows 80 and standard paper is selected, yet
// after Annuler the stored weight is still 0 and both summary lines are still empty.
TEST_F(Defmarg_, ANewFeederOpensWithNoModeStandardPaperAnd80) {
  complet(1, [&](Defmarg& f) {
    EXPECT_EQ(f.caption(), "Definition   M1");
    EXPECT_EQ(f.Num_marg.caption(), "Margeur M1");
    EXPECT_EQ(choisi(f.Frame1), "");
    EXPECT_EQ(f.PoidsPapier.text(), "80");
    EXPECT_TRUE(f.PapierStandard.value());
    EXPECT_EQ(f.CalPdsDoc.text(), "") << "an empty label gives no area";
    EXPECT_FALSE(f.Image1.visible());
    EXPECT_EQ(m().EtatEcranMarg, 3);
    clic(f.AnnulerBouton);
  });
  EXPECT_EQ(m().ModeMarg[1], 0);
  EXPECT_EQ(m().LibFormatMarg[1], "");
  EXPECT_EQ(m().LibPoidsMarg[1], "");
  EXPECT_EQ(m().PoidsPapierMarg[1], 0);
}

// Each stored mode selects its choice, whose handler runs before the
// snapshot.
struct ModeStocke {
  // One stored state and the result expected of it. The first six values and bac are written
  // before opening; choix, codeApres and libelle are checked.
  int n, mode, feuilles, sousGroupe, code, genre;
  bool bac;
  const char* choix;      // the option selected, in Frame1 or FrameImpEncart
  int codeApres;          // CodeAppelMarg after the load (and in the snapshot)
  const char* libelle;    // LibModeMarg after the load
};

// The feeder and its mode, then what differs from one sheet in mono on a
// feeder of kind 1.
void PrintTo(const ModeStocke& c, std::ostream* os) {
  *os << testsupport::NomCas({"M" + std::to_string(c.n), "Mode" + std::to_string(c.mode),
                              c.feuilles != 1 ? std::to_string(c.feuilles) + "Sheets" : "",
                              c.sousGroupe != 0 ? "SubGroup" + std::to_string(c.sousGroupe) : "",
                              c.code != 0 ? "Code" + std::to_string(c.code) : "",
                              c.genre != 1 ? "Kind" + std::to_string(c.genre) : "", c.bac ? "Tray" : ""});
}

class ModesStockes : public Defmarg_, public ::testing::WithParamInterface<ModeStocke> {};

// The selection made while loading is not passive: it runs the choice's handler, which can rewrite
// the code and the label. The snapshot is taken after that, so Annuler returns the rewritten
// values and not the ones seeded here.
TEST_P(ModesStockes, SelectTheirChoiceBeforeTheSnapshot) {
  const ModeStocke& c = GetParam();
  m().ModeMarg[i(c.n)] = c.mode;
  m().FeuillesParCycleMarg[i(c.n)] = c.feuilles;
  m().SousGroupeMarg[i(c.n)] = c.sousGroupe;
  m().CodeAppelMarg[i(c.n)] = c.code;
  // A marker no handler writes. A row that still expects "avant" shows that its mode leaves the
  // label alone, as the reading modes 3 and 5 do.
  m().LibModeMarg[i(c.n)] = "avant";
  mc().TypeMarg[i(c.n)] = c.genre;
  // Needed by the mode 4 rows, since the semi-automatic choice does nothing without this option.
  // M4 still selects no choice with the option on, as its row shows.
  mc().OptionSemiAuto = 1;
  // The tray option sits at index 51 + n: 52 for M1, 53 for M2.
  if (c.bac) mc().TabOptionsMachine[i(51 + c.n)] = "True";
  complet(c.n, [&](Defmarg& f) {
    // A feeder of kind 5 has its mode choices in FrameImpEncart, so Frame1 would be the wrong
    // group to search for it.
    const std::string choix = c.genre == 5 ? choisi(*f.FrameImpEncart) : choisi(f.Frame1);
    EXPECT_EQ(choix, c.choix);
    clic(f.AnnulerBouton);
  });
  // SauvCodeAppel is the snapshot's copy. With a stored 9999 and no tray, the load turns the code
  // into 1, so both the snapshot and the value given back are 1; with the tray option, 9999 stays
  // and reads as "Appel BAC".
  EXPECT_EQ(m().SauvCodeAppel, c.codeApres);
  EXPECT_EQ(m().CodeAppelMarg[i(c.n)], c.codeApres) << "Annuler gives back the snapshot";
  EXPECT_EQ(m().LibModeMarg[i(c.n)], c.libelle);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModesStockes,
    ::testing::Values(ModeStocke{1, 1, 1, 0, 0, 1, false, "mono", 0, "Mono"},
                      ModeStocke{1, 1, 4, 0, 0, 1, false, "multi", 0, "Multi  4"},
                      ModeStocke{2, 1, 3, 1, 0, 1, false, "SousGrpMarg", 0, "SG  3 par  1"},
                      ModeStocke{3, 1, 1, 0, 0, 5, false, "OptionMonoImpsanslecture", 0, "Mono"},
                      ModeStocke{1, 2, 1, 0, 4, 1, false, "AppelSelec", 4, "Appel 4"},
                      ModeStocke{1, 2, 1, 0, 0, 1, false, "AppelSelec", 1, "Appel 1"},
                      ModeStocke{1, 2, 1, 0, 9999, 1, false, "AppelSelec", 1, "Appel 1"},
                      ModeStocke{1, 2, 1, 0, 9999, 1, true, "AppelSelec", 9999, "Appel BAC"},
                      ModeStocke{1, 3, 1, 0, 8, 1, false, "Lecture", 0, "avant"},
                      ModeStocke{3, 3, 1, 0, 0, 5, false, "OptionMonoImpAveclecture", 0, "avant"},
                      ModeStocke{1, 4, 1, 0, 0, 1, false, "SemiAuto", 0, "Semi"},
                      ModeStocke{4, 4, 1, 0, 0, 1, false, "", 0, "avant"},
                      ModeStocke{2, 5, 1, 0, 2, 1, false, "LectureSortie", 0, "avant"}),
    ::testing::PrintToStringParamName());

// A count of 1 means mono, but the multi box must not offer 1. It is therefore prepared with 2,
// and choosing multi stores that 2 as the count.
TEST_F(Defmarg_, AStoredCountOfOneSelectsMonoWithTheMultiCountReady) {
  m().ModeMarg[1] = 1;
  m().FeuillesParCycleMarg[1] = 1;
  complet(1, [&](Defmarg& f) {
    EXPECT_EQ(f.Multifeul.text(), "2");
    clic(f.multi);
    EXPECT_EQ(m().FeuillesParCycleMarg[1], 2);
    EXPECT_EQ(m().LibModeMarg[1], "Multi  2");
    clic(f.ValiderBouton);
  });
}

// The reader value 266 on M2 is what makes the reading-at-exit choice visible; the stored mode 5
// then selects it during the load, which shows and places the button.
TEST_F(Defmarg_, ReadingAtExitPlacesTheCodeButton) {
  m().ModeMarg[2] = 5;
  mc().LecteurMarg266[2] = 266;
  complet(2, [&](Defmarg& f) {
    EXPECT_TRUE(f.LectureSortie->visible());
    EXPECT_TRUE(f.BoutonDefCB.visible());
    EXPECT_EQ(f.BoutonDefCB.left(), 2745);
    EXPECT_EQ(f.BoutonDefCB.top(), 2745);
    clic(f.AnnulerBouton);
  });
}

// The paper label loses its document-type suffix before the snapshot; Valider
// and Annuler put it back by the feeder's rule.
TEST_F(Defmarg_, TheDocumentTypeSuffixIsCutAtLoadAndPutBack) {
  // Label cases for one feeder kind and document type. FormatMarg is 1 in all of them, and only
  // the text and the rule for the ending differ.
  struct Cas {
    int n, genre, type;
    const char* stocke;
    const char* apres;  // after Valider and after Annuler
  };
  // Used by the row with type 32: "A4- 3P" is cut to "A4" at load, then this text is joined on
  // again when the screen closes.
  mc().SuffixeTypeDoc = "- 3P";
  // The rule depends on the feeder. Type 2 on M4 gives "A4" plus "- A5", while type 2 on a feeder
  // of kind 3 replaces the whole label, so "A4" comes back as "A5". "A4/3" has no dash and passes
  // through unchanged.
  for (const Cas& c : {Cas{4, 1, 2, "A4- A5", "A4- A5"}, Cas{3, 5, 1, "A4/3", "A4/3"}, Cas{5, 1, 32, "A4- 3P", "A4- 3P"},
                       Cas{6, 1, 0, "A4 - A4/3", "A4- A4/3"}, Cas{3, 3, 2, "A4", "A5"}}) {
    // Both buttons are tried because the snapshot holds the shortened label: Annuler has to
    // rebuild the ending just as Valider does. The values are seeded again for each pass, since
    // the previous closing rewrote the label.
    for (bool valider : {true, false}) {
      mc().TypeMarg[i(c.n)] = c.genre;
      m().TypeDocMarg[i(c.n)] = c.type;
      m().LibFormatMarg[i(c.n)] = c.stocke;
      m().FormatMarg[i(c.n)] = 1;  // A4
      complet(c.n, [&](Defmarg& f) {
        // Without a dash, find returns npos and substr keeps the whole text. With "A4 - A4/3" the
        // part before the dash is "A4 ", and Trim removes the space, which is why the rebuilt
        // label reads "A4- A4/3".
        EXPECT_EQ(m().SauvLibFormat, platform::Trim(std::string(c.stocke).substr(0, std::string(c.stocke).find('-'))));
        if (m().LibFormatMarg[i(c.n)] == "A4") {
          // Sheet weight in grams from an A4 sheet at 80 g/m²: 0.210 x 0.297 x 80 = 4.9896, shown
          // with two decimals and a comma.
          EXPECT_EQ(f.CalPdsDoc.text(), "4,99");
        }
        clic(valider ? f.ValiderBouton : f.AnnulerBouton);
      });
      EXPECT_EQ(m().LibFormatMarg[i(c.n)], c.apres) << c.n << " " << c.stocke << (valider ? " Valider" : " Annuler");
    }
  }
}

// Special paper: the bars take the stored sizes in tenths; a size outside a
// bar's range puts the bar at its limit, which is stored.
TEST_F(Defmarg_, SpecialSizesSetTheBarsWithinTheirRanges) {
  struct Cas {
    float longueur, hauteur;
    int barreL, barreH;
    float stockeeL, stockeeH;
    const char* poids;
  };
  // 60.0 would be 600 tenths, so the length bar stops at 500 and 50.0 is stored; 2.0 would be 20
  // and the height bar stops at 40, giving 4.0. The weight uses the limited sizes: 0.50 x 0.04 x
  // 80 = 1.6. The last row reaches the opposite limits, 5.0 by 40.0, with the same area.
  for (const Cas& c : {Cas{21.0f, 29.7f, 210, 297, 21.0f, 29.7f, "4,99"}, Cas{60.0f, 2.0f, 500, 40, 50.0f, 4.0f, "1,6"},
                       Cas{3.0f, 45.0f, 50, 400, 5.0f, 40.0f, "1,6"}}) {
    m().LongPapierMarg[1] = c.longueur;
    m().HautPapierMarg[1] = c.hauteur;
    complet(1, [&](Defmarg& f) {
      EXPECT_TRUE(f.PapierSpecial.value());
      EXPECT_EQ(f.LAsSpec.value(), c.barreL);
      EXPECT_EQ(f.HAsSpec.value(), c.barreH);
      EXPECT_EQ(f.CalPdsDoc.text(), c.poids);
      EXPECT_FALSE(f.ImageDoc.visible());
      clic(f.ValiderBouton);
    });
    EXPECT_FLOAT_EQ(m().LongPapierMarg[1], c.stockeeL);
    EXPECT_FLOAT_EQ(m().HautPapierMarg[1], c.stockeeH);
  }
}

// The load adds " Laser" to a label that lacks it, and the snapshot keeps the longer label. Each
// new opening therefore meets a label that already has the ending, and must not add a second one.
TEST_F(Defmarg_, TheSecondDetectorTextIsAppendedOnceAcrossOpenings) {
  mc().DetecteurMarg4096[2] = 4096;
  // Bit n stands for feeder n, so 1 << 2 marks M2.
  mc().LaserDouble = 1 << 2;
  // 6 is 2, detection with stop, plus 4 for the second detector. That is why the yes, stop and
  // ultrasound options are all expected to be selected.
  m().DetectDoubleMarg[2] = 6;
  m().LibDoubleMarg[2] = "Double Oui Stop";
  for (int k = 0; k < 3; ++k)
    complet(2, [&](Defmarg& f) {
      EXPECT_TRUE(f.OuiDouble->value());
      EXPECT_TRUE(f.arretMDO->value());
      EXPECT_TRUE(f.FrameTypedouble->visible());
      EXPECT_TRUE(f.OptionTypeDoubleUltrason->value());
      EXPECT_FALSE(f.OptionTypeDoubleNormal->enabled()) << "only the second detector without option 42";
      clic(f.AnnulerBouton);
    });
  EXPECT_EQ(m().LibDoubleMarg[2], "Double Oui Stop Laser");
}

// Reading and selective call are offered by the feeders' readers.
TEST_F(Defmarg_, TheReadersOfferReadingAndSelectiveCall) {
  struct Cas {
    const char* quoi;
    std::function<void()> machine;
    bool lecture, appel, bouton;
  };
  const Cas cas[] = {
      {"no reader anywhere", [] {}, false, false, false},
      {"a reader of kind 4 on M3 only", [] { state::machine().LecteurMarg4[3] = 4; }, false, true, false},
      {"kind 8 on the feeder", [] { state::machine().LecteurMarg8[1] = 8; }, true, true, true},
      {"kind 128 on the feeder", [] { state::machine().LecteurMarg128[1] = 128; }, true, true, false},
      {"kind 266 keeps the code button", [] { state::machine().LecteurMarg266[1] = 266; }, false, true, true},
      {"equipment 32 on M1", [] { state::machine().OptionMarg[1] = 32; }, false, true, false},
  };
  for (const Cas& c : cas) {
    // The whole machine is reset first so that a reader from the previous row cannot offer a
    // choice in this one. The row's own setting must come after this line or it would be erased.
    state::machine() = {};
    // The mode is written on each pass, so the code button's visibility depends on the reader
    // alone and not on what the previous opening left.
    m().ModeMarg[1] = 3;  // reading shows the code button
    c.machine();
    complet(1, [&](Defmarg& f) {
      EXPECT_EQ(f.Lecture.visible(), c.lecture) << c.quoi;
      EXPECT_EQ(f.AppelSelec.visible(), c.appel) << c.quoi;
      EXPECT_EQ(f.BoutonDefCB.visible(), c.bouton) << c.quoi;
      clic(f.AnnulerBouton);
    });
  }
}

// The two feeders are partners: a semi-automatic M2 takes the mode choices away from M1, although
// M1's own mode was not touched.
TEST_F(Defmarg_, ASemiAutomaticM2HidesTheChoicesOnM1) {
  mc().OptionSemiAuto = 1;
  m().SemiAutoMarg[2] = 1;
  complet(1, [&](Defmarg& f) {
    EXPECT_FALSE(f.SemiAuto.visible());
    EXPECT_FALSE(f.AppelSelec.visible());
    EXPECT_FALSE(f.Lecture.visible());
    clic(f.AnnulerBouton);
  });
  m().ModeMarg[2] = 4;
  m().LibFormatMarg[2] = "A4";
  complet(2, [&](Defmarg& f) {
    EXPECT_TRUE(f.SemiAuto.value());
    EXPECT_FALSE(f.Frame2.visible());
    clic(f.AnnulerBouton);
  });
  // Annuler does not bring "A4" back. Selecting the stored semi-automatic mode during the load
  // empties the label before the snapshot is taken, so the snapshot itself holds the empty text.
  EXPECT_EQ(m().LibFormatMarg[2], "");
}

// Two feeder kinds that rearrange the screen. Kind 6 on M5 reuses the cutter frame with other
// captions, so MassicotMarg 1 selects the option captioned "Stream Feeder". Kind 3 on M4 has no
// mode or detection frame, and its screen is 2000 units shorter, 8005 instead of 10005.
TEST_F(Defmarg_, FeedersWithoutModesAndTheStationFiveStreamFeeder) {
  mc().TypeMarg[5] = 6;
  mc().TypeMarg[4] = 3;
  m().MassicotMarg[5] = 1;
  complet(5, [&](Defmarg& f) {
    EXPECT_FALSE(f.OuiDouble->enabled());
    EXPECT_TRUE(f.NonDouble->value());
    EXPECT_FALSE(f.tempo.visible());
    EXPECT_TRUE(f.Massicot->visible());
    EXPECT_EQ(f.Massicot->caption(), "Mode Fonct.");
    EXPECT_TRUE(f.OuiMassicot->value());
    EXPECT_EQ(f.OuiMassicot->caption(), "Stream Feeder");
    EXPECT_EQ(f.scaleHeight(), 10005);
    clic(f.AnnulerBouton);
  });
  complet(4, [&](Defmarg& f) {
    EXPECT_EQ(f.scaleHeight(), 10005 - 2000);
    EXPECT_FALSE(f.Frame1.visible());
    EXPECT_FALSE(f.Frame4->visible());
    EXPECT_FALSE(f.PapierSpecial.enabled());
    EXPECT_TRUE(f.tempo.visible());
    EXPECT_EQ(f.tempo.left(), 1500);
    EXPECT_EQ(f.tempo.top(), 3500);
    clic(f.AnnulerBouton);
  });
}

// A feeder number outside 1 to 7 opens nothing and changes nothing.
TEST_F(Defmarg_, AFeederNumberOutsideOneToSevenOpensNothing) {
  // 0 and 8 are the nearest values on either side of the range; -1 covers a negative number.
  for (int n : {0, 8, -1}) {
    m().nummarg = n;
    Defmarg& f = jobs::defmarg();
    startup::CentrerForm(f);
    f.showModal();  // no script: nothing is shown
    EXPECT_FALSE(f.isShown());
    // The state is still 0, not the 3 that a completed load gives, so the refusal comes before the
    // load has changed it.
    EXPECT_EQ(m().EtatEcranMarg, 0);
    EXPECT_NE(debug().find("defmarg : nummarg" + platform::Str(n) + " n'est pas un margeur"), std::string::npos);
  }
  // The reduced screen applies the same range check when it is shown directly.
  m().nummarg = 9;
  jobs::defMID_TIER().showModal();
  EXPECT_FALSE(jobs::defMID_TIER().isShown());
}

// The reader's parameter file: items in order, a text or missing item
// leaving its variable as it was.
TEST_F(Defmarg_, TheReaderParameterFileIsReadItemByItem) {
  // p1, p3, p4, p5 and p9 are the values expected in the ParamLeuze variables with the same
  // numbers. The file is read only when lecteur is 32.
  struct Cas {
    const char* fichier;  // nullptr: none
    int lecteur;
    int p1, p3;
    const char* p4;
    int p5, p9;
  };
  // The first two items fill none of the checked variables: ParamLeuze1 is item 3, ParamLeuze3
  // item 5 and ParamLeuze9 item 11. A line break separates items like a comma, and "huit" uses up
  // its place, so the 1 after it still reaches ParamLeuze3. 99999 is not taken, and ParamLeuze1
  // keeps its former value.
  const Cas cas[] = {
      {"\"LEUZE\",2,9600,8,1,\"N\",2,0,13,10,100\r\n", 32, 9600, 1, "N", 2, 100},
      {"\"LEUZE\",x\r\n9600,huit,1,\"N\"\r\n2,0\r\n", 32, 9600, 1, "N", 2, -7},
      {"\"LEUZE\",1,99999,8\r\n", 32, -7, -7, "garde", -7, -7},
      {"\"LEUZE\",1,9600,8,1,\"N\",2,0,13,10,100\r\n", 0, -7, -7, "garde", -7, -7},
      {nullptr, 32, -7, -7, "garde", -7, -7},
  };
  for (const Cas& c : cas) {
    // The previous row's file has to go, or the row without a file would read it. The loop
    // variable c hides the fixture's member c, hence this->.
    std::filesystem::remove(this->c.path() / "IHM" / "SD" / "LEUZE_M3.DAT");
    if (c.fichier) writeC("IHM/SD/LEUZE_M3.DAT", c.fichier);
    auto& mm = m();
    // -7 and "garde" occur in none of the files, so finding them afterwards proves that the
    // variable was not written.
    mm.ParamLeuze1 = mm.ParamLeuze3 = mm.ParamLeuze5 = mm.ParamLeuze9 = -7;
    mm.ParamLeuze4 = "garde";
    mc().LecteurMarg32[3] = c.lecteur;
    complet(3, [&](Defmarg& f) { clic(f.AnnulerBouton); });
    EXPECT_EQ(mm.ParamLeuze1, c.p1) << c.fichier;
    EXPECT_EQ(mm.ParamLeuze3, c.p3) << c.fichier;
    EXPECT_EQ(mm.ParamLeuze4, c.p4) << c.fichier;
    EXPECT_EQ(mm.ParamLeuze5, c.p5) << c.fichier;
    EXPECT_EQ(mm.ParamLeuze9, c.p9) << c.fichier;
  }
}

// ---- Valider ------------------------------------------------------------------------------

struct Detection {
  // stocke is the value before opening; valeur and libelle are the number and summary text
  // expected after Valider.
  int stocke;
  const char* choix;  // "OuiDouble" or "NonDouble"
  const char* arret;  // "arretMDO" or "arretMDN"
  bool ultrason;      // the second detector chosen (feeder with it)
  int valeur;
  const char* libelle;
};

void PrintTo(const Detection& c, std::ostream* os) {
  *os << testsupport::NomCas({"Stored" + std::to_string(c.stocke), c.choix, c.arret, c.ultrason ? "Ultrasound" : ""});
}

class Detections : public Defmarg_, public ::testing::WithParamInterface<Detection> {};

// The number is composed from three choices: 0 for detection, 1 for none, 2 for detection with
// stop, and 4 more for the second detector. Detection with stop on the second detector gives 2 + 4
// = 6.
TEST_P(Detections, ValiderStoresTheDetectionStopAndDetector) {
  const Detection& c = GetParam();
  m().DetectDoubleMarg[3] = c.stocke;
  if (c.ultrason) {
    mc().DetecteurMarg4096[3] = 4096;
    // Option 43 belongs to M3 and keeps the ordinary detector available beside the second one, so
    // the script has to choose between them.
    mc().TabOptionsMachine[43] = "True";
  }
  complet(3, [&](Defmarg& f) {
    // The stop is set before the detection choice and only if its frame is shown. When "NonDouble"
    // follows, the stop no longer counts: the stored value is 1 even though arretMDO was clicked.
    if (f.Frame5->visible()) clic(*f.find(c.arret));
    clic(*f.find(c.choix));
    if (c.ultrason) clic(*f.OptionTypeDoubleUltrason);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(m().DetectDoubleMarg[3], c.valeur);
  EXPECT_EQ(m().LibDoubleMarg[3], c.libelle);
}

INSTANTIATE_TEST_SUITE_P(
    Valider, Detections,
    ::testing::Values(Detection{0, "OuiDouble", "arretMDO", false, 2, "Double Oui Stop"},
                      Detection{0, "OuiDouble", "arretMDO", true, 6, "Double Oui Stop US"},
                      Detection{0, "NonDouble", "arretMDO", false, 1, "Double Non"},
                      Detection{2, "OuiDouble", "arretMDO", false, 2, "Double Oui Stop"},
                      Detection{2, "OuiDouble", "arretMDN", false, 0, "Double Oui"},
                      Detection{1, "OuiDouble", "arretMDN", true, 4, "Double Oui US"}),
    ::testing::PrintToStringParamName());

// "BAC" as a call code is accepted by Valider only while the recognition box is ticked. Otherwise
// a message is shown and the screen stays open for another try.
TEST_F(Defmarg_, TrayRecognitionAsCallCodeNeedsItsBox) {
  mc().TabOptionsMachine[53] = "True";
  m().ModeMarg[2] = 2;
  m().CodeAppelMarg[2] = 9999;
  m().RecoBacMarg[2] = 1;
  complet(2, [&](Defmarg& f) {
    EXPECT_EQ(f.Check_Reconnaissance_bac->value(), kChecked);
    clic(*f.Check_Reconnaissance_bac);  // cleared: the code becomes 1
    EXPECT_EQ(m().CodeAppelMarg[2], 1);
    f.CodeAppel.setText("BAC");
    // The answer is queued before the click because the message box opens inside Valider, and the
    // click returns only after it has been answered.
    driver->answerMsgBox(platform::kAnswerOk);
    clic(f.ValiderBouton);
    ASSERT_EQ(driver->messageBoxes().size(), 1u);
    EXPECT_EQ(driver->messageBoxes()[0].text,
              "\r\r             Code d'appel incorrect.                     \r\r"
              "             Pas de reconnaissance de bac.                                 \r\r");
    EXPECT_EQ(driver->messageBoxes()[0].title, "");
    EXPECT_TRUE(f.isShown());
    EXPECT_EQ(m().RecoBacMarg[2], 0);
    clic(*f.Check_Reconnaissance_bac);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(m().RecoBacMarg[2], 1);
  EXPECT_EQ(m().LibModeMarg[2], "Appel BAC Reco.Bac");

  // Ticked on a reading feeder: not stored.
  m().ModeMarg[2] = 3;
  complet(2, [&](Defmarg& f) {
    // Reading hides this box, so the test shows it by force to tick it. The stored 0 then proves
    // that Valider looks at the mode and not just at the tick.
    f.Check_Reconnaissance_bac->setVisible(true);
    clic(*f.Check_Reconnaissance_bac);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(m().RecoBacMarg[2], 0);
}

// Several independent settings are checked in turn, each behind its own machine option; the
// options set for one part stay on for the next.
TEST_F(Defmarg_, ValiderStoresSpeedsBrushlessMultiSameDocumentAndPrinting) {
  mc().TabOptionsMachine[78] = "True";
  m().ChoixVitesseMarg[1] = 5;
  m().ChoixVitesseMarg[2] = 6;
  state::poches().ValidationBrushless = 1;
  complet(1, [&](Defmarg& f) {
    // A stored 5 opens as the second speed with the boost ticked. Moving to the third speed with
    // the boost left on gives 6.
    EXPECT_TRUE(f.VitesseMarg2->value());
    EXPECT_EQ(f.CheckBoxBoost->value(), kChecked);
    EXPECT_TRUE(f.FrameSpeBrushless.visible());
    clic(*f.VitesseMarg3);
    clic(f.OptionBrushLent);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(m().ChoixVitesseMarg[1], 6);
  // Validating M1 also handles M2's speed: without option 79 the stored 6 is put back to 0, even
  // though M2's screen was never opened.
  EXPECT_EQ(m().ChoixVitesseMarg[2], 0) << "option 79 absent";
  EXPECT_EQ(m().VitesseLenteMarg[1], 1);

  // Multi same document on M5, insert printing on an insert feeder M3.
  mc().TabOptionsMachine[76] = "True";
  m().ModeMarg[5] = 1;
  m().FeuillesParCycleMarg[5] = 3;
  complet(5, [&](Defmarg& f) {
    EXPECT_TRUE(f.CheckBoxMultiMemeDoc.visible());
    clic(f.CheckBoxMultiMemeDoc);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(m().MultiMemeDocMarg[5], 1);

  // avant is the stored value before opening, coche the state the box is left in, and apres the
  // value expected after Valider.
  struct Impression {
    bool option14, optionImpression, coche;
    int avant, apres;
  };
  mc().TypeMarg[3] = 5;
  // The stored value follows the box except with option 14 present and option 70 absent: the box
  // is then hidden and the stored 1 is kept. With neither option the unticked box still writes 0.
  for (const Impression& c : {Impression{true, true, false, 1, 0}, Impression{true, false, false, 1, 1},
                              Impression{false, false, false, 1, 0}, Impression{false, true, true, 0, 1}}) {
    mc().TabOptionsMachine[14] = c.option14 ? "True" : "";
    mc().TabOptionsMachine[70] = c.optionImpression ? "True" : "";
    m().ImpressionMarg[3] = c.avant;
    complet(3, [&](Defmarg& f) {
      EXPECT_EQ(f.Check_AvecImpression->visible(), c.optionImpression);
      if (f.Check_AvecImpression->value() != (c.coche ? kChecked : platform::kUnchecked))
        clic(*f.Check_AvecImpression);
      clic(f.ValiderBouton);
    });
    EXPECT_EQ(m().ImpressionMarg[3], c.apres) << c.option14 << c.optionImpression << c.coche;
  }
}

// ---- Annuler and the snapshot -------------------------------------------------------------

TEST_F(Defmarg_, AnnulerGivesBackTheSnapshotButNotWhatItDoesNotHold) {
  auto& c = state::codes();
  m().ModeMarg[7] = 1;
  m().FeuillesParCycleMarg[7] = 1;
  m().SousGroupeMarg[7] = 0;
  m().MassicotMarg[7] = 1;
  // Element 13 is checked beside the feeder's own element 7, because the snapshot for M7 covers
  // both.
  m().MassicotMarg[13] = 5;
  m().LibFormatMarg[7] = "A4";
  m().LibPoidsMarg[7] = "80 g/m² ";
  m().LibDoubleMarg[7] = "Double Oui";
  mc().LecteurMarg4[7] = 4;
  mc().LecteurMarg4[1] = 4;
  c.ParamLectMargB[7] = 3;
  // The script disturbs mode, count, paper, detection and cutter values so that Annuler has
  // something to undo in each. The order matters for the code settings: the 4 written after the
  // Lecture click is what the multi click must clear.
  complet(7, [&](Defmarg& f) {
    clic(f.Lecture);
    c.ParamLectMargB[7] = 4;  // what a code screen would set
    clic(f.multi);            // clears it
    clic(f.PapierSpecial);
    clic(*f.NonDouble);
    relache(f.Image2);
    // The multi click raises the count from 1 to 2, and the release on Image2 adds one more.
    EXPECT_EQ(m().FeuillesParCycleMarg[7], 3);
    m().MassicotMarg[7] = 0;
    m().MassicotMarg[13] = 9;
    clic(f.AnnulerBouton);
  });
  EXPECT_EQ(m().ModeMarg[7], 1);
  // No label was seeded: the load wrote "Mono" when it selected the stored mode, early enough to
  // be in the snapshot.
  EXPECT_EQ(m().LibModeMarg[7], "Mono");
  EXPECT_EQ(m().FeuillesParCycleMarg[7], 1);
  EXPECT_EQ(m().LongPapierMarg[7], 0);
  EXPECT_EQ(m().LibFormatMarg[7], "A4");
  EXPECT_EQ(m().DetectDoubleMarg[7], 0);
  EXPECT_EQ(m().LectureMarg[7], 0);
  EXPECT_EQ(m().MassicotMarg[7], 1);
  EXPECT_EQ(m().MassicotMarg[13], 5);
  EXPECT_EQ(c.ParamLectMargB[7], 0) << "the code-reading settings stay as the click left them";
  EXPECT_EQ(c.ParamLectMargI[7], "000");
}

}  // namespace
