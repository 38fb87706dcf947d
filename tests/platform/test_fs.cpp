// The file layer: Windows path names on the host, attributes, listings,
// text conversion and records.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

#include "platform/control.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "support/espace.h"
#include "support/refus.h"
#include "support/tempdir.h"
#include "support/utilisateur_ordinaire.h"

namespace fs = platform::fs;
namespace stdfs = std::filesystem;

namespace {

class FsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::drives().clear();
    fs::drives().set('C', tmp.path());
    fs::chDir("C:\\");
  }
  void TearDown() override { fs::drives().clear(); }

  int errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const platform::RuntimeError& e) {
      return e.number();
    }
    return 0;
  }
  mode_t modeOf(const stdfs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }

  testsupport::TempDir tmp;
};

using Names = std::vector<std::string>;

TEST_F(FsTest, PathsFindExistingComponentsWithoutCaseAndKeepTheCaseOfNewOnes) {
  tmp.write("HALDOR/SD/ihm_fr.txt", "x");
  tmp.write("HALDOR/Éditions/a.txt", "x");
  const stdfs::path real = tmp.path() / "HALDOR/SD/ihm_fr.txt";

  EXPECT_EQ(fs::toHost("c:\\haldor\\sd\\IHM_FR.TXT"), real);
  EXPECT_EQ(fs::toHost("C:\\HALDOR\\\\SD\\\\ihm_fr.txt"), real);    // empty components
  EXPECT_EQ(fs::toHost("C:\\HALDOR\\X\\..\\.\\SD\\ihm_fr.txt"), real);
  EXPECT_EQ(fs::toHost("C:/Haldor/SD/ihm_fr.txt"), real);
  EXPECT_EQ(fs::toHost("C:\\HALDOR\\ÉDITIONS\\A.TXT"), tmp.path() / "HALDOR/Éditions/a.txt");
  EXPECT_EQ(fs::toHost("C:\\haldor\\éditions\\a.txt"), tmp.path() / "HALDOR/Éditions/a.txt");
  EXPECT_EQ(fs::toHost("C:\\haldor\\Neuf\\Fich.TXT"), tmp.path() / "HALDOR/Neuf/Fich.TXT");
  EXPECT_EQ(fs::toHost("C:\\..\\..\\haldor"), tmp.path() / "HALDOR");  // never above the root

  fs::chDir("c:\\haldor\\");
  EXPECT_EQ(fs::curDir(), "C:\\haldor");
  EXPECT_EQ(fs::toHost("sd\\ihm_fr.txt"), real);
  EXPECT_EQ(fs::toHost("C:sd\\ihm_fr.txt"), real);
  EXPECT_EQ(fs::toHost("\\HALDOR"), tmp.path() / "HALDOR");
  EXPECT_EQ(fs::toHost("..\\haldor\\SD"), tmp.path() / "HALDOR/SD");
  EXPECT_TRUE(fs::isFile("SD\\IHM_FR.TXT"));
  EXPECT_TRUE(fs::isDirectory("C:\\HALDOR\\sd"));
  EXPECT_FALSE(fs::exists("Q:\\HALDOR"));  // unmapped: no answer, no error
}

TEST_F(FsTest, DrivesMapBothWays) {
  tmp.write("HALDOR/SD/t.dat", "x");
  fs::drives().set('d', tmp.path() / "HALDOR" / "");
  EXPECT_EQ(fs::toHost("D:\\sd\\T.DAT"), tmp.path() / "HALDOR/SD/t.dat");
  EXPECT_EQ(fs::toWindows(tmp.path() / "HALDOR/SD/t.dat"), "D:\\SD\\t.dat");  // the deeper root wins
  EXPECT_EQ(fs::toWindows(tmp.path() / "autre"), "C:\\autre");
  EXPECT_EQ(fs::toWindows(tmp.path()), "C:\\");
  EXPECT_EQ(fs::toWindows("/nulle/part"), "");
  EXPECT_EQ(fs::toWindows(tmp.path().string() + "x"), "");  // a root is matched by whole components
  EXPECT_EQ(fs::drives().driveOf(tmp.path() / "HALDOR"), 'D');
}

TEST_F(FsTest, ErrorNumbers) {
  tmp.write("X/a.txt", "a");
  tmp.write("X/b.txt", "b");
  tmp.write("Y/z.txt", "z");
  struct Case {
    const char* what;
    std::function<void()> op;
    int number;
  };
  const std::vector<Case> cases = {
      {"read missing file", [] { fs::readBytes("C:\\X\\nope.txt"); }, 53},
      {"read in missing folder", [] { fs::readBytes("C:\\Nope\\a.txt"); }, 76},
      {"read a folder", [] { fs::readBytes("C:\\X"); }, 75},
      {"input missing file", [] { fs::TextInput("C:\\X\\nope.txt"); }, 53},
      {"input a folder", [] { fs::TextInput("C:\\X"); }, 75},
      {"output in missing folder", [] { fs::TextOutput("C:\\Nope\\o.txt", fs::TextOutput::Mode::Output); }, 76},
      {"output onto a folder", [] { fs::TextOutput("C:\\x", fs::TextOutput::Mode::Append); }, 75},
      {"write in missing folder", [] { fs::writeBytesAtomic("C:\\Nope\\o.txt", "x"); }, 76},
      {"mkdir existing folder", [] { fs::mkDir("C:\\x"); }, 75},
      {"mkdir existing file", [] { fs::mkDir("C:\\X\\A.TXT"); }, 75},
      {"mkdir missing parent", [] { fs::mkDir("C:\\Nope\\Sub"); }, 76},
      {"rmdir not empty", [] { fs::rmDir("C:\\X"); }, 75},
      {"rmdir missing", [] { fs::rmDir("C:\\Nope"); }, 76},
      {"kill nothing matches", [] { fs::kill("C:\\X\\*.zzz"); }, 53},
      {"kill missing file", [] { fs::kill("C:\\X\\c.txt"); }, 53},
      {"kill in missing folder", [] { fs::kill("C:\\Nope\\*.*"); }, 76},
      {"rename onto existing", [] { fs::rename("C:\\X\\a.txt", "C:\\x\\B.TXT"); }, 58},
      {"rename missing", [] { fs::rename("C:\\X\\c.txt", "C:\\X\\d.txt"); }, 53},
      {"rename into missing folder", [] { fs::rename("C:\\X\\a.txt", "C:\\Nope\\a.txt"); }, 76},
      {"copy missing source", [] { fs::fileCopy("C:\\X\\c.txt", "C:\\Y\\c.txt"); }, 53},
      {"copy source folder missing", [] { fs::fileCopy("C:\\Nope\\c.txt", "C:\\Y\\c.txt"); }, 76},
      {"copy to missing folder", [] { fs::fileCopy("C:\\X\\a.txt", "C:\\Nope\\a.txt"); }, 76},
      {"copy onto a folder", [] { fs::fileCopy("C:\\X\\a.txt", "C:\\Y"); }, 75},
      {"getattr missing", [] { fs::getAttr("C:\\X\\c.txt"); }, 53},
      {"filelen missing", [] { fs::fileLen("C:\\X\\c.txt"); }, 53},
      {"chdir missing", [] { fs::chDir("C:\\Nope"); }, 76},
      {"random read-only missing", [] { fs::RandomFile("C:\\X\\r.dat", 10, true); }, 53},
      {"random missing folder", [] { fs::RandomFile("C:\\Nope\\r.dat", 10, false); }, 76},
      {"unmapped drive", [] { fs::readBytes("Q:\\X\\a.txt"); }, 71},
      {"unmapped drive listing", [] { fs::listDir("Q:\\*.*"); }, 71},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.op), c.number) << c.what;
  // Nothing was lost on the way.
  EXPECT_EQ(tmp.read("X/a.txt"), "a");
  EXPECT_EQ(tmp.read("X/b.txt"), "b");
  EXPECT_FALSE(stdfs::exists(tmp.path() / "Nope"));
}

