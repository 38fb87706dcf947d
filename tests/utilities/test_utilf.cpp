// The utilities screen: its layouts by screen size, what the user's rights
// show, its timer, the launches of the external programs and the two
// password changes.
#include <algorithm>
#include <cerrno>

#include "dialogs/motpasse.h"
#include "fixture.h"
#include "platform/process.h"
#include "startup/demarrage.h"
#include "startup/mots_passe.h"
#include "state/machine.h"
#include "state/motspasse.h"
#include "state/utilitaires.h"

namespace utiltest {
namespace {

namespace fs = platform::fs;
using platform::op::click;

// Adds nothing to the shared fixture; it only gives the screen's own tests a suite name apart from
// the launch and password suites below.
class EcranUtilitaires : public Utilitaires {};

// Height counts as well as width: 1280x800 expects the same places as 1024x768, while 1280x720,
// just as wide, expects those of 800x600. Only 1280x1024 has a set of its own.
TEST_F(EcranUtilitaires, LayoutFollowsTheScreenSize) {
  struct Place {
    double gauche, haut, hauteur;
  };
  struct Cas {
    int largeur, hauteur;
    Place stat, motdepasse, menu, gestion, restauration, compteurs, marque0, marque17, marque29;
  };
  const Cas cas[] = {
      {1280, 1024, {1500, 1000, 860}, {1545, 7000, 860}, {6900, 12100, 865}, {1545, 8500, 865},
       {13660, 2600, 860}, {13660, 7000, 860}, {14060, 2060, 240}, {14105, 5060, 240}, {16160, 8060, 240}},
      {1280, 800, {1500, 500, 760}, {1545, 4730, 760}, {5620, 9200, 765}, {1545, 13670, 765},
       {9260, 1535, 760}, {9260, 4100, 760}, {9860, 1205, 240}, {9905, 3005, 240}, {11960, 4965, 240}},
      {1024, 768, {1500, 500, 760}, {1545, 4730, 760}, {5620, 9200, 765}, {1545, 13670, 765},
       {9260, 1535, 760}, {9260, 4100, 760}, {9860, 1205, 240}, {9905, 3005, 240}, {11960, 4965, 240}},
      {1280, 720, {0, 0, 760}, {45, 4230, 760}, {120, 6600, 765}, {45, 5160, 765},
       {5760, 1035, 760}, {5760, 3600, 760}, {6360, 705, 240}, {6405, 2505, 240}, {8460, 4365, 240}},
      {800, 600, {0, 0, 760}, {45, 4230, 760}, {120, 6600, 765}, {45, 5160, 765},
       {5760, 1035, 760}, {5760, 3600, 760}, {6360, 705, 240}, {6405, 2505, 240}, {8460, 4365, 240}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::to_string(k.largeur) + "x" + std::to_string(k.hauteur));
    // Each case starts from a forgotten screen and calls utilF() again, so that no place set by
    // the case before can satisfy the checks. The size must be in the state before load(), which
    // lays the controls out.
    startup::oublierEcrans();
    state::sys().LargeurEcran = k.largeur;
    state::sys().HauteurEcran = k.hauteur;
    auto& u = utilities::utilF();
    u.load();
    auto verifier = [](const platform::Control& c, const Place& p) {
      EXPECT_EQ(c.left(), p.gauche) << c.name();
      EXPECT_EQ(c.top(), p.haut) << c.name();
      EXPECT_EQ(c.height(), p.hauteur) << c.name();
    };
    verifier(u.StatB, k.stat);
    verifier(u.MotdePasseB, k.motdepasse);
    verifier(u.MenuPrinB, k.menu);
    verifier(u.Cmd_Gestion_Utilisateur, k.gestion);
    verifier(u.Restauration_Donnees_systeme, k.restauration);
    verifier(u.Sauvegardes_Compteurs, k.compteurs);
    // Three of the marks stand for the whole array. The layouts are not plain shifts of one
    // another: from mark 17 to mark 29 the top grows by 1960 at 1024x768 (3005 to 4965) but by
    // 1860 at 800x600 (2505 to 4365).
    verifier(*u.Evolu[0], k.marque0);
    verifier(*u.Evolu[17], k.marque17);
    verifier(*u.Evolu[29], k.marque29);
    // This button keeps the same left edge at every size in the table.
    EXPECT_EQ(u.B_ParamFSuivi.left(), 5760);
  }
}

// The rights count only when option 63 is exactly "True"; with "true" or an empty option, rights
// of "1" still show three groups. Under the option, bit 1 wins over bit 2: "3" hides everything
// although "2" shows the launches. Rights that are empty, not a number or too large for 32 bits
// (99999999999) hide nothing, not even the user management.
TEST_F(EcranUtilitaires, RightsShowAndHideButtonsOnlyWithTheRightsOption) {
  // Values are single bits so that a case can combine groups with |; 0 means that all four groups
  // are hidden.
  enum Groupe { kLancements = 1, kMotsPasse = 2, kTransferts = 4, kGestion = 8 };
  struct Cas {
    const char* option;
    const char* droits;
    int montres;
  };
  const Cas cas[] = {
      {"", "1", kLancements | kMotsPasse | kTransferts},
      {"true", "1", kLancements | kMotsPasse | kTransferts},
      {"True", "", kLancements | kMotsPasse | kTransferts | kGestion},
      {"True", "abc", kLancements | kMotsPasse | kTransferts | kGestion},
      {"True", "1", 0},
      {"True", "3", 0},
      {"True", "2", kLancements},
      {"True", "1026", kLancements | kMotsPasse},
      {"True", "8196", kLancements | kTransferts},
      {"True", "8192", kLancements | kMotsPasse | kTransferts | kGestion},
      {"True", "99999999999", kLancements | kMotsPasse | kTransferts | kGestion},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.option) + " / " + k.droits);
    startup::oublierEcrans();
    state::machine().TabOptionsMachine[63] = k.option;
    state::machine().OptionsAutorisationUtilisateur = k.droits;
    auto& u = utilities::utilF();
    u.load();
    // Comparing with the expected bit checks both directions: a button left visible without the
    // right fails just as a missing one does.
    for (auto* b : {&u.StatB, &u.EditB, &u.MainB}) EXPECT_EQ(b->visible(), (k.montres & kLancements) != 0);
    for (auto* b : {&u.MPassDefAppl, &u.MotdePasseB}) EXPECT_EQ(b->visible(), (k.montres & kMotsPasse) != 0);
    for (auto* b : u.boutonsTransfert()) EXPECT_EQ(b->visible(), (k.montres & kTransferts) != 0);
    EXPECT_EQ(u.Cmd_Gestion_Utilisateur.visible(), (k.montres & kGestion) != 0);
    // Outside the groups: the way back to the main menu stays whatever the rights are, and
    // B_ParamFSuivi stays hidden in every case.
    EXPECT_TRUE(u.MenuPrinB.visible());
    EXPECT_FALSE(u.B_ParamFSuivi.visible());
  }
}

