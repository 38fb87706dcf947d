// The operator keypad in its two modes, with the operator's code file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/operator.h"
#include "platform/runtime.h"
#include "dialogs/boitedial.h"
#include "dialogs/clavier.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

using dialogs::Clavier;

// Drives the operator keypad through scripted modal sessions and checks its two modes: initials
// when SaisieCodeOperateur is 0, a masked code when it is 1. A test sets the shared state in
// state::sys() and, where needed, a code file, queues the expected message boxes, then calls
// montrer, whose script clicks or types while the keypad is open. Results come back through
// SaisieClavier, AnnulClavier and Operateur. On-screen keys fill both the display and
// SaisieClavier, whereas typed characters reach the display alone, and several tests turn on that
// difference.
class ClavierTest : public testsupport::ScreenTest {
 protected:
  ClavierTest() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepDonneesSysteme = "SD";
    // Slot 5 is the body of the empty-entry message, which the keypad wraps in line breaks; slot
    // 121 is its caption in initials mode.
    s.TexteIHM[5] = "Rien de saisi";
    s.TexteIHM[121] = "Initiales";
  }

  // Shows the keypad; `pendant` is the operator.
  void montrer(const std::function<void(Clavier&)>& pendant) {
    // The script must be registered before showModal, because it runs while the form is open.
    // Capturing by reference works since montrer has not returned by then.
    driver->expectModal("Clavier", [&](platform::Form& f) { pendant(static_cast<Clavier&>(f)); });
    Clavier& c = dialogs::clavier();
    startup::CentrerForm(c);
    c.showModal();
  }
  // An on-screen key, clicked after the guard's delay.
  void touche(Clavier& c, int index) {
    clock->advanceMs(50);
    platform::op::click(*c.lettre[static_cast<std::size_t>(index)]);
  }
  // The message box that the keypad shows: its text, answered Valider.
  void attendreMessage(const std::string& texte) {
    // The text is captured by value: the box opens during a later montrer, after this call has
    // returned.
    driver->expectModal("BoiteDial", [texte](platform::Form& f) {
      auto& b = static_cast<dialogs::BoiteDial&>(f);
      EXPECT_EQ(state::dlg().TypeBoite, 9);
      EXPECT_EQ(b.Label1.caption(), texte);
      platform::op::click(b.NbrMaxTSValider);
    });
  }
};

TEST_F(ClavierTest, LayoutOfEachScreenSize) {
  struct Cas {
    int largeur, hauteur;
    double formeL, formeH, toucheGauche, toucheL, aideGauche, affichageL;
  };
  // The larger screen widens the keys by 100 and their column step from 900 to 980, so column 9
  // moves from 135 + 9 * 900 = 8235 to 135 + 9 * 980 = 8955. An unset 0 x 0 size and 800 x 599
  // both keep the base layout.
  for (const Cas& c : {Cas{0, 0, 8955, 5085, 8235, 600, 2640, 1095}, Cas{1024, 768, 9955, 5385, 8955, 700, 2790, 1195},
                       Cas{800, 599, 8955, 5085, 8235, 600, 2640, 1095}}) {
    state::sys().LargeurEcran = c.largeur;
    state::sys().HauteurEcran = c.hauteur;
    montrer([&](Clavier& k) {
      // The design's inner size, as the layout grows it; the frame around it.
      EXPECT_EQ(k.scaleWidth(), c.formeL);
      EXPECT_EQ(k.scaleHeight(), c.formeH);
      EXPECT_EQ(k.width(), c.formeL + 90);
      // Key 37 ("0") stands in column 9 of the bottom row.
      EXPECT_EQ(k.lettre[37]->caption(), "0");
      EXPECT_EQ(k.lettre[37]->left(), c.toucheGauche);
      EXPECT_EQ(k.lettre[37]->top(), 4095);
      EXPECT_EQ(k.lettre[37]->width(), c.toucheL);
      EXPECT_EQ(k.lettre[0]->left(), 135);
      EXPECT_EQ(k.NbrMaxTSAide.left(), c.aideGauche);
      EXPECT_EQ(k.CancelEntry.left(), c.aideGauche);
      EXPECT_EQ(k.Affichage.width(), c.affichageL);
      // Centring uses the outer width, frame included: in the first case (8955 + 90) / 2 - 1095 /
      // 2 = 3975.
      EXPECT_DOUBLE_EQ(k.Affichage.left(), k.width() / 2 - c.affichageL / 2);
      platform::op::click(k.NbrMaxTSAnnuler);
    });
  }
}

