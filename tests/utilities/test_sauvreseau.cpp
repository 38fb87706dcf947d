// The backup folder picker: the folder open in its folder list is the
// answer, trimmed and ending with "\"; Annuler and a drive error answer "".
#include "fixture.h"
#include "state/utilitaires.h"

namespace utiltest {
namespace {

namespace fs = platform::fs;
using platform::op::click;
using utilities::SauvReseau;

class Selecteur : public Utilitaires {
 protected:
  // Shows the picker for `mode` with `operateur` at work; gives the answer.
  std::string demander(int mode, std::function<void(SauvReseau&)> operateur) {
    driver->expectModal("SauvReseau", [operateur](platform::Form& f) { operateur(static_cast<SauvReseau&>(f)); });
    return utilities::DemanderDossier(mode);
  }
  static int indexDe(platform::ListBox& l, const std::string& item) {
    for (int i = 0; i < l.listCount(); ++i)
      if (l.list(i) == item) return i;
    return -1;
  }
};

TEST_F(Selecteur, AnswerIsTheOpenFolderWithOneSeparator) {
  writeE("SAUVE/Lot 1/.garde", "");
  std::string titre;
  // Opens on the current folder; the chosen drive's root ends with "\".
  EXPECT_EQ(demander(1,
                     [&](SauvReseau& s) {
                       titre = s.caption();
                       EXPECT_EQ(s.Dir1.path(), "C:\\IHM");
                       EXPECT_EQ(s.Drive1.drive(), "c:");
                       EXPECT_TRUE(platform::op::selectItem(s.Drive1, indexDe(s.Drive1, "e:")));
                       EXPECT_EQ(s.Dir1.path(), "E:\\");
                       EXPECT_TRUE(click(s.Command1));
                     }),
            "E:\\");
  EXPECT_EQ(titre, "T260");
  // A folder of it, opened from the list, gets the separator.
  EXPECT_EQ(demander(2,
                     [&](SauvReseau& s) {
                       titre = s.caption();
                       s.Dir1.setPath("E:\\SAUVE");
                       EXPECT_TRUE(platform::op::selectItem(s.Dir1, indexDe(s.Dir1, "Lot 1")));
                       EXPECT_TRUE(platform::op::dblClick(s.Dir1));
                       EXPECT_TRUE(click(s.Command1));
                     }),
            "E:\\SAUVE\\Lot 1\\");
  EXPECT_EQ(titre, "T261");
  EXPECT_EQ(state::util().CheminSauvegarde, "E:\\SAUVE\\Lot 1\\");
  EXPECT_EQ(demander(3,
                     [&](SauvReseau& s) {
                       titre = s.caption();
                       EXPECT_TRUE(click(s.annulerB));
                     }),
            "");
  EXPECT_EQ(titre, "Sauvegarde sur Disque ou Disquette");
}

TEST_F(Selecteur, ADriveErrorIsToldAgainOnValiderAndAnswersNothing) {
  // A drive of the map whose folder is missing (a medium not inserted).
  fs::drives().set('F', c.path() / "absent");
  repondre(1);
  repondre(1);
  EXPECT_EQ(demander(1,
                     [&](SauvReseau& s) {
                       EXPECT_TRUE(platform::op::selectItem(s.Drive1, indexDe(s.Drive1, "f:")));
                       EXPECT_EQ(state::util().ErreurLecteur, 1);
                       EXPECT_EQ(s.Dir1.path(), "C:\\IHM");
                       EXPECT_EQ(s.Drive1.drive(), "f:");
                       // A working drive afterwards does not clear the error.
                       EXPECT_TRUE(platform::op::selectItem(s.Drive1, indexDe(s.Drive1, "e:")));
                       EXPECT_TRUE(click(s.Command1));
                     }),
            "");
  ASSERT_EQ(boites.size(), 2u);
  for (const auto& b : boites) {
    EXPECT_EQ(b.genre, 9);
    EXPECT_EQ(b.texte, "\r\n\r\nT346\r\n");
  }
  // The next request starts without the error.
  EXPECT_EQ(demander(1, [](SauvReseau& s) { EXPECT_TRUE(click(s.Command1)); }), "C:\\IHM\\");
}

}  // namespace
}  // namespace utiltest
