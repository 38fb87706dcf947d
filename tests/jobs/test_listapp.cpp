// The job list: its layouts, the row that chooses, and the printed list.
#include <gtest/gtest.h>

#include <functional>

#include "jobs/entreenumappli.h"
#include "jobs/listapp.h"
#include "jobs/numappl.h"
#include "startup/routines.h"
#include "support/applis_test.h"
#include "support/imprimante_test.h"

namespace {

using jobs::ListApp;
using platform::op::click;

// Most tests here put the jobs straight into the shared state, without a job file, because the
// list screen shows what is already in memory.
class ListAppTest : public testsupport::ApplisTest {
 protected:
  // The list: jobs given in order, identifiers of 140 characters as stored.
  void liste(const std::vector<std::pair<int, std::string>>& jobs) {
    auto& a = state::applis();
    // Clears the jobs of an earlier call, so a shorter list does not keep old numbers behind its
    // count.
    a.ListeAppli.fill(0);
    a.ListeAppli[0] = static_cast<int>(jobs.size());
    int k = 0;
    for (const auto& [n, id] : jobs) {
      a.ListeAppli[static_cast<std::size_t>(++k)] = n;
      std::string stocke = id;
      stocke.resize(140, ' ');
      // Identifiers are indexed by job number, while ListeAppli is indexed by position. With jobs
      // 3 and 5, position 2 leads to job 5, whose text is at index 5.
      a.IdentAppli[static_cast<std::size_t>(n)] = stocke;
    }
  }
  void listeDe(int n) {
    std::vector<std::pair<int, std::string>> jobs;
    for (int j = 1; j <= n; ++j) jobs.emplace_back(j, "JOB " + std::to_string(j));
    liste(jobs);
  }
  void montrer(const std::function<void(ListApp&)>& pendant) {
    driver->expectModal("ListApp", [&](platform::Form& f) { pendant(static_cast<ListApp&>(f)); });
    ListApp& l = jobs::listApp();
    startup::CentrerForm(l);
    l.showModal();
  }
  // A click on a row, as the front end gives it: the row becomes current,
  // then the click.
  static void choisir(ListApp& l, int rangee) {
    platform::op::selectCell(l.Grid1, rangee, 1);
    click(l.Grid1);
  }
  // Prints a list of n jobs on a test printer that records the pages. Printing leaves the list
  // open, so Valider is needed to end it.
  testsupport::Impression imprimer(int n) {
    testsupport::Impression sortie;
    testsupport::installerImprimanteTest(sortie);
    listeDe(n);
    montrer([](ListApp& l) {
      click(l.Com_Imp);
      EXPECT_TRUE(l.isShown());
      click(l.IdentApplValider);
    });
    EXPECT_TRUE(sortie.terminee);
    return sortie;
  }
};

TEST_F(ListAppTest, LayoutByScreenSize) {
  struct Cas {
    int largeur, hauteur;
    double valider[2], imprimer[2], aide[2], grille[4], colonnes[2], entete, police;
  };
  const double defaut = platform::Font().size;
  // Both dimensions count. 1280 by 1024 gets the large layout; one unit less in width drops to the
  // middle one, and a height of 767 drops a 1280-wide screen to the small one. 0 by 0 has a layout
  // of its own. Only the large layout changes the grid's font.
  for (const Cas& c : {
           Cas{1280, 1024, {1680, 14000}, {8800, 14000}, {15800, 14000}, {135, 0, 660, 18900}, {700, 17500}, 900, 16},
           Cas{1279, 1024, {1680, 10000}, {7020, 10000}, {13000, 10000}, {135, 0, 700, 14300}, {500, 13000}, 360, defaut},
           Cas{1024, 768, {1680, 10000}, {7020, 10000}, {13000, 10000}, {135, 0, 700, 14300}, {500, 13000}, 360, defaut},
           Cas{1280, 767, {1680, 8000}, {5520, 8000}, {9840, 8000}, {135, 0, 7800, 11300}, {500, 10300}, 260, defaut},
           Cas{800, 600, {1680, 8000}, {5520, 8000}, {9840, 8000}, {135, 0, 7800, 11300}, {500, 10300}, 260, defaut},
           Cas{0, 0, {225, 6120}, {3600, 6210}, {7200, 6165}, {135, 0, 5000, 5000}, {500, 7800}, 260, defaut},
       }) {
    state::sys().LargeurEcran = c.largeur;
    state::sys().HauteurEcran = c.hauteur;
    // The grid grows with its rows, so an empty list is used to see the height each layout starts
    // from.
    liste({});
    montrer([&](ListApp& l) {
      EXPECT_EQ(l.IdentApplValider.left(), c.valider[0]);
      EXPECT_EQ(l.IdentApplValider.top(), c.valider[1]);
      EXPECT_EQ(l.Com_Imp.left(), c.imprimer[0]);
      EXPECT_EQ(l.Com_Imp.top(), c.imprimer[1]);
      EXPECT_EQ(l.IdentApplAide.left(), c.aide[0]);
      EXPECT_EQ(l.IdentApplAide.top(), c.aide[1]);
      EXPECT_EQ(l.Grid1.left(), c.grille[0]);
      EXPECT_EQ(l.Grid1.top(), c.grille[1]);
      EXPECT_EQ(l.Grid1.height(), c.grille[2]);
      EXPECT_EQ(l.Grid1.width(), c.grille[3]);
      EXPECT_EQ(l.Grid1.colWidth(0), c.colonnes[0]);
      EXPECT_EQ(l.Grid1.colWidth(1), c.colonnes[1]);
      EXPECT_EQ(l.Grid1.rowHeight(0), c.entete);
      EXPECT_EQ(l.Grid1.font().size, c.police);
      // Every control lies within the form.
      for (platform::CommandButton* b : {&l.IdentApplValider, &l.Com_Imp, &l.IdentApplAide})
        EXPECT_LE(b->left() + b->width(), l.scaleWidth()) << c.largeur;
      click(l.IdentApplValider);
    });
  }
}

TEST_F(ListAppTest, GridRowsAndItsGrowth) {
  state::sys().LargeurEcran = 1280;
  state::sys().HauteurEcran = 1024;
  state::sys().TexteIHM[182] = " Identifiant ";
  liste({{3, "  TROIS  "}, {5, "CINQ"}, {9, ""}});
  montrer([](ListApp& l) {
    EXPECT_EQ(l.caption(), "Liste des applications");
    ASSERT_EQ(l.Grid1.rows(), 4);
    EXPECT_EQ(l.Grid1.textMatrix(0, 0), "Num : ");
    EXPECT_EQ(l.Grid1.textMatrix(0, 1), " Identifiant ");
    EXPECT_EQ(l.Grid1.textMatrix(1, 0), "3");
    EXPECT_EQ(l.Grid1.textMatrix(1, 1), "TROIS");
    EXPECT_EQ(l.Grid1.textMatrix(3, 1), "");
    EXPECT_EQ(l.Grid1.rowHeight(2), 600);
    // The grid starts at 660 and gains 700 for each job, although a row itself is 600 high.
    EXPECT_EQ(l.Grid1.height(), 660 + 3 * 700);
    click(l.IdentApplValider);
  });
  // The grid grows while it stays below its limit.
  struct Cas {
    int largeur, hauteur, jobs;
    double hauteurGrille;
  };
  // The limit is tested before a row's height is added, so the last addition can pass it. The
  // small layout goes from 7800 to 8500 with one job and stops at 9200 with 30; the 0 by 0 one
  // starts at 5000 and stops at the same 9200 after six additions.
  for (const Cas& c : {Cas{1280, 1024, 30, 660 + 18 * 700}, Cas{1024, 768, 30, 700 + 12 * 700},
                       Cas{800, 600, 1, 8500}, Cas{800, 600, 30, 9200}, Cas{0, 0, 30, 9200}}) {
    state::sys().LargeurEcran = c.largeur;
    state::sys().HauteurEcran = c.hauteur;
    listeDe(c.jobs);
    montrer([&](ListApp& l) {
      EXPECT_EQ(l.Grid1.height(), c.hauteurGrille) << c.largeur << " " << c.jobs;
      click(l.IdentApplValider);
    });
  }
}

TEST_F(ListAppTest, ARowChoosesItsJob) {
  // With the job-choice screen loaded (its list built from the file), its
  // boxes show the job.
  ecrireApplis({{3, "TROIS"}, {5, "CINQ"}, {9, "NEUF"}, {12, "DOUZE"}}, 13);
  jobs::EntreeNumAppli& choix = jobs::entreeNumAppli();
  // Loading without showing is enough: it builds the list from the file and lets the list screen
  // find the choice screen and update its boxes.
  choix.load();
  EXPECT_EQ(choix.ApplMemo.text(), "3");
  // Row 3 is position 3, job 9. The choice itself closes the list, so no Valider is needed.
  montrer([](ListApp& l) { choisir(l, 3); });
  const auto& a = state::applis();
  EXPECT_EQ(a.NumAppli, 9);
  EXPECT_EQ(a.PosAppli, 3);
  EXPECT_EQ(choix.ApplMemo.text(), "9");
  EXPECT_EQ(choix.IdentChoix.text().substr(0, 4), "NEUF");
  EXPECT_FALSE(jobs::listApp().loaded());
  // The steps go on from there.
  driver->expectModal("Numappl", [](platform::Form& f) {
    auto& n = static_cast<jobs::Numappl&>(f);
    platform::op::mouseUp(n.Image2, platform::kLeftButton, 0, 1, 1);
    EXPECT_EQ(n.ApplMemo.text(), "12");
    click(n.IdentApplAnnuler);
  });
  jobs::numappl().showModal();
  EXPECT_EQ(a.PosAppli, 4);
}

TEST_F(ListAppTest, WithoutTheChoiceScreenOnlyTheJobIsSet) {
  liste({{3, "TROIS"}, {5, "CINQ"}});
  montrer([](ListApp& l) {
    // The header row is never current: the click chooses nothing.
    platform::op::selectCell(l.Grid1, 0, 1);
    EXPECT_EQ(l.Grid1.row(), 1);
    choisir(l, 2);
  });
  EXPECT_EQ(state::applis().NumAppli, 5);
  EXPECT_EQ(state::applis().PosAppli, 2);
  // This accessor gives a null pointer when the choice screen is not loaded, which shows that
  // choosing a row did not load it.
  EXPECT_EQ(jobs::entreeNumAppliChargee(), nullptr);
  // An empty list chooses nothing; Valider closes it.
  liste({});
  montrer([](ListApp& l) {
    click(l.Grid1);
    EXPECT_TRUE(l.isShown());
    click(l.IdentApplValider);
  });
  EXPECT_EQ(state::applis().NumAppli, 5);
  EXPECT_EQ(state::applis().PosAppli, 2);
}

// A page opens with three bold, underlined texts: the title, an empty line and the column heads.
// Job numbers are then padded to three digits, and identifiers are cut to 130 of their 140
// characters, so the FINAL at the end of job 250 is not printed.
TEST_F(ListAppTest, PrintedLinesAndHeader) {
  liste({{7, "SEPT"}, {45, "QUARANTE CINQ"}, {250, std::string(135, 'X') + "FINAL"}});
  testsupport::Impression sortie;
  testsupport::installerImprimanteTest(sortie);
  montrer([](ListApp& l) {
    click(l.Com_Imp);
    click(l.IdentApplValider);
  });
  ASSERT_EQ(sortie.pages.size(), 1u);
  const auto& p = sortie.pages[0];
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].texte, "Liste des applications");
  EXPECT_EQ(p[1].texte, "");
  EXPECT_EQ(p[2].texte, "|  N°  | Identifiant");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(p[i].police.bold && p[i].police.underline);
    EXPECT_EQ(p[i].police.size, 9);
    EXPECT_EQ(p[i].police.name, "Courier New");  // the printer's own font
  }
  EXPECT_EQ(p[3].texte, "| 007 | SEPT" + std::string(126, ' '));
  EXPECT_EQ(p[4].texte, "| 045 | QUARANTE CINQ" + std::string(117, ' '));
  EXPECT_EQ(p[5].texte, "| 250 | " + std::string(130, 'X'));
  EXPECT_FALSE(p[3].police.bold || p[3].police.underline);
  EXPECT_EQ(p[3].police.size, 9);
  // One line under the other.
  EXPECT_EQ(p[5].y, 5 * 240);
}

