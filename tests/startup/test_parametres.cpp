/*
 * Applies settings and checks where each value lands. They come from an INI file read by
 * Parametres::lire() or are set one by one with definir(); AppliquerParametres() then spreads them
 * over the system, priority, machine and application state, the drive roots and the program
 * mappings. The tests read those shared places directly, so they show key matching, defaults and
 * conversions together.
 */
#include <gtest/gtest.h>

#include "platform/fs.h"
#include "platform/process.h"
#include "startup/parametres.h"
#include "state/priorites.h"
#include "state/applis.h"
#include "state/machine.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

class Parametres : public testsupport::ScreenTest {};

TEST_F(Parametres, SettingsFileFillsTheInputsWithoutRegardToCase) {
  const auto fichier = writeC("ihm.ini",
                              "[lecteurs]\nD=donnees\n[PROGRAMME]\nrepertoire=C:\\AILLEURS\nNiveauTrace=16\n"
                              "[Aide]\ndocaidemotpasse=mdp.pdf\nModeAide=1\n[Tarifs]\nMotAccesTarifs= motdacces \n"
                              "[Operateurs]\nInitiales7=ABC\n[Programmes]\nC:\\Aide\\HELP_PDF.exe=/bin/true\n");
  // D is given as a relative path and must resolve inside the test's C: folder, where ihm.ini is
  // written too.
  std::filesystem::create_directories(c.path() / "donnees");
  startup::AppliquerParametres(startup::Parametres::lire(fichier.string()));
  const auto& s = state::sys();
  EXPECT_EQ(s.RepertoireProgramme, "C:\\AILLEURS");
  EXPECT_EQ(s.NiveauTrace, 16);
  // The file spells the key in lower case, but the table keeps the program's spelling. at() throws
  // on an absent key, so a wrong spelling fails here.
  EXPECT_EQ(s.DocsAide.at("DocAideMotPasse"), "mdp.pdf");
  EXPECT_EQ(s.ModeAide, "1");
  EXPECT_EQ(s.MotAccesTarifs, "MOTDACCES");  // compared with what the keypad gives
  EXPECT_EQ(s.TabInitiales[7], "ABC");
  EXPECT_EQ(platform::fs::drives().root('D'), std::filesystem::weakly_canonical(c.path() / "donnees"));
  EXPECT_EQ(platform::proc::hostCommandFor("c:\\aide\\help_pdf.EXE"), "/bin/true");
}

TEST_F(Parametres, DefaultsWhenKeysAreMissingOrTheAccessWordIsEmpty) {
  startup::Parametres p;
  // Blanks alone count as empty, so the default access word applies instead of a word nobody could
  // type.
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
  // The final digit of the key is the index: OptionSsGrpTCMarg7=2 sets element 7 to 2.
  p.definir("Priorites", "OptionSsGrpTCMarg7", "2");
  p.definir("Priorites", "OptionTraitDefMarg2", "1");
  startup::AppliquerParametres(p);
  const auto& pr = state::priorites();
  EXPECT_EQ(pr.BascM3M4Possible, 1);
  // A pair that is not named keeps 0, even when another pair is set.
  EXPECT_EQ(pr.BascM1M2Possible, 0);
  EXPECT_EQ(pr.OptionVitesseTI, "1");
  EXPECT_EQ(pr.OptionSsGrpTCMarg[7], 2);
  EXPECT_EQ(pr.OptionTraitDefMarg[2], 1);
  EXPECT_EQ(pr.OptionEjection, 0);
}

TEST_F(Parametres, MachineConfigurationByVariableName) {
  // The number in brackets is the array index, so TypeMarg(14)=6 sets element 14. The unknown name
  // Inconnue and the text given for OptionA414 must not stop the reading: the sections after them
  // are still applied.
  const auto fichier = writeC("ihm.ini",
                              "[Machine]\ntaboptionsmachine(51)=True\nTypeMarg(14)=6\nLecteurMarg266(3)=266\n"
                              "SuffixeTypeDoc=- A4/3\nModeC4=2\nTypeMarg(15)=1\nOptionA414=beaucoup\nInconnue=1\n"
                              "[Applications]\nNbMaxAppli=120\nAccesListeAppli= 1\n[Programme]\nSeparateurDecimal=.\n");
  startup::AppliquerParametres(startup::Parametres::lire(fichier.string()));
  const auto& m = state::machine();
  EXPECT_TRUE(state::OptionMachine(51));
  EXPECT_EQ(m.TypeMarg[14], 6);
  EXPECT_EQ(m.LecteurMarg266[3], 266);
  EXPECT_EQ(m.SuffixeTypeDoc, "- A4/3");
  EXPECT_EQ(m.ModeC4, 2);
  EXPECT_EQ(m.OptionA414, 0);  // not a number: left out
  EXPECT_EQ(state::applis().NbMaxAppli, 120);
  // The blank before the 1 is trimmed, and the value stays text, unlike NbMaxAppli just above.
  EXPECT_EQ(state::applis().AccesListeAppli, "1");
  EXPECT_EQ(state::sys().SeparateurDecimal, ".");
}

}  // namespace
