/*
 * Drives the tariff update through the buttons of the start-up form and checks the files it leaves
 * on a temporary drive C:. A test plants the sources under IHM and the machine folders, calls
 * demarrer, then lancer, which queues the dialog answers and clicks. TarifsEnPanne lays out one
 * machine with its mirror and the sibling programs, and breaks the update through the file layer's
 * fault hook. Its parameterised tests first count the changes of a whole run, then interrupt a
 * fresh run at each of them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <set>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"
#include "platform/ini.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/debutprog.h"
#include "startup/demarrage.h"
#include "dialogs/motpasse.h"
#include "tariffs/tarifs.h"
#include "state/systeme.h"
#include "support/harness.h"
#include "support/nom_cas.h"

namespace {

using platform::op::click;
using tariffs::MiseAJourTarifaire;

// Every file under a folder with its bytes, for before/after comparisons.
std::map<std::string, std::string> arbre(const std::filesystem::path& racine) {
  std::map<std::string, std::string> out;
  for (auto& e : std::filesystem::recursive_directory_iterator(racine)) {
    const auto rel = std::filesystem::relative(e.path(), racine).string();
    // Folders get a trailing slash, so that an empty one still counts in a comparison and
    // verifierAucunePerte can tell it from a file by its last character.
    if (e.is_directory())
      out[rel + "/"] = "";
    else
      out[rel] = testsupport::TempDir::readHost(e.path());
  }
  return out;
}

// Fixture for both buttons: BRa200 updates the RA200 alone, BRa400 the other machines of the list.
// Folders must be planted before demarrer, because BRa200 starts disabled on a drive without an
// RA200.
class Tarifs : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    state::sys().RepertoireProgramme = "C:\\IHM";
    writeC("IHM/TEXTES/FR_TXT/IHM_FR.TXT", "Aide\r\n");
  }

  // The sources that come with the program.
  void sources(std::initializer_list<const char*> noms) {
    // Each source holds its own name, so the bytes found at a destination tell which source was
    // copied: "nouveau TA402.DAT" can only come from TA402.DAT.
    for (const char* n : noms) writeC(std::string("IHM/") + n, std::string("nouveau ") + n);
  }
  void sourcesCompletes() {
    sources({"TA200.DAT", "TA400.DAT", "TA401.DAT", "TA402.DAT", "TA403.DAT", "TA404.DAT", "TA405.DAT", "TA700.DAT",
             "Tarifpalvero.DAT", "tarifdestineo.dat.dat"});
  }
  // Takes away all three write bits, which the file layer reports as the Windows read-only
  // attribute.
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
    // Everything is queued before the click, because the click runs the whole update, dialogs
    // included, before it returns.
    driver->answerMsgBox(platform::kAnswerYes);
    driver->expectModal("MotPasse", [mot](platform::Form& f) {
      auto& k = static_cast<dialogs::MotPasse&>(f);
      platform::op::typeText(k.Text1, mot);
      click(k.NbrMaxTSValider);
    });
    // Pass fin as false when the word will be refused: the update then stops without a closing
    // message, and there is nothing to answer.
    if (fin) driver->answerMsgBox(platform::kAnswerOk);
    click(bouton);
  }
  const std::string& derniereBoite() { return driver->messageBoxes().back().text; }
  // A file's bytes by its Windows name (a replaced file keeps its name on disk).
  std::string lire(const std::string& winPath) {
    // A missing file throws here; the marker text lets a comparison fail with a readable value and
    // keeps a missing file apart from an empty one.
    try {
      return platform::fs::readBytes(winPath);
    } catch (const platform::RuntimeError&) {
      return "(absent)";
    }
  }
};

// The whole closing message of a run without a failed step, so comparing for equality also shows
// that no failure was reported.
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
  // Lower case with spaces around it: the word is accepted trimmed and without regard to case.
  lancer(e.BRa200, " quilberon ");

  // The first box is the question and the last one the closing message.
  const auto& q = driver->messageBoxes().front();
  EXPECT_EQ(q.text, "\r\n\r\nLa Mise à jour Tarifaires Janvier 2026 de la machine RA200" + std::string(24, ' ') + "\r\r");
  EXPECT_EQ(q.title, "Mise à jour Tarifaires ");
  // The second button, No, is the default, so pressing Enter alone does not start an update.
  EXPECT_EQ(q.style, platform::kYesNo | platform::kCritical | platform::kDefaultButton2);

  EXPECT_EQ(readC("RA200/sd_tar2026/tarif.dat"), "ancien tarif");
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif_eu.dat"), "ancien eu");
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif_fr.dat"), "ancien fr");
  EXPECT_EQ(readC("RA200/SD/tarif.dat"), "nouveau TA200.DAT");  // replaced under its own name
  // The host's file names are case-sensitive, so a copy made under the wrong case would leave
  // TARIF.DAT beside tarif.dat, two files for one Windows name.
  EXPECT_FALSE(existsC("RA200/SD/TARIF.DAT"));
  EXPECT_EQ(readC("RA200/SD/tarif_eu.dat"), "nouveau TA200.DAT");
  // This button saves tarif_fr.dat but does not replace it, and leaves TARIFC4.DAT as it was.
  EXPECT_EQ(readC("RA200/SD/tarif_fr.dat"), "ancien fr");
  EXPECT_EQ(readC("RA200/SD/TARIFC4.DAT"), "c4");
  EXPECT_EQ(readC("SAUV_RA2/SD/TARIF.DAT"), "nouveau TA200.DAT");
  // The mirror had no TARIF_EU.DAT: the update creates it there.
  EXPECT_EQ(readC("SAUV_RA2/SD/TARIF_EU.DAT"), "nouveau TA200.DAT");
  // The postage program, saved then replaced.
  EXPECT_EQ(readC("PALVERO/sd_tar2026/tarifpalvero.dat"), "ancien palvero");
  EXPECT_EQ(readC("PALVERO/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  // A sibling program that is not installed gets no folder.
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
  // Taken after the start, so that only what the clicks change can make a difference.
  const auto avant = arbre(c.path());

  driver->answerMsgBox(platform::kAnswerNo);
  click(e.BRa200);
  lancer(e.BRa200, "", false);           // keypad left empty
  // One letter short, then one letter too many: neither the beginning of the word nor a longer
  // word containing it is enough.
  lancer(e.BRa400, "QUILBERO", false);   // eight letters
  lancer(e.BRa400, "QUILBERONS", false);
  driver->answerMsgBox(platform::kAnswerYes);
  // The right word followed by Cancel. lancer cannot be used for this, since it validates the
  // keypad.
  driver->expectModal("MotPasse", [](platform::Form& f) {
    auto& k = static_cast<dialogs::MotPasse&>(f);
    platform::op::typeText(k.Text1, "QUILBERON");
    click(k.NbrMaxTSAnnuler);
  });
  click(e.BRa400);

  EXPECT_EQ(arbre(c.path()), avant);
  // One No, three refused words and one cancelled keypad make five questions; a refused word
  // brings up no box of its own.
  EXPECT_EQ(driver->messageBoxes().size(), 5u);  // the questions only
  EXPECT_TRUE(e.BRa200.enabled());
}

TEST_F(Tarifs, AccessWordComesFromTheSettings) {
  sourcesCompletes();
  state::sys().MotAccesTarifs = "AUTREMOT";
  writeC("VO25/SD/TARIF.DAT", "ancien");
  auto& e = demarrer();
  // Once the setting holds another word, the one the other tests type is refused.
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
  // At the second run the installed tariff is already the new one. Saving it again would overwrite
  // the only copy of the 2025 tariff, so an existing backup must stay.
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif.dat"), "tarif 2025");
  EXPECT_EQ(derniereBoite(), kFin);
}

TEST_F(Tarifs, MissingSourceLeavesTheInstalledTariffAndIsNamedInTheClosingMessage) {
  // TA200.DAT is left out, so the RA200 tariff has nothing to be replaced with.
  sources({"Tarifpalvero.DAT"});
  writeC("RA200/SD/TARIF.DAT", "en place");
  writeC("RA200/SD/TARIF_EU.DAT", "eu en place");
  std::filesystem::create_directories(c.path() / "IHM/TRANSFERT");
  auto& e = demarrer();
  lancer(e.BRa200, "QUILBERON");
  EXPECT_EQ(readC("RA200/SD/TARIF.DAT"), "en place");
  EXPECT_EQ(readC("RA200/SD/TARIF_EU.DAT"), "eu en place");
  // The backup is made even though the replacement after it cannot be.
  EXPECT_EQ(readC("RA200/sd_tar2026/tarif.dat"), "en place");
  EXPECT_NE(derniereBoite().find("Étapes en échec"), std::string::npos);
  EXPECT_NE(derniereBoite().find("TA200.DAT absent"), std::string::npos);
  std::string journal;
  // The journal's file name is not assumed: whatever lies in the folder is read and joined.
  for (auto& f : std::filesystem::directory_iterator(c.path() / "IHM/TRANSFERT"))
    journal += testsupport::TempDir::readHost(f.path());
  EXPECT_NE(journal.find("TA200.DAT absent"), std::string::npos);
  // The access word must never end up in the journal.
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
  // The read-only attribute is lifted on the machine's own files but not on the mirror's. The copy
  // to the mirror is refused, the one to the machine stands, and the run goes on to its closing
  // message.
  EXPECT_EQ(readC("SAUV_RA2/SD/TARIF.DAT"), "miroir protégé");
  EXPECT_NE(derniereBoite().find("vers C:\\SAUV_RA2\\SD\\TARIF.DAT : Erreur dans le chemin accès"), std::string::npos);
}

TEST_F(Tarifs, ButtonsAreDisabledWhileAnUpdateRunsAndGetTheirStateBack) {
  sourcesCompletes();
  auto& e = demarrer();
  // With no RA200 on the drive this button starts disabled. After the update it must be disabled
  // again, which enabling every button at the end would get wrong.
  ASSERT_FALSE(e.BRa200.enabled());
  driver->answerMsgBox(platform::kAnswerYes);
  driver->expectModal("MotPasse", [&e](platform::Form& f) {
    // Looked at from inside the keypad: the buttons are already off before the word has been
    // accepted.
    EXPECT_FALSE(e.BRa400.enabled());
    EXPECT_FALSE(e.Command2.enabled());
    auto& k = static_cast<dialogs::MotPasse&>(f);
    platform::op::typeText(k.Text1, "QUILBERON");
    click(k.NbrMaxTSValider);
  });
  driver->answerMsgBox(platform::kAnswerOk);
  // A close request while the update runs (between two of its steps) is refused.
  const int id = platform::rt().addPoller([&e] {
    // Command2 disabled with no dialog open means that the update is between two steps, the moment
    // when a close request could cut it short.
    if (!e.Command2.enabled() && !platform::rt().topModal()) platform::op::closeRequest(e);
  });
  click(e.BRa400);
  // Removed before the checks below, since the enabled Command2 no longer marks a running update.
  platform::rt().removePoller(id);
  EXPECT_FALSE(driver->quitCalled());
  EXPECT_FALSE(e.BRa200.enabled());
  EXPECT_TRUE(e.BRa400.enabled());
  EXPECT_TRUE(e.Command2.enabled());
}

// ---- The multi-model update --------------------------------------------------------

struct GenerationCase {
  // Pairs of a line number, counted from 1, and the text on that line; the other lines hold a
  // filler.
  std::vector<std::pair<int, std::string>> lignes;
  int total;
  // The generation picks the source of TARIF.DAT: in the tests below 0 gives TA400.DAT, 1 gives
  // TA401.DAT and 2 gives TA402.DAT.
  int generation;
};

// The length of the language file and the tariff texts put in it.
void PrintTo(const GenerationCase& c, std::ostream* os) {
  // PrintToStringParamName makes the test's name from this text, and GoogleTest wants such names
  // unique and made of letters, digits and underscores. That is why the pieces go through NomCas.
  std::string nom = std::to_string(c.total) + "Lines";
  for (const auto& [n, texte] : c.lignes) nom = testsupport::NomCas({nom, "Line" + std::to_string(n), texte});
  *os << nom;
}

class Generation : public Tarifs, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(Generation, ReadFromTheMachinesOwnLanguageFile) {
  const auto& p = GetParam();
  std::vector<std::string> lignes(static_cast<std::size_t>(p.total), "texte");
  // The line number becomes an index by taking one off, so total must be at least the highest line
  // number of the case.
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
                      GenerationCase{{{557, "DESTINEO SEUIL"}}, 779, 0}),
    ::testing::PrintToStringParamName());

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
  // TARIF1 has a rate to replace and a key of its own to keep. TARIF19 is a section that the rate
  // tables do not touch.
  writeC("VO25/SD/ENVOI_PORT_PAYE.INI",
         "[TARIF1]\r\nTarif 0-20=1.00\r\nAutre=garde\r\n\r\n[TARIF19]\r\nTarif 0-20=9.99\r\n");
  // A file with no section at all: the update has to add them.
  writeC("VO25/SD/CI_PREMIUM.INI", "; tables\r\n");
  writeC("SAUV_VO25/SD/TARIF.DAT", "b");
  writeC("SAUV_VO25/SD/TARIF_EU.DAT", "b eu");
  // These folders start out empty: the update must put its files there without finding old ones to
  // replace.
  std::filesystem::create_directories(c.path() / "GestionVarrel");
  std::filesystem::create_directories(c.path() / "PALVERO/SD");
  std::filesystem::create_directories(c.path() / "PROG_Tessor/SD");

  auto& e = demarrer();
  lancer(e.BRa400, "QUILBERON");

  EXPECT_EQ(driver->messageBoxes().front().text,
            "\r\n\r\nLa Mise à jour Tarifaires Janvier 2026 de la machine RAxxxxx  VOxxxxx." + std::string(19, ' ') +
                "\r\r");
  // The backups take lower-case names whatever the case of the original: TARIF_EU.DAT is saved as
  // tarif_eu.dat.
  for (auto [nom, contenu] : std::vector<std::pair<std::string, std::string>>{
           {"tarif.dat", "t"}, {"tarif_eu.dat", "eu"}, {"tarifc4.dat", "c4"}, {"tarifpalvero.dat", "p"},
           {"tarif_fr.dat", "fr"}})
    EXPECT_EQ(readC("VO25/sd_tar2026/" + nom), contenu) << nom;
  EXPECT_TRUE(existsC("VO25/sd_tar2026/ENVOI_PORT_PAYE.INI"));
  EXPECT_EQ(lire("C:\\VO25\\SD\\TARIF.DAT"), "nouveau TA402.DAT");  // generation 2
  EXPECT_EQ(readC("SAUV_VO25/SD/TARIF.DAT"), "nouveau TA402.DAT");
  // This button deletes TARIF_EU.DAT from the machine and its mirror, where the RA200 button
  // replaces it.
  EXPECT_FALSE(platform::fs::exists("C:\\VO25\\SD\\TARIF_EU.DAT"));
  EXPECT_FALSE(platform::fs::exists("C:\\SAUV_VO25\\SD\\TARIF_EU.DAT"));
  EXPECT_EQ(lire("C:\\VO25\\SD\\TARIFC4.DAT"), "nouveau TA700.DAT");
  // The mirror had no TARIFC4.DAT and receives one.
  EXPECT_EQ(readC("SAUV_VO25/SD/TARIFC4.DAT"), "nouveau TA700.DAT");
  EXPECT_EQ(readC("VO25/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  // Saved above, but not replaced.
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
  // The file had no TARIF7 section: it is added. Rates are compared as text, so 7.6 and 14.420
  // must come out with exactly these digits.
  EXPECT_EQ(platform::ini::getString(pp, "TARIF7", "Tarif 20-50"), "7.6");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF10", "TarifObjet"), "14.420");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF3", "Tarif 260-500"), "");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF22", "Tarif 151-200"), "1.51");
  EXPECT_EQ(platform::ini::getString(pp, "TARIF24", "Tarif 260-500"), "13.49");
  // Found at position 0: the rate went from 1.00 to 2.21 in its old place, with the order of
  // sections and keys unchanged.
  EXPECT_EQ(readC("VO25/SD/ENVOI_PORT_PAYE.INI").find("[TARIF1]\r\nTarif 0-20=2.21\r\nAutre=garde\r\n"), 0u);
  const std::string partage = readC("GestionVarrel/ENVOI_PORT_PAYE.INI");
  // The shared file did not exist, so it holds the rates of the tables only, starting with TARIF1.
  // The machine's own TARIF19 section is not carried over.
  EXPECT_EQ(partage.find("[TARIF1]\r\nTarif 0-20=2.21\r\nTarif 20-50=2.21\r\n"), 0u);
  EXPECT_LT(partage.find("[TARIF23]"), partage.find("[TARIF24]"));
  EXPECT_EQ(partage.find("[TARIF19]"), std::string::npos);
  const std::string cip = "C:\\VO25\\SD\\CI_PREMIUM.INI";
  EXPECT_EQ(platform::ini::getString(cip, "MORVANE V2 PRODUIT 10", "TARIF_VERIF"), "0.747");
  EXPECT_EQ(platform::ini::getString(cip, "MORVANE CIP PRODUIT 3", "TARIF_VERIFNM_SUP"), "0.591");
  // A rate file that the machine does not have is not created.
  EXPECT_FALSE(existsC("VO25/SD/CI_V2.INI"));

  // The sibling programs.
  EXPECT_EQ(readC("PALVERO/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  EXPECT_EQ(readC("PROG_Tessor/SD/tarifpalvero.dat"), "nouveau Tarifpalvero.DAT");
  // PROG_Tessor gets TA400.DAT although the machine beside it is generation 2 and got TA402.DAT.
  EXPECT_EQ(readC("PROG_Tessor/SD/TARIF.dat"), "nouveau TA400.DAT");
  EXPECT_EQ(derniereBoite(), kFin);
}

TEST_F(Tarifs, MissingGenerationSourceKeepsTheInstalledTariff) {
  sources({"TA400.DAT", "TA700.DAT", "Tarifpalvero.DAT"});
  writeC("VO13/SD/TARIF.DAT", "en place");
  writeC("VO13/SD/TARIFC4.DAT", "c4");
  writeC("VO13/TEXTES/FR_TXT/IHM_FR.TXT", std::string(556, '\n') + "LETTRE VERTE\n");
  // Checks the set-up: with generation 0 the update would take TA400.DAT, which is present, and
  // the test would prove nothing.
  ASSERT_EQ(MiseAJourTarifaire::LireGenerationTarifs("VO13"), 1);
  auto& e = demarrer();
  lancer(e.BRa400, "QUILBERON");
  // TA400.DAT is there, but the update does not fall back on the tariff of another generation.
  EXPECT_EQ(readC("VO13/SD/TARIF.DAT"), "en place");
  // One missing source does not stop the other files of the same machine.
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
  // The shared file is written only when a machine has an ENVOI_PORT_PAYE.INI of its own; the
  // GestionVarrel folder alone is not enough.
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
  // No language file means generation 0, hence TA400.DAT.
  EXPECT_EQ(readC("RA700/SD/TARIF.DAT"), "nouveau TA400.DAT");
  EXPECT_EQ(readC("SAUV_RA7/SD/TARIF.DAT"), "b");
  EXPECT_NE(derniereBoite().find("vers C:\\SAUV_RA7\\SD\\TARIF.DAT : Erreur dans le chemin accès"), std::string::npos);
}

// ---- Faults: full disk, crash, refused folders, hostile names ------------------------

// A machine with its mirror, the postage program, the shared rate file and a
// journal folder: every kind of step of the update has something to do.
class TarifsEnPanne : public Tarifs {
 protected:
  void SetUp() override {
    // The base goes first, as it sets the program folder that the update reads its sources from.
    Tarifs::SetUp();
    parc();
  }
  // Lays out the whole drive, language file included, because refaireParc calls it again on an
  // emptied one.
  void parc() {
    writeC("IHM/TEXTES/FR_TXT/IHM_FR.TXT", "Aide\r\n");
    sourcesCompletes();
    std::filesystem::create_directories(c.path() / "IHM/TRANSFERT");
    for (const char* n : {"tarif.dat", "TARIF_EU.DAT", "tarif_fr.dat", "tarifc4.dat", "tarifpalvero.dat"})
      writeC(std::string("RA700/SD/") + n, std::string("RA700 ancien ") + n);
    // Makes the lifting of the attribute one of the steps that can be interrupted.
    lectureSeule("RA700/SD/tarif.dat");
    writeC("RA700/SD/ENVOI_PORT_PAYE.INI", "[TARIF1]\r\nTarif 0-20=1.00\r\n[TARIF19]\r\nTarif 0-20=9.99\r\n");
    writeC("RA700/SD/CI_V2.INI", "[MORVANE V2 PRODUIT 1]\r\nTARIF_VERIF=1.000\r\nLIBELLE=Produit 1\r\n");
    for (const char* n : {"TARIF.DAT", "TARIF_EU.DAT", "TARIFC4.DAT", "tarifpalvero.dat"})
      writeC(std::string("SAUV_RA7/SD/") + n, std::string("SAUV_RA7 ancien ") + n);
    writeC("RA700/SD/CI_PREMIUM.INI", "[MORVANE CIP PRODUIT 1]\r\nTARIF_VERIF=1.000\r\n");
    writeC("GestionVarrel/ENVOI_PORT_PAYE.INI", "[TARIF1]\r\nTarif 0-20=0.90\r\n");
    writeC("PALVERO/SD/tarifpalvero.dat", "PALVERO ancien");
    writeC("sauv_PALVERO/SD/tarifpalvero.dat", "sauv_PALVERO ancien");
    writeC("PROG_Tessor/SD/TARIF.dat", "Tessor ancien");
  }
  // Everything on drive C: but the journal.
  std::map<std::string, std::string> etat() {
    auto t = arbre(c.path());
    // A failed run and a whole one log different things, so the journal must not enter the
    // comparison. The prefix also matches the folder's own entry, which lets a test remove that
    // folder.
    std::erase_if(t, [](const auto& e) { return e.first.rfind("IHM/TRANSFERT/", 0) == 0; });
    return t;
  }
  void refaireParc() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(c.path()); it != std::filesystem::end(it); ++it)
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ec);
    // Empties the drive but keeps its root, which c still refers to. The form stays open across
    // the runs.
    for (const auto& e : std::filesystem::directory_iterator(c.path())) std::filesystem::remove_all(e.path());
    parc();
  }
  // After an update cut short: every file that is there both before and after
  // a whole update is there, old or new, never neither; every other file is
  // old, new or a temporary of ours; TARIF_EU.DAT is gone only with its backup.
  void verifierAucunePerte(const std::map<std::string, std::string>& avant,
                           const std::map<std::string, std::string>& apres, const std::string& cas) {
    // avant and apres are the states around an update without faults; t is what the interrupted
    // one left.
    const auto t = etat();
    auto dans = [](const auto& m, const std::string& k) { return m.count(k) != 0; };
    for (const auto& [chemin, contenu] : t) {
      const std::string nom = std::filesystem::path(chemin).filename().string();
      if (chemin.back() == '/' || (dans(avant, chemin) && avant.at(chemin) == contenu) ||
          (dans(apres, chemin) && apres.at(chemin) == contenu))
        continue;
      // What is neither old nor new may only be a half-made file under a name the file layer uses
      // for its temporaries. The same bytes under a tariff's name would be a damaged tariff.
      EXPECT_TRUE(platform::fs::detail::isTemporaryName(nom)) << cas << ": " << chemin << " holds " << contenu;
    }
    for (const auto& [chemin, contenu] : avant) {
      if (dans(t, chemin)) continue;
      // A file may be missing only if a whole update removes it too, as it does TARIF_EU.DAT.
      EXPECT_FALSE(dans(apres, chemin)) << cas << ": " << chemin << " is gone";
      if (chemin == "RA700/SD/TARIF_EU.DAT") {
        const std::string sauvegarde = "RA700/sd_tar2026/tarif_eu.dat";
        EXPECT_EQ(dans(t, sauvegarde) ? t.at(sauvegarde) : "(absent)", contenu) << cas;
      }
    }
  }
  // The paths where two states differ, with what each holds ("" when equal).
  static std::string ecarts(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    auto court = [](const std::map<std::string, std::string>& m, const std::string& k) {
      const auto it = m.find(k);
      // Forty bytes are enough to recognise a file in a failure message.
      return it == m.end() ? std::string("(absent)") : it->second.substr(0, 40);
    };
    std::set<std::string> chemins;
    for (const auto& e : a) chemins.insert(e.first);
    for (const auto& e : b) chemins.insert(e.first);
    // The full bytes are compared besides the excerpts, so a difference after the fortieth byte is
    // reported too, even though both sides then print alike.
    for (const auto& k : chemins)
      if (court(a, k) != court(b, k) || a.count(k) != b.count(k) ||
          (a.count(k) && b.count(k) && a.at(k) != b.at(k)))
        out += k + ": " + court(a, k) + " / " + court(b, k) + "\n";
    return out;
  }
  // Runs one whole update and counts its file changes. It leaves the drive updated: callers take
  // their final state right after it, and need refaireParc before another first run.
  int nombreDeChangements() {
    int n = 0;
    // The hook is asked before each change: 0 lets it happen, any other value is the errno it
    // fails with.
    platform::fs::setFaultHook([&n](platform::fs::Change, const std::filesystem::path&) { return ++n, 0; });
    lancer(debutProg().BRa400, "QUILBERON");
    // The hook holds a reference to the local n, so it has to go before the function returns.
    platform::fs::setFaultHook({});
    return n;
  }
  startup::DebutProg& debutProg() { return startup::debutProg(); }
};

TEST_F(TarifsEnPanne, AWholeUpdateRewritesEachRateFileOnce) {
  demarrer();
  std::map<std::string, int> renommages;
  platform::fs::setFaultHook([&](platform::fs::Change ch, const std::filesystem::path& p) {
    // Renames are counted under the path of the file being replaced, relative to the drive.
    if (ch == platform::fs::Change::Rename) ++renommages[std::filesystem::relative(p, c.path()).string()];
    return 0;
  });
  lancer(debutProg().BRa400, "QUILBERON");
  platform::fs::setFaultHook({});
  // A single rename puts all the rates of a file in place together. Rewriting it key by key would
  // rename it many times, and a stop in between would leave old and new rates mixed.
  EXPECT_EQ(renommages["RA700/SD/ENVOI_PORT_PAYE.INI"], 1);
  EXPECT_EQ(renommages["RA700/SD/CI_V2.INI"], 1);
  EXPECT_EQ(renommages["RA700/SD/CI_PREMIUM.INI"], 1);
  EXPECT_EQ(renommages["GestionVarrel/ENVOI_PORT_PAYE.INI"], 1);
  EXPECT_EQ(renommages["RA700/SD/tarif.dat"], 1);  // replaced under its own name
  EXPECT_EQ(lire("C:\\RA700\\SD\\TARIF.DAT"), "nouveau TA400.DAT");
  EXPECT_EQ(lire("C:\\SAUV_RA7\\SD\\TARIFC4.DAT"), "nouveau TA700.DAT");
  EXPECT_EQ(derniereBoite(), kFin);
}

// The disk is full at one step of the update, for each step in turn: that
// step fails and is named, no tariff is lost, and a second update ends where
// an update without faults ends.
// Every step is tried; the steps are shared out between four tests (step k
// goes to test k mod 4) so that they run side by side.
class TarifsEnPanneParPas : public TarifsEnPanne, public ::testing::WithParamInterface<int> {};

TEST_P(TarifsEnPanneParPas, AFullDiskAtAnyStepLosesNoTariff) {
  demarrer();
  const auto avant = etat();
  const int n = nombreDeChangements();
  const auto apres = etat();
  // Guards the loop below: an update with hardly anything to do would pass without having tried
  // much.
  ASSERT_GT(n, 40);
  // With parameter 2 this tries changes 3, 7, 11 and so on up to n.
  for (int k = 1 + GetParam(); k <= n; k += 4) {
    refaireParc();
    int compte = 0;
    platform::fs::setFaultHook([&](platform::fs::Change, const std::filesystem::path&) {
      // Only the k-th change fails; the later ones succeed, so the update is also checked for
      // carrying on after a fault.
      return ++compte == k ? ENOSPC : 0;
    });
    lancer(debutProg().BRa400, "QUILBERON");
    platform::fs::setFaultHook({});
    const std::string cas = "disk full at change " + std::to_string(k);
    verifierAucunePerte(avant, apres, cas);
    const std::string& fin = derniereBoite();
    // When the change that fails belongs to the journal, the message speaks of the journal instead
    // of the full disk.
    EXPECT_TRUE(fin.find("Disque plein") != std::string::npos || fin.find("journal") != std::string::npos)
        << cas << ": the failure is not named\n" << fin;
    // The second run starts from whatever the first one left, with no repair in between, and must
    // still reach the final state.
    lancer(debutProg().BRa400, "QUILBERON");
    EXPECT_EQ(ecarts(etat(), apres), "") << cas;
  }
}

// The program dies between two steps, for each step in turn (the update runs
// in a child process that ends there): nothing is lost, and the next update
// ends where an update without faults ends, temporaries removed.
TEST_P(TarifsEnPanneParPas, ACrashBetweenAnyTwoStepsLosesNoTariff) {
  demarrer();
  const auto avant = etat();
  const int n = nombreDeChangements();
  const auto apres = etat();
  for (int k = 1 + GetParam(); k <= n; k += 4) {
    refaireParc();
    // The child inherits the open form and works on the same folder, while the parent's memory
    // stays as it was before the update and can run the next one.
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      int compte = 0;
      platform::fs::setFaultHook([&](platform::fs::Change, const std::filesystem::path&) {
        // _exit runs no destructors, so the child does not delete the temporary drive that the
        // parent examines next. The hook comes before the change, so change k itself is not made.
        if (++compte == k) ::_exit(42);
        return 0;
      });
      lancer(debutProg().BRa400, "QUILBERON");
      ::_exit(0);
    }
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    const std::string cas = "crash at change " + std::to_string(k);
    // 42 shows that the child stopped at change k. A 0 would mean that it finished its update
    // without reaching that change, and the case would have tested nothing.
    ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 42) << cas;
    verifierAucunePerte(avant, apres, cas);
    lancer(debutProg().BRa400, "QUILBERON");
    // The final state holds no leftovers, so a temporary that the second update failed to remove
    // would show up here as a difference.
    EXPECT_EQ(ecarts(etat(), apres), "") << cas;
  }
}

// A quarter names the first change it tries: "ChangesFrom1Every4" tries 1, 5, 9...
INSTANTIATE_TEST_SUITE_P(Quart, TarifsEnPanneParPas, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& quart) {
                           return "ChangesFrom" + std::to_string(1 + quart.param) + "Every4";
                         });

TEST_F(TarifsEnPanne, ABackupFolderThatRefusesFilesLeavesTheOldTariffsAndNamesTheSteps) {
  const auto avant = etat();
  platform::fs::setFaultHook([](platform::fs::Change ch, const std::filesystem::path& p) {
    // Refuses files inside the backup folder but not the folder itself, whose parent is the
    // machine's folder.
    return ch == platform::fs::Change::Create && p.parent_path().filename() == "sd_tar2026" ? EACCES : 0;
  });
  demarrer();
  lancer(debutProg().BRa400, "QUILBERON");
  platform::fs::setFaultHook({});
  // A file that could not be saved must not be replaced or deleted, and its mirror copy stays with
  // it so that the two still agree.
  for (const char* f : {"RA700/SD/tarif.dat", "RA700/SD/TARIF_EU.DAT", "RA700/SD/tarifc4.dat", "RA700/SD/tarifpalvero.dat",
                        "RA700/SD/ENVOI_PORT_PAYE.INI", "SAUV_RA7/SD/TARIF.DAT", "SAUV_RA7/SD/TARIF_EU.DAT",
                        "SAUV_RA7/SD/TARIFC4.DAT", "SAUV_RA7/SD/tarifpalvero.dat", "PALVERO/SD/tarifpalvero.dat",
                        "sauv_PALVERO/SD/tarifpalvero.dat"})
    EXPECT_EQ(readC(f), avant.at(f)) << f;
  // What needs no backup is still done.
  EXPECT_EQ(platform::ini::getString("C:\\RA700\\SD\\CI_V2.INI", "MORVANE V2 PRODUIT 1", "TARIF_VERIF"), "1.538");
  // The shared file goes from 0.90 to 2.21 even though the machine's own file, which could not be
  // saved, stays at 1.00.
  EXPECT_EQ(platform::ini::getString("C:\\GestionVarrel\\ENVOI_PORT_PAYE.INI", "TARIF1", "Tarif 0-20"), "2.21");
  EXPECT_EQ(readC("PROG_Tessor/SD/TARIF.dat"), "nouveau TA400.DAT");
  const std::string& fin = derniereBoite();
  // The closing message names the failed backup and also the files left alone because of it, in
  // the machine and in the mirror.
  for (const char* etape : {"Sauvegarde de C:\\RA700\\SD\\tarif.dat : Erreur dans le chemin accès",
                            "C:\\RA700\\SD\\TARIF.DAT et C:\\SAUV_RA7\\SD\\TARIF.DAT laissés en place : sans "
                            "sauvegarde dans sd_tar2026",
                            "C:\\RA700\\SD\\TARIF_EU.DAT et C:\\SAUV_RA7\\SD\\TARIF_EU.DAT non supprimés",
                            "C:\\RA700\\SD\\ENVOI_PORT_PAYE.INI inchangé"})
    EXPECT_NE(fin.find(etape), std::string::npos) << etape << "\n" << fin;
}

TEST_F(TarifsEnPanne, AJournalThatCannotBeWrittenIsSaidInTheClosingMessage) {
  std::filesystem::remove(c.path() / "IHM/TA700.DAT");  // a step to name
  struct Cas {
    const char* quoi;
    // Called just before the update to bring the fault about; the hook is cleared after each case.
    std::function<void()> panne;
  };
  const std::vector<Cas> cas = {
      {"no journal folder", [this] { std::filesystem::remove_all(c.path() / "IHM/TRANSFERT"); }},
      {"full disk", [] {
         platform::fs::setFaultHook([](platform::fs::Change, const std::filesystem::path& p) {
           return p.parent_path().filename() == "TRANSFERT" ? ENOSPC : 0;
         });
       }},
  };
  demarrer();
  // A first run with a working journal, to show that the complaint about it appears only when
  // writing it fails.
  lancer(debutProg().BRa400, "QUILBERON");
  EXPECT_NE(derniereBoite().find("TA700.DAT absent"), std::string::npos);
  EXPECT_EQ(derniereBoite().find("journal n'a pas pu"), std::string::npos);
  for (const auto& k : cas) {
    k.panne();
    lancer(debutProg().BRa400, "QUILBERON");
    platform::fs::setFaultHook({});
    EXPECT_NE(derniereBoite().find("Le journal n'a pas pu être écrit"), std::string::npos) << k.quoi;
  }
}

TEST_F(TarifsEnPanne, AHostNameThatIsNoWindowsNameChangesNoOtherFile) {
  writeC("IHM/configur.dat", "config");
  // Read-only, so that an update which followed the odd name would be seen to lift the attribute
  // even if it wrote nothing.
  lectureSeule("IHM/configur.dat");
  writeC("VO25/SD/TARIF.DAT", "VO25 ancien");
  // On the host a backslash is an ordinary character, so this is one file inside VO25/SD. Read as
  // a Windows path, its name would climb two folders and reach C:\IHM\configur.dat.
  writeC("VO25/SD/..\\..\\IHM\\configur.dat", "piège");
  demarrer();
  const auto avant = etat();
  lancer(debutProg().BRa400, "QUILBERON");
  EXPECT_EQ(platform::fs::getAttr("C:\\IHM\\configur.dat"), platform::fs::kReadOnly);
  EXPECT_EQ(readC("IHM/configur.dat"), "config");
  // The oddly named file is itself left as it was, and the line below shows that the real tariff
  // next to it is still updated.
  EXPECT_EQ(readC("VO25/SD/..\\..\\IHM\\configur.dat"), "piège");
  EXPECT_EQ(lire("C:\\VO25\\SD\\TARIF.DAT"), "nouveau TA400.DAT");
}

}  // namespace
