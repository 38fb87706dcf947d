// Profile files read and written as the Windows profile service does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "support/tempdir.h"

namespace fs = platform::fs;
namespace ini = platform::ini;

namespace {

// gtest builds a new fixture object for each test, so every test gets its own TempDir as drive C:
// and its files can't reach another test.
class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing first leaves C: as the one mapped drive, which the Q: cases below rely on. The
    // mapping has to come before chDir, which names C:.
    fs::drives().clear();
    fs::drives().set('C', tmp.path());
    fs::chDir("C:\\");
  }
  void TearDown() override { fs::drives().clear(); }

  testsupport::TempDir tmp;
};

// Bytes are CP1252, as on disk: \xE9 is é and \x80 is €. The odd lines each serve a case below: a
// key ahead of any section, a commented key, blanks inside brackets, an unpaired quote, inner
// quotes and a second [general].
const char* const kProfile =
    "; r\xE9glages\r\n"
    "Orphan=1\r\n"
    "[General]\r\n"
    "  Langue =  FR  \r\n"
    "Vide=\r\n"
    ";Commentaire=oui\r\n"
    "Texte=Caf\xE9 \x80\r\n"
    "\r\n"
    "[ Chemins ]\r\n"
    "SD=\"C:\\HALDOR\\SD\"\r\n"
    "Simple='  x '\r\n"
    "Moitie=\"abc\r\n"
    "Deux=\"a\" et \"b\"\r\n"
    "[general]\r\n"
    "Langue=EN\r\n";

TEST_F(IniTest, ReadsWithoutCaseTrimmedAndUnquoted) {
  tmp.write("HALDOR/Config.ini", kProfile);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // One pair of matching outer quotes is dropped and blanks inside it stay, so '  x ' keeps its
  // three blanks. A lone opening quote is part of the value, and only the outermost quotes of "a"
  // et "b" go. An empty value is found, so it does not give way to the default.
  const std::vector<Case> cases = {
      {"general", "LANGUE", "FR"},  // the first section of that name
      {"General", "Vide", ""},
      {"General", "Texte", "Café €"},
      {"General", "Commentaire", "(default)"},
      {"General", "Orphan", "(default)"},
      {"Chemins", "sd", "C:\\HALDOR\\SD"},
      {" CHEMINS ", " Simple ", "  x "},
      {"Chemins", "Moitie", "\"abc"},
      {"Chemins", "Deux", "a\" et \"b"},
      {"Chemins", "Langue", "(default)"},
      {"Absente", "Langue", "(default)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini::getString("C:\\haldor\\CONFIG.INI", c.section, c.key, "(default)"), c.value)
        << c.section << "/" << c.key;
  }
  EXPECT_EQ(ini::getString("C:\\HALDOR\\absent.ini", "General", "Langue"), "");
  // A missing folder and an unmapped drive both yield the default, just as a missing file does;
  // nothing is thrown.
  EXPECT_EQ(ini::getString("C:\\Nope\\absent.ini", "General", "Langue", "d"), "d");
  EXPECT_EQ(ini::getString("Q:\\config.ini", "General", "Langue", "d"), "d");

  // The same with LF line ends, and from text in memory.
  std::string lf = kProfile;
  // Each pass removes the CR of one pair. The LF left behind can't match again, so the loop ends
  // when no pair remains.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  tmp.write("lf.ini", lf);
  EXPECT_EQ(ini::getString("C:\\lf.ini", "Chemins", "SD"), "C:\\HALDOR\\SD");
  EXPECT_EQ(ini::getString("C:\\lf.ini", "General", "Texte"), "Café €");
  // Text in memory is UTF-8 while files hold CP1252, hence the conversion before the call.
  EXPECT_EQ(ini::getFromText(fs::cp1252ToUtf8(lf), "GENERAL", "langue"), "FR");
  EXPECT_EQ(ini::getFromText("[a]\nk=v", "A", "K"), "v");
}

TEST_F(IniTest, LongValuesAreCutToTheBuffer) {
  std::string value;
  // Every tenth character is é, one byte in the file but two in UTF-8, so a limit counted in the
  // wrong encoding would show.
  for (int i = 0; i < 1500; ++i) value += static_cast<char>(i % 10 == 0 ? '\xE9' : 'a' + i % 26);
  tmp.write("long.ini", "[S]\r\nK=" + value + "\r\n");
  // The cut comes before the conversion: 1023 CP1252 characters are kept. Cutting the UTF-8 text
  // instead would count each é twice.
  const std::string expected = fs::cp1252ToUtf8(value.substr(0, 1023));
  EXPECT_EQ(ini::getString("C:\\long.ini", "S", "K"), expected);
  // Five characters, six UTF-8 bytes. The literal is split because b, c, d and e are hex digits
  // and would otherwise be read into the \xA9 escape.
  EXPECT_EQ(ini::getString("C:\\long.ini", "S", "K", "", 5), "\xC3\xA9" "bcde");
  // The default is cut by the same limit: two characters, three bytes.
  EXPECT_EQ(ini::getString("C:\\long.ini", "S", "Absent", "défaut", 2), "dé");
}

TEST_F(IniTest, WritesChangeOnlyTheirLine) {
  const std::string before =
      "; en-t\xEAte\r\n"
      "[General]\r\n"
      "  Langue = FR  \r\n"
      "lf=garde\n"
      "Autre=1   \r\n"
      "\r\n"
      "[Chemins]\r\n"
      "SD=C:\\SD\r\n";
  tmp.write("p.ini", before);
  // Builds the expected file from a copy of the original with one passage swapped. The passage
  // must occur in it: find would otherwise return npos and replace would throw.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = before;
    s.replace(s.find(from), from.size(), to);
    return s;
  };

  // The matched line is rewritten without its blanks, yet the key keeps the file's spelling,
  // Langue, not the caller's LANGUE. The value goes to disk in CP1252.
  ASSERT_TRUE(ini::writeString("C:\\P.INI", "general", "LANGUE", "Français"));
  EXPECT_EQ(tmp.read("p.ini"), replaced("  Langue = FR  \r\n", "Langue=Fran\xE7" "ais\r\n"));

  tmp.write("p.ini", before);
  // A new key follows the last filled line of its section, ahead of the blank line that separates
  // it from [Chemins].
  ASSERT_TRUE(ini::writeString("C:\\p.ini", "General", "Nouveau", "2"));
  EXPECT_EQ(tmp.read("p.ini"), replaced("Autre=1   \r\n", "Autre=1   \r\nNouveau=2\r\n"));

  tmp.write("p.ini", before);
  ASSERT_TRUE(ini::writeString("C:\\p.ini", "Chemins", "Tarifs", "C:\\T"));
  EXPECT_EQ(tmp.read("p.ini"), before + "Tarifs=C:\\T\r\n");

  tmp.write("p.ini", before);
  ASSERT_TRUE(ini::writeString("C:\\p.ini", "Impression", "Copies", "3"));
  EXPECT_EQ(tmp.read("p.ini"), before + "\r\n[Impression]\r\nCopies=3\r\n");
}