TEST_F(ClavierTest, InitialsModeKeysLengthAndGuard) {
  montrer([&](Clavier& k) {
    EXPECT_EQ(k.caption(), "Initiales");
    EXPECT_FALSE(k.lettre[26]->visible());
    // The "0" key is hidden for initials, yet a digit typed on the physical keyboard is accepted
    // in this mode.
    EXPECT_FALSE(k.lettre[37]->visible());
    EXPECT_TRUE(k.lettre[25]->visible());
    touche(k, 0);   // A
    platform::op::click(*k.lettre[1]);  // within 0.03 s: ignored
    // Indices follow the rows of the French keyboard, not the alphabet, so B is 24 and C is 22.
    touche(k, 24);  // B
    touche(k, 22);  // C
    touche(k, 21);  // a fourth key: ignored
    EXPECT_EQ(k.Affichage.text(), "ABC");
    EXPECT_EQ(state::sys().SaisieClavier, "ABC");
    platform::op::click(k.CancelEntry);
    EXPECT_EQ(k.Affichage.text(), "");
    EXPECT_EQ(state::sys().SaisieClavier, "");
    platform::op::click(k.NbrMaxTSAnnuler);
  });
}

TEST_F(ClavierTest, PhysicalKeyboardFiltering) {
  struct Cas {
    int mode;
    const char* tape;
    const char* affiche;
  };
  // Initials take letters, digits and "*+-", are upper-cased and stop at three characters. The
  // code mode masks what it takes and stops at two, so "123" shows "**"; it refuses "/" and "!"
  // but accepts the letter in "4x".
  for (const Cas& c : {Cas{0, "a1", "A1"}, Cas{0, "*+-", "*+-"}, Cas{0, "/ .", ""}, Cas{0, "é,Z", "Z"},
                       Cas{0, "ABCD", "ABC"}, Cas{1, "4x", "**"}, Cas{1, "/!", ""}, Cas{1, "123", "**"}}) {
    state::sys().SaisieCodeOperateur = c.mode;
    state::sys().Operateur = "DUP";
    // Code mode needs a readable code, or the keypad would open with its "Pas de code" message,
    // which is not expected here.
    writeC("IHM/SD/DUP.DAT", " 42 \r\n");
    montrer([&](Clavier& k) {
      platform::op::typeText(k.Affichage, c.tape);
      EXPECT_EQ(k.Affichage.text(), c.affiche) << c.tape;
      // Typed characters never pass through SaisieClavier, even when the display accepts them.
      EXPECT_EQ(state::sys().SaisieClavier, "") << c.tape;
      platform::op::typeKey(k.Affichage, 8);  // backspace is taken
      std::string reste = c.affiche;
      // pop_back on an empty string is undefined, so the cases where everything was refused skip
      // it and expect an empty display.
      if (!reste.empty()) reste.pop_back();
      EXPECT_EQ(k.Affichage.text(), reste) << c.tape;
      platform::op::click(k.NbrMaxTSAnnuler);
    });
  }
}

TEST_F(ClavierTest, InitialsChecksAndRefusals) {
  auto& s = state::sys();
  s.ModeInitiales = 1;
  s.TabInitiales[7] = "ABC";
  s.TabInitiales[20] = "XYZ";  // past the searched entries
  s.Operateur = "OLD";
  // The three boxes answer, in order, the empty entry, "XYZ" and "A". They are queued before the
  // keypad's own script although the keypad opens first.
  attendreMessage("\r\nRien de saisi\r\n");
  attendreMessage("\r\nCes Initiales n'existent pas. Veuillez réessayer à nouveau.");
  attendreMessage("\r\nCes Initiales n'existent pas. Veuillez réessayer à nouveau.");
  montrer([&](Clavier& k) {
    platform::op::click(k.NbrMaxTSValider);  // empty entry
    EXPECT_TRUE(k.isShown());
    platform::op::typeText(k.Affichage, "xyz");
    platform::op::click(k.NbrMaxTSValider);
    EXPECT_TRUE(k.isShown());
    EXPECT_EQ(k.Affichage.text(), "");
    // "A" is refused although "ABC" is in the table: the whole entry must match, not its
    // beginning. The refusal also empties SaisieClavier.
    touche(k, 0);  // "A", on-screen
    platform::op::click(k.NbrMaxTSValider);
    EXPECT_EQ(s.SaisieClavier, "");
    platform::op::typeText(k.Affichage, "abc");
    EXPECT_EQ(k.Affichage.text(), "ABC");
    platform::op::click(k.NbrMaxTSValider);
    EXPECT_FALSE(k.isShown());
  });
  // With the check on, a recognised entry becomes the operator, even when typed on the physical
  // keyboard.
  EXPECT_EQ(s.Operateur, "ABC");
  EXPECT_EQ(s.AnnulClavier, 0);
}

TEST_F(ClavierTest, InitialsWithoutCheckAcceptAnyEntry) {
  auto& s = state::sys();
  s.Operateur = "OLD";
  montrer([&](Clavier& k) {
    // Two letters are enough, since three is a maximum and not a required length. Without the
    // check the keypad closes but leaves Operateur as it was.
    platform::op::typeText(k.Affichage, "QQ");
    platform::op::click(k.NbrMaxTSValider);
    EXPECT_FALSE(k.isShown());
  });
  EXPECT_EQ(s.Operateur, "OLD");
}

