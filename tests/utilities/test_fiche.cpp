// The detailed production sheet: the trace lines as it reads them, its grid
// rows, and its printed pages.
#include <sys/stat.h>

#include <cmath>

#include "fixture.h"
#include "state/machine.h"
#include "state/utilitaires.h"
#include "utilities/fiche_descriptif.h"
#include "utilities/traces.h"

namespace utiltest {
namespace {

using platform::op::click;
using utilities::LireTrace;
using utilities::ResumeTrace;
using utilities::VarianteTraces;

// A production line: the fields 2 to 5 and, when given, 12 to 16.
std::string Ligne(const std::string& quand, const std::string& statut, const std::string& remarque = "",
                  const std::string& fin = ";;;;;;;") {
  // Fields 6 to 9 hold their own number. With the default tail the line has 15 separators, and its
  // fields from 10 on are empty.
  return "1;" + quand + ";JD;" + statut + ";" + remarque + ";6;7;8;9" + fin + "\r\n";
}
const std::string kQuand = "03/02/2026 08:15:32.75";
// Each value carries its field number, P12 being field 12 and F16 field 16, so a result tells
// which field was read.
const std::string kFin16 = ";10;11;P12;C13;F14;F15;F16;17";

TEST(LireTrace, CountsByStatusAndRemark) {
  const VarianteTraces v{0, 0, "REPRISE"};
  // The status ABC of the first line enters no count, yet the line sets the date and the start
  // hour, whose fraction of a second is dropped.
  const std::string fichier = Ligne(kQuand, "ABC") + Ligne("03/02/2026 09:00:00", "OK") +
                              Ligne("03/02/2026 09:00:01", "OK", "MODIFICATION MANUELLE") +
                              Ligne("03/02/2026 09:00:02", "OK", "REPRISE") +
                              Ligne("03/02/2026 09:00:03", "OK", "modification manuelle") +
                              Ligne("03/02/2026 09:00:04", "NOK", "MODIFICATION MANUELLE") +
                              Ligne("03/02/2026 09:00:05", " NOK ") +
                              "1;03/02/2026 23:59:59;JD;OK;;6;7;8\r\n";  // 8 separators: not a line of production
  const ResumeTrace r = LireTrace(fichier, v);
  EXPECT_TRUE(r.production);
  EXPECT_EQ(r.date, "03/02/2026");
  EXPECT_EQ(r.heureDebut, "08:15:32");
  // From the last full line: the short one after it is passed over, or 23:59:59 would stand here.
  EXPECT_EQ(r.heureFin, "09:00:05");
  EXPECT_EQ(r.initiales, "JD");
  // The OK line without a remark makes the one ply. Of the four lines with a remark two count as
  // reprises, and the status " NOK " counts as NOK despite its blanks.
  EXPECT_EQ(r.plis, 1);
  EXPECT_EQ(r.reprises, 2);
  EXPECT_EQ(r.nok, 2);
}

TEST(LireTrace, ProgramAndProductByVariant) {
  struct Cas {
    int variante, poste7;
    const char *programme, *produit;
  };
  // Variant 0 reads the program in field 12 and the product in field 13, or 14 when poste7 is 2.
  // Variant 1 reads the program in field 14 and the product in 15, or 16 when poste7 is 2.
  for (const Cas& k : {Cas{0, 0, "P12", "C13"}, Cas{0, 2, "P12", "F14"}, Cas{1, 0, "F14", "F15"},
                       Cas{1, 2, "F14", "F16"}}) {
    const ResumeTrace r = LireTrace(Ligne(kQuand, "OK", "", kFin16), {k.variante, k.poste7, ""});
    EXPECT_EQ(r.programme, k.programme);
    EXPECT_EQ(r.produit, k.produit);
  }
  // Twelve separators only: no program, no product.
  const ResumeTrace r = LireTrace(Ligne(kQuand, "OK", "", ";10;11;12"), {0, 0, ""});
  EXPECT_EQ(r.programme, "");
  EXPECT_EQ(r.produit, "");
}

TEST(LireTrace, OddLinesAndBytes) {
  const VarianteTraces v{0, 0, ""};
  struct Cas {
    std::string fichier;
    bool production;
    std::string date, debut, fin;
    long long plis;
  };
  // A line of over 40,000 characters. The case that puts it first expects it to be passed over
  // whole: the next line gives the date, the hours and the single ply.
  const std::string longue = "1;" + std::string(40000, 'x') + ";;OK;;;;;;;\r\n";
  // Lines may end with CR LF, LF or CR alone, and the last may have no ending. Hours are taken as
  // they stand, so "12:00" is kept without seconds. In the last case the bytes above 0x7F come out
  // as UTF-8, and the padding puts the hour at the twelfth character, where it stands after a
  // ten-character date.
  const Cas cas[] = {
      {"", false, "", "", "", 0},
      {"pas de séparateur\r\nni ici", false, "", "", "", 0},
      {"1;03/02/2026;JD;OK;;;;;;\r\n", true, "03/02/2026", "", "", 1},   // no time of day
      {"1;3/2/26;JD;OK;;;;;;", true, "3/2/26", "", "", 1},
      {"1;03/02/2026 10:11:12;JD;OK;;;;;;\n1;x 11:00:00;JD;OK;;;;;;\r1;03/02/2026 12:00;JD;OK;;;;;;", true, "03/02/2026",
       "10:11:12", "12:00", 3},
      {longue + Ligne("03/02/2026 07:00:00", "OK"), true, "03/02/2026", "07:00:00", "07:00:00", 1},
      {"1;\x81\x90\xff\xe9t\xe9     08:00:00;\xc9;OK;;;;;;", true, "\u0081\u0090ÿété", "08:00:00", "08:00:00", 1},
  };
  for (const Cas& k : cas) {
    // Cut to 60 characters, or the long line would fill the failure message.
    SCOPED_TRACE(k.fichier.substr(0, 60));
    const ResumeTrace r = LireTrace(k.fichier, v);
    EXPECT_EQ(r.production, k.production);
    EXPECT_EQ(r.date, k.date);
    EXPECT_EQ(r.heureDebut, k.debut);
    EXPECT_EQ(r.heureFin, k.fin);
    EXPECT_EQ(r.plis, k.plis);
  }
}

class Fiche : public Utilitaires {
 protected:
  // The folder has to be in the state before montrer() loads the sheet.
  Fiche() { state::util().RepTraces = "C:\\TRACES\\"; }
  // A test that changes the folder closes the sheet with BQuitter before it calls this again, so
  // that the next load reads the new one.
  utilities::FicheDescriptifDetaille& montrer() {
    auto& f = utilities::ficheDescriptifDetaille();
    f.load();
    f.show();
    return f;
  }
  static std::vector<std::string> Rangee(const platform::Grid& g, int r) {
    std::vector<std::string> out;
    for (int c = 0; c < g.cols(); ++c) out.push_back(g.textMatrix(r, c));
    return out;
  }
};

TEST_F(Fiche, OneRowPerFileWithProduction) {
  // Six entries, two rows: b.txt has no production line, D.LOG has another extension, E.TXT is
  // hidden, and F.TXT is a pipe on which a plain read would wait for a writer.
  writeC("TRACES/A.TXT", Ligne(kQuand, "OK", "", kFin16) + Ligne("03/02/2026 08:20:00", "NOK"));
  writeC("TRACES/b.txt", "1;2;3\r\nrien\r\n");
  writeC("TRACES/C.TXT", Ligne("04/02/2026 14:00:00.5", "OK"));
  writeC("TRACES/D.LOG", Ligne(kQuand, "OK"));
  writeC("TRACES/E.TXT", Ligne(kQuand, "OK"));
  platform::fs::setAttr("C:\\TRACES\\E.TXT", platform::fs::kHidden);
  ::mkfifo((c.path() / "TRACES" / "F.TXT").c_str(), 0644);  // cannot be read: no row, nothing waits
  // With this setting the product of A.TXT comes from field 14 rather than 13, hence F14 in its
  // row.
  state::machine().TypeMarg[7] = 1;
  auto& f = montrer();
  const auto& g = f.GrilleMachine;
  // The header, A.TXT, C.TXT and the empty row that ends the grid.
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(Rangee(g, 0), (std::vector<std::string>{"", "Date", "HD", "HF", "Init.", "N° Prog", "Code Produit", "Plis",
                                                     "NOK", "Reprise"}));
  // The hours span both lines of the file, while the NOK line is counted apart from the plies.
  // Counts are written with a leading blank.
  EXPECT_EQ(Rangee(g, 1), (std::vector<std::string>{"1", "03/02/2026", "08:15:32", "08:20:00", "JD", "P12", "F14",
                                                     " 1", " 1", " 0"}));
  EXPECT_EQ(Rangee(g, 2), (std::vector<std::string>{"2", "04/02/2026", "14:00:00", "14:00:00", "JD", "", "", " 1",
                                                     " 0", " 0"}));
  EXPECT_EQ(Rangee(g, 3), std::vector<std::string>(10));
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.fixedCols(), 1);
  EXPECT_EQ(g.colWidth(0), 500);
  EXPECT_EQ(g.colWidth(5), 1000);
  // The number right-aligned, the nine items centred under their headers.
  EXPECT_EQ(g.colAlignment(0), platform::kAlignRight);
  for (int col = 1; col <= 9; ++col) EXPECT_EQ(g.colAlignment(col), platform::kAlignCenter) << col;
  EXPECT_TRUE(driver->messageBoxes().empty());
  EXPECT_TRUE(click(f.BQuitter));
  EXPECT_FALSE(f.loaded());
}

TEST_F(Fiche, MissingFolderGivesTheHeaderAndAnEmptyRow) {
  for (const char* dossier : {"C:\\ABSENT\\", "Z:\\TRACES\\", ""}) {
    SCOPED_TRACE(dossier);
    state::util().RepTraces = dossier;
    auto& f = montrer();
    EXPECT_EQ(f.GrilleMachine.rows(), 2);
    // Unloads the sheet, so the next pass loads it afresh with its own folder.
    EXPECT_TRUE(click(f.BQuitter));
  }
}

// What the sheet's printing draws, page by page.
struct Trace {
  struct Page {
    std::vector<std::pair<double, std::string>> textes;  // y, text
    // Boxes without a fill, and lines, each as x1, y1, x2, y2 in centimetres.
    std::vector<std::array<double, 4>> cadres, traits;
    int bandes = 0;
  };
  // One page is there from the start, because the first page is drawn without a call to newPage().
  std::vector<Page> pages{{}};
  bool terminee = false;
  std::vector<int> plumes;  // pen widths, in the order set
};

// Records the drawing calls in a Trace that belongs to the test and must outlive the printer; on
// the way it checks the units, the orientation and the colours it is given.
class ImprimanteFiche final : public platform::Printer {
 public:
  explicit ImprimanteFiche(Trace& t) : t_(t) {}
  void setUnits(Units u) override { EXPECT_EQ(u, Units::Centimetres); }
  void setPortrait(bool p) override { EXPECT_TRUE(p); }
  platform::Font font() const override { return police_; }
  void setFont(const platform::Font& f) override { police_ = f; }
  void setForeColor(platform::Color c) override { EXPECT_EQ(c, 0u); }
  void setPenWidth(int w) override { t_.plumes.push_back(w); }
  // Sizes of zero do no harm here: text() keeps the height and the words of a text and drops its
  // horizontal place.
  double textWidth(const std::string&) const override { return 0; }
  double textHeight(const std::string&) const override { return 0; }
  double pageWidth() const override { return 19; }
  double pageHeight() const override { return 27.7; }
  void text(double, double y, const std::string& s) override { t_.pages.back().textes.emplace_back(y, s); }
  void line(double x1, double y1, double x2, double y2) override { t_.pages.back().traits.push_back({x1, y1, x2, y2}); }
  void box(double x1, double y1, double x2, double y2, const platform::Color* fill) override {
    // A filled box is the header's band; a null fill means an outline, kept with its corners.
    if (fill) {
      EXPECT_EQ(*fill, platform::rgb(255, 255, 192));
      ++t_.pages.back().bandes;
    } else {
      t_.pages.back().cadres.push_back({x1, y1, x2, y2});
    }
  }
  void newPage() override { t_.pages.emplace_back(); }
  bool endDoc() override { return t_.terminee = true; }
  std::string error() const override { return ""; }