TEST_F(FsTest, ReadOnlyFilesRefuseDeleteRenameAndOverwrite) {
  const stdfs::path ro = tmp.write("X/ro.dat", "old");
  tmp.write("X/src.dat", "new");
  ::chmod(ro.c_str(), 0664);
  fs::setAttr("C:\\x\\RO.DAT", fs::kReadOnly);
  EXPECT_EQ(modeOf(ro), 0444u);
  EXPECT_EQ(fs::getAttr("C:\\X\\ro.dat"), fs::kReadOnly);

  EXPECT_EQ(errorOf([] { fs::kill("C:\\X\\ro.dat"); }), 75);
  EXPECT_EQ(errorOf([] { fs::kill("C:\\X\\*.dat"); }), 75);
  EXPECT_EQ(errorOf([] { fs::rename("C:\\X\\ro.dat", "C:\\X\\other.dat"); }), 75);
  EXPECT_EQ(errorOf([] { fs::fileCopy("C:\\X\\src.dat", "C:\\X\\RO.DAT"); }), 75);
  EXPECT_EQ(errorOf([] { fs::writeBytesAtomic("C:\\X\\ro.dat", "x"); }), 75);
  EXPECT_EQ(errorOf([] { fs::TextOutput("C:\\X\\ro.dat", fs::TextOutput::Mode::Append); }), 75);
  EXPECT_EQ(errorOf([] { fs::RandomFile("C:\\X\\ro.dat", 3, false); }), 75);
  EXPECT_EQ(tmp.read("X/ro.dat"), "old");
  EXPECT_EQ(tmp.read("X/src.dat"), "new");  // the wildcard kill checked before deleting
  EXPECT_EQ(fs::RandomFile("C:\\X\\ro.dat", 3, true).get(1), "old");

  fs::setAttr("C:\\X\\ro.dat", fs::kNormal);
  EXPECT_EQ(modeOf(ro), 0644u);
  EXPECT_EQ(fs::getAttr("C:\\X\\ro.dat"), fs::kNormal);
  fs::kill("C:\\X\\ro.dat");
  EXPECT_FALSE(stdfs::exists(ro));
  EXPECT_EQ(fs::getAttr("C:\\X"), fs::kDirectory);
}

TEST_F(FsTest, HiddenAndSystemFilesOnlyListedWhenAsked) {
  tmp.write("X/vu.txt", "");
  tmp.write("X/cache.txt", "");
  tmp.write("X/sys.txt", "");
  fs::setAttr("C:\\X\\cache.txt", fs::kHidden);
  if (fs::getAttr("C:\\X\\cache.txt") != fs::kHidden) GTEST_SKIP() << "no user extended attributes here";
  fs::setAttr("C:\\X\\sys.txt", fs::kSystem | fs::kReadOnly);
  EXPECT_EQ(fs::getAttr("C:\\X\\SYS.TXT"), fs::kSystem | fs::kReadOnly);

  EXPECT_EQ(fs::listDir("C:\\X\\*.txt"), (Names{"vu.txt"}));
  EXPECT_EQ(fs::listDir("C:\\X\\*.txt", fs::kHidden), (Names{"cache.txt", "vu.txt"}));
  EXPECT_EQ(fs::listDir("C:\\X\\*.txt", fs::kHidden | fs::kSystem), (Names{"cache.txt", "sys.txt", "vu.txt"}));
  EXPECT_EQ(fs::listDir("C:\\X\\cache.txt"), Names{});
  EXPECT_TRUE(fs::isFile("C:\\X\\cache.txt"));

  // The attributes go with a copy and stay through a rewrite.
  fs::fileCopy("C:\\X\\cache.txt", "C:\\X\\copie.txt");
  EXPECT_EQ(fs::getAttr("C:\\X\\copie.txt"), fs::kHidden);
  fs::writeBytesAtomic("C:\\X\\copie.txt", "new");
  EXPECT_EQ(fs::getAttr("C:\\X\\copie.txt"), fs::kHidden);
  fs::setAttr("C:\\X\\copie.txt", fs::kNormal);
  EXPECT_EQ(fs::getAttr("C:\\X\\copie.txt"), fs::kNormal);
}

