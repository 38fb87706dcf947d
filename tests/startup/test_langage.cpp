// configur.dat, configu2.dat, the language screen and the start-up's reading.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/operator.h"
#include "startup/configuration.h"
#include "startup/demarrage.h"
#include "startup/langage.h"
#include "startup/routines.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

using startup::LangageF;

std::vector<std::string> lignes(const std::string& octets) {
  std::vector<std::string> out;
  std::size_t debut = 0;
  while (debut < octets.size()) {
    const auto fin = octets.find("\r\n", debut);
    if (fin == std::string::npos) {
      out.push_back(octets.substr(debut));
      break;
    }
    out.push_back(octets.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return out;
}

std::string fichier(const std::vector<std::string>& l) {
  std::string out;
  for (const auto& x : l) out += x + "\r\n";
  return out;
}

// configur.dat as a site keeps it: texts with a comma, a leading quote and an
// accent (Windows-1252), numbers in the system's form.
std::vector<std::string> configurType(int langue25 = 0, int port = 7) {
  std::vector<std::string> l(35);
  for (int i = 0; i < 35; ++i) l[static_cast<std::size_t>(i)] = "Texte " + std::to_string(i + 1);
  l[0] = " 8 ";
  l[1] = "Atelier, Lyon";
  l[2] = "\"entre guillemets\", suite";
  l[3] = "exp\xE9" "dition";
  l[5] = "DONNEES";
  l[7] = "CARTES.DAT";
  l[8] = "APPLI.DAT";
  l[10] = " 1.5 ";
  l[12] = " 40 ";
  l[14] = "-3 ";
  l[19] = " " + std::to_string(port) + " ";
  l[24] = " " + std::to_string(langue25) + " ";
  l[32] = " 0 ";
  l[28] = "";
  return l;
}

std::vector<std::string> configu2Type(int langue) {
  std::vector<std::string> l;
  const int v[18] = {1, 2, 3, 24, 5, langue, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 17, 3};
  for (int x : v) l.push_back(" " + std::to_string(x) + " ");
  return l;
}

class Langage : public testsupport::ScreenTest {
 protected:
  Langage() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.TexteIHM[285] = "Langue";
    s.TexteIHM[283] = "Français";
    s.TexteIHM[10] = "Valider";
    writeC("IHM/HLD_FR.HLP", "aide FR");
    writeC("IHM/HLD_ANG.HLP", "aide ANG");
    writeC("WINDOWS/HALDOR.HLP", "aide en place");
  }
  void installer(const std::vector<std::string>& c1, const std::vector<std::string>& c2) {
    writeC("IHM/configur.dat", fichier(c1));
    writeC("IHM/configu2.dat", fichier(c2));
  }
  // Shows the language screen; `pendant` is the operator.
  void montrer(const std::function<void(LangageF&)>& pendant) {
    driver->expectModal("LangageF", [&](platform::Form& f) { pendant(static_cast<LangageF&>(f)); });
    LangageF& e = startup::langageF();
    startup::CentrerForm(e);
    e.showModal();
  }
  std::string aide() { return readC("WINDOWS/HALDOR.HLP"); }
};

TEST_F(Langage, LoadReadsBothFilesAndSelectsTheLanguage) {
  struct Cas {
    int langue;
    const char* choix;
  };
  for (const Cas& c : {Cas{0, "Option1"}, Cas{1, "Option2"}, Cas{2, "Option3"}, Cas{3, "Option4"}, Cas{4, "Option9"},
                       Cas{5, "Option10"}, Cas{6, "Option11"}, Cas{9, "Option1"}}) {
    state::sys().Langue = 0;
    installer(configurType(), configu2Type(c.langue));
    montrer([&](LangageF& e) {
      auto* choisi = static_cast<platform::OptionButton*>(e.find(c.choix));
      ASSERT_NE(choisi, nullptr);
      EXPECT_TRUE(choisi->value()) << c.langue;
      EXPECT_EQ(e.caption(), "Langue");
      EXPECT_EQ(e.Option1.caption(), "Français");
      EXPECT_EQ(e.Option10.caption(), "Espagnol");
      EXPECT_EQ(e.Option11.caption(), "Other/Autre");
      EXPECT_EQ(e.Command1.caption(), "Valider");
      platform::op::click(e.Command1);
    });
  }
  const auto& s = state::sys();
  EXPECT_EQ(s.OptionsConfig, 8);
  EXPECT_EQ(s.ConfigLigne2, "Atelier, Lyon");
  EXPECT_EQ(s.ConfigLigne3, "\"entre guillemets\", suite");
  EXPECT_EQ(s.ConfigLigne4, "expédition");
  EXPECT_EQ(s.RepDonnees, "DONNEES");
  EXPECT_EQ(s.NomFichParamCartes, "CARTES.DAT");
  EXPECT_EQ(s.NomFichAppli, "APPLI.DAT");
  EXPECT_FLOAT_EQ(static_cast<float>(s.ConfigLigne11), 1.5f);
  EXPECT_EQ(s.NbDocTSEjectSyst, 40);
  EXPECT_EQ(s.ConfigLigne15, -3);
  EXPECT_EQ(s.PortComLu, 7);
  EXPECT_EQ(s.PortCom, 7);
  EXPECT_EQ(s.CodeConfigSsGrp, 24);
  EXPECT_EQ(s.ModeInitiales, 1);
  EXPECT_EQ(s.VitesseCom, 3);
  EXPECT_EQ(s.Config2Ligne14, 14);
}

TEST_F(Langage, EnglishFromConfigurAloneIsWrittenAtLoad) {
  installer(configurType(1), configu2Type(0));
  montrer([&](LangageF& e) {
    EXPECT_TRUE(e.Option2.value());
    EXPECT_EQ(lignes(readC("IHM/configu2.dat"))[5], " 1 ");  // before any click
    platform::op::click(e.Command1);
  });
  EXPECT_EQ(state::sys().Langue, 1);
  // Loaded as French: English is a change, so configur.dat and the help follow.
  EXPECT_EQ(lignes(readC("IHM/configur.dat"))[24], " 1 ");
  EXPECT_EQ(aide(), "aide ANG");
}

TEST_F(Langage, KeepingTheLoadedLanguageRewritesOnlyConfigu2) {
  std::vector<std::string> c2 = configu2Type(0);
  c2[0] = "1";  // rewritten in the system's form
  installer(configurType(), c2);
  const std::string avant = readC("IHM/configur.dat");
  montrer([](LangageF& e) { platform::op::click(e.Command1); });
  EXPECT_EQ(readC("IHM/configur.dat"), avant);
  EXPECT_EQ(aide(), "aide en place");
  EXPECT_EQ(lignes(readC("IHM/configu2.dat")), configu2Type(0));
  EXPECT_FALSE(startup::langageF().isShown());
}

// Each choice: line 6 of configu2.dat, line 25 of configur.dat and the help
// file; every other line of configur.dat comes back as it was, the comma,
// the quote and the stored port included.
TEST_F(Langage, EachChoiceRewritesBothFilesAndTheHelp) {
  struct Cas {
    int depart;
    const char* choix;
    int langue;
    const char* aide;
  };
  for (const Cas& c : {Cas{0, "Option10", 5, "aide ANG"}, Cas{0, "Option3", 2, "aide ANG"},
                       Cas{2, "Option1", 0, "aide FR"}, Cas{0, "Option11", 6, "aide ANG"},
                       Cas{5, "Option2", 1, "aide ANG"}}) {
    state::sys().Langue = c.depart;
    state::sys().PortCom = 0;
    writeC("WINDOWS/HALDOR.HLP", "aide en place");
    const auto c1 = configurType(c.depart);
    installer(c1, configu2Type(c.depart));
    montrer([&](LangageF& e) {
      platform::op::click(*e.find(c.choix));
      platform::op::click(e.Command1);
    });
    EXPECT_EQ(state::sys().Langue, c.langue);
    auto attendu = c1;
    attendu[24] = " " + std::to_string(c.langue) + " ";
    EXPECT_EQ(lignes(readC("IHM/configur.dat")), attendu) << c.choix;
    EXPECT_EQ(lignes(readC("IHM/configu2.dat"))[5], " " + std::to_string(c.langue) + " ");
    EXPECT_EQ(aide(), c.aide) << c.choix;
    EXPECT_FALSE(existsC("WINDOWS/HLD_ANG.HLP"));
    EXPECT_FALSE(existsC("WINDOWS/HLD_FR.HLP"));
  }
}

TEST_F(Langage, ShortFilesKeepTheValuesTheyDoNotHold) {
  auto& s = state::sys();
  s.NbDocTSEjectSyst = 12;
  s.ConfigLigne35 = "gardé";
  s.VitesseCom = 4;
  s.Config2Ligne13 = 6;
  s.PortCom = 3;
  installer({" 0 ", "deux", "trois"}, {" 0 ", " 0 ", " 0 "});
  montrer([](LangageF& e) {
    platform::op::click(e.Option2);
    platform::op::click(e.Command1);
  });
  const auto c1 = lignes(readC("IHM/configur.dat"));
  ASSERT_EQ(c1.size(), 35u);
  EXPECT_EQ(c1[1], "deux");
  EXPECT_EQ(c1[12], " 12 ");
  EXPECT_EQ(c1[19], " 3 ");
  EXPECT_EQ(c1[34], "gard\xE9");  // Windows-1252 on disk
  const auto c2 = lignes(readC("IHM/configu2.dat"));
  ASSERT_EQ(c2.size(), 18u);
  EXPECT_EQ(c2[5], " 1 ");
  EXPECT_EQ(c2[12], " 6 ");
  EXPECT_EQ(c2[17], " 4 ");
}

TEST_F(Langage, MissingFilesAndAMissingHelpFile) {
  // No configuration file: the screen loads and writes both from memory.
  std::filesystem::remove(c.path() / "IHM/HLD_ANG.HLP");
  state::sys().VitesseCom = 2;
  montrer([](LangageF& e) {
    EXPECT_TRUE(e.Option1.value());
    platform::op::click(e.Option2);
    platform::op::click(e.Command1);
  });
  EXPECT_FALSE(startup::langageF().isShown());
  EXPECT_EQ(lignes(readC("IHM/configu2.dat"))[17], " 2 ");
  EXPECT_EQ(lignes(readC("IHM/configur.dat")).size(), 35u);
  // The help of the language is missing: the help in place stays.
  EXPECT_EQ(aide(), "aide en place");
}

TEST_F(Langage, NoHelpInPlaceYet) {
  std::filesystem::remove(c.path() / "WINDOWS/HALDOR.HLP");
  EXPECT_TRUE(startup::InstallerAide(0));
  EXPECT_EQ(aide(), "aide FR");
}

// The program dies at each change to the disk of a language change, in turn
// (the screen runs in a child process that ends there): the help file is
// always the old one or the new one, whole, and so is each configuration
// file.
TEST_F(Langage, ACrashAtAnyStepOfALanguageChangeLeavesEachFileWhole) {
  const auto c1 = configurType(0), c2 = configu2Type(0);
  auto n1 = c1, n2 = c2;
  n1[24] = " 1 ";
  n2[5] = " 1 ";
  // The change to English in a child that dies at change k (0: never), from
  // the same files each time; the number of changes it made.
  auto changer = [&](int k) {
    std::filesystem::remove_all(c.path() / "WINDOWS");
    for (const auto& f : std::filesystem::directory_iterator(c.path() / "IHM"))
      if (f.path().filename().string()[0] == '.') std::filesystem::remove(f.path());
    installer(c1, c2);
    writeC("WINDOWS/HALDOR.HLP", "aide en place");
    state::sys().Langue = 0;
    const pid_t enfant = ::fork();
    if (enfant == 0) {
      int compte = 0;
      platform::fs::setFaultHook([&](platform::fs::Change, const std::filesystem::path&) {
        if (++compte == k) ::_exit(250);
        return 0;
      });
      montrer([](LangageF& e) {
        platform::op::click(e.Option2);
        platform::op::click(e.Command1);
      });
      ::_exit(compte > 200 ? 200 : compte);
    }
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  };
  const int changements = changer(0);
  ASSERT_GT(changements, 3);
  ASSERT_LT(changements, 200);
  EXPECT_EQ(aide(), "aide ANG");
  for (int k = 1; k <= changements; ++k) {
    SCOPED_TRACE("crash at change " + std::to_string(k));
    ASSERT_EQ(changer(k), 250);
    const std::string a = existsC("WINDOWS/HALDOR.HLP") ? aide() : "(missing)";
    EXPECT_TRUE(a == "aide en place" || a == "aide ANG") << "HALDOR.HLP: " << a;
    const auto l1 = lignes(readC("IHM/configur.dat")), l2 = lignes(readC("IHM/configu2.dat"));
    EXPECT_TRUE(l1 == c1 || l1 == n1);
    EXPECT_TRUE(l2 == c2 || l2 == n2);
  }
}

TEST_F(Langage, StartUpReadsBothFilesBeforeTheFirstScreen) {
  auto c1 = configurType(0, 0);
  c1[5] = "";  // no data folder named
  auto c2 = configu2Type(0);
  installer(c1, c2);
  auto& s = state::sys();
  s.RepertoireProgramme = "C:\\IHM\\";
  s.RepDonnees = "";
  startup::PreparerProgramme();
  EXPECT_EQ(s.CheminAppli, "C:\\IHM");
  EXPECT_EQ(s.RepDonnees, "SD");     // empty in the file: the default
  EXPECT_EQ(s.PortComLu, 2);         // 0 in the file: the default
  EXPECT_EQ(s.CodeConfigSsGrp, 24);  // read values are not zeroed
  EXPECT_EQ(s.OptionMixteTI, 1);
  EXPECT_EQ(s.ModuleOptionPresent, 12);
  EXPECT_EQ(s.OptionMarquageArret, 8);  // from line 1 of configur.dat
  EXPECT_EQ(s.ConfigLigne2, "Atelier, Lyon");
}

}  // namespace

namespace {

TEST_F(Langage, NumberLinesTakeTheirFirstItemAndKeepTheirValueWhenOutOfRange) {
  auto& s = state::sys();
  s.ConfigLigne11 = 2.5;
  s.NbDocTSEjectSyst = 12;
  auto c1 = configurType();
  c1[10] = " 1E+39 ";  // beyond single precision
  c1[12] = " 4 0 ";    // one item per line: 4
  installer(c1, configu2Type(0));
  startup::LireFichiersConfiguration();
  EXPECT_EQ(s.ConfigLigne11, 2.5);
  EXPECT_EQ(s.NbDocTSEjectSyst, 4);
}

}  // namespace
