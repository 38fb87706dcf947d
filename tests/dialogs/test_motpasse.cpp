/*
 * Checks the two password keypads, one that asks for a word and one that replaces a stored
 * password, together with the file read at start-up. Both are shown modally while a script types
 * or clicks, and both exchange data with their caller through state::mdp(). The first leaves its
 * word in MotPasseSaisi; the second uses NumMotPasse, set before it opens, to choose the slot to
 * replace, then rewrites mp$.dat with all three passwords. LireMotsPasse reads that file back,
 * which lets the tests compare memory with disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/fs.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "dialogs/motpasse.h"
#include "startup/mots_passe.h"
#include "state/motspasse.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

using platform::op::click;
using platform::op::typeText;

// Gives the tests a data folder on disk, which the new-password keypad needs to write its file,
// and a way to run a script against either keypad.
class Claviers : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    state::sys().CheminAppli = "C:\\IHM";
    state::sys().RepDonnees = "SD";
    std::filesystem::create_directories(c.path() / "IHM/SD");
  }
  // Shows a keypad; `operateur` acts on it while it is open.
  template <class F>
  void montrer(F& clavier, std::function<void(F&)> operateur) {
    // The keypad's own name selects the script, so one helper serves both forms. Callers spell out
    // F because a lambda cannot be deduced as a std::function.
    driver->expectModal(clavier.name(), [operateur](platform::Form& f) { operateur(static_cast<F&>(f)); });
    clavier.showModal();
  }
};

TEST_F(Claviers, KeysAreLaidOutAsTheFrenchKeyboardAndGrowAtLoad) {
  auto& k = dialogs::motPasse();
  k.load();
  struct Key {
    int index;
    const char* caption;
    // The first and last key of each row fix the order and the 980 step: P, at index 9, stands at
    // 240 + 9 * 980 = 9060. The rows hold 10, 10 and 6 keys.
    double left, top;
  } keys[] = {{0, "A", 240, 1440}, {9, "P", 240 + 9 * 980, 1440}, {10, "Q", 240, 2445},
              {19, "M", 240 + 9 * 980, 2445}, {20, "W", 240, 3420}, {25, "N", 240 + 5 * 980, 3420}};
  for (auto& key : keys) {
    auto& t = *k.lettre[static_cast<std::size_t>(key.index)];
    EXPECT_EQ(t.caption(), key.caption);
    EXPECT_EQ(t.left(), key.left) << key.caption;
    EXPECT_EQ(t.top(), key.top) << key.caption;
    EXPECT_EQ(t.width(), 700);
    EXPECT_EQ(t.height(), 650);
  }
  EXPECT_EQ(k.caption(), "MOT DE PASSE");
  EXPECT_EQ(k.Label1.caption(), "ENTRER LE MOT DE PASSE ");
  // The designed size is the inside of the window.
  EXPECT_EQ(k.scaleWidth(), 10215);
  EXPECT_EQ(k.scaleHeight(), 5640);
}

TEST_F(Claviers, TypedWordIsTrimmedAndUpperCasedAndMasked) {
  auto& k = dialogs::motPasse();
  montrer<dialogs::MotPasse>(k, [](dialogs::MotPasse& m) {
    EXPECT_TRUE(m.Text1.hasFocus());
    // The spaces and lower case are deliberate: they are cleaned up when the entry is validated,
    // giving "QUILBERON".
    typeText(m.Text1, "  quilberon ");
    EXPECT_EQ(m.Text1.passwordChar(), "*");
    click(m.NbrMaxTSValider);
  });
  EXPECT_EQ(state::mdp().MotPasseSaisi, "QUILBERON");
}

TEST_F(Claviers, CancelOrEmptyGivesAnEmptyWordAndTheBoxTakesTwentyCharacters) {
  // A leftover word shows that cancelling overwrites the result with an empty one instead of
  // leaving the previous answer for the caller.
  state::mdp().MotPasseSaisi = "AVANT";
  montrer<dialogs::MotPasse>(dialogs::motPasse(), [](dialogs::MotPasse& m) {
    typeText(m.Text1, "abc");
    click(m.NbrMaxTSAnnuler);
  });
  EXPECT_EQ(state::mdp().MotPasseSaisi, "");

  montrer<dialogs::MotPasse>(dialogs::motPasse(), [](dialogs::MotPasse& m) {
    EXPECT_EQ(m.Text1.text(), "");  // loaded afresh
    // Characters past the twentieth are dropped as they are typed, and validation still accepts
    // the rest.
    typeText(m.Text1, std::string(25, 'x'));
    EXPECT_EQ(m.Text1.text().size(), 20u);
    click(m.NbrMaxTSValider);
  });
  EXPECT_EQ(state::mdp().MotPasseSaisi, std::string(20, 'X'));
}

TEST_F(Claviers, OnScreenKeysAreGuardedForAFifthOfASecond) {
  montrer<dialogs::MotPasse>(dialogs::motPasse(), [this](dialogs::MotPasse& m) {
    click(*m.lettre[0]);
    clock->advanceMs(100);
    click(*m.lettre[1]);  // ignored
    clock->advanceMs(150);
    // This click comes 250 ms after the first but 150 ms after the ignored one. It is accepted, so
    // the delay runs from the last accepted key and ignored clicks do not extend it.
    click(*m.lettre[2]);
    EXPECT_EQ(m.Text1.text(), "AE");
    // A wait of exactly 200 ms is enough for a key to count. The 25 clicks would make 27
    // characters, but on-screen keys stop at 20 like typed ones.
    for (int i = 0; i < 25; ++i) {
      clock->advanceMs(200);
      click(*m.lettre[3]);
    }
    EXPECT_EQ(m.Text1.text().size(), 20u);
    click(m.NbrMaxTSValider);
  });
  // The limit counts characters, not bytes: accents typed on the keyboard.
  montrer<dialogs::MotPasse>(dialogs::motPasse(), [this](dialogs::MotPasse& m) {
    typeText(m.Text1, "\xC3\xA9\xC3\xA9\xC3\xA9");
    clock->advanceMs(300);
    click(*m.lettre[0]);
    // The literal is split because "A" is a hexadecimal digit and would otherwise be absorbed into
    // the escape before it.
    EXPECT_EQ(m.Text1.text(), "\xC3\xA9\xC3\xA9\xC3\xA9" "A");
    click(m.NbrMaxTSAnnuler);
  });
}

TEST_F(Claviers, NewPasswordReplacesItsSlotAndRewritesTheFileForTheOwnerOnly) {
  auto& m = state::mdp();
  m.MotPasseUtil = "UTIL";
  m.MotPasse3 = "TROIS";
  // Slots count from 0 in the file's line order, so 1 is MotPasseAppl, the second line. The other
  // two are written back unchanged.
  m.NumMotPasse = 1;
  montrer<dialogs::NvMotPasse>(dialogs::nvMotPasse(), [](dialogs::NvMotPasse& k) {
    typeText(k.Text1, " nouveau ");
    click(k.NbrMaxTSValider);
  });
  EXPECT_EQ(m.MotPasseAppl, "NOUVEAU");
  EXPECT_EQ(readC("IHM/SD/mp$.dat"), "UTIL\r\nNOUVEAU\r\nTROIS\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((c.path() / "IHM/SD/mp$.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);

  // Read back at start-up.
  m = {};
  startup::LireMotsPasse();
  EXPECT_EQ(m.MotPasseUtil, "UTIL");
  EXPECT_EQ(m.MotPasseAppl, "NOUVEAU");
  EXPECT_EQ(m.MotPasse3, "TROIS");
}

TEST_F(Claviers, NewPasswordWithAnUnknownSlotOrCancelledChangesNothing) {
  // Both values fall just outside the slots 0 to 2; validating must then neither change a password
  // nor create the file.
  for (int slot : {3, -1}) {
    state::mdp().NumMotPasse = slot;
    montrer<dialogs::NvMotPasse>(dialogs::nvMotPasse(), [](dialogs::NvMotPasse& k) {
      typeText(k.Text1, "x");
      click(k.NbrMaxTSValider);
    });
  }
  // Slot 0 is a usable one, so here it is the cancel alone that prevents the change.
  state::mdp().NumMotPasse = 0;
  montrer<dialogs::NvMotPasse>(dialogs::nvMotPasse(), [](dialogs::NvMotPasse& k) {
    typeText(k.Text1, "x");
    click(k.NbrMaxTSAnnuler);
  });
  EXPECT_FALSE(existsC("IHM/SD/mp$.dat"));
  EXPECT_EQ(state::mdp().MotPasseUtil, "");
}

// The new password cannot be written (a full disk, a folder that refuses
// writes, at each step of the rewrite): the old password stays in force in
// memory and on disk, the operator is told, the journal says why, and never
// the password.
TEST_F(Claviers, ANewPasswordThatCannotBeWrittenChangesNothingAndSaysSo) {
  namespace fs = platform::fs;
  struct Cas {
    fs::Change etape;
    int erreur;
    const char* cause;
  };
  const std::string ancien = "UTIL\r\nAPPL\r\nTROIS\r\n";
  std::filesystem::create_directories(c.path() / "IHM/TRANSFERT");  // the journal's folder
  // The four cases fail one step each: creating, writing, syncing and renaming. A full disk has
  // its own message, while a refused access and a read-only disk share the path message.
  for (const Cas& cas : {Cas{fs::Change::Create, EACCES, "Erreur dans le chemin accès"},
                         Cas{fs::Change::Write, ENOSPC, "Disque plein"}, Cas{fs::Change::Sync, ENOSPC, "Disque plein"},
                         Cas{fs::Change::Rename, EROFS, "Erreur dans le chemin accès"}}) {
    writeC("IHM/SD/mp$.dat", ancien);
    startup::LireMotsPasse();
    const std::filesystem::path donnees = c.path() / "IHM/SD";
    // Returning 0 lets an operation through. Failing just the data folder keeps the journal, in
    // another folder, writable so that it can record the failure.
    fs::setFaultHook([&](fs::Change etape, const std::filesystem::path& hote) {
      return etape == cas.etape && hote.parent_path() == donnees ? cas.erreur : 0;
    });
    state::mdp().NumMotPasse = 1;
    // The answer is queued first because the box opens while the keypad is still handling the
    // click.
    driver->answerMsgBox(platform::kAnswerOk);
    montrer<dialogs::NvMotPasse>(dialogs::nvMotPasse(), [](dialogs::NvMotPasse& k) {
      typeText(k.Text1, "nouveau");
      click(k.NbrMaxTSValider);
    });
    // The hook holds references to this iteration's locals, so it must be removed before they go
    // out of scope.
    fs::setFaultHook(nullptr);
    EXPECT_EQ(state::mdp().MotPasseAppl, "APPL") << cas.cause;
    EXPECT_EQ(readC("IHM/SD/mp$.dat"), ancien) << cas.cause;
    // The single entry left is mp$.dat itself, so the failed rewrite has cleaned up after itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(donnees), {}), 1) << "no temporary left";
    ASSERT_FALSE(driver->messageBoxes().empty());
    const auto& boite = driver->messageBoxes().back();
    // The operator sees the Windows path and not the host one, for example "Disque plein :
    // C:\IHM\SD\mp$.dat" on the second line.
    EXPECT_EQ(boite.text, std::string("Mot de passe non modifié.\r\n") + cas.cause + " : C:\\IHM\\SD\\mp$.dat");
    EXPECT_EQ(boite.style, platform::kOkOnly);
    EXPECT_EQ(boite.title, "");
    startup::LireMotsPasse();
    EXPECT_EQ(state::mdp().MotPasseAppl, "APPL");
  }
  // The journal is stored in code page 1252, so it is converted before searching for accented
  // text.
  const std::string journal = platform::fs::cp1252ToUtf8(readC("IHM/TRANSFERT/Journal_2026_02_03.TXT"));
  EXPECT_NE(journal.find("Mot de passe non modifié"), std::string::npos) << journal;
  EXPECT_NE(journal.find("mp$.dat"), std::string::npos) << journal;
  EXPECT_EQ(journal.find("NOUVEAU"), std::string::npos) << "never the password";
}

TEST_F(Claviers, NoPasswordFileLeavesTheSlotsEmpty) {
  // The preset value shows that a missing file clears the slot instead of leaving an old password
  // in force.
  state::mdp().MotPasseUtil = "X";
  startup::LireMotsPasse();
  EXPECT_EQ(state::mdp().MotPasseUtil, "");
}

}  // namespace
