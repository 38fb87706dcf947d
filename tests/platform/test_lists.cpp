/*
 * Exercises the drive list, folder list and grid controls, both through their properties and
 * through simulated operator actions on a shown form. The two list tests lay out drives or folders
 * on the temporary C: drive first, then count or record onChange calls. Refused values are checked
 * by error number through errorOf.
 */
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/operator.h"
#include "support/harness.h"

namespace {

using namespace platform;

class Lists : public testsupport::ScreenTest {};

// Gives 0 when nothing is thrown, so a missing error fails the comparison. Other exception types
// pass through and fail the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST_F(Lists, DriveListShowsTheMappedDrivesAndRefusesOthers) {
  fs::drives().set('D', c.path() / "IHM");
  std::filesystem::create_directories(c.path() / "IHM");
  Form f("F");
  auto& d = f.add<DriveListBox>("Drive1");
  int changes = 0;
  d.onChange = [&] { ++changes; };
  EXPECT_EQ(d.drive(), "c:");
  ASSERT_EQ(d.listCount(), 2);
  EXPECT_EQ(d.list(1), "d:");
  f.show();
  op::selectItem(d, 1);
  EXPECT_EQ(d.drive(), "d:");
  // Naming the current drive in another form is accepted but is no change, so the count stays at
  // 1.
  d.setDrive("D:\\");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(errorOf([&] { d.setDrive("q:"); }), 68);
  EXPECT_EQ(d.drive(), "d:");
}

TEST_F(Lists, FolderListOpensSubfoldersAndItsParent) {
  std::filesystem::create_directories(c.path() / "Sauve/Lundi");
  std::filesystem::create_directories(c.path() / "Sauve/mardi");
  writeC("Sauve/fichier.txt", "x");
  Form f("F");
  auto& d = f.add<DirListBox>("Dir1");
  std::vector<std::string> paths;
  d.onChange = [&] { paths.push_back(d.path()); };
  EXPECT_EQ(d.path(), "C:\\");
  d.setPath("c:\\SAUVE");
  EXPECT_EQ(d.path(), "C:\\Sauve");  // the case found on disk
  // Two folders plus the parent entry; fichier.txt is not listed.
  ASSERT_EQ(d.listCount(), 3);
  EXPECT_EQ(d.list(0), "..");
  EXPECT_EQ(d.list(1), "Lundi");
  EXPECT_EQ(d.list(2), "mardi");
  f.show();
  op::selectItem(d, 2);
  op::dblClick(d);
  EXPECT_EQ(d.path(), "C:\\Sauve\\mardi");
  // Entry 0 is the parent: mardi to Sauve, then Sauve to the root.
  d.openItem(0);
  d.openItem(0);
  EXPECT_EQ(d.path(), "C:\\");
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\Sauve", "C:\\Sauve\\mardi", "C:\\Sauve", "C:\\"}));
  EXPECT_EQ(errorOf([&] { d.setPath("C:\\absent"); }), kErrPathNotFound);
}

TEST_F(Lists, GridKeepsItsCellsWhenResizedAndRefusesCellsOutside) {
  Form f("F");
  auto& g = f.add<Grid>("Grille");
  g.setCols(3);
  g.setRows(4);
  g.setTextMatrix(0, 2, "Identifiant");
  g.setTextMatrix(3, 1, "Appli 3");
  g.setRows(5);
  EXPECT_EQ(g.textMatrix(0, 2), "Identifiant");
  EXPECT_EQ(g.textMatrix(3, 1), "Appli 3");
  // Column 2 goes, but cell (3, 1) must stay put. In a flat row-by-row store its index would move
  // from 3*3+1=10 to 3*2+1=7.
  g.setCols(2);
  EXPECT_EQ(g.textMatrix(3, 1), "Appli 3");
  EXPECT_EQ(errorOf([&] { g.textMatrix(5, 0); }), 381);
  EXPECT_EQ(errorOf([&] { g.setTextMatrix(0, 2, ""); }), 381);
  g.setRow(3);
  g.setCol(1);
  EXPECT_EQ(g.text(), "Appli 3");
}

}  // namespace
