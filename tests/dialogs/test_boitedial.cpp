// The message box, the large message box and the end confirmation box.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/operator.h"
#include "platform/runtime.h"
#include "dialogs/boitedial.h"
#include "dialogs/boitedial2.h"
#include "dialogs/finboite.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/systeme.h"
#include "support/harness.h"
#include "support/nom_cas.h"

namespace {

using dialogs::BoiteDial;
using dialogs::BoiteDial2;

// A one-pixel GIF whose logical screen is w × h pixels: the width tells the
// pictures apart when the box's picture control has read one.
std::string gif(int w, int h) {
  // Width and height take two bytes each, low byte first, and the high byte is fixed at 0. The
  // sizes passed in must therefore stay below 256.
  std::string g = "GIF89a";
  g += static_cast<char>(w);
  g += '\0';
  g += static_cast<char>(h);
  g += '\0';
  // The lengths are given explicitly because the pieces contain zero bytes; built from the bare
  // literal, the string would stop at the first one.
  g += std::string("\x80\x00\x00", 3);
  g += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  g += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
  g += std::string("\x02\x02\x44\x01\x00\x3B", 6);
  return g;
}

// The values serve twice: as the pixel size of the test pictures and as the result of
// imageMontree. They must stay distinct, or two pictures could not be told apart.
enum Image { kAucune = 0, kQuestion = 10, kAttention = 20, kExclamation = 30 };

// Base of the box tests. It prepares the texts and pictures the boxes load, and runs a box through
// a request: kind in, look and click while it is shown, answer out.
class Boites : public testsupport::ScreenTest {
 protected:
  Boites() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    // The expected captions in the tables below come from these four entries, so a change here has
    // to be carried over to them.
    s.TexteIHM[10] = "OK";
    s.TexteIHM[18] = "Abandon";
    s.TexteIHM[88] = "Oui";
    s.TexteIHM[89] = "Non";
    writeC("IHM/JPG_GIF_PNG/animes/interrogation.28360.gif", gif(kQuestion, kQuestion));
    writeC("IHM/JPG_GIF_PNG/animes/ANI_Warning.gif", gif(kAttention, kAttention));
    writeC("IHM/JPG_GIF_PNG/animes/Excla2.gif", gif(kExclamation, kExclamation));
  }

  // Lets the box's picture be read and the timers run for `ms`.
  void attendre(int ms) { platform::rt().runUntil(clock->steadyMs() + ms); }

  // Which picture the box shows, once it has been read.
  int imageMontree(gifview::ucAniGIF& g) {
    // Stays -1 if the picture control never reports a load. That equals no Image value, so a
    // visible control without a picture fails the comparison.
    int largeur = -1;
    // The width arrives in twips, 15 to a pixel: 300 gives 20, which is kAttention. The handler
    // holds a reference to a local variable, which is why it is removed again before the method
    // returns.
    g.onRemoteLoadComplete = [&](float w, float, bool&) { largeur = static_cast<int>(w / 15); };
    attendre(50);
    g.onRemoteLoadComplete = nullptr;
    return g.visible() ? largeur : kAucune;
  }

  // Requests the message box: `pendant` looks at it as shown and answers.
  template <class B>
  int demander(int genre, const std::function<void(B&)>& pendant, const std::string& texte = "\r\nMessage") {
    // TypeBoite carries both the request and the answer: the kind is written here, the box
    // overwrites it when a button is clicked, and the value returned at the end is that answer.
    auto& d = state::dlg();
    d.TypeBoite = genre;
    d.TexteBoite = texte;
    // Registered before showModal, which does not return until the box is closed. pendant
    // therefore has to click a button that closes it. A temporary B supplies the name the driver
    // waits for.
    driver->expectModal(B().name(), [&](platform::Form& f) { pendant(static_cast<B&>(f)); });
    B& boite = boite_<B>();
    // Centring comes before the display, so the layout of the kind must already be applied at this
    // point for the box to be centred with its final width.
    startup::CentrerForm(boite);
    boite.showModal();
    return d.TypeBoite;
  }

  // Has no general body; each box type supplies its own specialisation below. demander used with a
  // further box type would not link until one is added.
  template <class B>
  B& boite_();
};