TEST_F(ListAppTest, PageBreaksByCount) {
  struct Cas {
    int jobs;
    std::vector<std::size_t> lignes;  // texts per page
  };
  // A page takes 72 jobs under its three header texts, 75 in all. Job 73 starts a second page with
  // 3 + 1 texts, and 300 jobs fill four pages and leave 12 for the fifth, 15 texts. 144 jobs end
  // exactly at a page end without an empty page after it, and an empty list still prints the
  // header.
  for (const Cas& c : {Cas{0, {3}}, Cas{72, {75}}, Cas{73, {75, 4}}, Cas{144, {75, 75}}, Cas{300, {75, 75, 75, 75, 15}}}) {
    const auto sortie = imprimer(c.jobs);
    std::vector<std::size_t> vus;
    for (const auto& page : sortie.pages) vus.push_back(page.size());
    EXPECT_EQ(vus, c.lignes) << c.jobs;
    for (const auto& page : sortie.pages) {
      EXPECT_EQ(page[0].texte, "Liste des applications");
      EXPECT_EQ(page[0].y, 0);
    }
    if (c.jobs == 73) {
      // Index 3 is the first text after the repeated header, so no job is lost or printed twice at
      // the break.
      EXPECT_EQ(sortie.pages[1][3].texte.substr(0, 8), "| 073 | ");
    }
  }
}