 private:
  Trace& t_;
  platform::Font police_;
};

class Impression : public Fiche {
 protected:
  Impression() {
    // The printers made here write into the one `trace` of the test, so the recording can still be
    // read once a printer is gone.
    platform::installPrinter([this] { return std::make_unique<ImprimanteFiche>(trace); });
  }
  void fichiers(int n) {
    for (int i = 1; i <= n; ++i) {
      char nom[32];
      std::snprintf(nom, sizeof nom, "TRACES/T%05d.TXT", i);
      writeC(nom, Ligne(kQuand, "OK"));
    }
  }
  Trace imprimer(int reponse = 1) {
    // The sheet is loaded first, so the files must already be written. The answer is queued before
    // the click, which opens the message box, and `trace` is emptied so that a second printing
    // does not add to the first.
    auto& f = montrer();
    trace = {};
    repondre(reponse);
    EXPECT_TRUE(click(f.Bimpression));
    return trace;
  }
  Trace trace;
};

TEST_F(Impression, FiftyFilesFillOnePage) {
  fichiers(50);
  const Trace t = imprimer();
  EXPECT_EQ(boites.at(0).texte, "\r\n\r\nVoulez vous  Imprimer le descriptif détaillé ? \r\n");
  // Fifty files and the empty last row make 51 rows of 0.5 cm. Starting at 2.0 they end at 2.0 +
  // 51 x 0.5 = 27.5, just within the page height of 27.7.
  ASSERT_EQ(t.pages.size(), 1u);
  const auto& p = t.pages[0];
  EXPECT_EQ(p.bandes, 1);
  // The band's outline and 51 row boxes, the last from 27.0 to 27.5.
  ASSERT_EQ(p.cadres.size(), 52u);
  EXPECT_EQ(p.cadres[0], (std::array<double, 4>{0.5, 0.6, 19.0, 2.0}));
  EXPECT_DOUBLE_EQ(p.cadres.back()[1], 27.0);
  EXPECT_DOUBLE_EQ(p.cadres.back()[3], 27.5);
  ASSERT_EQ(p.traits.size(), 9u);
  for (const auto& l : p.traits) EXPECT_EQ(std::make_pair(l[1], l[3]), std::make_pair(0.6, 27.5));
  EXPECT_EQ(p.traits.back()[0], 19.0);
  // The headers at 1.0 cm, then each row's texts 0.1 cm below its top.
  EXPECT_EQ(p.textes[0], std::make_pair(1.0, std::string("Date")));
  EXPECT_EQ(p.textes[4], std::make_pair(1.0, std::string("N° Prog.")));
  // Nine headers come first, so index 9 is the first row's date and index 9 + 6 = 15 its plies.
  EXPECT_EQ(p.textes[9], std::make_pair(2.1, std::string("03/02/2026")));
  EXPECT_EQ(p.textes[15].second, " 1");
  EXPECT_EQ(t.plumes, (std::vector<int>{3}));
  EXPECT_TRUE(t.terminee);
}

TEST_F(Impression, FiftyOneFilesStartASecondPageWithItsHeader) {
  fichiers(51);
  const Trace t = imprimer();
  // With the empty row there are 52: 51 stay on the first page and the empty one goes over alone,
  // under a repeated header.
  ASSERT_EQ(t.pages.size(), 2u);
  const auto& p = t.pages[1];
  EXPECT_EQ(p.bandes, 1);
  ASSERT_EQ(p.cadres.size(), 2u);
  EXPECT_EQ(p.cadres[1], (std::array<double, 4>{0.5, 2.0, 19.0, 2.5}));
  for (const auto& l : p.traits) EXPECT_EQ(std::make_pair(l[1], l[3]), std::make_pair(0.6, 2.5));
  EXPECT_EQ(p.textes.size(), 18u);  // the headers and one empty row
}

TEST_F(Impression, CancelPrintsNothingAndAnEmptySheetPrintsItsHeader) {
  Trace t = imprimer(0);
  EXPECT_FALSE(t.terminee);
  EXPECT_TRUE(t.pages[0].textes.empty());
  t = imprimer(1);
  ASSERT_EQ(t.pages.size(), 1u);
  // No file was written, so the sheet holds just its empty row: the band's outline and one row
  // box.
  EXPECT_EQ(t.pages[0].cadres.size(), 2u);
  EXPECT_TRUE(t.terminee);
}

TEST(DessinerFiche, EveryRowOfALargeGridIsPrinted) {
  platform::Grid g("GrilleMachine");
  g.setCols(10);
  g.setRows(7501);
  // Column 0 is filled but not printed: the first text of a printed row is the "R" value of column
  // 1.
  for (int r = 1; r < 7501; ++r) g.setTextMatrix(r, 0, std::to_string(r));
  for (int r = 1; r < 7501; ++r) g.setTextMatrix(r, 1, "R" + std::to_string(r));
  Trace t;
  ImprimanteFiche p(t);
  utilities::DessinerFiche(p, g);
  // 7,500 rows: 147 full pages and 3 rows on the last.
  ASSERT_EQ(t.pages.size(), 148u);
  EXPECT_EQ(t.pages.back().cadres.size(), 4u);
  // Nine headers and two rows of nine texts come before the third row. The vertical lines end
  // under that row, at 2.0 + 3 x 0.5 = 3.5.
  EXPECT_EQ(t.pages.back().textes[9 + 9 * 2].second, "R7500");
  EXPECT_DOUBLE_EQ(t.pages.back().traits[0][3], 3.5);
}

}  // namespace
}  // namespace utiltest