TEST_F(EcranUtilitaires, CaptionsComeFromTheTextsAndMenuPrincipalCloses) {
  // Emptied before the screen is opened, because the captions are set from the texts as they stand
  // at that time.
  state::sys().TexteIHM[692] = "";
  auto& u = ecran();
  EXPECT_EQ(u.caption(), "T205");
  // The & is part of the stored caption and marks the next character as the keyboard shortcut, so
  // it has to be in the expected string.
  EXPECT_EQ(u.MenuPrinB.caption(), "&T15");
  EXPECT_EQ(u.MotdePasseB.caption(), "&T186");
  EXPECT_EQ(u.Restauration_Applications.caption(), "T228");
  EXPECT_EQ(u.Restauration_Donnees_systeme.caption(), "&Restauration Données Système");
  EXPECT_EQ(u.Cmd_Gestion_Utilisateur.caption(), "Gestion des Utilisateurs");
  EXPECT_EQ(u.B_ParamFSuivi.caption(), "Paramétra&ge Fichier de Suivi");
  EXPECT_TRUE(click(u.MenuPrinB));
  // The reference is still read after the close: closing unloads the form but must not destroy the
  // object.
  EXPECT_FALSE(u.loaded());
}

class Lancements : public Utilitaires {
 protected:
  Lancements() {
    // The program files are there; the host runs /bin/true in their place.
    for (const char* p : {"textedit.exe", "MAINTVEX.EXE", "stat.exe"}) {
      // An empty file is enough, since only its presence is looked at. Presence and mapping are
      // separate: a test that removes the file makes the program missing even though its mapping
      // remains.
      writeC(std::string("IHM/") + p, "");
      platform::proc::mapProgram(std::string("C:\\IHM\\") + p, "/bin/true");
    }
  }
  // A running total over the test, so each expected value includes the launches made by the
  // earlier steps.
  int lances() const { return static_cast<int>(platform::proc::startedPrograms().size()); }
  // The missing-program message seen by the message box.
  std::string absent() const {
    // Gives the last box only, as title|text, or an empty string when none has been shown.
    const auto& b = driver->messageBoxes();
    return b.empty() ? "" : b.back().title + "|" + b.back().text;
  }
};

