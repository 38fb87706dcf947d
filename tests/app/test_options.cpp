/*
 * Checks how command-line arguments become options, which settingsFor then lays over the ini file
 * they name. A refused argument shows as a non-empty error text, so the first test asserts that it
 * is empty before it reads any setting.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "support/tempdir.h"

namespace {

TEST(Options, CommandLineOverridesTheSettingsFile) {
  testsupport::TempDir d;
  const auto ini = d.write("ihm.ini",
                           "[Lecteurs]\nC=C\n[Programme]\nRepertoire=C:\\IHM\nNiveauTrace=0\n[Aide]\nModeAide=1\n");
  const auto o = app::parseOptions({"--settings", ini.string(), "--drive", "d=/tmp/d", "--appdir", "C:\\AUTRE",
                                    "--set", "Programme.NiveauTrace=16", "--screen", "DebutProg"});
  ASSERT_EQ(o.error, "");
  EXPECT_EQ(o.screen, "DebutProg");
  const auto p = app::settingsFor(o);
  // Section and key are found whatever their case, and --appdir wins over the file's Repertoire.
  EXPECT_EQ(p.valeur("programme", "repertoire"), "C:\\AUTRE");
  EXPECT_EQ(p.valeur("Programme", "NiveauTrace"), "16");
  EXPECT_EQ(p.valeur("Aide", "ModeAide"), "1");
  // The drive given as "d" answers to "D".
  EXPECT_EQ(p.valeur("Lecteurs", "D"), "/tmp/d");
  EXPECT_EQ(p.valeur("Lecteurs", "C"), "C");
  EXPECT_EQ(p.dossierBase(), d.path().string());
}

TEST(Options, MalformedArgumentsAreRefused) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--drive", "C"}, {"--drive"}, {"--set", "SansPoint=1"}, {"--inconnue"}, {"--settings"}}) {
    EXPECT_NE(app::parseOptions(args).error, "") << args[0];
  }
}

}  // namespace