TEST_F(FsTest, ListingMatchesWithoutCaseAndSorts) {
  for (const char* n : {"b.DAT", "A.dat", "ta200.dat", "TA201.dat", "readme", "c.txt", "Été.dat"}) {
    tmp.write(std::string("X/") + n, "");
  }
  tmp.write("X/Sub/f.txt", "");
  struct Case {
    std::string pattern;
    int attrs;
    Names names;
  };
  const std::vector<Case> cases = {
      {"C:\\X\\*.dat", fs::kNormal, {"A.dat", "b.DAT", "ta200.dat", "TA201.dat", "Été.dat"}},
      {"C:\\x\\TA20?.DAT", fs::kNormal, {"ta200.dat", "TA201.dat"}},
      {"C:\\X\\TA200.DAT", fs::kNormal, {"ta200.dat"}},  // the name as it is on disk
      {"C:\\X\\été.DAT", fs::kNormal, {"Été.dat"}},
      {"C:\\X\\*.*", fs::kNormal, {"A.dat", "b.DAT", "c.txt", "readme", "ta200.dat", "TA201.dat", "Été.dat"}},
      {"C:\\X\\", fs::kNormal, {"A.dat", "b.DAT", "c.txt", "readme", "ta200.dat", "TA201.dat", "Été.dat"}},
      {"C:\\X\\readme.*", fs::kNormal, {"readme"}},
      {"C:\\X\\*.", fs::kNormal, {"readme"}},
      {"C:\\X\\s*", fs::kNormal, {}},
      {"C:\\X\\s*", fs::kDirectory, {"Sub"}},
      {"C:\\X\\*", fs::kDirectory,
       {".", "..", "A.dat", "b.DAT", "c.txt", "readme", "Sub", "ta200.dat", "TA201.dat", "Été.dat"}},
      {"C:\\*", fs::kDirectory, {"X"}},  // no "." and ".." at a drive root
      {"C:\\X", fs::kNormal, {}},
      {"C:\\X", fs::kDirectory, {"X"}},
      {"C:\\Nope\\*.*", fs::kNormal, {}},
      {"C:\\X\\nope.dat", fs::kNormal, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(fs::listDir(c.pattern, c.attrs), c.names) << c.pattern;

  EXPECT_EQ(fs::Dir("C:\\X\\ta*.dat"), "ta200.dat");
  EXPECT_EQ(fs::Dir(), "TA201.dat");
  EXPECT_EQ(fs::Dir(), "");
  EXPECT_EQ(fs::Dir("C:\\X\\zz*"), "");
}

TEST_F(FsTest, CopyRenameAndDelete) {
  const std::string binary("A\r\n\x80\xE9\0Z\n", 8);
  tmp.write("X/Src.bin", binary);
  tmp.write("Y/dest.BIN", "older and longer");

  fs::fileCopy("C:\\X\\src.bin", "C:\\Y\\DEST.bin");  // overwrites, keeps the name on disk
  EXPECT_EQ(tmp.read("Y/dest.BIN"), binary);
  EXPECT_FALSE(stdfs::exists(tmp.path() / "Y/DEST.bin"));
  EXPECT_EQ(fs::fileLen("C:\\Y\\dest.bin"), 8);

  fs::setAttr("C:\\X\\src.bin", fs::kReadOnly);
  fs::fileCopy("C:\\X\\src.bin", "C:\\Y\\Nouveau.bin");
  EXPECT_EQ(fs::getAttr("C:\\Y\\nouveau.bin") & fs::kReadOnly, fs::kReadOnly);
  EXPECT_EQ(tmp.read("Y/Nouveau.bin"), binary);

  fs::rename("C:\\Y\\dest.bin", "C:\\X\\Moved.bin");
  EXPECT_EQ(tmp.read("X/Moved.bin"), binary);
  EXPECT_FALSE(stdfs::exists(tmp.path() / "Y/dest.BIN"));
  fs::rename("C:\\X\\moved.bin", "C:\\X\\MOVED.BIN");  // a change of case only
  EXPECT_EQ(fs::listDir("C:\\X\\moved.bin"), Names{"MOVED.BIN"});
  fs::rename("C:\\Y", "C:\\Z");  // folders too
  EXPECT_TRUE(fs::isFile("C:\\Z\\nouveau.bin"));

  tmp.write("X/t1.tmp", "");
  tmp.write("X/T2.TMP", "");
  fs::kill("C:\\X\\*.tmp");
  EXPECT_EQ(fs::listDir("C:\\X\\*"), (Names{"MOVED.BIN", "Src.bin"}));
  EXPECT_EQ(errorOf([] { fs::rename("C:\\X\\MOVED.BIN", "D:\\MOVED.BIN"); }), 74);

  fs::mkDir("C:\\X\\Neuf");
  EXPECT_TRUE(stdfs::is_directory(tmp.path() / "X/Neuf"));
  fs::rmDir("c:\\x\\NEUF");
  EXPECT_FALSE(stdfs::exists(tmp.path() / "X/Neuf"));
}

// A batch matches its targets' names without regard to case as a single copy
// does, for the names the folder held and for those the batch itself made.
TEST_F(FsTest, ABatchOfCopiesFindsItsTargetsWithoutCase) {
  tmp.write("X/a.dat", "A");
  tmp.write("X/b.dat", "B");
  tmp.write("Y/a.dat", "old");
  tmp.write("Y/A.DAT", "old too");  // an exact name wins
  tmp.write("Y/Vieux.dat", "old");

  fs::CopyBatch lot;
  lot.copy("C:\\X\\a.dat", "C:\\Y\\A.DAT");
  lot.copy("C:\\X\\b.dat", "C:\\Y\\VIEUX.DAT");
  lot.copy("C:\\X\\a.dat", "C:\\Y\\Neuf.dat");
  lot.copy("C:\\X\\b.dat", "C:\\Y\\NEUF.DAT");
  lot.commit();
  EXPECT_EQ(fs::listDir("C:\\Y\\*"), (Names{"A.DAT", "a.dat", "Neuf.dat", "Vieux.dat"}));
  EXPECT_EQ(tmp.read("Y/a.dat"), "old");
  EXPECT_EQ(tmp.read("Y/A.DAT"), "A");
  EXPECT_EQ(tmp.read("Y/Vieux.dat"), "B");
  EXPECT_EQ(tmp.read("Y/Neuf.dat"), "B");
  EXPECT_EQ(errorOf([] { fs::CopyBatch().copy("C:\\X\\a.dat", "C:\\NUL\\a.dat"); }), 76);

  // The same file under another drive letter and another case.
  fs::drives().set('D', tmp.path() / "Y");
  fs::CopyBatch autre;
  EXPECT_TRUE(autre.sameFile("C:\\Y\\Vieux.dat", "D:\\VIEUX.DAT"));
  EXPECT_FALSE(autre.sameFile("C:\\Y\\Vieux.dat", "D:\\NEUF.DAT"));
  EXPECT_FALSE(autre.sameFile("C:\\Y\\Absent.dat", "D:\\ABSENT.DAT"));
}

// A batch lists its folders as fs::listDir does (normal files), and copies
// a file it listed as one it did not.
TEST_F(FsTest, ABatchListsAsTheListingDoes) {
  for (const char* n : {"b.DAT", "A.dat", "ta200.dat", "TA201.dat", "readme", "c.txt", "Été.dat", "a:b.dat",
                        "point.dat.", ".c.dat.Ab12Cd"})
    tmp.write(std::string("X/") + n, n);
  tmp.write("X/Sub.dat/f.txt", "");
  ASSERT_EQ(::symlink("Sub.dat", (tmp.path() / "X/Lien.dat").c_str()), 0);
  ASSERT_EQ(::symlink("A.dat", (tmp.path() / "X/Vers.dat").c_str()), 0);
  tmp.write("X/cache.dat", "");
  fs::setAttr("C:\\X\\cache.dat", fs::kHidden);
  for (const char* pattern : {"C:\\X\\*.dat", "C:\\x\\TA20?.DAT", "C:\\X\\TA200.DAT", "C:\\X\\*.*", "C:\\X\\",
                              "C:\\X\\readme.*", "C:\\X\\*.", "C:\\X", "C:\\Nope\\*.*", "C:\\X\\nope.dat"}) {
    fs::CopyBatch lot;
    EXPECT_EQ(lot.list(pattern), fs::listDir(pattern)) << pattern;
  }
  stdfs::create_directories(tmp.path() / "Y");
  fs::CopyBatch lot;
  for (const auto& n : lot.list("C:\\X\\*.dat")) {
    EXPECT_EQ(lot.check("C:\\X\\" + n, "C:\\Y\\" + n), fs::CopyBatch::Check::Copyable);
    lot.copy("C:\\X\\" + n, "C:\\Y\\" + n);
  }
  lot.copy("C:\\X\\cache.dat", "C:\\Y\\cache.dat");
  lot.commit();
  EXPECT_EQ(tmp.read("Y/Vers.dat"), "A.dat");
  EXPECT_EQ(fs::listDir("C:\\Y\\*.*", fs::kHidden),
            (Names{"A.dat", "b.DAT", "cache.dat", "ta200.dat", "TA201.dat", "Vers.dat", "Été.dat"}));
  EXPECT_EQ(fs::getAttr("C:\\Y\\cache.dat"), fs::getAttr("C:\\X\\cache.dat"));
  EXPECT_EQ(errorOf([&] { lot.check("C:\\X\\Sub.dat", "C:\\Y\\Sub.dat"); }), 75);
  EXPECT_EQ(errorOf([&] { lot.check("C:\\X\\Absent.dat", "C:\\Y\\Absent.dat"); }), 53);
  EXPECT_EQ(lot.check("C:\\Y\\b.dat", "C:\\y\\B.DAT"), fs::CopyBatch::Check::OntoItself);
}

// Where the file system will not copy in the kernel, a batch copies by
// reading and writing, under the same faults.
TEST_F(FsTest, ABatchCopiesWhereTheKernelWillNot) {
  std::string octets(300000, '\0');
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<char>(i * 7 + i / 251);
  const stdfs::path source = tmp.write("X/gros.bin", octets);
  ::chmod(source.c_str(), 0640);
  for (const int refus : {0, EXDEV, EOPNOTSUPP, ENOSYS, EINVAL}) {
    SCOPED_TRACE(refus);
    tmp.write("Y/gros.bin", "ancien");
    int ecritures = 0;
    fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) {
      return quoi == fs::Change::Write && ++ecritures == 1 ? refus : 0;
    });
    fs::CopyBatch lot;
    lot.copy("C:\\X\\gros.bin", "C:\\Y\\gros.bin");
    lot.commit();
    fs::setFaultHook({});
    EXPECT_EQ(tmp.read("Y/gros.bin"), octets);
    EXPECT_EQ(modeOf(tmp.path() / "Y/gros.bin"), 0640u);
    // In the kernel at once; else asked again for each write of 64 KiB.
    EXPECT_EQ(ecritures, refus == 0 ? 1 : 6);

    // A full disk in the middle of the writes leaves the old file.
    ecritures = 0;
    fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) {
      if (quoi != fs::Change::Write) return 0;
      ++ecritures;
      return ecritures == 1 ? (refus ? refus : EXDEV) : ecritures == 3 ? ENOSPC : 0;
    });
    tmp.write("Y/gros.bin", "ancien");
    fs::CopyBatch plein;
    EXPECT_EQ(errorOf([&] { plein.copy("C:\\X\\gros.bin", "C:\\Y\\gros.bin"); }), 61);
    fs::setFaultHook({});
    EXPECT_EQ(fs::listDir("C:\\Y\\*", fs::kHidden | fs::kSystem), Names{"gros.bin"});
    EXPECT_EQ(stdfs::directory_iterator(tmp.path() / "Y")->path().filename(), "gros.bin");
    EXPECT_EQ(tmp.read("Y/gros.bin"), "ancien");
  }
}

// A file new to the target folder is seen by no one until it is whole: a
// full disk leaves no entry at all, and a file of its name made meanwhile by
// someone else is replaced whole. Where the file system makes files without
// a name, the folder holds no entry while it is written (in the kernel, or
// by reading and writing).
TEST_F(FsTest, ABatchShowsANewFileOnlyWhole) {
  std::string octets(300000, '\0');
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<char>(i * 13 + i / 509);
  tmp.write("X/neuf.dat", octets);
  stdfs::create_directories(tmp.path() / "Y");
  auto entrees = [&] {
    Names n;
    for (const auto& e : stdfs::directory_iterator(tmp.path() / "Y")) n.push_back(e.path().filename().string());
    return n;
  };

  fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) { return quoi == fs::Change::Write ? ENOSPC : 0; });
  {
    fs::CopyBatch lot;
    EXPECT_EQ(errorOf([&] { lot.copy("C:\\X\\neuf.dat", "C:\\Y\\neuf.dat"); }), 61);
  }
  EXPECT_EQ(entrees(), Names{});

  fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) {
    if (quoi == fs::Change::Rename) tmp.write("Y/neuf.dat", "autre");
    return 0;
  });
  {
    fs::CopyBatch lot;
    lot.copy("C:\\X\\neuf.dat", "C:\\Y\\neuf.dat");
    lot.commit();
  }
  fs::setFaultHook({});
  EXPECT_EQ(entrees(), Names{"neuf.dat"});
  EXPECT_TRUE(tmp.read("Y/neuf.dat") == octets);
  stdfs::remove(tmp.path() / "Y/neuf.dat");

  const int sansNom = ::open((tmp.path() / "Y").c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
  if (sansNom < 0)
    GTEST_SKIP() << "this file system makes no file without a name: the folder is not looked at while a file is written";
  ::close(sansNom);
  for (const int refus : {0, EXDEV}) {
    SCOPED_TRACE(refus);
    std::vector<Names> vues;
    fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) {
      if (quoi != fs::Change::Write) return 0;
      vues.push_back(entrees());
      return vues.size() == 1 ? refus : 0;
    });
    fs::CopyBatch lot;
    lot.copy("C:\\X\\neuf.dat", "C:\\Y\\neuf.dat");
    fs::setFaultHook({});
    // Looked at before the copy in the kernel; by reading and writing, at
    // that refusal and at each write after it.
    EXPECT_GE(vues.size(), refus == 0 ? 1u : 2u);
    for (const Names& vue : vues) EXPECT_EQ(vue, Names{});
    lot.commit();
    EXPECT_TRUE(tmp.read("Y/neuf.dat") == octets);
    stdfs::remove(tmp.path() / "Y/neuf.dat");
  }
}