// The clicks fall at 0, 1 and 3 seconds and the count goes 1, 1, 2. The refused click does not
// restart the delay, or the one at 3 seconds would come too early; exactly three seconds is
// already enough. A refused click still returns true from click(), so only the count tells it
// apart.
TEST_F(Lancements, ALaunchButtonTakesOneClickEveryThreeSeconds) {
  state::sys().CheminAppli = "C:\\IHM\\";
  auto& u = ecran();
  EXPECT_TRUE(click(u.EditB));
  // The launch strips the final backslash in the shared state itself, not in a local copy, so
  // later readers of CheminAppli see the shortened path.
  EXPECT_EQ(state::sys().CheminAppli, "C:\\IHM");
  EXPECT_EQ(u.mousePointer(), platform::kPointerCustom);
  clock->advanceSeconds(1);
  EXPECT_TRUE(click(u.EditB));
  EXPECT_EQ(lances(), 1);
  clock->advanceSeconds(2);
  EXPECT_TRUE(click(u.EditB));
  EXPECT_EQ(lances(), 2);
  // The guard is the keypads' too.
  EXPECT_GT(state::dlg().ProchainClic, clock->steadySeconds());
  // The next tick puts the pointer back.
  platform::rt().runUntil(clock->steadyMs() + 6000);
  EXPECT_EQ(u.mousePointer(), platform::kPointerDefault);
}

TEST_F(Lancements, MissingProgramsAreToldInFrenchAndEnglish) {
  auto& u = ecran();
  const std::string marge(23, ' ');
  // Only the file goes; the program stays mapped, so the message proves that the disk is checked
  // before starting.
  std::filesystem::remove(c.path() / "IHM" / "textedit.exe");
  // The answer has to be queued before the click, because the box opens while the click is being
  // handled.
  driver->answerMsgBox(platform::kAnswerOk);
  EXPECT_TRUE(click(u.EditB));
  EXPECT_EQ(absent(), "Statistiques/ Statistics. |\r\n\r\n" + marge + "Le programme textedit.EXE n'existe pas " +
                          std::string(21, ' ') + "\r\n\r\n" + marge + "The program textedit.EXE does not exist. \r\n\r\n\r\n\r\n");

  // STATIST_VO present without its program: no fall back to stat.exe.
  std::filesystem::create_directories(c.path() / "STATIST_VO");
  // Moves past the click guard, so that what follows depends on the files alone and not on a
  // refused click.
  clock->advanceSeconds(3);
  driver->answerMsgBox(platform::kAnswerOk);
  EXPECT_TRUE(click(u.StatB));
  EXPECT_NE(absent().find("Le programme Statist_VO.EXE n'existe pas "), std::string::npos);
  writeC("STATIST_VO/STATIST_VO.EXE", "");
  platform::proc::mapProgram("C:\\STATIST_VO\\Statist_VO.exe", "/bin/true");
  clock->advanceSeconds(3);
  EXPECT_TRUE(click(u.StatB));
  // Without the folder the same button goes back to stat.exe.
  std::filesystem::remove_all(c.path() / "STATIST_VO");
  clock->advanceSeconds(3);
  EXPECT_TRUE(click(u.StatB));
  // One start from STATIST_VO and one of stat.exe; the two clicks that met a missing program add
  // nothing.
  EXPECT_EQ(lances(), 2);
  EXPECT_EQ(platform::proc::startedPrograms().back().command, "/bin/true");
}

TEST_F(Lancements, MaintenanceDisablesTheButtonsUntilTheNextTick) {
  auto& u = ecran();
  EXPECT_TRUE(click(u.MainB));
  EXPECT_EQ(lances(), 1);
  EXPECT_GT(state::util().TacheMaintenance, 0);
  for (const auto* b : u.boutonsVerrouilles()) EXPECT_FALSE(b->enabled()) << b->name();
  // A click while a task is recorded starts nothing and clears it.
  state::dlg().ProchainClic = 0;
  // The first launch turned these buttons off. They are turned on by hand so that the click
  // reaches the handler and meets the recorded task.
  for (auto* b : u.boutonsVerrouilles()) b->setEnabled(true);
  EXPECT_TRUE(click(u.MainB));
  EXPECT_EQ(lances(), 1);
  EXPECT_EQ(state::util().TacheMaintenance, 0);
  platform::rt().runUntil(clock->steadyMs() + 6000);
  EXPECT_TRUE(Deverrouille(u));
  EXPECT_TRUE(u.B_ParamFSuivi.enabled());

  // Missing: the message, the buttons stay off, the task is unchanged.
  std::filesystem::remove(c.path() / "IHM" / "MAINTVEX.EXE");
  // A non-zero task would normally be cleared by a click, as above. Here it must survive and the
  // message must appear, which shows that the missing file is dealt with before the recorded task
  // is looked at.
  state::util().TacheMaintenance = 7;
  clock->advanceSeconds(3);
  driver->answerMsgBox(platform::kAnswerOk);
  EXPECT_TRUE(click(u.MainB));
  EXPECT_NE(absent().find("Le programme maintvex.EXE n'existe pas "), std::string::npos);
  EXPECT_FALSE(u.StatB.enabled());
  EXPECT_EQ(state::util().TacheMaintenance, 7);
  EXPECT_EQ(lances(), 1);
}

