// The double-detection test screen: which rows it shows, how it compacts its
// layout, and the frames, pauses, waits and button states of its commands
// against a scripted cards' port.
#include <gtest/gtest.h>

#include <set>

#include "diagnostics/ftest_nv_double.h"
#include "dialogs/boitedial.h"
#include "fixture.h"
#include "gifview/gif_writer.h"
#include "platform/fs.h"
#include "platform/operator.h"
#include "state/diagnostics.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/priorites.h"

namespace {

using diagnostics::FTest_NV_Double;
using platform::op::click;
using testdiag::octets;

// These tests drive the double-detection screen through its buttons and check the frames it
// writes, how long a command takes and which buttons stay usable. A test sets feeders up in the
// shared state with margeur, opens the screen with ouvrir, scripts the card's replies in
// surEcriture, then clicks. A click returns when the command's pauses and waits are over, and time
// is virtual, so durations are compared to the millisecond. Replies and message box answers must
// be in place before the click that needs them. Feeder and card numbers can differ: M5 is card 9
// and M7 is card 11.
std::size_t u(int k) { return static_cast<std::size_t>(k); }

// Feeder k in use with a card of type 1, its optical detector and double
// detection on.
void margeur(int k, int mode = 1, int detect = 0, int carte = 1, int optique = 1) {
  // With the default arguments the feeder gets a row of its own; the tests change one argument at
  // a time to take that row away.
  state::marges().ModeMarg[u(k)] = mode;
  state::marges().DetectDoubleMarg[u(k)] = detect;
  state::machine().TypeCarteMarg[u(k)] = carte;
  state::machine().DetecteurOptiqueMarg[u(k)] = optique;
}

// Adds to the diagnostic fixture what this screen needs: opening it, scripting the card's
// acknowledgements and the message box answers, and reading its rows and buttons as short texts.
class Double : public testdiag::Diagnostic {
 protected:
  // Lets one test run several cases. The settings come last because the reset wipes them, and
  // feeders must be set up after this call for the same reason.
  void nouveauCas() {
    state::resetAll();
    startup::oublierEcrans();
    reglages();
  }
  // Writes the animation file before showing the screen, so that it is there when the screen needs
  // it. The feeders' state must be ready too, since the rows depend on it.
  FTest_NV_Double& ouvrir() {
    // The busy animation: two frames.
    giftest::GifWriter g(2, 2, {0x000000, 0xFFFFFF});
    g.loops(0);
    for (int i = 0; i < 2; ++i) {
      g.gce({0, 10, false, 0});
      // The first pixel takes the frame number as its colour index, so the two frames differ.
      g.image({0, 0, 2, 2, {static_cast<std::uint8_t>(i), 1, 1, 0}, {}, false, 0});
    }
    const giftest::Bytes b = g.finish();
    writeC("IHM/JPG_GIF_PNG/animes/ANI_Indicator64.gif", std::string(b.begin(), b.end()));
    FTest_NV_Double& f = diagnostics::fTestNVDouble();
    f.show();
    return f;
  }
  // Takes the visible teach button as the sign that a row is shown.
  std::set<int> lignes(const FTest_NV_Double& f) const {
    std::set<int> out;
    for (int k = 1; k <= 7; ++k)
      if (f.Command_Teach_Double_Optique[u(k)]->visible()) out.insert(k);
    return out;
  }
  // The card acknowledges each command `delai` ms after it.
  void accuse(std::int64_t delai, std::vector<int> commandes = {1, 4, 8}) {
    // Replaces the port's previous script. The second byte of a frame is its command and the reply
    // repeats address and command with a zero length. Command 9 is not in the default list, so [9,
    // 9, 2, 1, 1] gets no answer. The delay and the list are captured by value because the script
    // outlives this call.
    cartes().surEcriture = [this, delai, commandes](const std::string& o) {
      for (int c : commandes)
        if (o.size() >= 3 && static_cast<unsigned char>(o[1]) == c)
          cartes().repondre(delai, octets({static_cast<unsigned char>(o[0]), c, 0}));
    };
  }
  // The message boxes asked for: kind and text; the answer given to each.
  struct Boite {
    int genre;
    std::string texte;
  };
  // Queues one expected box per answer, in order: 1 presses the validate button, another value the
  // cancel button. Kind and text are recorded while the box is open, before the press.
  void repondre(std::vector<int> reponses) {
    for (int r : reponses)
      driver->expectModal("BoiteDial", [this, r](platform::Form& f) {
        boites.push_back({state::dlg().TypeBoite, state::dlg().TexteBoite});
        auto& b = static_cast<dialogs::BoiteDial&>(f);
        click(r == 1 ? b.NbrMaxTSValider : b.CancelEntry);
      });
  }
  // Usable: shown and enabled, per button kind of row k.
  std::string etat(const FTest_NV_Double& f, int k) const {
    // One letter per button in the order teach, start, stop, feed: '-' hidden, 'E' enabled, 'd'
    // disabled. "ddEE" is thus a started feeder, which can be stopped or fed but not taught or
    // started.
    std::string s;
    for (const auto* l : {&f.Command_Teach_Double_Optique, &f.Command_DemarrageMargeur, &f.Command_ArretMargeur,
                          &f.Command_AlimentationMargeur}) {
      const platform::CommandButton* b = (*l)[u(k)];
      s += !b->visible() ? '-' : b->enabled() ? 'E' : 'd';
    }
    return s;
  }
  std::vector<Boite> boites;
};

TEST_F(Double, RowsFromFeedersInUseAndTheirFlipFlopPartners) {
  struct Cas {
    const char* nom;
    std::function<void(Double&)> preparer;
    std::set<int> attendues;
  };
  const std::vector<Cas> cas = {
      {"no feeder in use", [](Double&) {}, {}},
      {"M3 alone", [](Double&) { margeur(3); }, {3}},
      {"card type 2, no optical detector, detection off",
       [](Double&) {
         // Three feeders that each miss one condition: M1 has card type 2, M2 has no optical
         // detector, M3 has its detection off with value 1. M4 has value 4, which counts as on,
         // and is the only row.
         margeur(1, 1, 0, 2);
         margeur(2, 1, 0, 1, 0);
         margeur(3, 1, 1);
         margeur(4, 1, 4);  // second detector chosen, detection on
       },
       {4}},
      {"M1 with detection off brings its partner M2",
       [](Double&) {
         // M2 is not in use and has its own detection off, yet it gets a row: the pair bit and M1
         // being in use are enough. M1 stays hidden.
         margeur(1, 1, 1);
         margeur(2, 0, 1);
         state::priorites().OptionsBascul = 0x1;
       },
       {2}},
      {"a partner not in use without its feeder in use",
       [](Double&) {
         margeur(2, 0);
         state::priorites().OptionsBascul = 0x1;
       },
       {}},
      {"M7 and M1 pair, M2 and M7 pair",
       [](Double&) {
         // M7 is in use with its detection off, so its row comes from its pair with M2. M1 is not
         // in use, so its row comes from its pair with M7.
         margeur(7, 2, 1, 3);
         margeur(1, 0);
         margeur(2, 1, 1, 3);
         state::priorites().OptionsBascul = 0x8 | 0x10;
         state::machine().TypeCarteMarg[7] = 1;
       },
       {1, 7}},
      {"M3/M4 and M5/M6",
       [](Double&) {
         // The pairing works both ways: M3 brings the higher number M4, and M6 brings the lower
         // number M5. M3 and M6 have no optical detector, so they get no row themselves.
         margeur(3, 1, 0, 1, 0);
         margeur(4, 0);
         margeur(6, 1, 0, 1, 0);
         margeur(5, 0);
         state::priorites().OptionsBascul = 0x2 | 0x4;
       },
       {4, 5}},
      {"the three-way bit alone adds nothing",
       [](Double&) {
         margeur(1, 1, 1);
         margeur(2, 0);
         margeur(7, 0);
         state::priorites().OptionsBascul = 0x20;
       },
       {}},
  };
  for (const Cas& c : cas) {
    // Must come before the texts and the case's own preparation, which it would otherwise erase.
    nouveauCas();
    state::sys().TexteIHM[760] = "Apprentissage";
    state::sys().TexteIHM[127] = "Marche";
    state::sys().TexteIHM[54] = "Avance";
    state::sys().TexteIHM[77] = "Arret";
    state::sys().TexteIHM[761] = "Tests double";
    c.preparer(*this);
    FTest_NV_Double& f = ouvrir();
    EXPECT_EQ(lignes(f), c.attendues) << c.nom;
    EXPECT_EQ(f.caption(), "Tests double");
    for (int k : c.attendues) {
      EXPECT_EQ(f.Command_Teach_Double_Optique[u(k)]->caption(), "Apprentissage M" + std::to_string(k));
      EXPECT_EQ(f.Command_DemarrageMargeur[u(k)]->caption(), "Marche M" + std::to_string(k));
      EXPECT_EQ(f.Command_AlimentationMargeur[u(k)]->caption(), "Avance M" + std::to_string(k));
      EXPECT_EQ(f.Command_ArretMargeur[u(k)]->caption(), "Arret M" + std::to_string(k));
      EXPECT_EQ(etat(f, k), "EE--") << c.nom;  // feed and stop wait for a start
    }
    f.unload();
  }
}

TEST_F(Double, TheLayoutIsCompactedOnceAtTheFirstActivation) {
  struct Cas {
    std::set<int> montrees;
    // Expected tops of the Valider button, of row 1 and of row 3, and the form's height, after
    // compaction. The full layout has 9600, 240, 2400 and 10755. With M3 alone, Valider rises by
    // 3400 to 6200, the height drops to 7355 and row 3 rises by 1200.
    double valider, hauteur, ligne1, ligne3;
  };
  const std::vector<Cas> cas = {
      {{}, 5600, 10755 - 4000, 240, 2400 - 1200},
      {{3}, 9600 - 3400, 10755 - 3400, 240, 1200},
      {{1, 3}, 9600 - 2800, 10755 - 2800, 240, 1800},
      {{2, 7}, 9600, 10755, 240, 2400},  // row 1 hidden, row 2 shown: no shift
      {{1, 2, 3, 4, 5, 6, 7}, 9600, 10755, 240, 2400},
      {{1, 2, 5}, 9600 - 1200, 10755 - 1200, 240, 2400},
  };
  for (const Cas& c : cas) {
    nouveauCas();
    for (int k : c.montrees) margeur(k);
    FTest_NV_Double& f = ouvrir();
    EXPECT_EQ(state::diagnostics().ActivationTestDouble, 1);
    EXPECT_EQ(f.BValiderParam.top(), c.valider) << c.montrees.size();
    // The animation and the fault label keep their distance above Valider: with M3 alone they are
    // at 6200 - 1560 = 4640 and 6200 - 1680 = 4520.
    EXPECT_EQ(f.PanneauGIF.top(), c.valider - 1560);
    EXPECT_EQ(f.LabelDefautMarg.top(), c.valider - 1680);
    EXPECT_EQ(f.scaleHeight(), c.hauteur);
    EXPECT_EQ(f.Command_Teach_Double_Optique[1]->top(), c.ligne1);
    EXPECT_EQ(f.Command_AlimentationMargeur[3]->top(), c.ligne3);
    // Rows 3 to 7 move together, so their spacing of 1080 holds in each case, whatever the shift.
    EXPECT_EQ(f.Command_ArretMargeur[7]->top() - f.Command_ArretMargeur[3]->top(), 4 * 1080);
    // Activated again (a message box closed over it): nothing moves.
    f.onActivate();
    EXPECT_EQ(f.BValiderParam.top(), c.valider);
    EXPECT_EQ(f.Command_AlimentationMargeur[3]->top(), c.ligne3);
    f.unload();
  }
}

TEST_F(Double, StartFeedAndStopWithAndWithoutAcknowledgements) {
  margeur(5);
  margeur(2);
  FTest_NV_Double& f = ouvrir();
  // Forgets what opening the screen may have written, so that +0 in the timelines is the first
  // frame of the click.
  cartes().oublier();

  // Start M5 (card 9), acknowledged 100 ms after [9, 1, 0].
  accuse(100);
  std::int64_t debut = maintenant();
  click(*f.Command_DemarrageMargeur[5]);
  EXPECT_EQ(chronologie(cartes()), (std::vector<std::string>{"+0 [9, 9, 2, 1, 1]", "+300 [9, 1, 0]"}));
  // 300 ms between the two frames plus the 100 ms of the acknowledgement: the wait ends as soon as
  // the reply is there.
  EXPECT_EQ(maintenant() - debut, 400);
  EXPECT_EQ(etat(f, 5), "ddEE");
  // A started feeder locks the teach and start buttons of the other row too, and Valider with
  // them.
  EXPECT_EQ(etat(f, 2), "dd--");
  EXPECT_FALSE(f.BValiderParam.enabled());
  EXPECT_FALSE(f.PanneauGIF.visible());
  EXPECT_EQ(f.PanneauGIF.Action(), 0);

  // Feed one sheet, unanswered: 3 s, then feed and stop usable again.
  cartes().surEcriture = nullptr;
  cartes().oublier();
  debut = maintenant();
  // Runs inside the 3 s wait of the click below, the moment when the animation plays and the four
  // buttons of the row are disabled.
  a(1000, [&] {
    EXPECT_TRUE(f.PanneauGIF.visible());
    EXPECT_EQ(f.PanneauGIF.Action(), 1);
    EXPECT_EQ(etat(f, 5), "dddd");
  });
  click(*f.Command_AlimentationMargeur[5]);
  EXPECT_EQ(chronologie(cartes()), std::vector<std::string>{"+0 [9, 4, 1, 1]"});
  EXPECT_EQ(maintenant() - debut, 3000);
  EXPECT_EQ(etat(f, 5), "ddEE");
  EXPECT_FALSE(f.LabelDefautMarg.visible());

  // Feed answered with a reply text: shown at once.
  cartes().surEcriture = [this](const std::string&) { cartes().repondre(50, octets({9, 60, 3, 'E', 'R', '2'})); };
  debut = maintenant();
  click(*f.Command_AlimentationMargeur[5]);
  EXPECT_LT(maintenant() - debut, 200);
  EXPECT_TRUE(f.LabelDefautMarg.visible());
  EXPECT_EQ(f.LabelDefautMarg.caption(), "ER2");

  // Stop, while the card sends a text: the text is not shown; two frames
  // 0.3 s apart and the 1 s wait.
  cartes().oublier();
  debut = maintenant();
  click(*f.Command_ArretMargeur[5]);
  EXPECT_EQ(chronologie(cartes()), (std::vector<std::string>{"+0 [9, 8, 0]", "+300 [9, 8, 0]"}));
  // 300 ms between the frames plus the 1 s wait. The card's text does not count as an
  // acknowledgement, so the wait runs to its end.
  EXPECT_EQ(maintenant() - debut, 1300);
  EXPECT_FALSE(f.LabelDefautMarg.visible());
  EXPECT_EQ(f.LabelDefautMarg.caption(), "");
  EXPECT_EQ(state::liaison().ReponseCarte, "");
  EXPECT_EQ(etat(f, 5), "EE--");
  EXPECT_EQ(etat(f, 2), "EE--");
  EXPECT_TRUE(f.BValiderParam.enabled());

  // Start unanswered: 3 s after [2, 1, 0].
  cartes().surEcriture = nullptr;
  debut = maintenant();
  click(*f.Command_DemarrageMargeur[2]);
  // 300 ms between the frames plus the full 3 s wait. A missing acknowledgement raises no fault
  // text.
  EXPECT_EQ(maintenant() - debut, 3300);
  EXPECT_FALSE(f.LabelDefautMarg.visible());

  // Stop acknowledged (the first frame's acknowledgement, there before the
  // second frame): no wait after the second frame. Then Valider.
  accuse(100, {8});
  debut = maintenant();
  click(*f.Command_ArretMargeur[2]);
  // The reply comes at 100 ms, inside the 300 ms pause, so nothing is left to wait for after the
  // second frame.
  EXPECT_EQ(maintenant() - debut, 300);
  click(f.BValiderParam);
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(state::dlg().FinDialogue, 1);
  EXPECT_EQ(state::dlg().ValideDialogue, 1);
  EXPECT_EQ(state::dlg().Annulation, 0);
}

TEST_F(Double, TheDetectorTypeFramesOnlyWithTheChoiceShown) {
  margeur(7);
  // This value alone does not bring the type frames: the first start below sends none while the
  // choice is hidden.
  state::machine().DetecteurMarg4096[7] = 4096;
  FTest_NV_Double& f = ouvrir();
  cartes().oublier();
  click(*f.Command_DemarrageMargeur[7]);
  EXPECT_EQ(cartes().trames(), (std::vector<std::string>{"[11, 9, 2, 1, 1]", "[11, 1, 0]"}));
  // Stopping makes the start button usable again for the second start.
  click(*f.Command_ArretMargeur[7]);
  cartes().oublier();
  f.FrameTypedouble.setVisible(true);
  f.OptionTypeDoubleNormal.setValue(true);
  click(*f.Command_DemarrageMargeur[7]);
  // The choice adds two identical frames 100 ms apart in front. The usual pair then follows at 200
  // and 500, still 300 ms apart.
  EXPECT_EQ(chronologie(cartes()), (std::vector<std::string>{"+0 [11, 49, 0]", "+100 [11, 49, 0]",
                                                             "+200 [11, 9, 2, 1, 1]", "+500 [11, 1, 0]"}));
}

TEST_F(Double, TeachAnsweredYesSendsTheParametersSplitBy266) {
  margeur(5);
  state::sys().NiveauTrace = 16;
  // Puts the debug folder in place for the journal that is read back at the end.
  writeC("IHM/debug/.garde", "");
  // The parameters are stored by card number, so feeder M5 uses index 9.
  auto& p = state::poches().TabParamCartes[9];
  for (int i = 0; i < 18; ++i) p[u(i)] = i;
  p[0] = 100;
  p[1] = 255;
  p[2] = 300;
  p[17] = 1000;
  p[18] = -5;  // beyond the 18 sent
  FTest_NV_Double& f = ouvrir();
  cartes().oublier();
  // Answers the last frame and no other. The data byte 1 reports success, and its 1500 ms delay is
  // part of the total checked below.
  cartes().surEcriture = [this](const std::string& o) {
    if (o == octets({9, 30, 0})) cartes().repondre(1500, octets({9, 30, 1, 1}));
  };
  repondre({1, 1});
  // Falls in the first 500 ms pause, while the teach command is still running.
  a(200, [&] {
    EXPECT_EQ(etat(f, 5), "dd--");  // its own teach and start only
    EXPECT_TRUE(f.BValiderParam.enabled());
  });
  const std::int64_t debut = maintenant();
  click(*f.Command_Teach_Double_Optique[5]);
  ASSERT_EQ(cartes().ecrits.size(), 3u);
  EXPECT_EQ(chronologie(cartes())[0], "+0 [9, 81, 0]");
  // Address 9, command 20 and 36 data bytes, two for each of the 18 parameters: remainder first,
  // then quotient by 266. 100 gives 100, 0; 255 gives 255, 0; 300 = 1 x 266 + 34 gives 34, 1.
  std::string bloc = octets({9, 20, 36, 100, 0, 255, 0, 34, 1});
  for (int i = 3; i < 17; ++i) bloc += octets({i, 0});
  // The last one is 1000 = 3 x 266 + 202, hence 202, 3. The -5 behind it has no place in the
  // block.
  bloc += octets({202, 3});
  EXPECT_EQ(cartes().ecrits[1].octets, bloc);
  EXPECT_EQ(cartes().ecrits[1].ms - cartes().ecrits[0].ms, 500);
  EXPECT_EQ(cartes().ecrits[2].octets, octets({9, 30, 0}));
  EXPECT_EQ(cartes().ecrits[2].ms - cartes().ecrits[1].ms, 500);
  // Two pauses of 500 ms and the 1500 ms the card takes to report.
  EXPECT_EQ(maintenant() - debut, 2500);
  ASSERT_EQ(boites.size(), 2u);
  // Kind 55 is the question put before the parameters go out, kind 6 the result shown at the end.
  EXPECT_EQ(boites[0].genre, 55);
  EXPECT_EQ(boites[0].texte, "\rT753  5\r\rT754\r\rT755");
  EXPECT_EQ(boites[1].genre, 6);
  EXPECT_EQ(boites[1].texte, "\rT759\r\rT757");
  EXPECT_EQ(etat(f, 5), "EE--");
  EXPECT_TRUE(f.BValiderParam.enabled());
  EXPECT_FALSE(f.PanneauGIF.visible());
  // The journal is in Windows-1252, so it is converted before searching for texts with accents.
  const std::string journal = platform::fs::cp1252ToUtf8(readC("IHM/debug/debug_HLD_2026_02_03.TXT"));
  EXPECT_NE(journal.find("%%%%%%%%%%%%%%%%%%%%%%%%% Demande de paramétrage double manuel M 5 / CR30  0 /  PosManu  0"),
            std::string::npos);
  // CR30 now holds the 1 reported by the card; the opening line had 0.
  EXPECT_NE(journal.find("%%%%%%%%%%%%%%%%%%%%%%%%% Fin Demande de paramétrage double manuel M 5 / CR30  1"),
            std::string::npos);
}

TEST_F(Double, TeachRefusedFailedOrUnanswered) {
  margeur(3);
  FTest_NV_Double& f = ouvrir();

  // Any answer but yes: only the first frame goes out.
  cartes().oublier();
  repondre({0});
  click(*f.Command_Teach_Double_Optique[3]);
  // The first frame is sent whatever the answer is. The parameters and the teach command wait for
  // a yes.
  EXPECT_EQ(cartes().trames(), std::vector<std::string>{"[3, 81, 0]"});
  EXPECT_EQ(boites.size(), 1u);
  EXPECT_EQ(etat(f, 3), "EE--");

  // The manual position: question ending with UI text 640, frame 31; a
  // failure report ends the wait at once.
  state::machine().PosManu[3] = 1;
  cartes().oublier();
  cartes().surEcriture = [this](const std::string& o) {
    // The data byte 2 reports a failure, where 1 reports success.
    if (o == octets({3, 31, 0})) cartes().repondre(100, octets({3, 31, 1, 2}));
  };
  // Empties the recorded boxes so that index 0 is again the question and index 1 the result.
  boites.clear();
  repondre({1, 1});
  std::int64_t debut = maintenant();
  click(*f.Command_Teach_Double_Optique[3]);
  EXPECT_EQ(cartes().trames().back(), "[3, 31, 0]");
  // Two pauses of 500 ms and a report after 100 ms; the failure is not held until the 5 s limit.
  EXPECT_EQ(maintenant() - debut, 1100);
  ASSERT_EQ(boites.size(), 2u);
  EXPECT_EQ(boites[0].texte, "\rT753  3\r\r\rT640");
  EXPECT_EQ(boites[1].texte, "\rT758\r\rT757");

  // No report within 5 s: failed.
  cartes().surEcriture = nullptr;
  boites.clear();
  repondre({1, 1});
  debut = maintenant();
  click(*f.Command_Teach_Double_Optique[3]);
  // Two pauses of 500 ms and the full 5 s wait. The result box is the same as for a reported
  // failure.
  EXPECT_EQ(maintenant() - debut, 6000);
  EXPECT_EQ(boites[1].texte, "\rT758\r\rT757");
}

TEST_F(Double, TeachWithAParameterThatHasNoTwoByteForm) {
  margeur(4);
  // 256 is below 266, so the quotient is 0 and the remainder 256, one more than a byte can hold.
  // 255 would still fit, and 266 would give 0, 1.
  state::poches().TabParamCartes[4][6] = 256;  // remainder 256: no byte for it
  FTest_NV_Double& f = ouvrir();
  cartes().oublier();
  repondre({1});
  click(*f.Command_Teach_Double_Optique[4]);
  EXPECT_EQ(cartes().trames(), std::vector<std::string>{"[4, 81, 0]"});
  // The single box is the failure result: the question is not asked, since the parameters cannot
  // be sent.
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].genre, 6);
  EXPECT_EQ(boites[0].texte, "\rT758\r\rT757");
  EXPECT_EQ(etat(f, 4), "EE--");
  EXPECT_TRUE(f.BValiderParam.enabled());
  EXPECT_FALSE(f.PanneauGIF.visible());
}