// The specialisations stand at namespace scope and ahead of the tests, because a specialisation
// must be declared before the first use that would instantiate the template.
template <>
BoiteDial& Boites::boite_<BoiteDial>() {
  // Returns the same box at each call, so whatever one request leaves on it can reach the next.
  // Several tests below rely on that to check the reset.
  return dialogs::boiteDial();
}
template <>
BoiteDial2& Boites::boite_<BoiteDial2>() {
  return dialogs::boiteDial2();
}

// ---- BoiteDial: layout of each kind ------------------------------------------------

struct Disposition {
  // One row of the layout table for BoiteDial. Positions and widths are in twips, and the position
  // of a hidden button is not compared.
  int genre;
  const char* valider;
  double gaucheValider;
  const char* annuler;  // nullptr = hidden
  double gaucheAnnuler;
  const char* non;  // nullptr = hidden
  double gaucheNon;
  // Whether the group with the two flap choices is shown.
  bool groupe;
  int image;
  // The outer width, frame included, which is also what the centring check uses.
  double largeur;
};

// Found by GoogleTest through the type's namespace and used by PrintToStringParamName to name the
// cases. The name is built from the kind, so a kind may appear just once in the table.
void PrintTo(const Disposition& d, std::ostream* os) {
  *os << testsupport::NomCas({"Kind" + std::to_string(d.genre)});
}

// The fixture is built anew for each row, so texts, pictures and state are set up again before
// each kind.
class DispositionBoite : public Boites, public ::testing::WithParamInterface<Disposition> {};

// The box's width: its designed inner width and its frame (the kinds that
// widen it set its outer width, 12100).
constexpr double kLarge = 8340 + 90;