// A batch works in the folders it opened: a source that goes after the
// check, or a target folder that goes or moves away, is reported, and the
// batch leaves no temporary.
TEST_F(FsTest, ABatchReportsWhatMovesUnderIt) {
  tmp.write("X/a.dat", "A");
  tmp.write("X/b.dat", "B");
  {
    fs::CopyBatch lot;
    ASSERT_EQ(lot.list("C:\\X\\*.dat"), (Names{"a.dat", "b.dat"}));
    lot.check("C:\\X\\b.dat", "C:\\Y\\b.dat");
    stdfs::remove(tmp.path() / "X/b.dat");
    EXPECT_EQ(errorOf([&] { lot.copy("C:\\X\\b.dat", "C:\\Y\\b.dat"); }), 53);
  }
  tmp.write("Y/.garde", "");
  for (const bool deplace : {false, true}) {
    SCOPED_TRACE(deplace);
    stdfs::remove_all(tmp.path() / "Z");
    fs::CopyBatch lot;
    lot.copy("C:\\X\\a.dat", "C:\\Y\\a.dat");
    if (deplace)
      stdfs::rename(tmp.path() / "Y", tmp.path() / "Z");
    else
      stdfs::remove_all(tmp.path() / "Y");
    tmp.write("Y", "un fichier");
    if (deplace) {
      lot.copy("C:\\X\\a.dat", "C:\\Y\\c.dat");  // into the folder it opened, moved away
      lot.writeLast("C:\\Y\\date.txt", "date");
      EXPECT_EQ(errorOf([&] { lot.commit(); }), 76);
      EXPECT_EQ(tmp.read("Z/a.dat"), "A");
      EXPECT_FALSE(stdfs::exists(tmp.path() / "Z/date.txt"));
    } else {
      EXPECT_EQ(errorOf([&] { lot.copy("C:\\X\\a.dat", "C:\\Y\\c.dat"); }), 76);
    }
    EXPECT_EQ(tmp.read("Y"), "un fichier");
    stdfs::remove(tmp.path() / "Y");
    stdfs::create_directories(tmp.path() / "Y");
  }
  // No temporary anywhere once the batches are gone.
  for (const auto& f : stdfs::recursive_directory_iterator(tmp.path()))
    EXPECT_FALSE(f.path().filename().string().starts_with(".") && f.path().filename() != ".garde") << f.path();
}

// Where the kernel does not know getxattrat (before Linux 6.13), or a
// sandbox refuses it as a call it does not know, a batch reads the mark by
// path: it lists and copies as it does with the call.
TEST_F(FsTest, ABatchReadsTheMarkWhereGetxattratIsRefused) {
  tmp.write("X/vu.dat", "vu");
  tmp.write("X/cache.dat", "caché");
  fs::setAttr("C:\\X\\cache.dat", fs::kHidden);
  if (fs::getAttr("C:\\X\\cache.dat") != fs::kHidden) GTEST_SKIP() << "no user extended attributes here";
  for (const int refus : {ENOSYS, EPERM, EACCES}) {
    SCOPED_TRACE(refus);
    stdfs::remove_all(tmp.path() / "Y");
    stdfs::create_directories(tmp.path() / "Y");
    const auto r = testsupport::AvecRefus({{testsupport::kAppelGetxattrat, refus}}, [] {
      fs::CopyBatch lot;
      if (lot.list("C:\\X\\*.dat") != Names{"vu.dat"}) return 1;
      for (const std::string n : {"vu.dat", "cache.dat"}) lot.copy("C:\\X\\" + n, "C:\\Y\\" + n);
      lot.commit();
      return 0;
    });
    if (!r.lance) GTEST_SKIP() << r.pourquoi;
    EXPECT_EQ(r.statut, 0) << "the step that failed";
    EXPECT_EQ(fs::getAttr("C:\\Y\\cache.dat"), fs::kHidden);
    EXPECT_EQ(fs::getAttr("C:\\Y\\vu.dat"), fs::kNormal);
  }
}

// Where the kernel will not link a file made without a name (before Linux
// 6.10 to an ordinary user, and no /proc to go round it), a new file is
// written through a named temporary and a rename: the same bytes, mode and
// mark, and no temporary left.
TEST_F(FsTest, ABatchWritesANewFileWhereAnUnnamedOneCannotBeLinked) {
  tmp.write("X/a.dat", "A");
  const stdfs::path b = tmp.write("X/b.dat", std::string(200000, 'b'));
  fs::setAttr("C:\\X\\b.dat", fs::kHidden | fs::kReadOnly);
  const int marque = fs::getAttr("C:\\X\\b.dat");
  for (const int refus : {ENOENT, EPERM}) {
    SCOPED_TRACE(refus);
    stdfs::remove_all(tmp.path() / "Y");
    stdfs::create_directories(tmp.path() / "Y");
    const auto r = testsupport::AvecRefus({{SYS_linkat, refus}}, [this] {
      return errorOf([] {
        fs::CopyBatch lot;
        lot.copy("C:\\X\\a.dat", "C:\\Y\\a.dat");
        lot.copy("C:\\X\\b.dat", "C:\\Y\\b.dat");
        lot.writeLast("C:\\Y\\date.txt", "date");
        lot.commit();
      });
    });
    if (!r.lance) GTEST_SKIP() << r.pourquoi;
    EXPECT_EQ(r.statut, 0) << "the number of the failure";
    EXPECT_EQ(fs::listDir("C:\\Y\\*", fs::kHidden), (Names{"a.dat", "b.dat", "date.txt"}));
    EXPECT_TRUE(tmp.read("Y/b.dat") == std::string(200000, 'b'));
    EXPECT_EQ(modeOf(tmp.path() / "Y/b.dat"), modeOf(b));
    EXPECT_EQ(fs::getAttr("C:\\Y\\b.dat"), marque);
    std::size_t entrees = 0;
    for ([[maybe_unused]] const auto& e : stdfs::directory_iterator(tmp.path() / "Y")) ++entrees;
    EXPECT_EQ(entrees, 3u) << "a temporary was left";
  }
}

// Where a file made without a name cannot be linked, it is let go before
// the file is written again under a name: a file that fits the disk once is
// copied onto it. A link that fails for want of room or of a working disk
// fails the copy as it is, and leaves nothing.
TEST_F(FsTest, AFileThatCannotBeLinkedIsLetGoBeforeItIsWrittenAgain) {
  const std::string octets(600 * 1024, 'p');
  tmp.write("X/gros.dat", octets);
  stdfs::create_directories(tmp.path() / "Y");
  const auto r = testsupport::DansUnEspaceUtilisateur([&] {
    if (!testsupport::MonterPetitDisque(tmp.path() / "Y", 1024 * 1024)) return testsupport::kSansEspace;
    if (!testsupport::InstallerRefus({{SYS_linkat, EPERM}})) return testsupport::kSansFiltre;
    const int numero = errorOf([] {
      fs::CopyBatch lot;
      lot.copy("C:\\X\\gros.dat", "C:\\Y\\gros.dat");
      lot.commit();
    });
    if (numero != 0) return numero;
    return tmp.read("Y/gros.dat") == octets ? 0 : 1;
  });
  if (!r.lance) GTEST_SKIP() << r.pourquoi;
  EXPECT_EQ(r.statut, 0) << "the number of the failure (1: other bytes)";

  tmp.write("X/a.dat", "A");
  for (const auto& [refus, numero] : {std::pair{ENOSPC, 61}, std::pair{EDQUOT, 61}, std::pair{EIO, 57}}) {
    SCOPED_TRACE(refus);
    const auto lien = testsupport::AvecRefus({{SYS_linkat, refus}}, [this] {
      return errorOf([] {
        fs::CopyBatch lot;
        lot.copy("C:\\X\\a.dat", "C:\\Y\\a.dat");
        lot.commit();
      });
    });
    if (!lien.lance) GTEST_SKIP() << lien.pourquoi;
    EXPECT_EQ(lien.statut, numero);
    EXPECT_TRUE(stdfs::is_empty(tmp.path() / "Y"));
  }
}

