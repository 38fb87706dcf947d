#include <gtest/gtest.h>

#include "platform/fs.h"
#include "platform/process.h"
#include "startup/parametres.h"
#include "state/priorites.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

class Parametres : public testsupport::ScreenTest {};

TEST_F(Parametres, SettingsFileFillsTheInputsWithoutRegardToCase) {
  const auto fichier = writeC("ihm.ini",
                              "[lecteurs]\nD=donnees\n[PROGRAMME]\nrepertoire=C:\\AILLEURS\nNiveauTrace=16\n"
                              "[Aide]\ndocaidemotpasse=mdp.pdf\nModeAide=1\n[Tarifs]\nMotAccesTarifs= motdacces \n"
                              "[Operateurs]\nInitiales7=ABC\n[Programmes]\nC:\\Aide\\HELP_PDF.exe=/bin/true\n");
  std::filesystem::create_directories(c.path() / "donnees");
  startup::AppliquerParametres(startup::Parametres::lire(fichier.string()));
  const auto& s = state::sys();
  EXPECT_EQ(s.RepertoireProgramme, "C:\\AILLEURS");
  EXPECT_EQ(s.NiveauTrace, 16);
  EXPECT_EQ(s.DocsAide.at("DocAideMotPasse"), "mdp.pdf");
  EXPECT_EQ(s.ModeAide, "1");
  EXPECT_EQ(s.MotAccesTarifs, "MOTDACCES");  // compared with what the keypad gives
  EXPECT_EQ(s.TabInitiales[7], "ABC");
  EXPECT_EQ(platform::fs::drives().root('D'), std::filesystem::weakly_canonical(c.path() / "donnees"));
  EXPECT_EQ(platform::proc::hostCommandFor("c:\\aide\\help_pdf.EXE"), "/bin/true");
}

TEST_F(Parametres, DefaultsWhenKeysAreMissingOrTheAccessWordIsEmpty) {
  startup::Parametres p;
  p.definir("Tarifs", "MotAccesTarifs", "   ");
  startup::AppliquerParametres(p);
  const auto& s = state::sys();
  EXPECT_EQ(s.MotAccesTarifs, "QUILBERON");
  EXPECT_EQ(s.RepertoireProgramme, "C:\\IHM");
  EXPECT_EQ(s.NiveauTrace, 0);
  EXPECT_EQ(s.DocsAide.at("DocAidePoche"), "");
}

TEST_F(Parametres, FlipFlopPairsAndTableOptions) {
  startup::Parametres p;
  p.definir("priorites", "BascM3M4Possible", "1");
  p.definir("Priorites", "OptionVitesseTI", "1");
  p.definir("Priorites", "OptionSsGrpTCMarg7", "2");
  p.definir("Priorites", "OptionTraitDefMarg2", "1");
  startup::AppliquerParametres(p);
  const auto& pr = state::priorites();
  EXPECT_EQ(pr.BascM3M4Possible, 1);
  EXPECT_EQ(pr.BascM1M2Possible, 0);
  EXPECT_EQ(pr.OptionVitesseTI, "1");
  EXPECT_EQ(pr.OptionSsGrpTCMarg[7], 2);
  EXPECT_EQ(pr.OptionTraitDefMarg[2], 1);
  EXPECT_EQ(pr.OptionEjection, 0);
}

}  // namespace