// The checks run while the box is on screen, since that is when the layout of the requested kind
// can be seen.
TEST_P(DispositionBoite, ButtonsGroupPictureAndSize) {
  const Disposition& p = GetParam();
  demander<BoiteDial>(p.genre, [&](BoiteDial& b) {
    EXPECT_EQ(b.width(), p.largeur);
    EXPECT_EQ(b.Label1.caption(), "\r\nMessage");
    EXPECT_TRUE(b.NbrMaxTSValider.visible());
    EXPECT_EQ(b.NbrMaxTSValider.caption(), p.valider);
    EXPECT_DOUBLE_EQ(b.NbrMaxTSValider.left(), p.gaucheValider);
    EXPECT_EQ(b.CancelEntry.visible(), p.annuler != nullptr);
    if (p.annuler) {
      EXPECT_EQ(b.CancelEntry.caption(), p.annuler);
      EXPECT_DOUBLE_EQ(b.CancelEntry.left(), p.gaucheAnnuler);
    }
    EXPECT_EQ(b.NonBouton.visible(), p.non != nullptr);
    if (p.non) {
      EXPECT_EQ(b.NonBouton.caption(), p.non);
      EXPECT_DOUBLE_EQ(b.NonBouton.left(), p.gaucheNon);
    }
    EXPECT_EQ(b.RabatEnveloppe.visible(), p.groupe);
    EXPECT_FALSE(b.Label2.visible());
    // Runs the clock for 50 ms so the picture gets read. The checks on visibility above therefore
    // see the box before its timers have run.
    EXPECT_EQ(imageMontree(b.PanneauGIF), p.image);
    // Centred with its final size.
    EXPECT_DOUBLE_EQ(b.left(), (1280 * 15 - p.largeur) / 2);
    // Closes the box. Without a click here showModal would not come back.
    platform::op::click(b.NbrMaxTSValider);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Genres, DispositionBoite,
    ::testing::Values(
        Disposition{5, "Valider", 600, "&Annuler", 5485, nullptr, 0, false, kAucune, kLarge},
        Disposition{6, "Valider", 3067.5, nullptr, 0, nullptr, 0, false, kAucune, kLarge},
        Disposition{66, "Valider", 3067.5, nullptr, 0, nullptr, 0, false, kAucune, kLarge},
        Disposition{666, "OK", 3067.5, nullptr, 0, nullptr, 0, false, kAucune, kLarge},
        Disposition{6666, "OK", 3067.5, nullptr, 0, nullptr, 0, false, kAucune, kLarge},
        Disposition{7, "Abandon", 3017.5, nullptr, 0, nullptr, 0, false, kAucune, kLarge},
        Disposition{8, "", 3067.5, nullptr, 0, nullptr, 0, false, kAucune, kLarge},
        Disposition{9, "OK", 3017.5, nullptr, 0, nullptr, 0, false, kAttention, kLarge},
        Disposition{90, "OK", 4852.5, nullptr, 0, nullptr, 0, false, kAttention, 12100},
        Disposition{10, "Oui", 600, "Non", 5485, nullptr, 0, false, kQuestion, kLarge},
        Disposition{11, "Oui", 400, "Non", 3067.5, "Abandon", 5685, false, kQuestion, kLarge},
        Disposition{1111, "Oui", 400, "Non", 4902.5, "Abandon", 9355, false, kQuestion, 12100},
        Disposition{111, ">35g", 400, "<35g", 3067.5, "Abandon", 5685, false, kQuestion, kLarge},
        Disposition{12, "Oui", 600, "Non", 5485, nullptr, 0, false, kQuestion, kLarge},
        Disposition{120, "Oui", 600, "Non", 5485, nullptr, 0, false, kAttention, kLarge},
        Disposition{15, "OK", 600, "Abandon", 5485, nullptr, 0, true, kQuestion, kLarge},
        Disposition{54, "OK", 600, "Abandon", 9155, nullptr, 0, false, kQuestion, 12100},
        Disposition{540, "OK", 600, "Abandon", 9155, nullptr, 0, false, kQuestion, 12100},
        Disposition{55, "OK", 600, "Abandon", 5485, nullptr, 0, false, kAttention, kLarge},
        Disposition{56, "OK", 600, "Abandon", 5485, nullptr, 0, true, kAttention, kLarge},
        Disposition{4242, "OK", 3067.5, nullptr, 0, nullptr, 0, false, kAucune, kLarge}),
    ::testing::PrintToStringParamName());

TEST_F(Boites, Kind540IsWidenedAndHeightened) {
  demander<BoiteDial>(540, [&](BoiteDial& b) {
    EXPECT_EQ(b.width(), 12100);
    // The designed inner height, the frame, and the 3000 this kind adds: 8730.
    EXPECT_EQ(b.height(), 5355 + 375 + 3000);
    EXPECT_EQ(b.Label1.width(), 10460);
    EXPECT_EQ(b.Label1.height(), 6975);
    EXPECT_EQ(b.NbrMaxTSValider.top(), 7335);
    EXPECT_EQ(b.CancelEntry.top(), 7320);
    // The gradient covers the final size.
    ASSERT_FALSE(b.bands().empty());
    // y1 is the last row a band covers, so one is added to compare it with a height.
    EXPECT_GE(b.bands().back().y1 + 1, b.scaleHeight());
    platform::op::click(b.CancelEntry);
  });
}

// Opens the kind with the group once per language and reads its three texts.
TEST_F(Boites, GroupTextsFollowTheLanguage) {
  struct Cas {
    int langue;
    const char *groupe, *premier, *second;
  };
  // Language 1 gives the English texts, and so does 6, which has none of its own here. The row for
  // 6 fixes that fallback.
  for (const Cas& c : {Cas{0, "Rabat Enveloppe", "Non Collée", "Collée"}, Cas{3, "Busta", "No incollata", "Incollata"},
                       Cas{5, "Sobre", "No pegado", "Pegado"}, Cas{1, "Envelope", "Not Stuck", "Stuck"},
                       Cas{6, "Envelope", "Not Stuck", "Stuck"}}) {
    // Set before the request, as the texts are chosen while the box is being prepared.
    state::sys().Langue = c.langue;
    demander<BoiteDial>(15, [&](BoiteDial& b) {
      EXPECT_EQ(b.RabatEnveloppe.caption(), c.groupe) << c.langue;
      EXPECT_EQ(b.NonCollee.caption(), c.premier) << c.langue;
      EXPECT_EQ(b.OuiCollee.caption(), c.second) << c.langue;
      // The first choice is preselected in each language, so validating without touching the group
      // means not stuck.
      EXPECT_TRUE(b.NonCollee.value());
      platform::op::click(b.CancelEntry);
    });
  }
}

// ---- BoiteDial: answers and flags ---------------------------------------------------

struct Reponse {
  // One operator action and what it must leave in the dialogue state.
  int genre;
  // Goes into TexteClignotant. For kind 56 it is not shown as a text but decides which choice of
  // the group is preselected.
  const char* clignotant;
  // What the operator does while the box is shown; it has to end with a click that closes it.
  std::function<void(BoiteDial&)> operateur;
  int reponse;
  int fermee;  // BoiteFermee after the answer
};

// Runs each row as a full request and checks the answer together with the three flags.
TEST_F(Boites, EachAnswerWithItsFlags) {
  auto valider = [](BoiteDial& b) { platform::op::click(b.NbrMaxTSValider); };
  auto annuler = [](BoiteDial& b) { platform::op::click(b.CancelEntry); };
  auto non = [](BoiteDial& b) { platform::op::click(b.NonBouton); };
  // The plain answers are 1 for the first button, 0 for the cancel button and 99 for the third.
  // Where the group is shown, validating with OuiCollee selected gives 11 instead of 1. In kind 56
  // the preselection comes from TexteClignotant: "1" and the empty text select OuiCollee and give
  // 11, "0" selects the other choice and gives 1. The third button is also the one that leaves
  // BoiteFermee at 0.
  const Reponse cas[] = {
      {5, "", valider, 1, 1},
      {5, "", annuler, 0, 1},
      {11, "", non, 99, 0},
      {7, "", valider, 1, 1},  // one button captioned Annuler, answering 1
      {111, "", valider, 1, 1},
      {111, "", annuler, 0, 1},
      {111, "", non, 99, 0},
      {15, "", valider, 1, 1},
      {15, "",
       [](BoiteDial& b) {
         platform::op::click(b.OuiCollee);
         platform::op::click(b.NbrMaxTSValider);
       },
       11, 1},
      {56, "1", valider, 11, 1},
      {56, "", valider, 11, 1},
      {56, "0", valider, 1, 1},
      {56, "0",
       [](BoiteDial& b) {
         EXPECT_FALSE(platform::op::click(b.OuiCollee));  // the group is locked
         platform::op::click(b.NbrMaxTSValider);
       },
       1, 1},
  };
  for (const Reponse& c : cas) {
    auto& d = state::dlg();
    // The flags are cleared before each row, since the box sets them and a value left by the row
    // before would hide a flag that was not set.
    d.FinDialogue = d.ValideDialogue = d.BoiteFermee = 0;
    d.TexteClignotant = c.clignotant;
    const int r = demander<BoiteDial>(c.genre, c.operateur);
    EXPECT_EQ(r, c.reponse) << "kind " << c.genre;
    // This box raises both flags for a cancel as well; the large box does not, as its own test of
    // the answers shows.
    EXPECT_EQ(d.FinDialogue, 1) << "kind " << c.genre;
    EXPECT_EQ(d.ValideDialogue, 1) << "kind " << c.genre;
    EXPECT_EQ(d.BoiteFermee, c.fermee) << "kind " << c.genre;
    // Whatever the button, the box is unloaded, so the next row loads it afresh.
    EXPECT_FALSE(dialogs::boiteDial().loaded());
  }
}

TEST_F(Boites, CloseRequestAndEscapeLeaveTheBoxOpen) {
  const int r = demander<BoiteDial>(5, [&](BoiteDial& b) {
    // The request is refused: the box stays and TypeBoite still holds the kind, 5, so no answer
    // has been written. The box then has to be closed by a button.
    platform::op::closeRequest(b);
    EXPECT_TRUE(b.isShown());
    EXPECT_EQ(state::dlg().TypeBoite, 5);
    platform::op::click(b.NbrMaxTSValider);
  });
  EXPECT_EQ(r, 1);
}

// Kind 55 with an extra text shows it in Label2 and changes its background every 600 ms.
TEST_F(Boites, BlinkingLineOnTheVirtualClock) {
  state::dlg().TexteClignotant = "Apprentissage en cours";
  demander<BoiteDial>(55, [&](BoiteDial& b) {
    ASSERT_TRUE(b.Label2.visible());
    EXPECT_EQ(b.Label2.caption(), "Apprentissage en cours");
    EXPECT_EQ(b.Label2.backColor(), platform::syscolor::kWindowBackground);
    // Stops one ms short of the first tick, and the next wait of 1 ms reaches it. The pair fixes
    // the period at exactly 600, and shows that the colour does not change at the start.
    attendre(599);
    EXPECT_EQ(b.Label2.backColor(), platform::syscolor::kWindowBackground);
    attendre(1);
    // The first tick gives yellow, the second green, the third yellow again. The starting window
    // colour does not come back.
    EXPECT_EQ(b.Label2.backColor(), BoiteDial::kJaune);
    attendre(600);
    EXPECT_EQ(b.Label2.backColor(), BoiteDial::kVert);
    attendre(600);
    EXPECT_EQ(b.Label2.backColor(), BoiteDial::kJaune);
    platform::op::click(b.NbrMaxTSValider);
  });

  // Without an extra text: no line, no timer.
  state::dlg().TexteClignotant = "";
  // With an empty text the timer must stay off too, not just the line hidden.
  demander<BoiteDial>(55, [&](BoiteDial& b) {
    EXPECT_FALSE(b.Label2.visible());
    EXPECT_FALSE(b.TimerClignot.timerEnabled());
    platform::op::click(b.NbrMaxTSValider);
  });
  // Another kind never blinks, whatever the extra text.
  state::dlg().TexteClignotant = "Reste";
  demander<BoiteDial>(5, [&](BoiteDial& b) {
    EXPECT_FALSE(b.Label2.visible());
    EXPECT_FALSE(b.TimerClignot.timerEnabled());
    platform::op::click(b.NbrMaxTSValider);
  });
}

// The box object is shared, so what a kind changes has to be undone when the box is loaded again.
TEST_F(Boites, ShownAgainStartsFromTheDesign) {
  // A changed kind: the group and the widening of the first request are gone.
  state::dlg().TexteClignotant = "";
  // Leaves behind a visible group, a changed selection and an answer of 11 for the next request to
  // clear.
  demander<BoiteDial>(15, [&](BoiteDial& b) {
    platform::op::click(b.OuiCollee);
    platform::op::click(b.NbrMaxTSValider);
  });
  demander<BoiteDial>(5, [&](BoiteDial& b) {
    EXPECT_FALSE(b.RabatEnveloppe.visible());
    EXPECT_EQ(b.width(), kLarge);
    EXPECT_EQ(b.CancelEntry.caption(), "&Annuler");
    platform::op::click(b.NbrMaxTSValider);
  });

  // The same kind twice: the same layout.
  for (int i = 0; i < 2; ++i)
    demander<BoiteDial>(90, [&](BoiteDial& b) {
      EXPECT_EQ(b.width(), 12100);
      EXPECT_EQ(b.Label1.width(), 10460);
      platform::op::click(b.NbrMaxTSValider);
    });
}

// Since the answer replaces the kind in TypeBoite, a caller that shows the box again without
// setting it asks for the kind whose number is the last answer.
TEST_F(Boites, ShownAgainWithoutSettingTheKindTakesTheLastAnswerAsKind) {
  struct Cas {
    int reponse;
    bool troisBoutons;
  };
  auto& d = state::dlg();
  // The answers 1, 0 and 99 are not kinds with a layout of their own and give the single button.
  // 11 is both the answer for a stuck flap and the kind with three buttons, so there the box comes
  // up with all three.
  for (const Cas& c : {Cas{1, false}, Cas{0, false}, Cas{99, false}, Cas{11, true}}) {
    const int genre = demander<BoiteDial>(c.reponse, [&](BoiteDial& b) {
      EXPECT_EQ(b.NonBouton.visible(), c.troisBoutons) << c.reponse;
      EXPECT_EQ(b.CancelEntry.visible(), c.troisBoutons) << c.reponse;
      platform::op::click(b.NbrMaxTSValider);
    });
    EXPECT_EQ(genre, 1);
    d.TypeBoite = c.reponse;
  }
}

// ---- BoiteDial2 ----------------------------------------------------------------------

struct Disposition2 {
  // One row of the layout table for BoiteDial2. Unlike the small box it varies in height, so the
  // tops of the buttons are compared as well.
  int genre;
  const char* valider;
  double gaucheValider, hautValider;
  // When false, the two positions after it are placeholders and are not compared.
  bool annuler;
  double gaucheAnnuler, hautAnnuler;
  bool non;
  double hauteur;
  int image;
};

// Same naming as for the small box, and the same condition: one row per kind.
void PrintTo(const Disposition2& d, std::ostream* os) {
  *os << testsupport::NomCas({"Kind" + std::to_string(d.genre)});
}

// A fixture type of its own, because a parameterised suite takes a single parameter type.
class DispositionBoite2 : public Boites, public ::testing::WithParamInterface<Disposition2> {};

// The designed inner size and the frame; a centred button at half the outer
// width.
constexpr double kLarge2 = 8715 + 90, kHaut2 = 8325 + 375, kCentre2 = kLarge2 / 2 - 2295 / 2.0;

// Compares buttons, height and picture while the box is shown, then validates to close it.
TEST_P(DispositionBoite2, ButtonsSizeAndPicture) {
  const Disposition2& p = GetParam();
  // Gives the framed line a text for all kinds, so the layouts are compared under the same
  // conditions.
  state::dlg().TexteEncadre = "Lot 4";
  demander<BoiteDial2>(p.genre, [&](BoiteDial2& b) {
    EXPECT_EQ(b.NbrMaxTSValider.caption(), p.valider);
    EXPECT_DOUBLE_EQ(b.NbrMaxTSValider.left(), p.gaucheValider);
    EXPECT_DOUBLE_EQ(b.NbrMaxTSValider.top(), p.hautValider);
    EXPECT_EQ(b.CancelEntry.visible(), p.annuler);
    if (p.annuler) {
      EXPECT_DOUBLE_EQ(b.CancelEntry.left(), p.gaucheAnnuler);
      EXPECT_DOUBLE_EQ(b.CancelEntry.top(), p.hautAnnuler);
    }
    EXPECT_EQ(b.NonBouton.visible(), p.non);
    EXPECT_EQ(b.height(), p.hauteur);
    EXPECT_EQ(imageMontree(b.PanneauGIF), p.image);
    platform::op::click(b.NbrMaxTSValider);
  });
}

// The box is 8805 wide and 8700 high, and a centred button starts at 8805 / 2 - 1147.5 = 3255.
// Kinds 7 and 666 use that, as does 3, which has no layout of its own; kinds 8 and 9 also have one
// button but keep it at 600. Kinds 12, 555 and 556 shorten the box to 6600, 4500 and 7000, and
// their buttons move up with it to stay inside. A number need not mean the same in both boxes: 12
// is Oui and Non in the small one, OK in this one.
INSTANTIATE_TEST_SUITE_P(Genres, DispositionBoite2,
                         ::testing::Values(Disposition2{5, "OK", 600, 7425, true, 5760, 7455, false, kHaut2, kAucune},
                                           Disposition2{7, "Abandon", kCentre2, 7425, false, 0, 0, false, kHaut2, kAttention},
                                           Disposition2{666, "Oui", kCentre2, 7425, false, 0, 0, false, kHaut2, kAttention},
                                           Disposition2{8, "", 600, 7425, false, 0, 0, false, kHaut2, kAucune},
                                           Disposition2{9, "OK", 600, 7425, false, 0, 0, false, kHaut2, kAucune},
                                           Disposition2{10, "Oui", 600, 7425, true, 3800, 7455, false, kHaut2, kAucune},
                                           Disposition2{11, "Oui", 400, 7425, true, 2260, 7455, true, kHaut2, kAucune},
                                           Disposition2{12, "OK", 600, 5150, true, 5760, 5150, false, 6600, kExclamation},
                                           Disposition2{15, "OK", 600, 7425, true, 3800, 7455, false, kHaut2, kAucune},
                                           Disposition2{55, "OK", 600, 7425, true, 5760, 7455, false, kHaut2, kExclamation},
                                           Disposition2{555, "OK", 600, 3400, true, 5760, 3400, false, 4500, kExclamation},
                                           Disposition2{556, "OK", 600, 5500, true, 5760, 5500, false, 7000, kAucune},
                                           Disposition2{56, "OK", 600, 7425, true, 5760, 7455, false, kHaut2, kExclamation},
                                           Disposition2{5555, "OK", 600, 7425, true, 5760, 7455, false, kHaut2, kExclamation},
                                           Disposition2{3, "Oui", kCentre2, 7425, false, 0, 0, false, kHaut2, kAucune}),
                         ::testing::PrintToStringParamName());

// In this kind the picture takes the top of the box and the message starts below it, at 1500.
TEST_F(Boites, LargeBoxKind12PutsThePictureAtTheTop) {
  demander<BoiteDial2>(12, [&](BoiteDial2& b) {
    EXPECT_EQ(b.Label1.top(), 1500);
    EXPECT_EQ(b.Label1.height(), 4000);
    EXPECT_EQ(b.PanneauGIF.top(), 100);
    // Centred on the outer width with a picture 1305 wide: (8805 - 1305) / 2 = 3750.
    EXPECT_DOUBLE_EQ(b.PanneauGIF.left(), kLarge2 / 2 - 1305 / 2.0);
    platform::op::click(b.CancelEntry);
  });
}

// The routing line is chosen from ZoneAcheminement and shown together with the framed text.
TEST_F(Boites, LargeBoxRoutingLine) {
  struct Cas {
    unsigned char zone;
    const char* ligne;
  };
  // 4 and 6 share one line, so the zone is not a plain index into the texts.
  for (const Cas& c : {Cas{0, "Acheminement pour la FRANCE."},
                       Cas{2, "Acheminement pour les DOM (Départements d'Outre Mer)."},
                       Cas{4, "Acheminement pour les TOM (Territoires d'Outre Mer)."},
                       Cas{6, "Acheminement pour les TOM (Territoires d'Outre Mer)."}}) {
    state::dlg().ZoneAcheminement = c.zone;
    state::dlg().TexteEncadre = "Lot 4";
    demander<BoiteDial2>(55, [&](BoiteDial2& b) {
      EXPECT_TRUE(b.Label2.visible());
      // Converted to int for the failure message; an unsigned char would be printed as a
      // character.
      EXPECT_EQ(b.Label2.caption(), c.ligne) << int(c.zone);
      EXPECT_TRUE(b.Label3.visible());
      EXPECT_EQ(b.Label3.caption(), "Lot 4");
      platform::op::click(b.NbrMaxTSValider);
    });
  }
}

// One timer drives one line: the incoming file line if it has a text, otherwise the framed line.
TEST_F(Boites, LargeBoxBlinksTheIncomingFileLineElseTheFramedLine) {
  auto& d = state::dlg();
  d.TexteEncadre = "Lot 4";
  d.TexteFichierEntrant = "ENTREE.TXT";
  demander<BoiteDial2>(55, [&](BoiteDial2& b) {
    ASSERT_TRUE(b.Label_Fichier_entrant.visible());
    attendre(600);
    // This line starts with green and goes on to yellow, while the framed line in the second half
    // of the test starts with yellow. A change to the blinking has to keep the two orders apart.
    EXPECT_EQ(b.Label_Fichier_entrant.backColor(), BoiteDial2::kVert);
    attendre(600);
    EXPECT_EQ(b.Label_Fichier_entrant.backColor(), BoiteDial2::kJaune);
    // Checked after two ticks: the framed line has its resting colour while the other one blinks.
    EXPECT_EQ(b.Label3.backColor(), 0x00C0FFFFu);
    platform::op::click(b.NbrMaxTSValider);
  });
  // Has to be emptied explicitly, since the dialogue state keeps its texts from one request to the
  // next.
  d.TexteFichierEntrant = "";
  demander<BoiteDial2>(55, [&](BoiteDial2& b) {
    EXPECT_FALSE(b.Label_Fichier_entrant.visible());
    attendre(600);
    EXPECT_EQ(b.Label3.backColor(), BoiteDial2::kJaune);
    attendre(600);
    EXPECT_EQ(b.Label3.backColor(), BoiteDial2::kVert);
    platform::op::click(b.NbrMaxTSValider);
  });
}

// The extra text and the alloy text each bring up a label of their own, and kind 556 also moves
// two lines.
TEST_F(Boites, LargeBoxOptionalLines) {
  auto& d = state::dlg();
  d.TexteClignotant = "Texte en plus";
  demander<BoiteDial2>(556, [&](BoiteDial2& b) {
    EXPECT_TRUE(b.Label4.visible());
    EXPECT_EQ(b.Label4.top(), 4000);
    EXPECT_EQ(b.Label3.top(), 870);
    platform::op::click(b.NbrMaxTSValider);
  });
  d.TexteClignotant = "";
  // Set after the extra text has been emptied, so that the second request shows this label without
  // Label4.
  d.TexteAlliage = "Alliage";
  demander<BoiteDial2>(5555, [&](BoiteDial2& b) {
    EXPECT_FALSE(b.Label4.visible());
    EXPECT_TRUE(b.Label_alliage.visible());
    EXPECT_FALSE(b.Label_Fichier_entrant.visible());
    // The first request had moved Label4 to 4000 and Label3 to 870. Finding 4540 and 2070 here
    // shows that the move did not carry over on the shared box.
    EXPECT_EQ(b.Label4.top(), 4540);
    EXPECT_EQ(b.Label3.top(), 2070);
    platform::op::click(b.NbrMaxTSValider);
  });
}

// Checks the three buttons of the large box with the flags each one leaves.
TEST_F(Boites, LargeBoxAnswers) {
  auto& d = state::dlg();
  struct Cas {
    int genre;
    std::function<void(BoiteDial2&)> operateur;
    // fin is the value expected of both FinDialogue and ValideDialogue, which move together in
    // these rows.
    int reponse, fin, fermee;
  };
  // Cancelling answers 0 and leaves both flags at 0, where the small box sets them. The third
  // button matches the small box: 99, flags set, BoiteFermee still 0.
  const Cas cas[] = {
      {15, [](BoiteDial2& b) { platform::op::click(b.NbrMaxTSValider); }, 1, 1, 1},
      {5, [](BoiteDial2& b) { platform::op::click(b.CancelEntry); }, 0, 0, 1},
      {11, [](BoiteDial2& b) { platform::op::click(b.NonBouton); }, 99, 1, 0},
  };
  for (const Cas& c : cas) {
    // Cleared for each row, otherwise the 1 left by the first row would make the cancel row fail.
    d.FinDialogue = d.ValideDialogue = d.BoiteFermee = 0;
    EXPECT_EQ(demander<BoiteDial2>(c.genre, c.operateur), c.reponse);
    EXPECT_EQ(d.FinDialogue, c.fin);
    EXPECT_EQ(d.ValideDialogue, c.fin);
    EXPECT_EQ(d.BoiteFermee, c.fermee);
  }
}

// ---- FinBoite ------------------------------------------------------------------------

class FinBoiteTest : public Boites {
 protected:
  // Counterpart of demander for the end box. There is no kind to set, and the answer is read from
  // ReponseFinBoite instead of TypeBoite.
  int montrer(const std::function<void(dialogs::FinBoite&)>& pendant) {
    driver->expectModal("FinBoite", [&](platform::Form& f) { pendant(static_cast<dialogs::FinBoite&>(f)); });
    auto& b = dialogs::finBoite();
    startup::CentrerForm(b);
    b.showModal();
    return state::dlg().ReponseFinBoite;
  }
};

// The warning depends on OptionFinBoite, which is a text and is compared as a whole.
TEST_F(FinBoiteTest, WarningLineOnlyForOptionsSixAndTwo) {
  state::sys().TexteIHM[230] = "Terminer ?";
  state::sys().TexteIHM[231] = "Fin";
  state::sys().TexteIHM[635] = "Production en cours";
  // "62" contains both options that warn and must still not warn; the empty option does not
  // either.
  for (const auto& [option, avertit] : {std::pair{"6", true}, std::pair{"2", true}, std::pair{"", false},
                                         std::pair{"1", false}, std::pair{"62", false}}) {
    // Set before the box is shown, as the line is already visible or hidden when the operator
    // first sees it.
    state::dlg().OptionFinBoite = option;
    montrer([&](dialogs::FinBoite& b) {
      EXPECT_EQ(b.Label2.visible(), avertit) << option;
      // The caption is compared just where the line is visible; what a hidden line contains is
      // left open.
      if (avertit) {
        EXPECT_EQ(b.Label2.caption(), "Production en cours");
      }
      EXPECT_EQ(b.caption(), "Fin");
      EXPECT_EQ(b.Label1.caption(), "Terminer ?");
      EXPECT_EQ(b.NbrMaxTSValider.caption(), "Oui");
      EXPECT_EQ(b.CancelEntry.caption(), "Non");
      platform::op::click(b.CancelEntry);
    });
  }
}

// Here yes answers 2, not 1 as in the message boxes, and no answers 0.
TEST_F(FinBoiteTest, AnswersTwoAndZeroAndNoFlag) {
  auto& d = state::dlg();
  // A value the box must leave alone: the end question can be asked without disturbing a message
  // box request.
  d.TypeBoite = 5;
  EXPECT_EQ(montrer([](dialogs::FinBoite& b) { platform::op::click(b.NbrMaxTSValider); }), 2);
  EXPECT_EQ(montrer([](dialogs::FinBoite& b) {
              // The answer of 0 has to come from the button below, as the close request leaves the
              // box on screen.
              platform::op::closeRequest(b);  // ignored
              EXPECT_TRUE(b.isShown());
              platform::op::click(b.CancelEntry);
            }),
            0);
  EXPECT_EQ(d.TypeBoite, 5);
  // The flags are added up so that one comparison covers the four; a single one set by either
  // answer would make the sum differ from 0.
  EXPECT_EQ(d.FinDialogue + d.ValideDialogue + d.BoiteFermee + d.AnnulDialogue, 0);
}

}  // namespace
