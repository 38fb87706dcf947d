/*
 * Runs DemarrerProgramme() on small sets of files and checks the text table, the start values and
 * the screen it shows. Each test prepares the program folder and the files first, because the
 * start-up reads them during that single call. A test that starts the program twice must reset the
 * state and forget the screens in between. Absent or unreadable files must still lead to the start
 * screen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/control.h"
#include "startup/debutprog.h"
#include "startup/demarrage.h"
#include "state/reset.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

class Demarrage : public testsupport::ScreenTest {
 protected:
  void SetUp() override { state::sys().RepertoireProgramme = "C:\\IHM"; }
  // An empty dir puts TEXTES directly at the root of C:, without a leading slash that would make
  // the path absolute.
  void languageFile(const std::string& name, const std::string& bytes, const std::string& dir = "IHM") {
    writeC(dir + (dir.empty() ? "" : "/") + "TEXTES/FR_TXT/" + name, bytes);
  }
};

// Counts from 1, as the text table does: line n of the file ends up in TexteIHM(n).
std::string lines(int count, const std::function<std::string(int)>& line) {
  std::string out;
  for (int n = 1; n <= count; ++n) out += line(n) + "\r\n";
  return out;
}

TEST_F(Demarrage, FillsTheTextTableFromTheFrenchFileAndIgnoresLinesPast779) {
  languageFile("IHM_FR.TXT", lines(800, [](int n) { return "texte " + std::to_string(n); }));
  startup::DemarrerProgramme();
  EXPECT_EQ(state::TexteIHM(0), "");
  EXPECT_EQ(state::TexteIHM(1), "texte 1");
  EXPECT_EQ(state::TexteIHM(779), "texte 779");
  EXPECT_EQ(state::TexteIHM(780), "");
  EXPECT_EQ(state::TexteIHM(781), "");
}

TEST_F(Demarrage, TrimsBlanksButKeepsTabsAndInnerSpaces) {
  // The blank first line still takes number 1, so Valider is text 2. Dropping blank lines would
  // shift each later text.
  languageFile("IHM_FR.TXT", "   \r\n  Valider  \r\n\tAide \r\nDeux  mots\r\n\xC9tat\r\n");
  startup::DemarrerProgramme();
  EXPECT_EQ(state::TexteIHM(1), "");
  EXPECT_EQ(state::TexteIHM(2), "Valider");
  EXPECT_EQ(state::TexteIHM(3), "\tAide");
  EXPECT_EQ(state::TexteIHM(4), "Deux  mots");
  EXPECT_EQ(state::TexteIHM(5), "\xC3\x89tat");  // Windows-1252 on disk, UTF-8 in memory
  EXPECT_EQ(state::TexteIHM(6), "");
}

TEST_F(Demarrage, FindsTheFileUnderAnotherCaseAndToleratesItsAbsence) {
  languageFile("ihm_fr.txt", "Bonjour\n");
  startup::DemarrerProgramme();
  EXPECT_EQ(state::TexteIHM(1), "Bonjour");

  // Without both resets, the text and the shown screen of the first start could satisfy the checks
  // on the second. The folder is set after resetAll() so that the reset cannot undo it.
  state::resetAll();
  state::sys().RepertoireProgramme = "C:\\AILLEURS";
  startup::oublierEcrans();
  startup::DemarrerProgramme();
  EXPECT_EQ(state::TexteIHM(1), "");
  EXPECT_TRUE(startup::debutProg().isShown());
}

TEST_F(Demarrage, ProgramAtTheRootOfADriveReadsItsTextsThere) {
  state::sys().RepertoireProgramme = "C:\\";
  languageFile("IHM_FR.TXT", "Racine\r\n", "");
  startup::DemarrerProgramme();
  // The final backslash is dropped, so a path built by adding a backslash and a name has just one
  // separator.
  EXPECT_EQ(state::sys().CheminAppli, "C:");
  EXPECT_EQ(state::TexteIHM(1), "Racine");
}

TEST_F(Demarrage, SetsTheStartValuesAndShowsTheCentredStartScreen) {
  auto& s = state::sys();
  s.RepDonnees = "DONNEES";
  // The sum 10 has bits 8 and 2 set and bit 1 clear. The option fields receive the value of the
  // bit, 8 or 2, and not 1.
  s.OptionsConfig = 8 + 2;
  s.Langue = 3;
  startup::DemarrerProgramme();
  EXPECT_EQ(s.CheminAppli, "C:\\IHM");
  EXPECT_EQ(s.Langue, 0);
  EXPECT_EQ(s.PortComLu, 2);
  EXPECT_EQ(s.RepDonnees, "DONNEES");
  EXPECT_EQ(s.OptionMarquageArret, 8);
  EXPECT_EQ(s.OptionConfigBit2, 2);
  EXPECT_EQ(s.OptionConfigBit1, 0);

  auto& ecran = startup::debutProg();
  EXPECT_TRUE(ecran.isShown());
  EXPECT_FALSE(ecran.isModal());
  const auto& taille = platform::rt().screen();
  EXPECT_DOUBLE_EQ(ecran.left(), taille.widthTwips / 2 - ecran.width() / 2);
  EXPECT_DOUBLE_EQ(ecran.top(), taille.heightTwips / 2 - ecran.height() / 2);
  EXPECT_EQ(ecran.scaleWidth(), 13305);
}

TEST_F(Demarrage, EmptyDataFolderNameBecomesSD) {
  startup::DemarrerProgramme();
  EXPECT_EQ(state::sys().RepDonnees, "SD");
}

// A pipe behind a file the start-up reads (no one writes into it): the
// start-up does not wait on it and the start screen shows.
TEST_F(Demarrage, APipeInPlaceOfAFileItReadsStillLetsTheStartScreenShow) {
  // The third path lies in SD because the data folder name is empty after the reset and takes its
  // default. Each round clears IHM first, so a single pipe is in place at a time.
  for (const char* fichier : {"IHM/configur.dat", "IHM/TEXTES/FR_TXT/IHM_FR.TXT", "IHM/SD/mp$.dat"}) {
    std::filesystem::remove_all(c.path() / "IHM");
    writeC("IHM/configu2.dat", "0\r\n");
    std::filesystem::create_directories((c.path() / fichier).parent_path());
    // Opening a pipe to read normally blocks until a writer appears, so a start-up that waited
    // would hang this test rather than fail an expectation.
    ASSERT_EQ(::mkfifo((c.path() / fichier).c_str(), 0666), 0);
    state::resetAll();
    state::sys().RepertoireProgramme = "C:\\IHM";
    startup::oublierEcrans();
    startup::DemarrerProgramme();
    EXPECT_TRUE(startup::debutProg().isShown()) << fichier;
  }
}

}  // namespace