TEST_F(Double, APortThatCannotBeWrittenIsSaidAndNotWaitedFor) {
  margeur(1);
  cartes().ecritureEchoue = true;
  FTest_NV_Double& f = ouvrir();
  std::int64_t debut = maintenant();
  click(*f.Command_DemarrageMargeur[1]);
  // The 300 ms between the two frames remain, but the 3 s wait for an acknowledgement is dropped.
  EXPECT_EQ(maintenant() - debut, 300);
  EXPECT_TRUE(f.LabelDefautMarg.visible());
  EXPECT_EQ(f.LabelDefautMarg.caption(), "Port de communication non ouvert.");
  // The row still changes to its started state, so feed and stop can be tried on the failing port.
  EXPECT_EQ(etat(f, 1), "ddEE");
  debut = maintenant();
  click(*f.Command_AlimentationMargeur[1]);
  // Feeding is one frame with no pause before it, so a failed write ends the command at once.
  EXPECT_EQ(maintenant() - debut, 0);
  EXPECT_EQ(f.LabelDefautMarg.caption(), "Port de communication non ouvert.");
  click(*f.Command_ArretMargeur[1]);
  EXPECT_EQ(f.LabelDefautMarg.caption(), "Port de communication non ouvert.");
  EXPECT_EQ(etat(f, 1), "EE--");
  EXPECT_TRUE(cartes().ecrits.empty());
}

TEST_F(Double, AWaitAcrossMidnightLastsItsOwnTime) {
  // One second before midnight, so the date changes during the 3.3 s that the start lasts.
  clock->setNow({2026, 2, 3, 23, 59, 59, 0});
  margeur(1);
  FTest_NV_Double& f = ouvrir();
  const std::int64_t debut = maintenant();
  click(*f.Command_DemarrageMargeur[1]);
  // The usual 300 ms plus 3 s: the change of day neither shortens nor lengthens the wait.
  EXPECT_EQ(maintenant() - debut, 3300);
}

}  // namespace
