// The job file and the last-job file as the job-choice screen reads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "jobs/fichier_applis.h"
#include "platform/basic.h"
#include "state/machine.h"
#include "support/applis_test.h"

namespace {

using testsupport::Enregistrement;

class FichierApplis : public testsupport::ApplisTest {
 protected:
  // Copies the used part of ListeAppli: element 0 is the count and the jobs follow from index 1. A
  // count of 0 gives an empty vector.
  std::vector<int> liste() const {
    const auto& l = state::applis().ListeAppli;
    return std::vector<int>(l.begin() + 1, l.begin() + 1 + l[0]);
  }
};

TEST_F(FichierApplis, LastJobIsTheFirstItemOrOne) {
  EXPECT_EQ(jobs::LireDerniereAppli(), 1);  // missing
  struct Cas {
    const char* contenu;
    int attendu;
  };
  // Only the first item of the first line counts, and a space or comma ends it: "  7,8" gives 7.
  // The whole item must be a number, so "12abc" gives 1, and so do zero, negative values and
  // 40000, which does not fit a 16-bit integer. In "\r\n5" the first line is empty, so the 5 is
  // not reached.
  for (const Cas& c : {Cas{"", 1}, Cas{" 12 \r\n", 12}, Cas{"0", 1}, Cas{"-3", 1}, Cas{"  7,8", 7},
                       Cas{"9 et la suite", 9}, Cas{"abc", 1}, Cas{"12abc", 1}, Cas{"40000", 1}, Cas{"2.5", 2},
                       Cas{"\r\n5", 1}}) {
    ecrireDerniere(c.contenu);
    EXPECT_EQ(jobs::LireDerniereAppli(), c.attendu) << c.contenu;
  }
}

// Records are numbered from job 0, so job n is record n + 1. An @ in the last byte marks a free
// slot whatever its text says; a space, an x or a zero byte there means the slot is in use, even
// with a blank identifier.
TEST_F(FichierApplis, MarkerAtTheLastByteDecidesTheSlot) {
  std::string octets = Enregistrement("JOB ZERO", ' ');           // record 1: job 0, never read
  octets += Enregistrement("TEXTE MAIS LIBRE", '@');             // job 1
  octets += Enregistrement("", ' ');                             // job 2: in use, blank identifier
  octets += Enregistrement("ABCDE", 'x');                        // job 3
  octets += Enregistrement(std::string("\x81\xE9T\x9D", 4), 0);  // job 4: bytes with no character
  writeC("IHM/SD/APPLI.DAT", octets);
  jobs::ConstruireListeAppli(1);
  EXPECT_EQ(liste(), (std::vector<int>{2, 3, 4}));
  const auto& ids = state::applis().IdentAppli;
  EXPECT_EQ(ids[2], std::string(140, ' '));
  EXPECT_EQ(ids[3], "ABCDE" + std::string(135, ' '));
  // Each stored byte becomes the character with the same code, written in UTF-8. The three bytes
  // above 0x7F take two bytes each and the T takes one, which makes the 7 compared here.
  EXPECT_EQ(ids[4].substr(0, 7), "\u0081\u00E9T\u009D");
  // The record last read stays in memory.
  EXPECT_EQ(state::applis().EnregAppli[1198], 0x81);
}

TEST_F(FichierApplis, BoundOfTheJobNumbers) {
  ecrireApplis({{1, "UN"}, {2, "DEUX"}, {3, "TROIS"}}, 4);
  struct Cas {
    int borne;
    std::vector<int> attendu;
  };
  // The bound is exclusive: 3 allows jobs 1 and 2. A bound of 1 or less leaves no job to look at,
  // and with 32767 the end of the file stops the reading.
  for (const Cas& c : {Cas{-5, {}}, Cas{0, {}}, Cas{1, {}}, Cas{2, {1}}, Cas{3, {1, 2}}, Cas{32767, {1, 2, 3}}}) {
    state::applis().NbMaxAppli = c.borne;
    jobs::ConstruireListeAppli(1);
    EXPECT_EQ(liste(), c.attendu) << c.borne;
  }
}

// All 320 jobs are in use and under the bound of 400, so only the size of the list limits them.
// The first 300 are kept in order, and jobs 301 to 320 are left out.
TEST_F(FichierApplis, AListOfThreeHundredJobsAtMost) {
  std::map<int, std::string> tous;
  for (int j = 1; j <= 320; ++j) tous[j] = "JOB " + std::to_string(j);
  ecrireApplis(tous, 321);
  state::applis().NbMaxAppli = 400;
  EXPECT_EQ(jobs::ConstruireListeAppli(300), 300);
  EXPECT_EQ(state::applis().ListeAppli[0], 300);
  EXPECT_EQ(state::applis().ListeAppli[300], 300);
}

TEST_F(FichierApplis, ShortAndRaggedFilesAndMissingOnes) {
  // Missing: no job in use.
  EXPECT_EQ(jobs::ConstruireListeAppli(1), 0);
  EXPECT_TRUE(liste().empty());
  // Shorter than a record.
  writeC("IHM/SD/APPLI.DAT", "abc");
  jobs::ConstruireListeAppli(1);
  EXPECT_TRUE(liste().empty());
  // Two whole records and half of the third: the cut record is a free slot.
  const std::string octets = Enregistrement("", ' ') + Enregistrement("UN", ' ') + Enregistrement("DEUX", ' ');
  // The marker is the last byte of a record, so cutting 1000 bytes from the end removes the one of
  // job 2. Job 1 is complete and stays listed.
  writeC("IHM/SD/APPLI.DAT", octets.substr(0, octets.size() - 1000));
  jobs::ConstruireListeAppli(1);
  EXPECT_EQ(liste(), std::vector<int>{1});
  // A folder in the job file's place.
  std::filesystem::remove(c.path() / "IHM/SD/APPLI.DAT");
  // The file has to be removed first, since a folder cannot be created under a name a file already
  // holds. Opening it then fails like a missing file and gives an empty list.
  std::filesystem::create_directories(c.path() / "IHM/SD/APPLI.DAT");
  jobs::ConstruireListeAppli(1);
  EXPECT_TRUE(liste().empty());
}

TEST_F(FichierApplis, TheJobFileIsNeverWritten) {
  ecrireApplis({{1, "UN"}}, 3);
  const auto chemin = c.path() / "IHM/SD/APPLI.DAT";
  // With only the read permission left, the list can be built only if the file is opened for
  // reading alone.
  std::filesystem::permissions(chemin, std::filesystem::perms::owner_read);
  const auto avant = readC("IHM/SD/APPLI.DAT");
  jobs::ConstruireListeAppli(1);
  EXPECT_EQ(liste(), std::vector<int>{1});
  EXPECT_EQ(readC("IHM/SD/APPLI.DAT"), avant);
}

TEST_F(FichierApplis, RightsRestrictTheListUnderOption63) {
  ecrireApplis({{1, "UN"}, {4, "QUATRE"}}, 5);
  auto& m = state::machine();
  auto& a = state::applis();
  struct Cas {
    const char* option;
    const char* droits;
    const char* acces;
    std::size_t attendus;
  };
  // Only the exact text "True" turns the restriction on; "true" and " True" leave both jobs
  // listed. Under it, the right 16 or the list access 1 gives the whole list, and neither gives
  // none. Spaces around the values are ignored, but they are compared as text, so "016" is not 16.
  for (const Cas& c : {Cas{"True", " 16 ", "", 2}, Cas{"True", "016", "", 0}, Cas{"True", "", " 1 ", 2},
                       Cas{"True", "4", "0", 0}, Cas{"true", "", "", 2}, Cas{" True", "", "", 2}}) {
    m.TabOptionsMachine[63] = c.option;
    m.OptionsAutorisationUtilisateur = c.droits;
    a.AccesListeAppli = c.acces;
    jobs::ConstruireListeAppli(1);
    EXPECT_EQ(liste().size(), c.attendus) << c.option << "/" << c.droits << "/" << c.acces;
  }
}

// The result is held between 1 and n: from 20 of 30 a step of 12 would reach 32 and gives 30, and
// from 12 a step of -12 would reach 0 and gives 1. Steps that land inside, such as 17 to 29, are
// exact.
TEST(PasPosition, StepsStopAtBothEnds) {
  struct Cas {
    int position, n, pas, attendu;
  };
  for (const Cas& c : {Cas{2, 3, -1, 1}, Cas{1, 3, -1, 1}, Cas{2, 3, 12, 3}, Cas{3, 3, 1, 3}, Cas{20, 30, 12, 30},
                       Cas{17, 30, 12, 29}, Cas{20, 30, -12, 8}, Cas{12, 30, -12, 1}, Cas{13, 30, -12, 1}}) {
    EXPECT_EQ(jobs::PasPosition(c.position, c.n, c.pas), c.attendu) << c.position << " " << c.pas;
  }
}

}  // namespace