TEST_F(ClavierTest, AnnulerResults) {
  auto& s = state::sys();
  struct Cas {
    int modeInitiales, code;
    const char* saisie;
  };
  writeC("IHM/SD/DUP.DAT", "42\r\n");
  s.Operateur = "DUP";
  // Cancelling hands back ";;" when ModeInitiales is 1, whichever mode the keypad is in; otherwise
  // the keys already pressed stay in SaisieClavier. AnnulClavier is what tells the caller of a
  // cancel in all four cases.
  for (const Cas& c : {Cas{1, 0, ";;"}, Cas{0, 0, "A"}, Cas{0, 1, "4"}, Cas{1, 1, ";;"}}) {
    s.ModeInitiales = c.modeInitiales;
    s.SaisieCodeOperateur = c.code;
    montrer([&](Clavier& k) {
      touche(k, c.code ? 30 : 0);  // "4" or "A"
      platform::op::click(k.NbrMaxTSAnnuler);
    });
    EXPECT_EQ(s.SaisieClavier, c.saisie);
    EXPECT_EQ(s.AnnulClavier, 1);
  }
}

TEST_F(ClavierTest, CodeModeOnScreenKeysMatchTheStoredCode) {
  auto& s = state::sys();
  s.SaisieCodeOperateur = 1;
  s.Operateur = "DUP";
  // The code is the first line up to the comma, trimmed, which gives "42". The lower-case file
  // name is still found for operator DUP.
  writeC("IHM/SD/dup.dat", "  42 ,autre\r\nligne 2\r\n");
  montrer([&](Clavier& k) {
    EXPECT_EQ(s.CodeOperateur, "42");
    EXPECT_EQ(k.caption(), "Saisie du code de l'opérateur.");
    EXPECT_EQ(k.backColor(), 0xE0E0E0u);
    EXPECT_TRUE(k.lettre[37]->visible());
    // A key's index is not its digit: 30 gives "4" and 27 gives "2". The display shows stars while
    // SaisieClavier keeps the digits for the comparison.
    touche(k, 30);  // 4
    touche(k, 27);  // 2
    touche(k, 28);  // a third: ignored
    EXPECT_EQ(k.Affichage.text(), "**");
    EXPECT_EQ(s.SaisieClavier, "42");
    platform::op::click(k.NbrMaxTSValider);
    EXPECT_FALSE(k.isShown());
  });
}

TEST_F(ClavierTest, CodeModeTypedOnThePhysicalKeyboardIsRefused) {
  auto& s = state::sys();
  s.SaisieCodeOperateur = 1;
  s.Operateur = "DUP";
  writeC("IHM/SD/DUP.DAT", "42\r\n");
  attendreMessage("\r\nCode incorrect. Veuillez réessayer à nouveau. ");
  montrer([&](Clavier& k) {
    // These are the right digits, but they do not reach SaisieClavier, so validation refuses them,
    // clears the display and leaves the keypad open.
    platform::op::typeText(k.Affichage, "42");
    EXPECT_EQ(k.Affichage.text(), "**");
    platform::op::click(k.NbrMaxTSValider);
    EXPECT_TRUE(k.isShown());
    EXPECT_EQ(k.Affichage.text(), "");
    platform::op::click(k.NbrMaxTSAnnuler);
  });
}

// No code to compare with: the keypad says so, hands back ";;" and opens
// without its grey background. Initials that would reach a file outside the
// system-data folder, and a code read for an earlier operator, count as no code.
TEST_F(ClavierTest, CodeModeWithoutAStoredCode) {
  auto& s = state::sys();
  s.SaisieCodeOperateur = 1;
  writeC("IHM/SD/VIDE.DAT", "");
  // This file and the next two really exist, so a refused name cannot be explained by a missing
  // file.
  writeC("IHM/SECRET.DAT", "99\r\n");
  writeC("IHM/SD/SOUS/X.DAT", "77\r\n");
  writeC("IHM/SD/A.DAT", "55\r\n");
  // ABSENT has no file and VIDE an empty one. The others are refused for their form: parent
  // folders, subfolders and an absolute path, a wildcard that could match A.DAT, and a lower-case
  // "a".
  for (const char* operateur : {"ABSENT", "VIDE", "..\\SECRET", "../SECRET", "SOUS\\X", "SOUS/X", "C:\\IHM\\SECRET",
                                "A*", "a"}) {
    s.Operateur = operateur;
    s.CodeOperateur = "99";  // left by an earlier operator
    // This box appears while the keypad is opening, before its script makes a click.
    attendreMessage("\r\nPas de code ");
    montrer([&](Clavier& k) {
      EXPECT_EQ(s.SaisieClavier, ";;") << operateur;
      EXPECT_NE(k.backColor(), 0xE0E0E0u) << operateur;
      // The earlier code no longer opens the keypad.
      touche(k, 35);
      touche(k, 36);
      EXPECT_EQ(s.CodeOperateur, "") << operateur;
      platform::op::click(k.NbrMaxTSAnnuler);
    });
  }
  // A refused name gives an empty path; an accepted one is joined from CheminAppli,
  // RepDonneesSysteme and the initials.
  EXPECT_EQ(dialogs::FichierCodeOperateur("..\\SECRET"), "");
  EXPECT_EQ(dialogs::FichierCodeOperateur("DUP"), "C:\\IHM\\SD\\DUP.DAT");
}

}  // namespace
