// The grid under the mouse, a form's menu bar, and the printer on Qt Print
// Support: the job list and the production sheet printed to a PDF file and
// read back with pdftotext.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "jobs/listapp.h"
#include "platform/decimal.h"
#include "platform/fs.h"
#include "platform/operator.h"
#include "startup/impression.h"
#include "qt_fixture.h"
#include "state/applis.h"
#include "state/reset.h"
#include "state/systeme.h"
#include "state/utilitaires.h"
#include "support/harness.h"
#include "support/piege.h"
#include "support/tempdir.h"
#include "ui_qt/qt_printer.h"
#include "utilities/fiche_descriptif.h"

namespace uiqt_test {
namespace {

using namespace platform;

class GridTest : public QtTest {};

TEST_F(GridTest, APressMakesTheRowCurrentAndTheGridScrolls) {
  Form f("frmGrille");
  f.setBorderStyle(kBorderNone);
  f.move(0, 0, 6000, 3000);
  auto& g = f.add<Grid>("Grid1");
  g.move(0, 0, 6000, 3000);
  g.setRows(40);
  g.setCols(2);
  g.setColWidth(0, 1500);
  g.setColWidth(1, 4500);
  g.setRowHeight(0, 600);
  for (int r = 1; r < 40; ++r) g.setRowHeight(r, 300);
  std::vector<int> clics;
  g.onClick = [&] { clics.push_back(g.row()); };
  f.show();
  QWidget* w = driver().windowOf(f);
  auto clic = [&](int x, int y) {
    const QPointF p(x, y);
    QMouseEvent down(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
  };
  // Header 40 px, rows of 20 px below it (2 px of border).
  clic(200, 2 + 40 + 2 * 20 + 5);
  clic(200, 10);  // the header: the row stays
  EXPECT_EQ(clics, (std::vector<int>{3, 3}));
  EXPECT_EQ(g.col(), 1);
  QWheelEvent roue(QPointF(200, 100), w->mapToGlobal(QPointF(200, 100)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &roue);
  EXPECT_EQ(g.topRow(), 4);
  clic(200, 2 + 40 + 5);
  EXPECT_EQ(clics.back(), 4);
  // Its own scroll bar at the right: a row by the arrow, a page (7 rows of
  // 20 px under the header) by the track; no click on the grid.
  clic(390, 190);
  EXPECT_EQ(g.topRow(), 5);
  clic(390, 150);
  EXPECT_EQ(g.topRow(), 12);
  for (int i = 0; i < 10; ++i) clic(390, 180);
  EXPECT_EQ(g.topRow(), 33);  // the last rows fill the grid
  EXPECT_EQ(clics.size(), 3u);
  f.hide();
}

TEST_F(GridTest, TheMenuBarLiesUnderTheTitleAndItsEntriesClick) {
  Form f("frmMenu");
  f.setBorderStyle(kBorderFixedDialog);
  f.setCaption("Fiche");
  f.move(0, 0, 6000, 3000);
  auto& imprimer = f.add<Menu>("Bimpression");
  imprimer.setCaption("Impression");
  auto& quitter = f.add<Menu>("BQuitter");
  quitter.setCaption("Quitter");
  int clics = 0;
  quitter.onClick = [&] { ++clics; };
  EXPECT_EQ(f.menuBarHeight(), 300);
  EXPECT_EQ(f.scaleHeight(), 3000 - 90 - 285 - 300);
  f.show();
  QWidget* w = driver().windowOf(f);
  const auto entrees = ui_qt::menuEntryRects(f);
  ASSERT_EQ(entrees.size(), 2u);
  EXPECT_EQ(ui_qt::clientOrigin(f).y(), 3 + 19 + 20);
  EXPECT_GT(entrees[1].second.left(), entrees[0].second.right());
  const QPointF p = entrees[1].second.center();
  QMouseEvent down(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
  EXPECT_EQ(clics, 1);
  // Hidden entries leave the bar; without any the bar goes.
  imprimer.setVisible(false);
  quitter.setVisible(false);
  EXPECT_EQ(f.menuBarHeight(), 0);
  f.hide();
}

// What pdftotext says of a PDF, with its options.
std::string pdftotext(const std::string& options, const std::filesystem::path& pdf) {
  const std::string commande = "pdftotext " + options + " '" + pdf.string() + "' -";
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(commande.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while (p && (n = fread(buf.data(), 1, buf.size(), p.get())) > 0) out.append(buf.data(), n);
  return out;
}
std::string pdfText(const std::filesystem::path& pdf) { return pdftotext("-layout", pdf); }

// The words of a PDF's first page and their boxes, in points.
struct Mot {
  std::string texte;
  double gauche, droite, haut;
};
std::vector<Mot> mots(const std::filesystem::path& pdf) {
  const std::string xml = pdftotext("-bbox -f 1 -l 1", pdf);
  std::vector<Mot> out;
  const std::regex mot(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), mot); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[4].str(), platform::decimal::toDouble((*it)[1].str()),
                   platform::decimal::toDouble((*it)[3].str()), platform::decimal::toDouble((*it)[2].str())});
  return out;
}

// The pages of the text, runs of blanks as one (the text's layout spaces
// words by their place on the page).
std::vector<std::string> pages(const std::string& texte) {
  std::vector<std::string> out(1);
  for (char ch : texte) {
    if (ch == '\f')
      out.emplace_back();
    else if (ch != ' ' || out.back().empty() || out.back().back() != ' ')
      out.back() += ch;
  }
  if (out.back().find_first_not_of(" \n") == std::string::npos) out.pop_back();
  return out;
}

int occurrences(const std::string& texte, const std::string& motif) {
  int n = 0;
  for (auto i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}

class PrintTest : public QtTest {
 protected:
  PrintTest() {
    application();
    state::resetAll();
    state::sys().TexteIHM[181] = "Liste des applications";
    state::sys().TexteIHM[182] = "Identifiant";
  }
  ~PrintTest() override { state::resetAll(); }
  void liste(int n) {
    auto& a = state::applis();
    a.ListeAppli[0] = n;
    for (int k = 1; k <= n; ++k) {
      a.ListeAppli[static_cast<std::size_t>(k)] = k;
      std::string id = "JOB NUMERO " + std::to_string(k);
      id.resize(140, ' ');
      a.IdentAppli[static_cast<std::size_t>(k)] = id;
    }
  }
  // The names in the folder, temporaries included.
  std::vector<std::string> fichiers() const {
    std::vector<std::string> noms;
    for (const auto& f : std::filesystem::directory_iterator(d.path())) noms.push_back(f.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
  }
  std::string imprimer(const std::filesystem::path& pdf) {
    auto p = ui_qt::newQtPrinter({"", pdf.string()});
    jobs::DessinerListeAppli(*p);
    EXPECT_TRUE(p->endDoc()) << p->error();
    return pdfText(pdf);
  }
  testsupport::TempDir d;
};

TEST_F(PrintTest, JobListToPdfPagesByCount) {
  liste(73);
  const auto pdf = d.path() / "liste.pdf";
  const auto p = pages(imprimer(pdf));
  ASSERT_EQ(p.size(), 2u);
  for (const auto& page : p) {
    EXPECT_NE(page.find("Liste des applications"), std::string::npos);
    EXPECT_NE(page.find("| N° | Identifiant"), std::string::npos);
  }
  EXPECT_EQ(occurrences(p[0], "| JOB NUMERO"), 72);
  EXPECT_NE(p[0].find("| 001 | JOB NUMERO 1\n"), std::string::npos);
  EXPECT_NE(p[0].find("| 072 | JOB NUMERO 72\n"), std::string::npos);
  EXPECT_EQ(occurrences(p[1], "| JOB NUMERO"), 1);
  EXPECT_NE(p[1].find("| 073 | JOB NUMERO 73"), std::string::npos);
  EXPECT_EQ(fichiers(), std::vector<std::string>{"liste.pdf"});

  // Printed again, the file is replaced whole; an empty list is one page of header.
  liste(0);
  const auto vide = pages(imprimer(pdf));
  ASSERT_EQ(vide.size(), 1u);
  EXPECT_NE(vide[0].find("| N° | Identifiant"), std::string::npos);
  EXPECT_EQ(occurrences(vide[0], "| JOB"), 0);
}

TEST_F(PrintTest, AFileThatCannotBeWrittenFailsWithItsCause) {
  liste(1);
  const auto pdf = d.path() / "absent" / "liste.pdf";
  auto p = ui_qt::newQtPrinter({"", pdf.string()});
  jobs::DessinerListeAppli(*p);
  EXPECT_FALSE(p->endDoc());
  EXPECT_EQ(p->error(), "Chemin d'accès introuvable : " + pdf.string());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // A printer that does not exist.
  auto q = ui_qt::newQtPrinter({"imprimante-qui-n-existe-pas", ""});
  jobs::DessinerListeAppli(*q);
  EXPECT_FALSE(q->endDoc());
  EXPECT_EQ(q->error(), "Imprimante introuvable : imprimante-qui-n-existe-pas");
}

// The disk fills up while the PDF file is written, at its first write or its
// last: the print fails with the cause, the old file stays whole, and no
// temporary is left.
TEST_F(PrintTest, AFullDiskKeepsTheOldPdfAndNamesTheCause) {
  namespace fs = platform::fs;
  liste(3);
  const auto pdf = d.path() / "liste.pdf";
  imprimer(pdf);
  const std::string ancien = testsupport::TempDir::readHost(pdf);
  ASSERT_GT(ancien.size(), 1000u);
  liste(40);
  for (const fs::Change quand : {fs::Change::Create, fs::Change::Write, fs::Change::Sync, fs::Change::Rename}) {
    fs::setFaultHook([quand](fs::Change c, const std::filesystem::path&) { return c == quand ? ENOSPC : 0; });
    auto p = ui_qt::newQtPrinter({"", pdf.string()});
    jobs::DessinerListeAppli(*p);
    EXPECT_FALSE(p->endDoc()) << static_cast<int>(quand);
    fs::setFaultHook({});
    EXPECT_EQ(p->error(), "Disque plein : " + pdf.string());
    EXPECT_TRUE(testsupport::TempDir::readHost(pdf) == ancien) << "the old file changed";
    EXPECT_EQ(fichiers(), std::vector<std::string>{"liste.pdf"});
  }
}

// The same full disk as the program meets it: the standard message box
// tells that the print failed, and why.
class PrintFailure : public testsupport::ScreenTest {
 protected:
  PrintFailure() { application(); }
};

TEST_F(PrintFailure, AFullDiskShowsImpressionImpossibleWithTheCause) {
  namespace fs = platform::fs;
  state::sys().CheminAppli = "C:\\IHM";
  std::filesystem::create_directories(c.path() / "IHM/TRANSFERT");  // the journal's folder
  const auto pdf = c.path() / "liste.pdf";
  platform::installPrinter([pdf] { return ui_qt::newQtPrinter({"", pdf.string()}); });
  state::applis().ListeAppli[0] = 0;
  fs::setFaultHook([this](fs::Change quoi, const std::filesystem::path& hote) {
    return quoi == fs::Change::Write && hote.parent_path() == c.path() ? ENOSPC : 0;
  });
  driver->answerMsgBox(platform::kAnswerOk);
  EXPECT_FALSE(startup::Imprimer("liste", [](platform::Printer& p) { jobs::DessinerListeAppli(p); }));
  fs::setFaultHook({});
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_EQ(driver->messageBoxes()[0].text, "Impression impossible.\r\nDisque plein : " + pdf.string());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // The journal keeps the file layer's own words.
  const std::string journal = readC("IHM/TRANSFERT/Journal_2026_02_03.TXT");
  EXPECT_NE(journal.find("Impression impossible (liste) : Disk full: " + pdf.string()), std::string::npos) << journal;
}

// Whatever fails while the PDF file is written (the current folder gone from
// under a relative name, memory short), the print fails with a French cause
// and the document's mapping is released.
TEST_F(PrintTest, AnyFailureWhileThePdfIsWrittenEndsInTheMessage) {
  namespace fs = platform::fs;
  liste(2);
  auto documentMappe = [] {
    std::ifstream maps("/proc/self/maps");
    std::string ligne;
    while (std::getline(maps, ligne))
      if (ligne.find("memfd:impression") != std::string::npos) return true;
    return false;
  };
  const auto ici = std::filesystem::current_path();
  {
    const auto parti = d.path() / "parti";
    std::filesystem::create_directories(parti);
    std::filesystem::current_path(parti);
    auto p = ui_qt::newQtPrinter({"", "liste.pdf"});
    jobs::DessinerListeAppli(*p);
    std::filesystem::remove(parti);
    bool fini = true;
    EXPECT_NO_THROW(fini = p->endDoc());
    std::filesystem::current_path(ici);
    EXPECT_FALSE(fini);
    EXPECT_EQ(p->error(), "Chemin d'accès introuvable : liste.pdf");
    EXPECT_FALSE(documentMappe());
  }
  {
    const auto pdf = d.path() / "liste.pdf";
    fs::setFaultHook([](fs::Change, const std::filesystem::path&) -> int { throw std::bad_alloc(); });
    auto p = ui_qt::newQtPrinter({"", pdf.string()});
    jobs::DessinerListeAppli(*p);
    bool fini = true;
    EXPECT_NO_THROW(fini = p->endDoc());
    fs::setFaultHook({});
    EXPECT_FALSE(fini);
    EXPECT_EQ(p->error(), "Mémoire insuffisante");
    EXPECT_FALSE(documentMappe());
    EXPECT_EQ(fichiers(), std::vector<std::string>{}) << "nothing left beside";
  }
}

// A pipe or a link where the PDF file's temporary could be (the fixed name
// "<file>.tmp~" it once had, or the name of the temporary about to be made,
// planted just before): never waited on, never written through, left as it
// was; the PDF file is a regular file, whole.
TEST_F(PrintTest, APipeOrALinkAtATemporarysNameIsPassedBy) {
  namespace stdfs = std::filesystem;
  liste(2);
  const auto pdf = d.path() / "liste.pdf";
  const auto dehors = d.write("dehors/garde.txt", "dehors");
  testsupport::PourChaquePiege(pdf, d.path() / "liste.pdf.tmp~", dehors, [&](const testsupport::Piege& piege) {
    auto p = ui_qt::newQtPrinter({"", pdf.string()});
    jobs::DessinerListeAppli(*p);
    EXPECT_TRUE(p->endDoc()) << p->error();
    ASSERT_TRUE(stdfs::is_regular_file(stdfs::symlink_status(pdf)));
    EXPECT_EQ(occurrences(pdfText(pdf), "| JOB NUMERO"), 2);
    EXPECT_TRUE(piege.intact());
    EXPECT_EQ(testsupport::TempDir::readHost(dehors), "dehors");
    stdfs::remove(pdf);
  });
}

TEST_F(PrintTest, ProductionSheetToPdfEveryRowUnderItsHeader) {
  // 60 runs and the grid's last empty row: a full page of 51 rows, then 10.
  Grid g("GrilleMachine");
  g.setCols(10);
  g.setRows(62);
  for (int r = 1; r <= 60; ++r) {
    g.setTextMatrix(r, 1, "03/02/2026");
    g.setTextMatrix(r, 2, "08:00:00");
    g.setTextMatrix(r, 3, "09:30:00");
    g.setTextMatrix(r, 4, "JD");
    g.setTextMatrix(r, 5, "PROG" + std::to_string(r));
    g.setTextMatrix(r, 6, "C13");
    g.setTextMatrix(r, 7, " " + std::to_string(100 + r));
    g.setTextMatrix(r, 8, " 2");
    g.setTextMatrix(r, 9, " 0");
  }
  const auto pdf = d.path() / "fiche.pdf";
  auto p = ui_qt::newQtPrinter({"", pdf.string()});
  utilities::DessinerFiche(*p, g);
  ASSERT_TRUE(p->endDoc()) << p->error();
  const auto pg = pages(pdfText(pdf));
  ASSERT_EQ(pg.size(), 2u);
  for (const auto& page : pg) EXPECT_NE(page.find("Date HD HF Init. N° Prog. Code Produit Plis NOK Reprise"), std::string::npos) << page;
  EXPECT_EQ(occurrences(pg[0], "03/02/2026 08:00:00 09:30:00 JD PROG"), 51);
  EXPECT_NE(pg[0].find("JD PROG1 C13 101 2 0"), std::string::npos) << pg[0];
  EXPECT_NE(pg[0].find("PROG51 C13 151"), std::string::npos);
  EXPECT_EQ(occurrences(pg[1], "03/02/2026 08:00:00 09:30:00 JD PROG"), 9);
  EXPECT_NE(pg[1].find("PROG60 C13 160"), std::string::npos);
}

// On paper each item stands where the printed layout puts its text, under
// its header and between its column's lines.
TEST_F(PrintTest, ProductionSheetItemsStandUnderTheirHeadersOnPaper) {
  Grid g("GrilleMachine");
  g.setCols(10);
  g.setRows(3);
  const char* rangee[10] = {"1", "03/02/2026", "08:00:00", "09:30:00", "JD", "P12", "C13", "101", "2", "0"};
  for (int c = 1; c <= 9; ++c) g.setTextMatrix(1, c, rangee[c]);
  const auto pdf = d.path() / "colonnes.pdf";
  auto p = ui_qt::newQtPrinter({"", pdf.string()});
  utilities::DessinerFiche(*p, g);
  ASSERT_TRUE(p->endDoc()) << p->error();
  const std::vector<Mot> m = mots(pdf);
  auto mot = [&m](const std::string& texte, bool entete) -> const Mot* {
    for (const Mot& x : m)
      if (x.texte == texte && (x.haut < 50) == entete) return &x;
    return nullptr;
  };
  constexpr double kPoints = 72 / 2.54;
  struct Colonne {
    const char* entete;  // its first word
    double xEntete, xTexte, gauche, droite;
  };
  const Colonne colonnes[9] = {{"Date", 1.0, 0.7, 0.5, 2.4},    {"HD", 2.5, 2.7, 2.4, 4.2},
                               {"HF", 4.6, 4.5, 4.2, 6.0},      {"Init.", 6.3, 6.5, 6.0, 8.0},
                               {"N°", 8.3, 8.7, 8.0, 10.5},     {"Code", 10.8, 10.7, 10.5, 13.2},
                               {"Plis", 13.6, 13.4, 13.2, 14.8}, {"NOK", 15.1, 15.1, 14.8, 16.6},
                               {"Reprise", 16.9, 16.9, 16.6, 19.0}};
  const Mot* date = mot("Date", true);
  ASSERT_NE(date, nullptr);
  const double marge = date->gauche - 1.0 * kPoints;  // the printable area's edge on the page
  for (int c = 1; c <= 9; ++c) {
    const Colonne& k = colonnes[c - 1];
    const Mot* entete = mot(k.entete, true);
    const Mot* texte = mot(rangee[c], false);
    ASSERT_TRUE(entete && texte) << k.entete;
    EXPECT_NEAR(entete->gauche, marge + k.xEntete * kPoints, 0.5) << k.entete;
    EXPECT_NEAR(texte->gauche, marge + k.xTexte * kPoints, 0.5) << k.entete;
    for (const Mot* x : {entete, texte}) {
      EXPECT_GT(x->gauche, marge + k.gauche * kPoints) << x->texte;
      EXPECT_LT(x->droite, marge + k.droite * kPoints) << x->texte;
    }
  }
}

// On screen the items are centred under their headers (the row number is
// right-aligned).
TEST_F(PrintTest, ProductionSheetItemsAreCentredOnScreen) {
  state::util().RepTraces = "Z:\\absent\\";
  auto& f = utilities::ficheDescriptifDetaille();
  f.load();
  auto& g = f.GrilleMachine;
  g.setRows(3);
  const char* rangee[10] = {"1", "03/02/2026", "08:00:00", "09:30:00", "JD", "P12", "C13", " 101", " 2", " 0"};
  for (int c = 0; c <= 9; ++c) g.setTextMatrix(1, c, rangee[c]);
  const QImage img = ui_qt::renderForm(f);
  const QRect grille = ui_qt::controlRect(g).translated(ui_qt::clientOrigin(f));
  // The ink of a cell: its leftmost and rightmost dark pixels.
  auto encre = [&img](QRect cellule) {
    int gauche = 1 << 20, droite = -1;
    for (int y = cellule.top() + 1; y < cellule.bottom(); ++y)
      for (int x = cellule.left() + 1; x < cellule.right(); ++x) {
        const Color k = pixel(img, x, y);
        if (redOf(k) < 100 && greenOf(k) < 100 && blueOf(k) < 100) {
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
        }
      }
    return std::pair{gauche, droite};
  };
  int x = grille.left() + 2;  // inside the sunken border
  for (int c = 0; c <= 9; ++c) {
    const int w = static_cast<int>(g.colWidth(c) / 15);
    for (int r = 0; r <= 1; ++r) {
      const QRect cellule(x, grille.top() + 2 + r * 16, w, 16);
      const auto [gauche, droite] = encre(cellule);
      if (c == 0 && r == 0) continue;  // no header
      ASSERT_GE(droite, 0) << c << " " << r;
      if (c == 0)
        EXPECT_GE(droite, cellule.right() - 5) << "the number at the right";
      else
        EXPECT_NEAR((gauche + droite) / 2.0, cellule.left() + w / 2.0, 3.0) << g.textMatrix(r, c);
    }
    x += w;
  }
  f.unload();
}

}  // namespace
}  // namespace uiqt_test
