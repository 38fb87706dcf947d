// Paper, format and weight, then the counts, detection, cutter and tempo
// button of the full feeder definition screen.
#include <gtest/gtest.h>

#include "marges_fixture.h"
#include "support/nom_cas.h"

namespace {

using jobs::Defmarg;

class Papier : public margetest::Ecran {
 protected:
  // A whole new text in a weight box, as if the operator had selected the
  // old one and typed over it: a key press (which marks the box typed into),
  // then the text.
  static void saisir(platform::TextBox& boite, const std::string& texte) {
    platform::op::click(boite);
    platform::op::typeKey(boite, 'x');  // refused by both boxes
    boite.setText(texte);
  }
  static std::string image(const jobs::EcranMarg& f) {
    const std::string& p = f.ImageDoc.picture().hostPath;
    // When the path has no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // path comes back instead of an exception.
    return p.substr(p.find_last_of('/') + 1);
  }
};

// The picture steps the standard format by the feeder's kind.
struct Pas {
  // n is the feeder number, genre goes into TypeMarg, and code is the low part of FormatMarg: 0 is
  // A3, 1 is A4, 2 is A5 and 3 is A4/3 for a feeder of kind 1.
  int n, genre, code;
  // The 0x10 bit of FormatMarg, kept beside the format code. Code 2 with the mark is stored as
  // 0x12.
  bool marque;
  std::vector<std::string> formats;  // label after the load, then after each click
  // Must hold one entry fewer than formats, since entry k - 1 is read for click k and the first
  // format is checked before the picture is clicked.
  std::vector<bool> questionA3;      // the A3 question shown, after each click
  bool marqueFinale;
};

// PrintToStringParamName builds the case names from this text, and gtest wants them unique within
// a suite. The two kind 3 rows on M1 differ only by the Format part, so it has to stay in.
void PrintTo(const Pas& p, std::ostream* os) {
  *os << testsupport::NomCas({"M" + std::to_string(p.n), "Kind" + std::to_string(p.genre),
                              "Format" + std::to_string(p.code), p.marque ? "Marked" : ""});
}

class Pas_ : public Papier, public ::testing::WithParamInterface<Pas> {};

TEST_P(Pas_, ThePictureStepsTheFormat) {
  const Pas& p = GetParam();
  mc().TypeMarg[i(p.n)] = p.genre;
  m().FormatMarg[i(p.n)] = p.code | (p.marque ? 0x10 : 0);
  complet(p.n, [&](Defmarg& f) {
    EXPECT_FALSE(f.ImageDoc.visible()) << "hidden until standard paper is chosen";
    // The label is still empty here, so the one checked next was written by the click on
    // PapierStandard and not by the load.
    EXPECT_EQ(m().LibFormatMarg[i(p.n)], "");
    clic(f.PapierStandard);
    EXPECT_EQ(m().LibFormatMarg[i(p.n)], p.formats[0]);
    for (std::size_t k = 1; k < p.formats.size(); ++k) {
      relache(f.ImageDoc);
      EXPECT_EQ(m().LibFormatMarg[i(p.n)], p.formats[k]) << "click " << k;
      // A file name cannot contain the slash of the label, so the picture of A4/3 is named without
      // it.
      if (p.formats[k] == "A4/3") {
        EXPECT_EQ(image(f), "A43.gif");
      }
      EXPECT_EQ(f.TypeA3.visible(), p.questionA3[k - 1]) << "click " << k;
    }
    // Read before Valider, while the screen is open. The M2 row of kind 1 starts at 0x12 and ends
    // without the mark, whereas the M6 row of kind 4 starts at 0x11 and keeps it.
    EXPECT_EQ((m().FormatMarg[i(p.n)] & 0x10) != 0, p.marqueFinale);
    clic(f.ValiderBouton);
  });
}

// The kind decides which formats take part. Kind 1 goes round all four, kind 2 leaves out A4/3 and
// asks the A3 question on coming back to A3, and kind 3 starts with no label and then alternates
// A4 and A5. The M5 row of kind 6 stays on A4/3, and the M6 row of kind 4 never gets a label.
INSTANTIATE_TEST_SUITE_P(
    Genres, Pas_,
    ::testing::Values(Pas{2, 2, 0, true, {"A3", "A4", "A5", "A3"}, {false, false, true}, false},
                      Pas{1, 3, 0, false, {"", "A4", "A5", "A4"}, {false, false, false}, false},
                      Pas{1, 3, 3, false, {"", "A4", "A5"}, {false, false}, false},
                      Pas{4, 1, 0, false, {"A3", "A4", "A5", "A4/3", "A3"}, {false, false, false, false}, false},
                      Pas{2, 1, 2, true, {"A5", "A3"}, {false}, false},
                      Pas{5, 6, 1, false, {"A4/3", "A4/3"}, {false}, false},
                      Pas{6, 4, 1, true, {"", ""}, {false}, true}),
    ::testing::PrintToStringParamName());

TEST_F(Papier, DocumentWeightsOfTheStandardFormats) {
  // The figures are those of 80 g/m² paper: an A4 sheet is 0.21 × 0.297 = 0.06237 m², which gives
  // 4.99 g. A3 is double that, A5 half and A4/3 a third. The decimal sign is a comma.
  for (const auto& [libelle, poids] :
       std::vector<std::pair<const char*, const char*>>{{"A3", "9,98"}, {"A4", "4,99"}, {"A5", "2,49"}, {"A4/3", "1,66"}}) {
    m().LibFormatMarg[4] = libelle;
    complet(4, [&](Defmarg& f) {
      EXPECT_EQ(f.CalPdsDoc.text(), poids);
      clic(f.AnnulerBouton);
    });
  }
}

TEST_F(Papier, EachWeightIsComputedFromTheOther) {
  m().LibFormatMarg[4] = "A4";
  m().PoidsPapierMarg[4] = 80;
  complet(4, [&](Defmarg& f) {
    // On A4 the paper weight is the document weight divided by 0.06237 m²: 5 g gives 80.17, shown
    // as 80, and 5.2 g gives 83.37, shown as 83.
    taper(f.CalPdsDoc, "5");
    EXPECT_EQ(f.PoidsPapier.text(), "80");
    EXPECT_EQ(m().PoidsPapierMarg[4], 80);
    EXPECT_EQ(m().LibPoidsMarg[4], "80 g/m²");
    taper(f.CalPdsDoc, "5.2");  // the point becomes a comma
    EXPECT_EQ(f.CalPdsDoc.text(), "5,2");
    EXPECT_EQ(f.PoidsPapier.text(), "83");
    EXPECT_EQ(m().PoidsPapierMarg[4], 83);
    for (const char* pasUnNombre : {",", "4,,2", ",,"}) {
      saisir(f.CalPdsDoc, pasUnNombre);  // both weights stay
      EXPECT_EQ(f.CalPdsDoc.text(), pasUnNombre);
      EXPECT_EQ(f.PoidsPapier.text(), "83");
      EXPECT_EQ(m().PoidsPapierMarg[4], 83);
    }
    // 99999 / 0.06237 is about 1.6 million, far above the 32767 of a 16-bit Integer, so the last
    // good paper weight stays in its box.
    saisir(f.CalPdsDoc, "99999");  // a paper weight beyond an Integer
    EXPECT_EQ(f.PoidsPapier.text(), "83");

    // The other direction multiplies: 90 × 0.06237 = 5.613, shown as 5,61. Here the paper weight
    // is the box typed into, so it is the document weight that changes.
    saisir(f.PoidsPapier, "90");
    EXPECT_EQ(f.CalPdsDoc.text(), "5,61");
    EXPECT_EQ(m().PoidsPapierMarg[4], 90);
    saisir(f.PoidsPapier, "3500");  // shown and labelled, not stored
    EXPECT_EQ(m().LibPoidsMarg[4], "3500 g/m²");
    EXPECT_EQ(m().PoidsPapierMarg[4], 90);
    saisir(f.PoidsPapier, "");  // emptied: 0, stored
    EXPECT_EQ(f.PoidsPapier.text(), "0");
    EXPECT_EQ(m().PoidsPapierMarg[4], 0);

    // The arrows keep 40 to 2600.
    for (const auto& [depart, fleche, apres] :
         std::vector<std::tuple<const char*, int, const char*>>{{"40", 5, "40"}, {"41", 5, "40"}, {"2600", 6, "2600"},
                                                                {"80", 6, "81"}, {"3000", 6, "3000"}}) {
      f.PoidsPapier.setText(depart);
      relache(fleche == 5 ? f.Image5 : f.Image6);
      EXPECT_EQ(f.PoidsPapier.text(), apres) << depart;
    }
    EXPECT_EQ(f.CalPdsDoc.text(), "187,11") << "3000 g/m² on A4, after the arrow";
    clic(f.AnnulerBouton);
  });
}

TEST_F(Papier, SpecialPaperAndTheA3Question) {
  mc().TypeMarg[1] = 2;
  m().FormatMarg[1] = 1;
  complet(1, [&](Defmarg& f) {
    clic(f.PapierSpecial);
    // The sliders count millimetres while LongPapierMarg and HautPapierMarg hold centimetres, so
    // 210 becomes 21.0 and 297 becomes 29.7. The label uses the centimetres too.
    EXPECT_EQ(f.LAsSpec.value(), 210);
    EXPECT_EQ(f.HAsSpec.value(), 297);
    EXPECT_FLOAT_EQ(m().LongPapierMarg[1], 21.0f);
    EXPECT_FLOAT_EQ(m().HautPapierMarg[1], 29.7f);
    EXPECT_EQ(m().LibFormatMarg[1], "Special ( 21* 29.7)");
    EXPECT_EQ(f.Longueur.text(), " 21");
    EXPECT_EQ(f.CalPdsDoc.text(), "4,99");
    EXPECT_FALSE(f.TypeA3.visible());
    EXPECT_FALSE(f.ImageDoc.visible());

    // For this kind 2 feeder the A3 question depends on the length alone: 260 mm does not raise it
    // and 261 mm does.
    platform::op::scrollTo(f.LAsSpec, 260);
    EXPECT_FALSE(f.TypeA3.visible());
    platform::op::scrollTo(f.LAsSpec, 261);
    EXPECT_TRUE(f.TypeA3.visible());
    clic(f.NonTypeA3);
    // Answering Non adds 0x10 to the stored code 1 and leaves the code itself alone. Going back to
    // 260 mm takes the mark off again, otherwise a short sheet would keep an A3 answer.
    EXPECT_EQ(m().FormatMarg[1], 0x11);
    platform::op::scrollTo(f.LAsSpec, 260);
    EXPECT_FALSE(f.TypeA3.visible());
    EXPECT_EQ(m().FormatMarg[1], 1);
    platform::op::scrollTo(f.HAsSpec, 405 - 100);
    EXPECT_EQ(m().LibFormatMarg[1], "Special ( 26* 30.5)");

    // Back to standard paper: the format code survived.
    clic(f.PapierStandard);
    // A zero length goes with standard paper. The label then comes from the format code, still 1
    // after the special sizes, hence A4.
    EXPECT_EQ(m().LongPapierMarg[1], 0);
    EXPECT_EQ(m().LibFormatMarg[1], "A4");
    EXPECT_EQ(image(f), "A4.gif");
    clic(f.ValiderBouton);
  });
}

TEST_F(Papier, TheA3AnswersAndTheirTimings) {
  mc().TypeMarg[2] = 2;
  m().TempoSystem[2][0] = 300;
  m().TempoSystem[2][4] = 250;
  complet(2, [&](Defmarg& f) {
    clic(f.PapierStandard);  // A3 on this feeder: the question shows
    clic(f.NonTypeA3);
    // Non sets the mark and raises timing 4 from 250 to 400, while timing 0 keeps its 300. Oui
    // clears only the mark, so the two answers do not undo each other.
    EXPECT_EQ(m().FormatMarg[2] & 0x10, 0x10);
    EXPECT_EQ(m().TempoSystem[2][0], 300);
    EXPECT_EQ(m().TempoSystem[2][4], 400);
    clic(f.OuiTypeA3);
    EXPECT_EQ(m().FormatMarg[2] & 0x10, 0);
    EXPECT_EQ(m().TempoSystem[2][4], 400) << "the raise stays";
    clic(f.ValiderBouton);
  });
}

TEST_F(Papier, DocumentTypesAndTheTimingsOfM1) {
  mc().OptionTypeDocM1 = 1;
  mc().TempoM1Ref0 = 300;
  mc().TempoM1Ref4 = 360;
  complet(1, [&](Defmarg& f) {
    EXPECT_TRUE(f.Frametypedoc.visible());
    EXPECT_FALSE(f.Optiona414.visible());
    EXPECT_EQ(f.Optiona414.caption(), "5P");
    EXPECT_TRUE(f.Optiona413.value());
    // The document type of M1 is stored in slot 7 here, not in slot 1, while M3 further down uses
    // its own slot 3. Value 1 is A4/3 and 2 is A5.
    EXPECT_EQ(m().TypeDocMarg[7], 1);
    // With A4/3 the timings are two thirds of the references: 300 gives 200 and 360 gives 240,
    // which is then held down to timing 0. A5 puts the full 300 and 360 back.
    EXPECT_EQ(m().TempoSystem[1][0], 200);
    EXPECT_EQ(m().TempoSystem[1][4], 200) << "240, capped to (1, 0)";
    clic(f.OptionA5);
    EXPECT_EQ(m().TypeDocMarg[7], 2);
    EXPECT_EQ(m().TempoSystem[1][0], 300);
    EXPECT_EQ(m().TempoSystem[1][4], 360);
    // With this flag set, choosing A4/3 again no longer shortens the timings, so timing 0 stays at
    // 300 instead of returning to 200.
    mc().TempoM1Garde = 1;
    clic(f.Optiona413);
    EXPECT_EQ(m().TempoSystem[1][0], 300) << "kept";
    clic(f.ValiderBouton);
  });
  // Checked after the screen has closed, since the type is joined to the paper label as a suffix.
  // No paper format was chosen, so nothing stands before the dash.
  EXPECT_EQ(m().LibFormatMarg[1], "- A4/3");

  // An insert feeder on M3: the type gives the paper label and its weight.
  mc().TypeMarg[3] = 5;
  complet(3, [&](Defmarg& f) {
    clic(f.OptionA5);
    EXPECT_EQ(m().TypeDocMarg[3], 2);
    EXPECT_EQ(m().LibFormatMarg[3], "A5");
    EXPECT_EQ(f.CalPdsDoc.text(), "2,49");
    clic(f.ValiderBouton);
  });
  // On the insert feeder the type is the whole label, so validating adds no "- A5" suffix as it
  // does for M1.
  EXPECT_EQ(m().LibFormatMarg[3], "A5");
}

// ---- Counts, detection, cutter, tempo -------------------------------------------------------

struct Maximum {
  int n;
  bool option76;
  int sousGroupesTI, modeC4;
  const char* multiC4;
  int attendu;
};

void PrintTo(const Maximum& c, std::ostream* os) {
  *os << testsupport::NomCas({"M" + std::to_string(c.n), c.option76 ? "Option76" : "",
                              c.sousGroupesTI != 0 ? "SubGroupsTI" : "",
                              c.modeC4 != 0 ? "C4Mode" + std::to_string(c.modeC4) : "",
                              *c.multiC4 ? std::string("C4Multi") + c.multiC4 : ""});
}

class Maximums : public Papier, public ::testing::WithParamInterface<Maximum> {};

TEST_P(Maximums, ThePlusPictureStopsAtTheMultiMaximum) {
  const Maximum& c = GetParam();
  // Machine options are texts: "True" switches one on, and the empty text stands for off.
  mc().TabOptionsMachine[76] = c.option76 ? "True" : "";
  mc().OptionSsGrpTI = c.sousGroupesTI;
  mc().ModeC4 = c.modeC4;
  mc().OptionC4Multi = c.multiC4;
  complet(c.n, [&](Defmarg& f) {
    clic(f.multi);
    // Seventy clicks are more than the highest maximum, 60, so the count is sure to reach its
    // stop. The same number going down shows that multi never falls below 2.
    for (int k = 0; k < 70; ++k) relache(f.Image2);
    EXPECT_EQ(f.Multifeul.text(), std::to_string(c.attendu));
    EXPECT_EQ(m().FeuillesParCycleMarg[i(c.n)], c.attendu);
    for (int k = 0; k < 70; ++k) relache(f.Image1);
    EXPECT_EQ(f.Multifeul.text(), "2");
    clic(f.AnnulerBouton);
  });
}

// Some rows differ in one respect to isolate a rule. With option 76, M1 allows 60 sheets when
// OptionSsGrpTI is set and 8 when it is not. With the same C4 settings, M2 allows 26 but M5 keeps
// 15.
INSTANTIATE_TEST_SUITE_P(Regles, Maximums,
                         ::testing::Values(Maximum{4, false, 0, 0, "", 15}, Maximum{1, true, 1, 0, "", 60},
                                           Maximum{1, true, 0, 0, "", 8}, Maximum{2, false, 0, 2, "1", 26},
                                           Maximum{5, false, 0, 2, "1", 15}, Maximum{3, true, 0, 0, "", 20},
                                           Maximum{7, false, 0, 2, "0", 8}),
                         ::testing::PrintToStringParamName());

TEST_F(Papier, SubGroupCountsStayWithinTheirLimits) {
  complet(1, [&](Defmarg& f) {
    clic(*f.SousGrpMarg);
    // Ten clicks overrun both ranges: TxtNbFeuille runs from 1 to 7 and TxtParGrp stops at 8.
    // FeuillesParCycleMarg follows TxtParGrp, hence 7 after one step down from 8.
    for (int k = 0; k < 10; ++k) relache(f.Image7);
    EXPECT_EQ(f.TxtNbFeuille.text(), "7");
    for (int k = 0; k < 10; ++k) relache(f.Image8);
    EXPECT_EQ(f.TxtNbFeuille.text(), "1");
    f.TxtParGrp.setText("1");
    for (int k = 0; k < 10; ++k) relache(f.Image9);
    EXPECT_EQ(f.TxtParGrp.text(), "8");
    relache(f.Image10);
    EXPECT_EQ(m().FeuillesParCycleMarg[1], 7);
    taper(f.TxtParGrp, "");  // an emptied field is not stored
    EXPECT_EQ(m().FeuillesParCycleMarg[1], 7);
    // The arrow leaves an empty field empty and does not count up from zero.
    relache(f.Image9);
    EXPECT_EQ(f.TxtParGrp.text(), "");
    f.TxtParGrp.setText("4");
    f.TxtNbFeuille.setText("2");
    // The first number comes from TxtParGrp and the second from TxtNbFeuille.
    EXPECT_EQ(m().LibModeMarg[1], "SG  4 par  2");
    clic(f.ValiderBouton);
  });
}

TEST_F(Papier, TheCallCodePicturesStepThroughTheCodes) {
  mc().TabOptionsMachine[52] = "True";
  m().ModeMarg[1] = 2;
  m().CodeAppelMarg[1] = 1;
  complet(1, [&](Defmarg& f) {
    relache(f.Image3);
    EXPECT_EQ(m().CodeAppelMarg[1], 1);
    std::vector<int> codes;
    // Codes double from 1 to 64. Six clicks reach 64, and the seventh shows that it is the stop
    // while the tray box is unticked.
    for (int k = 0; k < 7; ++k) {
      relache(f.Image4);
      codes.push_back(m().CodeAppelMarg[1]);
    }
    EXPECT_EQ(codes, (std::vector<int>{2, 4, 8, 16, 32, 64, 64})) << "no BAC without the box";
    // Ticking the box adds one more step after 64: BAC, stored as 9999. A step back and forward
    // lands on it again.
    clic(*f.Check_Reconnaissance_bac);
    relache(f.Image4);
    EXPECT_EQ(f.CodeAppel.text(), "BAC");
    EXPECT_EQ(m().CodeAppelMarg[1], 9999);
    relache(f.Image3);
    relache(f.Image4);
    EXPECT_EQ(m().CodeAppelMarg[1], 9999);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(m().LibModeMarg[1], "Appel BAC Reco.Bac");
}

TEST_F(Papier, DetectionChoicesWithTheSecondDetector) {
  struct Cas {
    int detecteur;
    bool option;
    // Non does not always store 0: with detector 4096 it stores 1, whatever option 43 says.
    int apresNon;  // DetectDoubleMarg right after the click on Non
  };
  for (const Cas& c : {Cas{4096, true, 1}, Cas{0, true, 0}, Cas{4096, false, 1}}) {
    mc().DetecteurMarg4096[3] = c.detecteur;
    mc().TabOptionsMachine[43] = c.option ? "True" : "";
    m().DetectDoubleMarg[3] = 0;
    complet(3, [&](Defmarg& f) {
      clic(*f.NonDouble);
      EXPECT_EQ(m().DetectDoubleMarg[3], c.apresNon);
      EXPECT_FALSE(f.Frame5->visible());
      EXPECT_FALSE(f.FrameTypedouble->visible());
      clic(*f.OuiDouble);
      EXPECT_TRUE(f.Frame5->visible());
      EXPECT_EQ(f.FrameTypedouble->visible(), c.detecteur == 4096);
      if (c.detecteur == 4096) {
        // Without option 43 the screen selects the Ultrason type and disables the Normal one.
        // These controls are checked only with detector 4096, because their frame is hidden
        // otherwise.
        EXPECT_EQ(f.OptionTypeDoubleUltrason->value(), !c.option);
        EXPECT_EQ(f.OptionTypeDoubleNormal->enabled(), c.option);
      }
      clic(f.AnnulerBouton);
    });
  }
}

TEST_F(Papier, TheCutterAndTheTempoButton) {
  mc().OptionMarg[1] = 2;
  complet(1, [&](Defmarg& f) {
    EXPECT_TRUE(f.Massicot->visible());
    EXPECT_EQ(f.Massicot->caption(), "Contrôle Fibres");
    EXPECT_TRUE(f.NonMassicot->value());
    clic(*f.OuiMassicot);
    EXPECT_EQ(m().MassicotMarg[1], 1);

    // The length is given because the bytes begin with a zero; a string built from the literal
    // alone would be empty.
    writeC("IHM/IMAGES/wait01.cur", std::string("\0\0\2\0\1\0\x20\x20\0\0\x10\0\x10\0\x30\1\0\0\x16\0\0\0", 22));
    clic(f.tempo);
    EXPECT_FALSE(f.tempo.enabled());
    EXPECT_TRUE(f.ValiderBouton.enabled());
    EXPECT_TRUE(f.AnnulerBouton.enabled());
    EXPECT_EQ(f.mousePointer(), platform::kPointerDefault);
    // The button is enabled again by hand so that its state tells whether the next click was
    // accepted: an accepted click disables it, an ignored one does not.
    f.tempo.setEnabled(true);
    const double prochain = state::dlg().ProchainClic;
    clock->advanceMs(500);
    clic(f.tempo);  // within the second: ignored
    EXPECT_TRUE(f.tempo.enabled());
    // An ignored click must not push the next allowed time further. The third click comes 1100 ms
    // after the first but only 600 ms after the second, and it is accepted.
    EXPECT_EQ(state::dlg().ProchainClic, prochain);
    clock->advanceMs(600);
    clic(f.tempo);
    EXPECT_FALSE(f.tempo.enabled());
    clic(f.ValiderBouton);
  });
}

}  // namespace