// A clearing copy whose new file cannot be linked writes it again through a
// named temporary; a link that appeared at the target between the two rounds
// is refused as the first round would have refused it, and left as it was.
TEST_F(FsTest, AClearingCopyRefusesALinkThatAppearsBetweenItsRounds) {
  tmp.write("X/a.dat", "A");
  const stdfs::path loin = tmp.write("Z/loin.dat", "loin");
  const stdfs::path b = tmp.path() / "Y" / "b.dat";
  stdfs::create_directories(b.parent_path());
  for (const bool efface : {false, true}) {
    SCOPED_TRACE(efface ? "cleared" : "not cleared");
    stdfs::remove(b);
    const auto r = testsupport::AvecRefus({{SYS_linkat, EPERM}}, [&] {
      fs::setFaultHook([&](fs::Change quoi, const stdfs::path& cible) {
        if (quoi == fs::Change::Rename && cible.filename() == "b.dat" && !stdfs::is_symlink(stdfs::symlink_status(b)))
          stdfs::create_symlink(loin, b);
        return 0;
      });
      return errorOf([&] {
        fs::CopyBatch lot;
        lot.copy("C:\\X\\a.dat", "C:\\Y\\b.dat", efface);
        lot.commit();
      });
    });
    if (!r.lance) GTEST_SKIP() << r.pourquoi;
    EXPECT_EQ(r.statut, efface ? 75 : 0);
    EXPECT_EQ(stdfs::is_symlink(stdfs::symlink_status(b)), efface);
    EXPECT_EQ(tmp.read("Z/loin.dat"), "loin");
    if (!efface) EXPECT_EQ(tmp.read("Y/b.dat"), "A");
  }
}

// Every target is looked at before the first copy of a batch: what the copy
// would refuse for what its target is (a folder, a pipe, a link to either,
// and any link, dangling or not, where the copy clears the file it
// replaces) the check refuses first, and the copy agrees with the check.
TEST_F(FsTest, ACheckRefusesTheTargetsTheCopyWouldRefuse) {
  tmp.write("X/a.dat", "A");
  const stdfs::path y = tmp.path() / "Y";
  const stdfs::path b = y / "b.dat";
  struct Cas {
    const char* nom;
    std::function<void()> planter;
    int copie, copieQuiEfface;  // the check's and the copy's numbers (0: copyable)
  };
  const Cas cas[] = {
      {"a file", [&] { tmp.write("Y/b.dat", "ancien"); }, 0, 0},
      {"a folder", [&] { stdfs::create_directories(b); }, 75, 75},
      {"a pipe", [&] { ::mkfifo(b.c_str(), 0644); }, 75, 75},
      {"a link to a file", [&] { stdfs::create_symlink(tmp.write("Z/loin.dat", "loin"), b); }, 0, 75},
      {"a dangling link", [&] { stdfs::create_symlink(y / "absent.dat", b); }, 0, 75},
      {"a link to a pipe",
       [&] {
         ::mkfifo((y / "tube").c_str(), 0644);
         stdfs::create_symlink("tube", b);
       },
       75, 75},
      {"a link to a folder",
       [&] {
         stdfs::create_directories(y / "dossier");
         stdfs::create_symlink("dossier", b);
       },
       75, 75},
  };
  for (const Cas& k : cas) {
    for (const bool efface : {false, true}) {
      SCOPED_TRACE(std::string(k.nom) + (efface ? ", cleared" : ""));
      stdfs::remove_all(y);
      stdfs::create_directories(y);
      k.planter();
      const int attendu = efface ? k.copieQuiEfface : k.copie;
      fs::CopyBatch lot;
      EXPECT_EQ(errorOf([&] { lot.check("C:\\X\\a.dat", "C:\\Y\\B.DAT", efface); }), attendu);
      EXPECT_EQ(errorOf([&] { lot.copy("C:\\X\\a.dat", "C:\\Y\\B.DAT", efface); }), attendu);
      lot.commit();
      if (attendu == 0) {
        EXPECT_EQ(tmp.read("Y/b.dat"), "A");
        EXPECT_TRUE(stdfs::is_regular_file(stdfs::symlink_status(b)));
      }
    }
  }
  EXPECT_EQ(tmp.read("Z/loin.dat"), "loin");
}

// A folder whose names cannot be read (no descriptor left to read them with)
// fails the batch: its listing is not taken for empty, nor a target it
// holds for absent; a read-only target stays refused and untouched.
TEST_F(FsTest, ABatchFailsWhereAFoldersNamesCannotBeRead) {
  tmp.write("X/a.dat", "nouveau");
  const stdfs::path ro = tmp.write("Y/a.dat", "ancien");
  ::chmod(ro.c_str(), 0444);
  const auto r = testsupport::AvecRefus({{SYS_dup, EMFILE}}, [this] {
    fs::CopyBatch lot;
    if (errorOf([&] { lot.list("C:\\X\\*.dat"); }) != 75) return 1;
    if (errorOf([&] { lot.check("C:\\X\\a.dat", "C:\\Y\\a.dat"); }) != 75) return 2;
    if (errorOf([&] { lot.copy("C:\\X\\a.dat", "C:\\Y\\a.dat"); }) != 75) return 3;
    return 0;
  });
  if (!r.lance) GTEST_SKIP() << r.pourquoi;
  EXPECT_EQ(r.statut, 0) << "the step that failed";
  EXPECT_EQ(tmp.read("Y/a.dat"), "ancien");
  EXPECT_EQ(modeOf(ro), 0444u);
  EXPECT_EQ(fs::listDir("C:\\Y\\*", fs::kHidden | fs::kSystem), Names{"a.dat"});
  EXPECT_EQ(stdfs::directory_iterator(tmp.path() / "Y")->path().filename(), "a.dat");
}