TEST_F(IniTest, WritesNewSectionsAndFiles) {
  struct Case {
    std::string before;
    std::string after;
  };
  // A new section gets one blank line before it, unless the text is empty or already ends with
  // one. An unended last line is closed first when something follows it, but a replaced last line
  // stays unended. Added lines end in CRLF even where the file uses LF.
  const std::vector<Case> cases = {
      {"", "[S]\r\nK=v\r\n"},
      {"[A]\r\nx=1", "[A]\r\nx=1\r\n\r\n[S]\r\nK=v\r\n"},
      {"[A]\r\nx=1\r\n\r\n", "[A]\r\nx=1\r\n\r\n[S]\r\nK=v\r\n"},
      {"[A]\nx=1\n", "[A]\nx=1\n\r\n[S]\r\nK=v\r\n"},
      {"[s]", "[s]\r\nK=v\r\n"},
      {"[s]\r\nk=old", "[s]\r\nk=v"},
  };
  for (const auto& c : cases) {
    tmp.write("n.ini", c.before);
    ASSERT_TRUE(ini::writeString("C:\\n.ini", "S", "K", "v"));
    EXPECT_EQ(tmp.read("n.ini"), c.after) << c.before;
    EXPECT_EQ(ini::setInText(c.before, "S", "K", "v"), c.after);
  }

  ASSERT_TRUE(ini::writeString("C:\\Neuf.ini", "S", "K", "v"));
  EXPECT_EQ(tmp.read("Neuf.ini"), "[S]\r\nK=v\r\n");
  EXPECT_EQ(ini::getString("C:\\NEUF.INI", "s", "k"), "v");
  // A missing file is created, a missing folder is not: the write reports false and leaves no
  // trace on disk.
  EXPECT_FALSE(ini::writeString("C:\\Nope\\n.ini", "S", "K", "v"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "Nope"));
  EXPECT_FALSE(ini::writeString("Q:\\n.ini", "S", "K", "v"));
}

