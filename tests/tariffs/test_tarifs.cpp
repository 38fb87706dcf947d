#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/debutprog.h"
#include "startup/demarrage.h"
#include "dialogs/motpasse.h"
#include "tariffs/tarifs.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

using platform::op::click;
using tariffs::MiseAJourTarifaire;

// Every file under a folder with its bytes, for before/after comparisons.
std::map<std::string, std::string> arbre(const std::filesystem::path& racine) {
  std::map<std::string, std::string> out;
  for (auto& e : std::filesystem::recursive_directory_iterator(racine)) {
    const auto rel = std::filesystem::relative(e.path(), racine).string();
    if (e.is_directory())
      out[rel + "/"] = "";
    else
      out[rel] = testsupport::TempDir::readHost(e.path());
  }
  return out;
}

class Tarifs : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    state::sys().RepertoireProgramme = "C:\\IHM";
    writeC("IHM/TEXTES/FR_TXT/IHM_FR.TXT", "Aide\r\n");
  }

  // The sources that come with the program.
  void sources(std::initializer_list<const char*> noms) {
    for (const char* n : noms) writeC(std::string("IHM/") + n, std::string("nouveau ") + n);
  }
  void sourcesCompletes() {
    sources({"TA200.DAT", "TA400.DAT", "TA401.DAT", "TA402.DAT", "TA403.DAT", "TA404.DAT", "TA405.DAT", "TA700.DAT",
             "Tarifpalvero.DAT", "tarifdestineo.dat.dat"});
  }
  void lectureSeule(const std::string& rel) {
    std::filesystem::permissions(c.path() / rel, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
  startup::DebutProg& demarrer() {
    startup::DemarrerProgramme();
    return startup::debutProg();
  }
  // The operator answers Yes, types `mot` on the keypad, validates, and
  // dismisses the closing message.
  void lancer(platform::CommandButton& bouton, const std::string& mot, bool fin = true) {
    driver->answerMsgBox(platform::kAnswerYes);
    driver->expectModal("MotPasse", [mot](platform::Form& f) {
      auto& k = static_cast<dialogs::MotPasse&>(f);
      platform::op::typeText(k.Text1, mot);
      click(k.NbrMaxTSValider);
    });
    if (fin) driver->answerMsgBox(platform::kAnswerOk);
    click(bouton);
  }
  const std::string& derniereBoite() { return driver->messageBoxes().back().text; }
  // A file's bytes by its Windows name (a replaced file keeps its name on disk).
  std::string lire(const std::string& winPath) {
    try {
      return platform::fs::readBytes(winPath);
    } catch (const platform::RuntimeError&) {
      return "(absent)";
    }
  }
};

const std::string kFin =
    "\rMise à jour terminée. Vérifier dans l'Interface Homme Machine en créant ou modifiant une application que les "
    "tarifs ont bien été changés.\r\r";

// ---- The single-model update -------------------------------------------------------

TEST_F(Tarifs, SingleModelSavesAndReplacesTheRA200TariffsBehindTheAccessWord) {
  sourcesCompletes();
  writeC("RA200/SD/tarif.dat", "ancien tarif");
  writeC("RA200/SD/tarif_eu.dat", "ancien eu");
  writeC("RA200/SD/tarif_fr.dat", "ancien fr");
  writeC("RA200/SD/TARIFC4.DAT", "c4");
  writeC("SAUV_RA2/SD/TARIF.DAT", "miroir");
  writeC("PALVERO/SD/tarifpalvero.dat", "ancien palvero");
  lectureSeule("RA200/SD/tarif.dat");  // cleared before it is replaced

  auto& e = demarrer();
  ASSERT_TRUE(e.BRa200.enabled());
  lancer(e.BRa200, " quilberon ");

  const auto& q = driver->messageBoxes().front();
  EXPECT_EQ(q.text, "\r\n\r\nLa Mise à jour Tarifaires Janvier 2026 de la machine RA200" + std::string(24, ' ') + "\r\r");
  EXPECT_EQ(q.title, "Mise à jour Tarifaires ");
  EXPECT_EQ(q.style, platform::kYesNo | platform::kCritical | platform::kDefaultButton2);

  EXPECT_EQ(readC("RA200/sd_tar2026/tarif.dat"), "ancien tarif");
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif_eu.dat"), "ancien eu");
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif_fr.dat"), "ancien fr");
  EXPECT_EQ(readC("RA200/SD/tarif.dat"), "nouveau TA200.DAT");  // replaced under its own name
  EXPECT_FALSE(existsC("RA200/SD/TARIF.DAT"));
  EXPECT_EQ(readC("RA200/SD/tarif_eu.dat"), "nouveau TA200.DAT");
  EXPECT_EQ(readC("RA200/SD/tarif_fr.dat"), "ancien fr");
  EXPECT_EQ(readC("RA200/SD/TARIFC4.DAT"), "c4");
  EXPECT_EQ(readC("SAUV_RA2/SD/TARIF.DAT"), "nouveau TA200.DAT");
  EXPECT_EQ(readC("SAUV_RA2/SD/TARIF_EU.DAT"), "nouveau TA200.DAT");
  // The postage program, saved then replaced.
  EXPECT_EQ(readC("PALVERO/sd_tar2026/tarifpalvero.dat"), "ancien palvero");
  EXPECT_EQ(readC("PALVERO/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  EXPECT_FALSE(existsC("PROG_Tessor"));

  const auto& fin = driver->messageBoxes().back();
  EXPECT_EQ(fin.text, kFin);
  EXPECT_EQ(fin.title, "Mise à jour tarifaire.");
  EXPECT_EQ(fin.style, platform::kOkOnly | platform::kCritical);
  EXPECT_EQ(e.Label1.text(), "Copie de TA200.DAT sur  C:\\RA200\\SD\\TA200.DAT");
}

TEST_F(Tarifs, NoOrACancelledOrWrongWordChangesNothing) {
  sourcesCompletes();
  writeC("RA200/SD/tarif.dat", "ancien tarif");
  writeC("VO25/SD/TARIF.DAT", "ancien");
  auto& e = demarrer();
  const auto avant = arbre(c.path());

  driver->answerMsgBox(platform::kAnswerNo);
  click(e.BRa200);
  lancer(e.BRa200, "", false);           // keypad left empty
  lancer(e.BRa400, "QUILBERO", false);   // eight letters
  lancer(e.BRa400, "QUILBERONS", false);
  driver->answerMsgBox(platform::kAnswerYes);
  driver->expectModal("MotPasse", [](platform::Form& f) {
    auto& k = static_cast<dialogs::MotPasse&>(f);
    platform::op::typeText(k.Text1, "QUILBERON");
    click(k.NbrMaxTSAnnuler);
  });
  click(e.BRa400);

  EXPECT_EQ(arbre(c.path()), avant);
  EXPECT_EQ(driver->messageBoxes().size(), 5u);  // the questions only
  EXPECT_TRUE(e.BRa200.enabled());
}

TEST_F(Tarifs, AccessWordComesFromTheSettings) {
  sourcesCompletes();
  state::sys().MotAccesTarifs = "AUTREMOT";
  writeC("VO25/SD/TARIF.DAT", "ancien");
  auto& e = demarrer();
  lancer(e.BRa400, "QUILBERON", false);
  EXPECT_EQ(readC("VO25/SD/TARIF.DAT"), "ancien");
  lancer(e.BRa400, "autremot");
  EXPECT_EQ(readC("VO25/SD/TARIF.DAT"), "nouveau TA400.DAT");
}

TEST_F(Tarifs, SecondRunKeepsTheFirstBackup) {
  sourcesCompletes();
  writeC("RA200/SD/tarif.dat", "tarif 2025");
  auto& e = demarrer();
  lancer(e.BRa200, "QUILBERON");
  sources({"TA200.DAT"});
  lancer(e.BRa200, "QUILBERON");
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif.dat"), "tarif 2025");
  EXPECT_EQ(derniereBoite(), kFin);
}

TEST_F(Tarifs, MissingSourceLeavesTheInstalledTariffAndIsNamedInTheClosingMessage) {
  sources({"Tarifpalvero.DAT"});
  writeC("RA200/SD/TARIF.DAT", "en place");
  writeC("RA200/SD/TARIF_EU.DAT", "eu en place");
  std::filesystem::create_directories(c.path() / "IHM/TRANSFERT");
  auto& e = demarrer();
  lancer(e.BRa200, "QUILBERON");
  EXPECT_EQ(readC("RA200/SD/TARIF.DAT"), "en place");
  EXPECT_EQ(readC("RA200/SD/TARIF_EU.DAT"), "eu en place");
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif.dat"), "en place");
  EXPECT_NE(derniereBoite().find("Étapes en échec"), std::string::npos);
  EXPECT_NE(derniereBoite().find("TA200.DAT absent"), std::string::npos);
  std::string journal;
  for (auto& f : std::filesystem::directory_iterator(c.path() / "IHM/TRANSFERT"))
    journal += testsupport::TempDir::readHost(f.path());
  EXPECT_NE(journal.find("TA200.DAT absent"), std::string::npos);
  EXPECT_EQ(journal.find("QUILBERON"), std::string::npos);
}

TEST_F(Tarifs, ReadOnlyMirrorFileIsNotClearedAndItsFailureIsNamed) {
  sourcesCompletes();
  writeC("RA200/SD/TARIF.DAT", "d");
  writeC("SAUV_RA2/SD/TARIF.DAT", "miroir protégé");
  lectureSeule("SAUV_RA2/SD/TARIF.DAT");
  auto& e = demarrer();
  lancer(e.BRa200, "QUILBERON");
  EXPECT_EQ(readC("RA200/SD/TARIF.DAT"), "nouveau TA200.DAT");
  EXPECT_EQ(readC("SAUV_RA2/SD/TARIF.DAT"), "miroir protégé");
  EXPECT_NE(derniereBoite().find("vers C:\\SAUV_RA2\\SD\\TARIF.DAT : accès refusé"), std::string::npos);
}

TEST_F(Tarifs, ButtonsAreDisabledWhileAnUpdateRunsAndGetTheirStateBack) {
  sourcesCompletes();
  auto& e = demarrer();
  ASSERT_FALSE(e.BRa200.enabled());
  driver->answerMsgBox(platform::kAnswerYes);
  driver->expectModal("MotPasse", [&e](platform::Form& f) {
    EXPECT_FALSE(e.BRa400.enabled());
    EXPECT_FALSE(e.Command2.enabled());
    auto& k = static_cast<dialogs::MotPasse&>(f);
    platform::op::typeText(k.Text1, "QUILBERON");
    click(k.NbrMaxTSValider);
  });
  driver->answerMsgBox(platform::kAnswerOk);
  // A close request while the update runs (between two of its steps) is refused.
  const int id = platform::rt().addPoller([&e] {
    if (!e.Command2.enabled() && !platform::rt().topModal()) platform::op::closeRequest(e);
  });
  click(e.BRa400);
  platform::rt().removePoller(id);
  EXPECT_FALSE(driver->quitCalled());
  EXPECT_FALSE(e.BRa200.enabled());
  EXPECT_TRUE(e.BRa400.enabled());
  EXPECT_TRUE(e.Command2.enabled());
}

// ---- The multi-model update --------------------------------------------------------

struct GenerationCase {
  std::vector<std::pair<int, std::string>> lignes;
  int total;
  int generation;
};

class Generation : public Tarifs, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(Generation, ReadFromTheMachinesOwnLanguageFile) {
  const auto& p = GetParam();
  std::vector<std::string> lignes(static_cast<std::size_t>(p.total), "texte");
  for (auto& [n, t] : p.lignes) lignes[static_cast<std::size_t>(n - 1)] = t;
  std::string fichier;
  for (auto& l : lignes) fichier += l + "\r\n";
  writeC("VO25/TEXTES/FR_TXT/ihm_fr.txt", fichier);
  EXPECT_EQ(MiseAJourTarifaire::LireGenerationTarifs("VO25"), p.generation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Generation,
    ::testing::Values(GenerationCase{{}, 779, 0}, GenerationCase{{{557, "LETTRE VERTE"}}, 779, 1},
                      GenerationCase{{{556, "LETTRE VERTE"}}, 779, 0},
                      GenerationCase{{{557, "LETTRE VERTE"}, {708, "  lettre prio inter zone1 "}}, 779, 5},
                      GenerationCase{{{557, "LETTRE VERTE"}, {560, "DESTINEO SEUIL"}}, 600, 3},
                      GenerationCase{{{559, "RECOMMANDE R1 AR"}}, 779, 2},
                      GenerationCase{{{695, "LETTRE PRIO. EN NOMBRE"}}, 779, 4},
                      GenerationCase{{{557, "DESTINEO SEUIL"}}, 779, 0}));

TEST_F(Tarifs, NoLanguageFileGivesGenerationZero) { EXPECT_EQ(MiseAJourTarifaire::LireGenerationTarifs("VO25"), 0); }

TEST_F(Tarifs, MultiModelOnAPCWithOnlyVO25) {
  sourcesCompletes();
  std::string langue(779 * 2, '\n');
  writeC("VO25/TEXTES/FR_TXT/IHM_FR.TXT", [] {
    std::string f;
    for (int n = 1; n <= 779; ++n) f += (n == 558 ? "Recommande R1" : "") + std::string("\r\n");
    return f;
  }());
  writeC("VO25/SD/tarif.dat", "t");
  writeC("VO25/SD/TARIF_EU.DAT", "eu");
  writeC("VO25/SD/tarifc4.dat", "c4");
  writeC("VO25/SD/tarifpalvero.dat", "p");
  writeC("VO25/SD/tarif_fr.dat", "fr");
  writeC("VO25/SD/ENVOI_PORT_PAYE.INI",
         "[TARIF1]\r\nTarif 0-20=1.00\r\nAutre=garde\r\n\r\n[TARIF19]\r\nTarif 0-20=9.99\r\n");
  writeC("VO25/SD/CI_PREMIUM.INI", "; tables\r\n");
  writeC("SAUV_VO25/SD/TARIF.DAT", "b");
  writeC("SAUV_VO25/SD/TARIF_EU.DAT", "b eu");
  std::filesystem::create_directories(c.path() / "GestionVarrel");
  std::filesystem::create_directories(c.path() / "PALVERO/SD");
  std::filesystem::create_directories(c.path() / "PROG_Tessor/SD");

  auto& e = demarrer();
  lancer(e.BRa400, "QUILBERON");

  EXPECT_EQ(driver->messageBoxes().front().text,
            "\r\n\r\nLa Mise à jour Tarifaires Janvier 2026 de la machine RAxxxxx  VOxxxxx." + std::string(19, ' ') +
                "\r\r");
  for (auto [nom, contenu] : std::vector<std::pair<std::string, std::string>>{
           {"tarif.dat", "t"}, {"tarif_eu.dat", "eu"}, {"tarifc4.dat", "c4"}, {"tarifpalvero.dat", "p"},
           {"tarif_fr.dat", "fr"}})
    EXPECT_EQ(readC("VO25/sd_tar2026/" + nom), contenu) << nom;
  EXPECT_TRUE(existsC("VO25/sd_tar2026/ENVOI_PORT_PAYE.INI"));
  EXPECT_EQ(lire("C:\\VO25\\SD\\TARIF.DAT"), "nouveau TA402.DAT");  // generation 2
  EXPECT_EQ(readC("SAUV_VO25/SD/TARIF.DAT"), "nouveau TA402.DAT");
  EXPECT_FALSE(platform::fs::exists("C:\\VO25\\SD\\TARIF_EU.DAT"));
  EXPECT_FALSE(platform::fs::exists("C:\\SAUV_VO25\\SD\\TARIF_EU.DAT"));
  EXPECT_EQ(lire("C:\\VO25\\SD\\TARIFC4.DAT"), "nouveau TA700.DAT");
  EXPECT_EQ(readC("SAUV_VO25/SD/TARIFC4.DAT"), "nouveau TA700.DAT");
  EXPECT_EQ(readC("VO25/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  EXPECT_EQ(readC("VO25/SD/tarif_fr.dat"), "fr");
  // Only VO25 of the list changed.
  for (const auto& r : tariffs::RepertoiresMachines)
    if (std::string(r.machine) != "VO25") {
      EXPECT_FALSE(platform::fs::exists(std::string("C:\\") + r.machine)) << r.machine;
    }

  // Rates: the tables' keys written, other sections and keys kept.
  const std::string pp = "C:\\VO25\\SD\\ENVOI_PORT_PAYE.INI";
  EXPECT_EQ(platform::ini::getString(pp, "TARIF1", "Tarif 0-20"), "2.21");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF1", "Autre"), "garde");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF19", "Tarif 0-20"), "9.99");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF7", "Tarif 20-50"), "7.6");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF10", "TarifObjet"), "14.420");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF3", "Tarif 260-500"), "");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF22", "Tarif 151-200"), "1.51");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF24", "Tarif 260-500"), "13.49");
  EXPECT_EQ(readC("VO25/SD/ENVOI_PORT_PAYE.INI").find("[TARIF1]\r\nTarif 0-20=2.21\r\nAutre=garde\r\n"), 0u);
  const std::string partage = readC("GestionVarrel/ENVOI_PORT_PAYE.INI");
  EXPECT_EQ(partage.find("[TARIF1]\r\nTarif 0-20=2.21\r\nTarif 20-50=2.21\r\n"), 0u);
  EXPECT_LT(partage.find("[TARIF23]"), partage.find("[TARIF24]"));
  EXPECT_EQ(partage.find("[TARIF19]"), std::string::npos);
  const std::string cip = "C:\\VO25\\SD\\CI_PREMIUM.INI";
  EXPECT_EQ(platform::ini::getString(cip, "MORVANE V2 PRODUIT 10", "TARIF_VERIF"), "0.747");
  EXPECT_EQ(platform::ini::getString(cip, "MORVANE CIP PRODUIT 3", "TARIF_VERIFNM_SUP"), "0.591");
  EXPECT_FALSE(existsC("VO25/SD/CI_V2.INI"));

  // The sibling programs.
  EXPECT_EQ(readC("PALVERO/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  EXPECT_EQ(readC("PROG_Tessor/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  EXPECT_EQ(readC("PROG_Tessor/SD/TARIF.dat"), "nouveau TA400.DAT");
  EXPECT_EQ(derniereBoite(), kFin);
}

TEST_F(Tarifs, MissingGenerationSourceKeepsTheInstalledTariff) {
  sources({"TA400.DAT", "TA700.DAT", "Tarifpalvero.DAT"});
  writeC("VO13/SD/TARIF.DAT", "en place");
  writeC("VO13/SD/TARIFC4.DAT", "c4");
  writeC("VO13/TEXTES/FR_TXT/IHM_FR.TXT", std::string(556, '\n') + "LETTRE VERTE\n");
  ASSERT_EQ(MiseAJourTarifaire::LireGenerationTarifs("VO13"), 1);
  auto& e = demarrer();
  lancer(e.BRa400, "QUILBERON");
  EXPECT_EQ(readC("VO13/SD/TARIF.DAT"), "en place");
  EXPECT_EQ(readC("VO13/SD/TARIFC4.DAT"), "nouveau TA700.DAT");
  EXPECT_EQ(readC("VO13/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  EXPECT_NE(derniereBoite().find("TA401.DAT absent du répertoire du programme : tarif de VO13 inchangé"),
            std::string::npos);
  // Sources that are missing for the siblings are named too.
  EXPECT_EQ(derniereBoite().find("tarifdestineo"), std::string::npos);  // mailing program not installed
}

TEST_F(Tarifs, NoDirectoryWithAPrepaidFileLeavesTheSharedFileAlone) {
  sourcesCompletes();
  writeC("VO11/SD/TARIF.DAT", "x");
  std::filesystem::create_directories(c.path() / "GestionVarrel");
  auto& e = demarrer();
  lancer(e.BRa400, "QUILBERON");
  EXPECT_FALSE(existsC("GestionVarrel/ENVOI_PORT_PAYE.INI"));
  EXPECT_EQ(derniereBoite(), kFin);
}

TEST_F(Tarifs, ReadOnlyTariffIsReplacedInTheMachineButNotInItsMirror) {
  sourcesCompletes();
  writeC("RA700/SD/TARIF.DAT", "d");
  writeC("SAUV_RA7/SD/TARIF.DAT", "b");
  lectureSeule("RA700/SD/TARIF.DAT");
  lectureSeule("SAUV_RA7/SD/TARIF.DAT");
  auto& e = demarrer();
  lancer(e.BRa400, "QUILBERON");
  EXPECT_EQ(readC("RA700/SD/TARIF.DAT"), "nouveau TA400.DAT");
  EXPECT_EQ(readC("SAUV_RA7/SD/TARIF.DAT"), "b");
  EXPECT_NE(derniereBoite().find("vers C:\\SAUV_RA7\\SD\\TARIF.DAT : accès refusé"), std::string::npos);
}

}  // namespace