// A copy, single or in a batch, is given the owner of the file it replaces,
// then its mode (a change of owner clears the set-user-ID bit); a mode that
// cannot be given fails the copy, which leaves nothing: a copy of a
// read-only file is never left writable.
TEST_F(FsTest, ACopyIsGivenItsOwnerThenItsModeAndARefusedModeFailsIt) {
  const stdfs::path source = tmp.write("X/prog.dat", "programme");
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> copies = {
      {"single", [](const std::string& vers) { fs::fileCopy("C:\\X\\prog.dat", vers); }},
      {"batch",
       [](const std::string& vers) {
         fs::CopyBatch lot;
         lot.copy("C:\\X\\prog.dat", vers);
         lot.commit();
       }},
  };
  std::string sansFiltre;
  ::chmod(source.c_str(), 0444);
  for (const auto& [quoi, copier] : copies) {
    SCOPED_TRACE(quoi);
    stdfs::remove_all(tmp.path() / "Y");
    stdfs::create_directories(tmp.path() / "Y");
    const auto r = testsupport::AvecRefus({{SYS_fchmod, EPERM}}, [&, copier = copier] {
      return errorOf([&] { copier("C:\\Y\\prog.dat"); });
    });
    if (!r.lance) {
      sansFiltre = r.pourquoi;
      break;
    }
    EXPECT_EQ(r.statut, 75);
    EXPECT_TRUE(stdfs::is_empty(tmp.path() / "Y"));
  }

  if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another owner: the owner's part is left out";
  for (const auto& [quoi, copier] : copies) {
    SCOPED_TRACE(quoi);
    ::chmod(source.c_str(), 04755);
    const stdfs::path autre = tmp.write("Y/prog.dat", "à un autre");
    ASSERT_EQ(::chown(autre.c_str(), 1234, 1234), 0);
    copier("C:\\Y\\prog.dat");
    struct stat st {};
    ASSERT_EQ(::stat(autre.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_mode & 07777, 04755u);
  }
  if (!sansFiltre.empty()) GTEST_SKIP() << sansFiltre << ": the refused mode's part is left out";
}

// In a user namespace (a rootless container), a file whose owner the
// namespace does not map shows as 65534 and cannot be given back to it: a
// copy or a rewrite over it stays ours, as where only root gives a file
// away, and ends as it does outside the namespace.
TEST_F(FsTest, ACopyOverAFileOfAnUnmappedOwnerStaysOurs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to the owner this case needs";
  ::chmod(tmp.write("X/a.dat", "nouveau").c_str(), 0640);
  const std::vector<std::pair<const char*, std::function<void()>>> ecritures = {
      {"single copy", [] { fs::fileCopy("C:\\X\\a.dat", "C:\\Y\\a.dat"); }},
      {"rewrite", [] { fs::writeBytesAtomic("C:\\Y\\a.dat", "nouveau"); }},
      {"batch",
       [] {
         fs::CopyBatch lot;
         lot.copy("C:\\X\\a.dat", "C:\\Y\\a.dat");
         lot.writeLast("C:\\Y\\date.txt", "nouveau");
         lot.commit();
       }},
  };
  for (const auto& [quoi, ecrire] : ecritures) {
    SCOPED_TRACE(quoi);
    for (const char* n : {"Y/a.dat", "Y/date.txt"}) {
      const stdfs::path ancien = tmp.write(n, "ancien");
      ASSERT_EQ(::chmod(ancien.c_str(), 0640), 0);
      ASSERT_EQ(::chown(ancien.c_str(), 1234, 1234), 0);
    }
    const auto r = testsupport::DansUnEspaceUtilisateur([&, ecrire = ecrire] { return errorOf(ecrire); });
    if (!r.lance) GTEST_SKIP() << r.pourquoi;
    EXPECT_EQ(r.statut, 0) << "the number of the failure";
    EXPECT_EQ(tmp.read("Y/a.dat"), "nouveau");
    struct stat st {};
    ASSERT_EQ(::stat((tmp.path() / "Y/a.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

// A copy that clears the file it replaces looks at it first, without
// following a link: a pipe, or a link (to a read-only, marked file
// elsewhere, or to a pipe), is refused and left untouched, and so is what a
// link leads to.
TEST_F(FsTest, ACopyClearsOnlyARegularFileItReplaces) {
  tmp.write("X/a.dat", "A");
  const stdfs::path loin = tmp.write("Z/loin.dat", "loin");
  fs::setAttr("C:\\Z\\loin.dat", fs::kHidden | fs::kReadOnly);
  const int marque = fs::getAttr("C:\\Z\\loin.dat");
  const stdfs::path tube = tmp.path() / "Y/tube.dat";
  stdfs::create_directories(tmp.path() / "Y");
  ASSERT_EQ(::mkfifo(tube.c_str(), 0444), 0);
  stdfs::create_symlink(loin, tmp.path() / "Y/lien.dat");
  stdfs::create_symlink("tube.dat", tmp.path() / "Y/vers_tube.dat");
  for (const char* cible : {"tube.dat", "lien.dat", "vers_tube.dat"}) {
    SCOPED_TRACE(cible);
    fs::CopyBatch lot;
    EXPECT_EQ(errorOf([&] { lot.copy("C:\\X\\a.dat", std::string("C:\\Y\\") + cible, true); }), 75);
  }
  EXPECT_EQ(modeOf(tube), 0444u);
  EXPECT_TRUE(stdfs::is_fifo(stdfs::symlink_status(tube)));
  EXPECT_EQ(modeOf(loin), 0444u);
  EXPECT_EQ(fs::getAttr("C:\\Z\\loin.dat"), marque);
  EXPECT_EQ(tmp.read("Z/loin.dat"), "loin");
  EXPECT_TRUE(stdfs::is_symlink(tmp.path() / "Y/lien.dat"));
  EXPECT_TRUE(stdfs::is_symlink(tmp.path() / "Y/vers_tube.dat"));
}

// A rewrite or a single copy gives its temporary its mark, owner and mode
// before it flushes it, so that the flush covers them.
TEST_F(FsTest, ARewriteSetsItsModeAndMarkBeforeTheFlush) {
  const stdfs::path p = tmp.write("D/tarif.dat", "ancien");
  for (const stdfs::path& f : {p, tmp.write("D/autre.dat", "autre")}) {
    fs::setAttr(fs::toWindows(f), fs::kHidden);
    ::chmod(f.c_str(), 0640);
  }
  const int marque = fs::getAttr("C:\\D\\tarif.dat");
  const std::vector<std::pair<const char*, std::function<void()>>> ecritures = {
      {"rewrite", [] { fs::writeBytesAtomic("C:\\D\\tarif.dat", "nouveau"); }},
      {"copy", [] { fs::fileCopy("C:\\D\\autre.dat", "C:\\D\\tarif.dat"); }},
  };
  for (const auto& [quoi, ecrire] : ecritures) {
    SCOPED_TRACE(quoi);
    std::vector<std::pair<mode_t, int>> vus;  // each temporary's mode and mark as it is flushed
    fs::setFaultHook([&](fs::Change c, const stdfs::path&) {
      if (c == fs::Change::Sync)
        for (const auto& e : stdfs::directory_iterator(tmp.path() / "D"))
          if (e.path().filename().string().starts_with(".tarif.dat."))
            vus.emplace_back(modeOf(e.path()), fs::getAttr(fs::toWindows(e.path())));
      return 0;
    });
    ecrire();
    fs::setFaultHook({});
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].first, 0640u);
    EXPECT_EQ(vus[0].second, marque);
    EXPECT_EQ(modeOf(p), 0640u);
    EXPECT_EQ(fs::getAttr("C:\\D\\tarif.dat"), marque);
  }
}

TEST(Cp1252, ConvertsEveryByteBothWays) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(fs::utf8ToCp1252(fs::cp1252ToUtf8(all)), all);

  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"\x80", "€"},          {"\xE9t\xE9", "été"}, {"\x8C\x9C\x8A\x9A\x8E\x9E\x9F", "ŒœŠšŽžŸ"},
      {"\x85\x96\x97\x99", "…–—™"}, {"\x91\x92\x93\x94", "‘’“”"},    {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
      {"\xA0\xFF", "\u00A0ÿ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fs::cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(fs::utf8ToCp1252(c.utf8), c.cp1252);
  }
  // What Windows-1252 cannot hold, and bytes that are not UTF-8.
  EXPECT_EQ(fs::utf8ToCp1252("a中b😀"), "a?b?");
  EXPECT_EQ(fs::utf8ToCp1252("\u0080\u009F"), "??");
  EXPECT_EQ(fs::utf8ToCp1252("x\xC3"), "x?");
  EXPECT_EQ(fs::utf8ToCp1252("\xC0\xAF\xED\xA0\x80z"), "?????z");
  EXPECT_EQ(fs::utf8ToCp1252("\xE9t\xE9"), "?t?");
}

TEST_F(FsTest, TextIsWindows1252WithCrLfOnDisk) {
  fs::writeTextAtomic("C:\\t.txt", "Élément à 5 €\nligne 2\r\nfin");
  EXPECT_EQ(tmp.read("t.txt"), "\xC9l\xE9ment \xE0 5 \x80\r\nligne 2\r\nfin");
  EXPECT_EQ(fs::readText("C:\\T.TXT"), "Élément à 5 €\r\nligne 2\r\nfin");

  {
    fs::TextOutput out("C:\\Journal.txt", fs::TextOutput::Mode::Append);  // created
    out.print("Début");
    out.printNoNewline("a;");
    out.printNoNewline("b");
    out.print("");
  }
  {
    fs::TextOutput out("C:\\JOURNAL.TXT", fs::TextOutput::Mode::Append);
    out.print("suite");
    out.close();
  }
  EXPECT_EQ(tmp.read("Journal.txt"), "D\xE9" "but\r\na;b\r\nsuite\r\n");
  fs::TextOutput("C:\\journal.txt", fs::TextOutput::Mode::Output).print("neuf");
  EXPECT_EQ(tmp.read("Journal.txt"), "neuf\r\n");
}

TEST_F(FsTest, LineInputTakesCrLfLfAndCr) {
  tmp.write("l.txt", "un\r\nd\xE9ux\ntrois\rquatre\r\n\r\ncinq");
  fs::TextInput in("C:\\L.TXT");
  Names lines;
  while (!in.eof()) lines.push_back(in.lineInput());
  EXPECT_EQ(lines, (Names{"un", "déux", "trois", "quatre", "", "cinq"}));
  EXPECT_EQ(errorOf([&] { in.lineInput(); }), 62);

  tmp.write("e.txt", "seule\r\n");
  fs::TextInput one("C:\\e.txt");
  EXPECT_EQ(one.lineInput(), "seule");
  EXPECT_TRUE(one.eof());

  tmp.write("vide.txt", "");
  EXPECT_TRUE(fs::TextInput("C:\\vide.txt").eof());
}

TEST_F(FsTest, InputItemsSplitOnCommasAndLines) {
  tmp.write("i.txt",
            "\"Dupont, Jean\", 12 ,  abc  \r\n"
            "\r\n"
            "\t\"x\"  , y\n"
            "\"q\"reste,z,\r\n"
            "fin");
  fs::TextInput in("C:\\i.txt");
  Names items;
  while (!in.eof()) items.push_back(in.inputItem());
  EXPECT_EQ(items, (Names{"Dupont, Jean", "12", "abc", "", "x", "y", "q", "z", "", "fin"}));
  EXPECT_EQ(errorOf([&] { in.inputItem(); }), 62);
}

TEST_F(FsTest, RandomRecords) {
  {
    fs::RandomFile f("C:\\Jobs.dat", 8, false);  // created
    EXPECT_EQ(f.recordCount(), 0);
    f.put(3, "AB");
    f.put(1, "12345678");
    EXPECT_EQ(f.recordCount(), 3);
    EXPECT_EQ(f.get(1), "12345678");
    EXPECT_EQ(f.get(2), std::string(8, '\0'));
    EXPECT_EQ(f.get(3), std::string("AB\0\0\0\0\0\0", 8));
    EXPECT_EQ(f.get(9), std::string(8, '\0'));  // past the end
    EXPECT_EQ(errorOf([&] { f.put(2, "123456789"); }), 59);
    EXPECT_EQ(errorOf([&] { f.put(0, "x"); }), 63);
    EXPECT_EQ(errorOf([&] { f.get(-1); }), 63);
  }
  EXPECT_EQ(tmp.read("Jobs.dat"), std::string("12345678") + std::string(8, '\0') + std::string("AB\0\0\0\0\0\0", 8));

  tmp.write("part.dat", "abcdefghij");
  fs::RandomFile ro("C:\\PART.DAT", 8, true);
  EXPECT_EQ(ro.recordCount(), 2);
  EXPECT_EQ(ro.get(2), std::string("ij\0\0\0\0\0\0", 8));
  EXPECT_EQ(errorOf([&] { ro.put(1, "x"); }), 75);
  EXPECT_EQ(errorOf([] { fs::RandomFile("C:\\z.dat", 0, false); }), 59);
}

TEST_F(FsTest, AtomicWriteKeepsModeAndLeavesOldFileOnFailure) {
  const stdfs::path p = tmp.write("D/tarif.dat", "ancien");
  ::chmod(p.c_str(), 0640);
  fs::writeBytesAtomic("C:\\D\\TARIF.DAT", "nouveau");
  EXPECT_EQ(tmp.read("D/tarif.dat"), "nouveau");
  EXPECT_EQ(modeOf(p), 0640u);

  // A write that runs out of room: the file size limit makes write() fail.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const int number = errorOf([] { fs::writeBytesAtomic("C:\\D\\tarif.dat", std::string(100000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_EQ(number, 61);
  EXPECT_EQ(tmp.read("D/tarif.dat"), "nouveau");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : stdfs::directory_iterator(tmp.path() / "D")) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
}

}  // namespace

namespace {

TEST_F(FsTest, OnlyRegularFilesAreReadWhole) {
  // A device or a pipe behind a path would never end: refused, not read.
  fs::drives().set('E', "/dev");
  EXPECT_FALSE(fs::isFile("E:\\zero"));
  try {
    fs::readBytes("E:\\zero");
    FAIL() << "a device was read";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::kErrPathFileAccess);
  }
}

TEST_F(FsTest, PipesAndSocketsAreRefusedAtOnce) {
  // No one is at the other end of the pipe: an open that waited would never
  // return, and this test would hang.
  tmp.write("X/vrai.dat", "vrai");
  ASSERT_EQ(::mkfifo((tmp.path() / "X/tube.dat").c_str(), 0666), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = (tmp.path() / "X/prise.dat").string();
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  for (const std::string name : {"tube.dat", "prise.dat"}) {
    const std::string p = "C:\\X\\" + name;
    const std::vector<std::pair<const char*, std::function<void()>>> ops = {
        {"read", [&] { fs::readBytes(p); }},
        {"read head", [&] { fs::readHead(p, 10); }},
        {"input", [&] { fs::TextInput in(p); }},
        {"append", [&] { fs::TextOutput(p, fs::TextOutput::Mode::Append); }},
        {"output", [&] { fs::TextOutput(p, fs::TextOutput::Mode::Output); }},
        {"rewrite", [&] { fs::writeBytesAtomic(p, "x"); }},
        {"records", [&] { fs::RandomFile(p, 4, false); }},
        {"records read", [&] { fs::RandomFile(p, 4, true); }},
        {"copy from", [&] { fs::fileCopy(p, "C:\\X\\copie.dat"); }},
        {"copy onto", [&] { fs::fileCopy("C:\\X\\vrai.dat", p); }},
    };
    for (const auto& [what, op] : ops) EXPECT_EQ(errorOf(op), 75) << name << ": " << what;
  }
  ::close(sock);
  EXPECT_FALSE(stdfs::exists(tmp.path() / "X/copie.dat"));
  struct stat st {};
  ::lstat((tmp.path() / "X/tube.dat").c_str(), &st);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was
}

TEST_F(FsTest, NamesNoWindowsNameCouldBeAreLeftOutOfListings) {
  for (const char* n : {"bon.dat", "..\\..\\IHM\\configur.dat", "a:b.dat", "x*.dat", "q?.dat", "guil\".dat",
                        "lt<.dat", "gt>.dat", "pipe|.dat", "tab\t.dat", "point.dat.", "blanc.dat "}) {
    tmp.write(std::string("SD/") + n, "x");
  }
  tmp.write("IHM/configur.dat", "config");
  EXPECT_EQ(fs::listDir("C:\\SD\\*.*"), Names{"bon.dat"});
  EXPECT_EQ(fs::listDir("C:\\SD\\*", fs::kDirectory | fs::kHidden | fs::kSystem), (Names{".", "..", "bon.dat"}));
  fs::kill("C:\\SD\\*.*");  // removes what it lists, nothing else
  std::size_t left = 0;
  for ([[maybe_unused]] const auto& e : stdfs::directory_iterator(tmp.path() / "SD")) ++left;
  EXPECT_EQ(left, 11u);
  EXPECT_EQ(tmp.read("IHM/configur.dat"), "config");
}

TEST_F(FsTest, TemporariesOfInterruptedRewritesAreHiddenAndRemovedByTheNextRewrite) {
  tmp.write("D/tarif.dat", "ancien");
  tmp.write("D/.tarif.dat.Ab12Cd", "moitié");  // a rewrite cut short
  tmp.write("D/.TARIF.DAT.zz99ZZ", "moitié");
  tmp.write("D/.autre.dat.Xy7890", "moitié");  // another file's
  tmp.write("D/.profil.ini", "garde");          // not one of ours
  EXPECT_EQ(fs::listDir("C:\\D\\*", fs::kHidden | fs::kSystem), (Names{".profil.ini", "tarif.dat"}));

  fs::writeBytesAtomic("C:\\D\\TARIF.DAT", "nouveau");
  EXPECT_EQ(tmp.read("D/tarif.dat"), "nouveau");
  EXPECT_FALSE(stdfs::exists(tmp.path() / "D/.tarif.dat.Ab12Cd"));
  EXPECT_FALSE(stdfs::exists(tmp.path() / "D/.TARIF.DAT.zz99ZZ"));
  EXPECT_EQ(tmp.read("D/.autre.dat.Xy7890"), "moitié");
  EXPECT_EQ(tmp.read("D/.profil.ini"), "garde");

  fs::fileCopy("C:\\D\\tarif.dat", "C:\\D\\autre.dat");  // a copy is a rewrite too
  EXPECT_FALSE(stdfs::exists(tmp.path() / "D/.autre.dat.Xy7890"));
}

// A rewrite makes its temporary itself: a pipe or a link planted where the
// temporary is about to be made is neither written through nor waited on,
// and stays as it was; the file is written whole all the same.
TEST_F(FsTest, APipeOrALinkPlantedAtTheTemporarysNameIsPassedBy) {
  tmp.write("dehors.txt", "dehors");
  tmp.write("D/sortie.pdf", "ancien");
  const stdfs::path piege = tmp.path() / "D/.sortie.pdf.AAAAAA";
  int n = 0;
  fs::setTemporarySuffixes([&n] { return ++n == 1 ? std::string("AAAAAA") : "BBBBB" + std::to_string(n % 10); });
  for (const bool tube : {true, false}) {
    n = 0;
    // Planted after the stale temporaries are cleared, just before the file is made.
    fs::setFaultHook([&](fs::Change c, const stdfs::path&) {
      if (c == fs::Change::Create && !stdfs::exists(stdfs::symlink_status(piege))) {
        if (tube)
          ::mkfifo(piege.c_str(), 0666);
        else
          stdfs::create_symlink(tmp.path() / "dehors.txt", piege);
      }
      return 0;
    });
    fs::writeHostFileAtomic(tmp.path() / "D/sortie.pdf", tube ? "par le tube" : "par le lien");
    fs::setFaultHook({});
    EXPECT_EQ(tmp.read("D/sortie.pdf"), tube ? "par le tube" : "par le lien");
    EXPECT_EQ(n, 2);
    const auto planted = stdfs::symlink_status(piege).type();
    EXPECT_EQ(planted, tube ? stdfs::file_type::fifo : stdfs::file_type::symlink);
    EXPECT_EQ(tmp.read("dehors.txt"), "dehors");
    stdfs::remove(piege);
  }
  fs::setTemporarySuffixes({});
  // A file of the snapshot's or the printer's that cannot be made names its path.
  try {
    fs::writeHostFileAtomic(tmp.path() / "absent/sortie.pdf", "x");
    ADD_FAILURE() << "written into a missing folder";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 76);
    EXPECT_NE(std::string(e.what()).find("absent/sortie.pdf"), std::string::npos) << e.what();
  }
}

// Name ... As over an existing file replaces it at once; it refuses what a
// copy onto it would refuse.
TEST_F(FsTest, RenameOverReplacesTheTargetWhole) {
  tmp.write("W/HLD_ANG.HLP", "nouveau");
  tmp.write("W/haldor.hlp", "ancien");
  fs::renameOver("C:\\W\\HLD_ANG.HLP", "C:\\W\\HALDOR.HLP");
  EXPECT_EQ(tmp.read("W/haldor.hlp"), "nouveau");
  EXPECT_FALSE(stdfs::exists(tmp.path() / "W/HLD_ANG.HLP"));
  EXPECT_FALSE(stdfs::exists(tmp.path() / "W/HALDOR.HLP"));  // the name on disk stays
  tmp.write("W/HLD_FR.HLP", "français");
  fs::renameOver("C:\\W\\HLD_FR.HLP", "C:\\W\\NEUF.HLP");
  EXPECT_EQ(tmp.read("W/NEUF.HLP"), "français");

  tmp.write("W/a.hlp", "a");
  fs::setAttr("C:\\W\\haldor.hlp", fs::kReadOnly);
  EXPECT_EQ(errorOf([] { fs::renameOver("C:\\W\\a.hlp", "C:\\W\\haldor.hlp"); }), 75);
  EXPECT_EQ(errorOf([] { fs::renameOver("C:\\W\\absent.hlp", "C:\\W\\a.hlp"); }), 53);
  EXPECT_EQ(tmp.read("W/haldor.hlp"), "nouveau");
  EXPECT_EQ(tmp.read("W/a.hlp"), "a");
}

// As an ordinary user, for whom Linux refuses to mark a file its owner
// cannot write (root never meets it): read-only with hidden and system, a
// change of mark on a read-only file, a copy of such a file, back to normal;
// a refused mark fails like any other change and leaves the file as it was.
TEST_F(FsTest, AnOrdinaryUserMarksReadOnlyFiles) {
  tmp.write("X/compteur.dat", "1");
  tmp.write("X/ro.dat", "2");
  fs::setAttr("C:\\X\\ro.dat", fs::kHidden);
  if (fs::getAttr("C:\\X\\ro.dat") != fs::kHidden) GTEST_SKIP() << "no user extended attributes here";
  fs::setAttr("C:\\X\\ro.dat", fs::kReadOnly);
  const auto r = testsupport::CommeUtilisateurOrdinaire({tmp.path()}, [] {
    const std::string compteur = "C:\\X\\compteur.dat", copie = "C:\\X\\copie.dat", ro = "C:\\X\\ro.dat";
    const int cache = fs::kReadOnly | fs::kHidden;
    try {
      fs::setAttr(compteur, cache);
      if (fs::getAttr(compteur) != cache) return 1;
      fs::setAttr(compteur, cache | fs::kSystem);
      if (fs::getAttr(compteur) != (cache | fs::kSystem)) return 2;
      fs::fileCopy(compteur, copie);
      if (fs::getAttr(copie) != (cache | fs::kSystem)) return 3;
      fs::setAttr(compteur, fs::kNormal);
      if (fs::getAttr(compteur) != fs::kNormal) return 4;
    } catch (const platform::RuntimeError&) {
      return 5;
    }
    int vus = 0;
    fs::setFaultHook([&vus](fs::Change c, const stdfs::path&) {
      return c == fs::Change::Attributes && ++vus == 2 ? EACCES : 0;  // the mark
    });
    int numero = 0;
    try {
      fs::setAttr(ro, cache);
    } catch (const platform::RuntimeError& e) {
      numero = e.number();
    }
    fs::setFaultHook({});
    if (numero != 75) return 6;
    return fs::getAttr(ro) == fs::kReadOnly ? 0 : 7;
  });
  if (!r.lance) GTEST_SKIP() << r.pourquoi;
  EXPECT_EQ(r.statut, 0) << "the step of the case that failed";
}

// The same as an ordinary user through a batch of copies: a read-only copy
// keeps the source's hidden and system mark, first made and over an earlier
// one; a refused mark fails the copy and leaves the earlier copy whole.
TEST_F(FsTest, AnOrdinaryUserCopiesMarkedReadOnlyFilesInABatch) {
  tmp.write("X/compteur.dat", "1");
  tmp.write("Y/.keep", "");
  fs::setAttr("C:\\X\\compteur.dat", fs::kHidden);
  if (fs::getAttr("C:\\X\\compteur.dat") != fs::kHidden) GTEST_SKIP() << "no user extended attributes here";
  fs::setAttr("C:\\X\\compteur.dat", fs::kNormal);
  const auto r = testsupport::CommeUtilisateurOrdinaire({tmp.path()}, [] {
    const std::string compteur = "C:\\X\\compteur.dat", copie = "C:\\Y\\compteur.dat";
    const int marque = fs::kReadOnly | fs::kHidden | fs::kSystem;
    auto copier = [&](bool remplacer) {
      fs::CopyBatch lot;
      lot.copy(compteur, copie, remplacer);
      lot.commit();
    };
    try {
      fs::setAttr(compteur, marque);
      copier(false);
      if (fs::getAttr(copie) != marque) return 1;
      copier(true);  // over the read-only copy, cleared first
      if (fs::getAttr(copie) != marque) return 2;
    } catch (const platform::RuntimeError&) {
      return 3;
    }
    int numero = 0;
    try {
      fs::setAttr(compteur, fs::kNormal);
      fs::writeBytesAtomic(compteur, "22");
      fs::setAttr(compteur, marque);
      fs::setFaultHook([n = 0](fs::Change c, const stdfs::path& p) mutable {
        // the second change of attributes in Y: the new copy's mark
        return c == fs::Change::Attributes && p.parent_path().filename() == "Y" && ++n == 2 ? EACCES : 0;
      });
      copier(true);
    } catch (const platform::RuntimeError& e) {
      numero = e.number();
    }
    fs::setFaultHook({});
    if (numero != 75) return 4;
    if (fs::readBytes(copie) != "1") return 5;
    for (const auto& f : stdfs::directory_iterator(fs::toHost("C:\\Y")))
      if (f.path().filename().string()[0] == '.' && f.path().filename() != ".keep") return 6;  // a temporary left
    return 0;
  });
  if (!r.lance) GTEST_SKIP() << r.pourquoi;
  EXPECT_EQ(r.statut, 0) << "the step of the case that failed";
}

// Each operation that changes the disk asks the fault hook first; a refused
// step leaves what was there before, whatever the step.
TEST_F(FsTest, InjectedFaultsFailTheOperationAndLeaveTheOldFiles) {
  struct Case {
    const char* what;
    fs::Change change;
    std::function<void()> op;
    int number;
  };
  const std::vector<Case> cases = {
      {"rewrite, no room", fs::Change::Write, [] { fs::writeBytesAtomic("C:\\D\\a.dat", "nouveau"); }, 61},
      {"rewrite, no file", fs::Change::Create, [] { fs::writeBytesAtomic("C:\\D\\a.dat", "nouveau"); }, 61},
      {"rewrite, sync", fs::Change::Sync, [] { fs::writeBytesAtomic("C:\\D\\a.dat", "nouveau"); }, 61},
      {"rewrite, rename", fs::Change::Rename, [] { fs::writeBytesAtomic("C:\\D\\a.dat", "nouveau"); }, 61},
      {"copy", fs::Change::Write, [] { fs::fileCopy("C:\\D\\b.dat", "C:\\D\\a.dat"); }, 61},
      {"append", fs::Change::Write,
       [] { fs::TextOutput("C:\\D\\a.dat", fs::TextOutput::Mode::Append).print("plus"); }, 61},
      {"record", fs::Change::Write, [] { fs::RandomFile("C:\\D\\a.dat", 3, false).put(1, "xyz"); }, 61},
      {"kill", fs::Change::Remove, [] { fs::kill("C:\\D\\a.dat"); }, 61},
      {"rename", fs::Change::Rename, [] { fs::rename("C:\\D\\a.dat", "C:\\D\\c.dat"); }, 61},
      {"attributes", fs::Change::Attributes, [] { fs::setAttr("C:\\D\\a.dat", fs::kReadOnly); }, 61},
      {"folder", fs::Change::MakeFolder, [] { fs::mkDir("C:\\D\\Neuf"); }, 61},
  };
  for (const auto& c : cases) {
    tmp.write("D/a.dat", "ancien");
    tmp.write("D/b.dat", "autre");
    fs::setFaultHook([&c](fs::Change change, const stdfs::path&) { return change == c.change ? ENOSPC : 0; });
    EXPECT_EQ(errorOf(c.op), c.number) << c.what;
    fs::setFaultHook({});
    EXPECT_EQ(tmp.read("D/a.dat"), "ancien") << c.what;
    EXPECT_EQ(modeOf(tmp.path() / "D/a.dat") & 0200, 0200u) << c.what;
    EXPECT_EQ(fs::listDir("C:\\D\\*", fs::kDirectory), (Names{".", "..", "a.dat", "b.dat"})) << c.what;
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : stdfs::directory_iterator(tmp.path() / "D")) ++entries;
    EXPECT_EQ(entries, 2u) << c.what << ": a temporary file was left behind";
  }
}

}  // namespace

TEST(Colours, TheTopBitNamesASystemColourByItsLowByte) {
  EXPECT_EQ(platform::resolveColor(0x80000005), platform::rgb(255, 255, 255));
  EXPECT_EQ(platform::resolveColor(0x81000005), platform::rgb(255, 255, 255));
  EXPECT_EQ(platform::resolveColor(0x00123456), 0x123456u);
}