class MotsPasse : public Utilitaires {
 protected:
  // The keypad's operator: types `mot` and validates, or cancels.
  void clavier(const std::string& nom, const std::string& mot, bool valider = true) {
    // This only registers what to do; the function runs later, when the form of that name opens
    // during a click. It therefore holds copies of the word and the choice, as the arguments are
    // gone by then. Expectations must be registered in the order in which the keypads open.
    driver->expectModal(nom, [mot, valider](platform::Form& f) {
      // The cast is unchecked: nom must name a form that really is a ClavierLettres.
      auto& k = static_cast<dialogs::ClavierLettres&>(f);
      k.Text1.setText(mot);
      EXPECT_TRUE(click(valider ? k.NbrMaxTSValider : k.NbrMaxTSAnnuler));
    });
  }
};

TEST_F(MotsPasse, TheCurrentPasswordIsAskedBeforeTheNewOne) {
  auto& m = state::mdp();
  auto& u = ecran();
  // No utilities password: the new-password keypad opens at once.
  clavier("NvMotPasse", "neuf");
  EXPECT_TRUE(click(u.MotdePasseB));
  EXPECT_EQ(m.MotPasseUtil, "NEUF");
  // The utilities password is the first line of the file: four letters plus CR LF make the six
  // characters compared.
  EXPECT_EQ(readC("IHM/SD/mp$.dat").substr(0, 6), "NEUF\r\n");

  // A wrong word, or Annuler, ends silently.
  m.MotPasseAppl = "ANCIEN";
  clavier("MotPasse", "autre");
  EXPECT_TRUE(click(u.MPassDefAppl));
  // The word is the right one here, so the unchanged password is due to Annuler alone.
  clavier("MotPasse", "ancien", false);
  EXPECT_TRUE(click(u.MPassDefAppl));
  EXPECT_EQ(m.MotPasseAppl, "ANCIEN");
  // The right word (typed in small letters: the keypad gives capitals).
  clavier("MotPasse", " ancien ");
  clavier("NvMotPasse", "nouveau");
  EXPECT_TRUE(click(u.MPassDefAppl));
  EXPECT_EQ(m.MotPasseAppl, "NOUVEAU");
  EXPECT_EQ(m.NumMotPasse, 1);
  // A stored password in small letters can never be matched.
  m.MotPasseUtil = "neuf";
  // The keypad turns this into NEUF, which differs from the stored neuf, so no new-password keypad
  // is expected.
  clavier("MotPasse", "neuf");
  EXPECT_TRUE(click(u.MotdePasseB));
  EXPECT_EQ(m.MotPasseUtil, "neuf");
}

// Both password buttons change a password the same way: on a full disk the
// old one stays in memory and on disk, and the operator is told.
TEST_F(MotsPasse, AChangeThatCannotBeWrittenKeepsTheOldPassword) {
  auto& m = state::mdp();
  auto& u = ecran();
  writeC("IHM/SD/mp$.dat", "UTIL\r\nAPPL\r\n\r\n");
  // Brings memory in line with the file just written, so that both can be compared with the same
  // old values at the end.
  startup::LireMotsPasse();
  platform::fs::setFaultHook([](platform::fs::Change etape, const std::filesystem::path& hote) {
    // Returning an error number makes that step fail, and 0 lets it through. The name is searched
    // for mp$.dat rather than compared, so a longer file name containing it fails as well.
    return etape == platform::fs::Change::Write && hote.filename().string().find("mp$.dat") != std::string::npos ? ENOSPC
                                                                                                               : 0;
  });
  for (platform::CommandButton* bouton : {&u.MotdePasseB, &u.MPassDefAppl}) {
    // Each button asks for its own current password; the right one is needed to get as far as the
    // write that fails.
    clavier("MotPasse", bouton == &u.MotdePasseB ? "util" : "appl");
    clavier("NvMotPasse", "nouveau");
    driver->answerMsgBox(platform::kAnswerOk);
    clock->advanceSeconds(3);
    EXPECT_TRUE(click(*bouton));
    EXPECT_EQ(driver->messageBoxes().back().text, "Mot de passe non modifié.\r\nDisque plein : C:\\IHM\\SD\\mp$.dat");
  }
  // Removed so that the fault does not outlast the part of the test that needs it.
  platform::fs::setFaultHook(nullptr);
  EXPECT_EQ(m.MotPasseUtil, "UTIL");
  EXPECT_EQ(m.MotPasseAppl, "APPL");
  // The whole file is compared, empty third line included, so a truncated or partly written file
  // would show.
  EXPECT_EQ(readC("IHM/SD/mp$.dat"), "UTIL\r\nAPPL\r\n\r\n");
}

}  // namespace
}  // namespace utiltest
