// The job choice screen through the model.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/boitedial.h"
#include "jobs/entreenumappli.h"
#include "jobs/listapp.h"
#include "jobs/menuprincipal.h"
#include "startup/demarrage.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "support/applis_test.h"

namespace {

using jobs::EntreeNumAppli;
using platform::op::click;

const std::string kCrLf = "\r\n";

// Each test starts with jobs 3, 5 and 9 in the job file and 5 as the last job, so the list
// positions are 1, 2 and 3 and the screen opens on position 2. Tests that need another start
// overwrite the files or the state before they call montrer.
class EntreeNumAppliTest : public testsupport::ApplisTest {
 protected:
  EntreeNumAppliTest() {
    ecrireApplis({{3, "TROIS"}, {5, "CINQ"}, {9, "NEUF"}}, 12);
    ecrireDerniere(" 5 \r\n");
    // Weights that ask nothing unless a test says otherwise.
    state::affr().PdsEnveloppeV = 20;
    // The weight cases below ask about a C4 weight of 4.9 but not 5, and about a C5 weight of 1.5
    // but not 2. Both values set here are well above those limits, so Valider closes the screen
    // without a message box that the test has not answered.
    state::affr().PdsEnveloppeVC4 = 40;
  }

  // Runs the screen once. The expectation has to be registered first, because showModal hands
  // control to it, and pendant plays the operator while the screen is up. Its last action is
  // expected to end the screen, so the checks placed after montrer see the state the screen left
  // behind.
  void montrer(const std::function<void(EntreeNumAppli&)>& pendant) {
    driver->expectModal("EntreeNumAppli", [&](platform::Form& f) { pendant(static_cast<EntreeNumAppli&>(f)); });
    EntreeNumAppli& e = jobs::entreeNumAppli();
    startup::CentrerForm(e);
    e.showModal();
  }
  // The step pictures are driven by the release of the left mouse button, not by a click, so a
  // test has to send mouseUp to move through the list.
  static void pas(platform::Image& image) { platform::op::mouseUp(image, platform::kLeftButton, 0, 10, 10); }
  // Types a number in the box and leaves it for Valider.
  static void taper(EntreeNumAppli& e, const std::string& texte) {
    // The click puts the box in use, setText clears it directly, and typeText then sends the text
    // as typed keys, so the box's own filtering applies. The number is not taken yet: that happens
    // when a later click goes to another control.
    click(e.ApplMemo);
    e.ApplMemo.setText("");
    platform::op::typeText(e.ApplMemo, texte);
  }
  // The driver keeps the boxes of the whole test in order, so this is the latest one. At least one
  // box must have been shown, as back() on an empty list is undefined.
  const std::string& derniereBoite() const { return driver->messageBoxes().back().text; }
};

// Image1 moves from position 2 to 1 and then stays there. Image4 goes from 1 straight to 3, and
// Image3 from 3 back to 1: with three jobs these long steps stop at the end of the list instead of
// going round.
TEST_F(EntreeNumAppliTest, PreselectsTheLastJobAndStepsWithoutWrapping) {
  montrer([&](EntreeNumAppli& e) {
    const auto& a = state::applis();
    EXPECT_EQ(e.caption(), "Choix de l'application");
    EXPECT_EQ(e.texteId.caption(), "Identifiant :");
    // Element 0 of ListeAppli holds the number of jobs; the jobs themselves start at index 1,
    // which is why PosAppli counts from 1.
    EXPECT_EQ(a.ListeAppli[0], 3);
    EXPECT_EQ(e.ApplMemo.text(), "5");
    // The identifier keeps its full stored width of 140 characters: 4 for CINQ and 136 spaces.
    EXPECT_EQ(e.IdentChoix.text(), "CINQ" + std::string(136, ' '));
    EXPECT_EQ(a.PosAppli, 2);
    pas(e.Image1);
    EXPECT_EQ(e.ApplMemo.text(), "3");
    pas(e.Image1);
    EXPECT_EQ(e.ApplMemo.text(), "3");
    EXPECT_EQ(a.PosAppli, 1);
    pas(e.Image4);
    EXPECT_EQ(e.ApplMemo.text(), "9");
    EXPECT_EQ(a.NumAppli, 9);
    EXPECT_EQ(e.IdentChoix.text().substr(0, 4), "NEUF");
    pas(e.Image3);
    EXPECT_EQ(a.NumAppli, 3);
    click(e.IdentApplValider);
  });
  EXPECT_EQ(state::applis().ChoixAppliAnnule, 0);
  EXPECT_EQ(state::applis().NumAppli, 3);
  // Valider unloads the screen, and asking for it again through the accessor does not load it.
  EXPECT_FALSE(jobs::entreeNumAppli().loaded());
}

// Job 7 is not among 3, 5 and 9, so the screen falls back to position 1 instead of opening empty.
TEST_F(EntreeNumAppliTest, LastJobNotListedPreselectsTheFirst) {
  ecrireDerniere("7");
  montrer([](EntreeNumAppli& e) {
    EXPECT_EQ(e.ApplMemo.text(), "3");
    EXPECT_EQ(state::applis().PosAppli, 1);
    click(e.IdentApplAnnuler);
  });
  EXPECT_EQ(state::applis().ChoixAppliAnnule, 1);
}

// Typing and stepping keep separate state: a typed number sets NumAppli but leaves PosAppli alone.
// One screen stays open through all the refusals, so each case starts from what the one before it
// left.
TEST_F(EntreeNumAppliTest, TypedNumbersAcceptedAndRefused) {
  state::applis().NbMaxAppli = 12;
  montrer([&](EntreeNumAppli& e) {
    auto& a = state::applis();
    // Letters are dropped; a listed number taken when the box is left.
    taper(e, "a9x");
    EXPECT_EQ(e.ApplMemo.text(), "9");
    // Clicking another control makes the box lose the focus, and that is what takes the 9, before
    // Valider is used.
    click(e.IdentChoix);
    EXPECT_EQ(a.NumAppli, 9);
    EXPECT_EQ(e.IdentChoix.text().substr(0, 4), "NEUF");
    EXPECT_EQ(a.PosAppli, 2);  // the steps go on from where they were
    // The step starts from position 2, not from job 9's own place, and reaches position 3, which
    // happens to hold job 9. The number therefore stays the same while the position moves.
    pas(e.Image2);
    EXPECT_EQ(a.NumAppli, 9);
    EXPECT_EQ(a.PosAppli, 3);

    struct Cas {
      const char* tape;
      std::string message;
    };
    const std::string fin = std::string(19, ' ') + kCrLf + kCrLf + kCrLf + kCrLf;
    // The bound is tested first and is exclusive: with 12, both 12 and 999 get the maximum
    // message. 0 and 4 are under it but not listed, so they get the other message, as do "-" and
    // "5-3", which pass the key filter without being numbers and are quoted as typed.
    for (const Cas& c :
         {Cas{"12", kCrLf + kCrLf + std::string(12, ' ') + "Maximum d'applications : 12" + fin},
          Cas{"999", kCrLf + kCrLf + std::string(12, ' ') + "Maximum d'applications : 12" + fin},
          Cas{"0", kCrLf + kCrLf + std::string(16, ' ') + "Pas d'application numéro : 0" + fin},
          Cas{"4", kCrLf + kCrLf + std::string(16, ' ') + "Pas d'application numéro : 4" + fin},
          Cas{"-", kCrLf + kCrLf + std::string(16, ' ') + "Pas d'application numéro : -" + fin},
          Cas{"5-3", kCrLf + kCrLf + std::string(16, ' ') + "Pas d'application numéro : 5-3" + fin}}) {
      taper(e, c.tape);
      // The answer is queued before the click because the message box opens and closes inside it.
      driver->answerMsgBox(platform::kAnswerOk);
      click(e.IdentApplValider);
      EXPECT_EQ(derniereBoite(), c.message) << c.tape;
      EXPECT_EQ(driver->messageBoxes().back().style, platform::kOkOnly);
      EXPECT_EQ(driver->messageBoxes().back().title, "");
      // A refusal leaves the screen open, which lets the loop type the next case into the same
      // box.
      EXPECT_TRUE(e.isShown());
    }
    // Leaving the box takes a number within the bound, listed or not (4);
    // one outside it, or a text that is not a number, changes nothing.
    EXPECT_EQ(a.NumAppli, 4);
    taper(e, "5");
    click(e.IdentApplValider);
  });
  EXPECT_EQ(state::applis().NumAppli, 5);
  EXPECT_EQ(state::applis().ChoixAppliAnnule, 0);
}

// The language changes the messages but not the trace: with Langue at 1 the two refusals are in
// English, while the line written for the accepted job 9 is still French.
TEST_F(EntreeNumAppliTest, EnglishMessagesAndFrenchTraceLine) {
  // The trace file is read back from this folder at the end of the test, so the folder is made
  // before the screen runs.
  std::filesystem::create_directories(c.path() / "IHM/debug");
  state::sys().Langue = 1;
  state::sys().NiveauTrace = 16;
  state::applis().NbMaxAppli = 12;
  montrer([&](EntreeNumAppli& e) {
    const std::string fin = std::string(19, ' ') + kCrLf + kCrLf + kCrLf + kCrLf;
    taper(e, "30");
    driver->answerMsgBox(platform::kAnswerOk);
    click(e.IdentApplValider);
    EXPECT_EQ(derniereBoite(), kCrLf + kCrLf + std::string(12, ' ') + "Maximum of applications : 12" + fin);
    taper(e, "7");
    driver->answerMsgBox(platform::kAnswerOk);
    click(e.IdentApplValider);
    EXPECT_EQ(derniereBoite(), kCrLf + kCrLf + std::string(16, ' ') + "No application number : 7" + fin);
    taper(e, "9");
    click(e.IdentApplValider);
  });
  // The trace holds single-byte accented characters, so they are given as hex escapes. The literal
  // is split after \xE9 because the e that follows is a hex digit and would be read as part of the
  // escape.
  EXPECT_NE(readC("IHM/debug/debug_HLD_2026_02_03.TXT").find("Choix d application m\xE9moris\xE9" "e N\xB0 9"),
            std::string::npos);
}

TEST_F(EntreeNumAppliTest, EnvelopeWeightQuestions) {
  // One run of Valider: the line's C4 settings, the two envelope weights, the answers to give, the
  // questions expected and the resulting ChoixAppliAnnule.
  struct Cas {
    int modeC4, presenceC4;
    float poids, poidsC4;
    std::vector<int> reponses;
    std::vector<std::string> poidsDemandes;  // "C4:W" or "C5:W", in order
    int annule;
  };
  const int oui = platform::kAnswerYes, non = platform::kAnswerNo;
  // Mode 2 with C4 present checks only the C4 weight; without C4 equipment it checks only the C5
  // one. Mode 1 checks both, C5 first, and a No to the first question ends the checks, so the C4
  // weight of 3 is not asked about. In mode 0 a C4 weight of 0 raises no question.
  for (const Cas& c : {
           Cas{2, 1, 0, 4.9f, {oui}, {"C4:4,9"}, 0},
           Cas{2, 1, 0, 5, {}, {}, 0},
           Cas{2, 0, 1, 0, {oui}, {"C5:1"}, 0},
           Cas{1, 1, 1.5f, 3, {oui, oui}, {"C5:1,5", "C4:3"}, 0},
           Cas{1, 1, 1.5f, 3, {non}, {"C5:1,5"}, 1},
           Cas{1, 1, 2, 3, {non}, {"C4:3"}, 1},
           Cas{0, 1, 2, 0, {}, {}, 0},
       }) {
    auto& m = state::machine();
    m.ModeC4 = c.modeC4;
    m.PresenceC4 = c.presenceC4;
    state::affr().PdsEnveloppeV = c.poids;
    state::affr().PdsEnveloppeVC4 = c.poidsC4;
    // Message boxes add up over the whole loop, so the count taken here marks where this case's
    // own boxes begin.
    const std::size_t avant = driver->messageBoxes().size();
    for (int r : c.reponses) driver->answerMsgBox(r);
    montrer([](EntreeNumAppli& e) { click(e.IdentApplValider); });
    std::vector<std::string> vus;
    for (std::size_t i = avant; i < driver->messageBoxes().size(); ++i) {
      const auto& b = driver->messageBoxes()[i];
      // The second button is the default, so pressing Enter without reading answers No and refuses
      // the doubtful weight.
      EXPECT_EQ(b.style, platform::kYesNo | platform::kDefaultButton2);
      // The other question names C5C6, which does not contain C4, so this search is enough to tell
      // the two apart.
      const bool c4 = b.text.find("C4") != std::string::npos;
      // The weight is the text between the first colon and the end of that line: "Poids Enveloppe
      // :1,5" gives "1,5". The comma is the decimal separator in use here.
      const auto deb = b.text.find(':') + 1;
      vus.push_back((c4 ? "C4:" : "C5:") + b.text.substr(deb, b.text.find('\r', deb) - deb));
    }
    EXPECT_EQ(vus, c.poidsDemandes) << c.modeC4 << " " << c.poids << " " << c.poidsC4;
    EXPECT_EQ(state::applis().ChoixAppliAnnule, c.annule);
    // No answers the choice: the screen stays hidden and loaded.
    EXPECT_EQ(jobs::entreeNumAppli().loaded(), c.annule == 1);
    // A No leaves the screen loaded, and the next case would then show that same screen again.
    // Forgetting the screens gives each case a newly loaded one.
    startup::oublierEcrans();
  }
}

// Fixes the exact wording, including its uneven spacing. In French the C4 text has two spaces
// before the colon and one more line end than the C5C6 text; in English both have one space and
// the same ending, and the 32 spaces of padding are gone.
TEST_F(EntreeNumAppliTest, WeightQuestionTexts) {
  auto& m = state::machine();
  m.ModeC4 = 1;
  m.PresenceC4 = 1;
  state::affr().PdsEnveloppeV = 1.5f;
  state::affr().PdsEnveloppeVC4 = 0;
  const std::string b32(32, ' ');
  driver->answerMsgBox(platform::kAnswerYes);
  driver->answerMsgBox(platform::kAnswerYes);
  montrer([](EntreeNumAppli& e) { click(e.IdentApplValider); });
  ASSERT_EQ(driver->messageBoxes().size(), 2u);
  EXPECT_EQ(driver->messageBoxes()[0].text, kCrLf + kCrLf + "Poids Enveloppe :1,5" + kCrLf + kCrLf +
                                                "Poids Enveloppe C5C6 semble incorrect." + b32 + kCrLf + kCrLf +
                                                "Voulez vous continuer ?" + kCrLf + kCrLf);
  EXPECT_EQ(driver->messageBoxes()[1].text, kCrLf + kCrLf + "Poids Enveloppe  :0" + kCrLf + kCrLf +
                                                "Poids Enveloppe C4 semble incorrect." + b32 + kCrLf + kCrLf +
                                                "Voulez vous continuer ?" + kCrLf + kCrLf + kCrLf);
  EXPECT_EQ(driver->messageBoxes()[1].title, "");

  state::sys().Langue = 1;
  state::sys().SeparateurDecimal = ".";
  driver->answerMsgBox(platform::kAnswerYes);
  driver->answerMsgBox(platform::kAnswerNo);
  montrer([](EntreeNumAppli& e) { click(e.IdentApplValider); });
  // Two boxes from the French run and two from this one, so the English texts are at indexes 2 and
  // 3.
  ASSERT_EQ(driver->messageBoxes().size(), 4u);
  EXPECT_EQ(driver->messageBoxes()[2].text, kCrLf + kCrLf + "Envelope Weight :1.5" + kCrLf + kCrLf +
                                                "C6C5 Envelope Weight may be wrong" + kCrLf + kCrLf +
                                                "Do you want to continue ?" + kCrLf + kCrLf);
  EXPECT_EQ(driver->messageBoxes()[3].text, kCrLf + kCrLf + "Envelope Weight :0" + kCrLf + kCrLf +
                                                "C4 Envelope Weight may be wrong" + kCrLf + kCrLf +
                                                "Do you want to continue ?" + kCrLf + kCrLf);
}

// Annuler depends on ModifAppli: 6 hides the screen, 5 goes through the main menu, and 0 simply
// unloads it. Each path leaves ModifAppli at 0, so the second Annuler below takes the plain one.
TEST_F(EntreeNumAppliTest, AnnulerByOpeningMode) {
  auto& m = state::marges();
  // 6: hidden, still loaded; shown again as it was, without reading the file.
  m.ModifAppli = 6;
  montrer([](EntreeNumAppli& e) {
    platform::op::mouseUp(e.Image2, platform::kLeftButton, 0, 1, 1);
    click(e.IdentApplAnnuler);
  });
  EXPECT_EQ(m.ModifAppli, 0);
  EXPECT_EQ(state::applis().ChoixAppliAnnule, 1);
  EXPECT_TRUE(jobs::entreeNumAppli().loaded());
  EXPECT_FALSE(jobs::entreeNumAppli().isShown());
  // The file is emptied between the two showings. The 9 seen next can then only come from the
  // screen that stayed loaded.
  ecrireApplis({}, 12);
  montrer([](EntreeNumAppli& e) {
    EXPECT_EQ(e.ApplMemo.text(), "9");
    click(e.IdentApplAnnuler);
  });
  EXPECT_FALSE(jobs::entreeNumAppli().loaded());

  // 5: the main menu is shown, then the screen closes.
  ecrireApplis({{3, "TROIS"}}, 5);
  m.ModifAppli = 5;
  driver->expectModal("MenuPrincipal", [&](platform::Form& f) {
    // The mode is still 5 while the menu is up; it goes back to 0 only afterwards.
    EXPECT_EQ(m.ModifAppli, 5);
    EXPECT_EQ(f.caption(), "Menu principal");
    // The menu is modal and runs inside the click on Annuler, so it has to close before that click
    // can finish.
    platform::op::closeRequest(f);
  });
  montrer([](EntreeNumAppli& e) { click(e.IdentApplAnnuler); });
  EXPECT_EQ(m.ModifAppli, 0);
  EXPECT_FALSE(jobs::entreeNumAppli().loaded());
  EXPECT_FALSE(jobs::menuPrincipal().loaded());
}

// The menu is shown without being modal and stays open behind the choice. Valider unloads it, and
// the reference taken earlier can still be asked whether it is loaded.
TEST_F(EntreeNumAppliTest, AcceptedChoiceClosesTheMainMenu) {
  jobs::MenuPrincipal& menu = jobs::menuPrincipal();
  menu.show();
  montrer([](EntreeNumAppli& e) { click(e.IdentApplValider); });
  EXPECT_FALSE(menu.loaded());
}

TEST_F(EntreeNumAppliTest, EmptyListMessageAndTheMainMenu) {
  ecrireApplis({}, 12);
  // 42 is not a job of the list; finding it unchanged later shows that the empty list selected
  // nothing.
  state::applis().NumAppli = 42;
  // Registers one showing of the message, so it is called again before each opening that should
  // bring it up.
  auto message = [&] {
    driver->expectModal("BoiteDial", [](platform::Form& f) {
      auto& b = static_cast<dialogs::BoiteDial&>(f);
      EXPECT_EQ(state::dlg().TypeBoite, 9);
      EXPECT_EQ(state::dlg().TexteBoite, "\r\nAucune application.");
      click(b.NbrMaxTSValider);
    });
  };
  // Any mode but 5: the screen opens with nothing chosen.
  message();
  montrer([](EntreeNumAppli& e) {
    EXPECT_EQ(e.ApplMemo.text(), "");
    click(e.IdentApplAnnuler);
  });
  EXPECT_EQ(state::applis().NumAppli, 42);

  // 5: the main menu, then the choice ends without showing the screen.
  state::marges().ModifAppli = 5;
  message();
  driver->expectModal("MenuPrincipal", [](platform::Form& f) { platform::op::closeRequest(f); });
  // The modal call still reaches the driver, but the screen is not visible and the handler has
  // nothing to close.
  driver->expectModal("EntreeNumAppli", [](platform::Form& f) { EXPECT_FALSE(f.isShown()); });
  EntreeNumAppli& e = jobs::entreeNumAppli();
  startup::CentrerForm(e);
  e.showModal();
  EXPECT_EQ(state::marges().ModifAppli, 0);
  EXPECT_FALSE(e.loaded());
}

}  // namespace