TEST_F(ListAppTest, AFailedPrintIsReported) {
  // The journal is read back from this folder below, so the folder is made before the print fails.
  std::filesystem::create_directories(c.path() / "IHM/TRANSFERT");
  liste({{1, "UN"}});
  testsupport::Impression sortie;
  // The second argument makes the test printer fail with that text, which the message box then
  // shows under its own first line.
  testsupport::installerImprimanteTest(sortie, "Imprimante hors ligne");
  driver->answerMsgBox(platform::kAnswerOk);
  montrer([](ListApp& l) {
    click(l.Com_Imp);
    // A failed print does not close the list; the operator can still leave with Valider.
    EXPECT_TRUE(l.isShown());
    click(l.IdentApplValider);
  });
  EXPECT_FALSE(sortie.terminee);
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_EQ(driver->messageBoxes()[0].text, "Impression impossible.\r\nImprimante hors ligne");
  EXPECT_EQ(driver->messageBoxes()[0].style, platform::kOkOnly);
  EXPECT_EQ(driver->messageBoxes()[0].title, "");
  EXPECT_NE(readC("IHM/TRANSFERT/Journal_2026_02_03.TXT").find("Impression impossible"), std::string::npos);

  // No printer at all.
  platform::installPrinter(nullptr);
  driver->answerMsgBox(platform::kAnswerOk);
  montrer([](ListApp& l) {
    click(l.Com_Imp);
    click(l.IdentApplValider);
  });
  EXPECT_EQ(driver->messageBoxes().back().text, "Impression impossible.\r\nAucune imprimante n'est installée.");
}

}  // namespace