TEST_F(IniTest, ReadOnlyFileIsNotWritten) {
  tmp.write("ro.ini", "[S]\r\nK=old\r\n");
  fs::setAttr("C:\\ro.ini", fs::kReadOnly);
  EXPECT_FALSE(ini::writeString("C:\\RO.INI", "S", "K", "new"));
  EXPECT_EQ(tmp.read("ro.ini"), "[S]\r\nK=old\r\n");
  EXPECT_EQ(ini::getString("C:\\ro.ini", "S", "K"), "old");
}

// A batch of writes is one rewrite of the file: the same text as the writes
// made one by one, and a failure at any step of the rewrite leaves the old
// file byte for byte.
TEST_F(IniTest, ABatchOfWritesIsOneRewrite) {
  const std::string avant = "[TARIF1]\r\nTarif 0-20=1.00\r\nAutre=garde\r\n\r\n[tarif2]\nTARIF 0-20 = 9\n";
  // The order matters: the last write returns to TARIF1 after TARIF3 was added, so its key must
  // still land behind Tarif 20-50 in the first section.
  const std::vector<ini::Write> writes = {{"TARIF1", "Tarif 0-20", "2.21"},
                                          {"TARIF1", "Tarif 20-50", "2.21"},
                                          {"TARIF2", "Tarif 0-20", "1.30"},
                                          {"TARIF3", "Tarif 0-20", "1.25"},
                                          {"TARIF1", "Tarif 50-100", "3.61"}};
  std::string unParUn = avant;
  for (const auto& w : writes) unParUn = ini::setInText(unParUn, w.section, w.key, w.value);
  EXPECT_EQ(unParUn,
            "[TARIF1]\r\nTarif 0-20=2.21\r\nAutre=garde\r\nTarif 20-50=2.21\r\nTarif 50-100=3.61\r\n\r\n"
            "[tarif2]\nTARIF 0-20=1.30\n\r\n[TARIF3]\r\nTarif 0-20=1.25\r\n");

  for (const fs::Change step : {fs::Change::Create, fs::Change::Write, fs::Change::Sync, fs::Change::Rename}) {
    tmp.write("pp.ini", avant);
    // The hook fails just the chosen step by returning an errno value; 0 lets a step proceed.
    // Unlike writeString, which returns false, writeAll throws.
    fs::setFaultHook([step](fs::Change c, const std::filesystem::path&) { return c == step ? ENOSPC : 0; });
    EXPECT_THROW(ini::writeAll("C:\\PP.INI", writes), platform::RuntimeError);
    fs::setFaultHook({});
    EXPECT_EQ(tmp.read("pp.ini"), avant) << static_cast<int>(step);
  }

  int renames = 0;
  fs::setFaultHook([&renames](fs::Change c, const std::filesystem::path&) {
    renames += c == fs::Change::Rename;
    return 0;
  });
  ini::writeAll("C:\\PP.INI", writes);
  // The hook refers to the local counter, so it must be removed before this test returns.
  fs::setFaultHook({});
  EXPECT_EQ(renames, 1);
  EXPECT_EQ(tmp.read("pp.ini"), unParUn);
}

TEST(ProfileText, KeepsEveryByteItDoesNotWrite) {
  // The explicit length 7 keeps the NUL and what follows it; built from the bare literal, the
  // string would stop at "[s]".
  for (const std::string& t : {std::string(), std::string("x"), std::string("\r\r\n\n[a]\r"), std::string(kProfile),
                              std::string("[s]\0k=v", 7)})
    EXPECT_EQ(ini::ProfileText(t).text(), t);
  ini::ProfileText p(kProfile);
  EXPECT_EQ(p.get("GENERAL", "langue"), "FR");
  // has() tells a key with an empty value from one that is absent or commented out.
  EXPECT_TRUE(p.has("General", "Vide"));
  EXPECT_FALSE(p.has("General", "Commentaire"));
  p.set("chemins", "sd", "D:\\SD");
  EXPECT_EQ(p.get("Chemins", "SD"), "D:\\SD");
  EXPECT_EQ(p.get("Chemins", "Simple"), "  x ");
}

}  // namespace

TEST(ProfileText, SectionNamesInTheirOrder) {
  // Names come back without the blanks inside the brackets, and an indented header counts. A
  // bracket after other text does not start a section.
  const ini::ProfileText p("; note\r\n[ Pli1 ]\r\nA=1\r\n[C4_2]\r\n  [vide]  \r\nnot a [section]\r\n");
  EXPECT_EQ(p.sections(), (std::vector<std::string>{"Pli1", "C4_2", "vide"}));
}
