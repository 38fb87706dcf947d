// The settings screens: the statistics file's parameters, the tracking
// file's date and start hour, and the counting mode.
#include <sys/stat.h>

#include "fixture.h"
#include "support/lectures.h"
#include "support/locale_fr.h"
#include "support/utilisateur_ordinaire.h"
#include "startup/routines.h"
#include "state/utilitaires.h"
#include "utilities/comptage_total.h"
#include "utilities/datefich.h"
#include "utilities/paramfichstat.h"
#include "utilities/suivi_stat.h"

namespace utiltest {
namespace {

using platform::op::click;
using platform::op::mouseUp;

// The screens run through montrer(), which returns once the operator's steps have closed them, so
// the checks after a call see the state the screen left.
class Reglages : public Utilitaires {
 protected:
  // Shows a screen modally with `operateur` at work; it must close it.
  template <class F>
  void montrer(F& (*ecran)(), std::function<void(F&)> operateur) {
    F& f = ecran();
    // The steps must be registered before showModal(), which does not return until they have
    // closed the screen. The cast holds because the name registered is that of the screen itself.
    driver->expectModal(f.name(), [operateur](platform::Form& x) { operateur(static_cast<F&>(x)); });
    startup::CentrerForm(f);
    f.showModal();
  }
};

// ---- suiviSTAT.dat ------------------------------------------------------------------------------

TEST_F(Reglages, StatisticsParametersAreReadAndStepped) {
  // All twelve fields in their order. The file name has other capitals here than in the tests
  // below and must still be found.
  writeC("IHM/SD/SuiviStat.DAT", "7,20,\"ABC\",1.5,\"C:\\STAT\",\"\\\\serveur\\stat\",\"a\",\"b\",\"c\",10,11,12\r\n");
  montrer<utilities::ParamFichSTAT>(utilities::paramFichSTAT, [](utilities::ParamFichSTAT& p) {
    // Field 3 is "ABC", but the box shows two characters of it.
    EXPECT_EQ(p.Nom_Fich_sur_Disque.text(), "AB");
    EXPECT_TRUE(p.Nom_Fich_sur_Disque.locked());
    EXPECT_EQ(p.Chemin_Fich_sur_Disque.text(), "C:\\STAT");
    EXPECT_TRUE(p.Chemin_Fich_sur_Reseau.visible());
    EXPECT_EQ(p.NombreEcrSuivi.text(), "20");
    // 20 lies above the top of the range: one press brings the count to 15 and the next leaves it
    // there.
    EXPECT_TRUE(mouseUp(p.Image2, platform::kLeftButton, 0, 0, 0));
    EXPECT_EQ(p.NombreEcrSuivi.text(), "15");
    EXPECT_TRUE(mouseUp(p.Image2, platform::kLeftButton, 0, 0, 0));
    EXPECT_EQ(p.NombreEcrSuivi.text(), "15");
    p.Chemin_Fich_sur_Reseau.setText("\\\\autre\\stat");
    EXPECT_TRUE(click(p.MenuPrinB));
  });
  const auto& u = state::util();
  EXPECT_EQ(u.StatParam1, 7);
  EXPECT_EQ(u.StatParam4, 1.5f);
  EXPECT_EQ(u.StatParam9, "c");
  EXPECT_EQ(u.StatParam12, 12);
  // The path typed on the screen goes to a member of its own; the one read from the file keeps its
  // value.
  EXPECT_EQ(u.CheminReseauSaisi, "\\\\autre\\stat");
  EXPECT_EQ(u.CheminFichStatReseau, "\\\\serveur\\stat");
  EXPECT_TRUE(driver->messageBoxes().empty());
}

TEST_F(Reglages, StatisticsFileFieldsTable) {
  struct Cas {
    const char* fichier;
    int champs, fautif, ecritures, param12;
  };
  // After the text come the number of fields found, the bad field counted from 1 (0 for none),
  // then fields 2 and 12 as stored. 2.7 is rounded to 3 and 2.5 to 2, as rounding a half to the
  // even number gives. 70000 exceeds 32,767, and 1e99 is more than a single-precision number can
  // hold.
  const Cas cas[] = {
      {"1,0,\"X\"", 3, 0, 0, 99},                      // a short file fills what it has
      {"1,-4,\"X\",2,\"D\",\"R\"", 6, 0, -4, 99},
      {"1,2.5,X,0,D,R,7,8,9,1,2,3,4,5", 12, 0, 2, 3},  // unquoted texts; extra fields ignored
      {"1,2.7,\"X\"", 3, 0, 3, 99},                    // rounded, whatever the desktop's locale
      {"1\r\n3\r\n\"X\"\r\n", 3, 0, 3, 99},           // line ends between fields
      {"1,abc,\"X\"", 3, 2, 0, 99},                    // text in a number field
      {"1,70000", 2, 2, 0, 99},                        // beyond 16 bits
      {"1,2,\"X\",1e99", 4, 4, 0, 99},
      {"", 0, 0, 0, 99},
  };
  // A decimal comma in the locale must not change how "2.7" is read, so the whole table is run
  // under both.
  testsupport::SousLesDeuxLocales([&] {
    for (const Cas& k : cas) {
      SCOPED_TRACE(k.fichier);
      state::Utilitaires u;
      // No file in the table has 99 as its field 12, so finding 99 afterwards means the field was
      // left alone.
      u.StatParam12 = 99;
      const auto r = utilities::LireSuiviSTAT(k.fichier, u);
      EXPECT_EQ(r.champs, k.champs);
      EXPECT_EQ(r.champFautif, k.fautif);
      EXPECT_EQ(u.NbEcrituresSuivi, k.ecritures);
      EXPECT_EQ(u.StatParam12, k.param12);
      if (k.fautif) {
        // Field 1 is a good number in these cases, so 0 shows that one bad field keeps the whole
        // file from being taken.
        EXPECT_EQ(u.StatParam1, 0);  // nothing taken
      }
    }
  });
}

TEST_F(Reglages, TextInANumberFieldIsToldAndTheValuesInMemoryShown) {
  auto& u = state::util();
  u.NomFichStat = "ST";
  u.NbEcrituresSuivi = 4;
  // Field 3 is well formed, yet the screen must show "ST": with a bad field 2, nothing of the file
  // replaces the values in memory.
  writeC("IHM/SD/suiviSTAT.dat", "1,deux,\"NOUVEAU\"\r\n");
  driver->answerMsgBox(platform::kAnswerOk);
  montrer<utilities::ParamFichSTAT>(utilities::paramFichSTAT, [](utilities::ParamFichSTAT& p) {
    EXPECT_EQ(p.Nom_Fich_sur_Disque.text(), "ST");
    EXPECT_EQ(p.NombreEcrSuivi.text(), "4");
    EXPECT_TRUE(mouseUp(p.Image1, platform::kLeftButton, 0, 0, 0));
    EXPECT_TRUE(click(p.MenuPrinB));
  });
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_NE(driver->messageBoxes()[0].text.find("le champ 2 (« deux ») n'est pas un nombre."), std::string::npos);
  // Image1 steps down by one, here from 4, the value in memory.
  EXPECT_EQ(u.NbEcrituresSuivi, 3);

  // Without the file: the values in memory, and a count of at least 1.
  std::filesystem::remove(c.path() / "IHM/SD/suiviSTAT.dat");
  // 0 is below the range: the screen opens on 1, and Image1 does not step under it.
  u.NbEcrituresSuivi = 0;
  montrer<utilities::ParamFichSTAT>(utilities::paramFichSTAT, [](utilities::ParamFichSTAT& p) {
    EXPECT_EQ(p.NombreEcrSuivi.text(), "1");
    EXPECT_TRUE(mouseUp(p.Image1, platform::kLeftButton, 0, 0, 0));
    EXPECT_EQ(p.NombreEcrSuivi.text(), "1");
    EXPECT_TRUE(click(p.MenuPrinB));
  });
}

// A bad field quoted into the message shows each control character of the
// file (C0, DEL, the code page's undefined bytes, a line break inside quotes)
// as a visible mark, and its other characters as they are.
TEST_F(Reglages, ControlCharactersOfABadFieldAreShownAsMarks) {
  // The literal is split before E because E is a hexadecimal digit and would be read as part of
  // the escape for A0. Seven marks are due after B: 01, 1B, 7F, 81, 8D, CR and LF. The no-break
  // space A0 is kept as it is.
  writeC("IHM/SD/suiviSTAT.dat", "1,\"A\tB\x01\x1b\x7f\x81\x8d\r\nD\xe9\xa0" "E\",\"ST\"\r\n");
  driver->answerMsgBox(platform::kAnswerOk);
  montrer<utilities::ParamFichSTAT>(utilities::paramFichSTAT,
                                    [](utilities::ParamFichSTAT& p) { EXPECT_TRUE(click(p.MenuPrinB)); });
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  const std::string& texte = driver->messageBoxes()[0].text;
  EXPECT_NE(texte.find("le champ 2 (« A·B·······Dé\u00a0E ») n'est pas un nombre."), std::string::npos)
      << texte;
}

// A suiviSTAT.dat the user may not read: the message tells why in French.
TEST_F(Reglages, AnUnreadableStatisticsFileIsToldInFrench) {
  const auto fichier = writeC("IHM/SD/suiviSTAT.dat", "1,2\r\n");
  std::string texte;
  // File modes do not stop root from reading, so the check runs as an ordinary user. The steps
  // answer with a number: 0 for the right message, 1 for another text, 2 when there is not exactly
  // one message, 3 when the mode could not be changed.
  const auto enfant = testsupport::CommeUtilisateurOrdinaire({c.path()}, [&] {
    if (::chmod(fichier.c_str(), 0) != 0) return 3;
    driver->answerMsgBox(platform::kAnswerOk);
    montrer<utilities::ParamFichSTAT>(utilities::paramFichSTAT,
                                      [](utilities::ParamFichSTAT& p) { click(p.MenuPrinB); });
    if (driver->messageBoxes().size() != 1) return 2;
    return driver->messageBoxes()[0].text.find(" n'a pas pu être lu : Erreur dans le chemin accès.\r\n") !=
                   std::string::npos
               ? 0
               : 1;
  });
  // Where the steps could not be run as that user, the test is skipped with the reason rather than
  // failed.
  if (!enfant.lance) GTEST_SKIP() << enfant.pourquoi;
  EXPECT_EQ(enfant.statut, 0);
}

// A suiviSTAT.dat of 50 MB, far beyond what its twelve fields could take,
// is refused unread with a debug line, and the screen shows the values in
// memory as without the file; a smaller NUL-filled one (what a crash can
// leave) is read once, and the message quotes only the start of its bad
// field.
TEST_F(Reglages, AHugeOrNulFilledStatisticsFile) {
  // Created beforehand, as the debug line is looked for in this folder after both passes.
  std::filesystem::create_directories(c.path() / "IHM/debug");
  auto& u = state::util();
  u.NomFichStat = "ST";
  u.NbEcrituresSuivi = 4;
  const auto fichier = writeC("IHM/SD/suiviSTAT.dat", "");
  // One size on each side of the limit: 50 x 1,048,576 bytes, then 60,000.
  for (const std::uintmax_t taille : {std::uintmax_t{50} << 20, std::uintmax_t{60000}}) {
    SCOPED_TRACE(taille);
    std::filesystem::resize_file(fichier, taille);  // NUL bytes
    testsupport::CompteLectures lu("suiviSTAT.dat");
    const bool refuse = taille > utilities::kTailleMaxSuiviSTAT;
    // The refusal raises no message box, so an answer is queued just for the file that is read.
    if (!refuse) driver->answerMsgBox(platform::kAnswerOk);
    montrer<utilities::ParamFichSTAT>(utilities::paramFichSTAT, [](utilities::ParamFichSTAT& p) {
      EXPECT_EQ(p.Nom_Fich_sur_Disque.text(), "ST");
      EXPECT_EQ(p.NombreEcrSuivi.text(), "4");
      EXPECT_TRUE(click(p.MenuPrinB));
    });
    // Nothing is read of the refused file, and exactly the size of the other: a second reading
    // would double the count.
    EXPECT_EQ(lu.octets, refuse ? 0 : taille);
  }
  EXPECT_NE(readC("IHM/debug/debug_HLD_2026_02_03.TXT").find("suiviSTAT.dat"), std::string::npos);
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  const std::string& texte = driver->messageBoxes()[0].text;
  std::string points;
  // The whole file is one field of NUL bytes. The message shows the first 40 as marks, then an
  // ellipsis.
  for (int k = 0; k < 40; ++k) points += "·";
  EXPECT_NE(texte.find("le champ 1 (« " + points + "… ») n'est pas un nombre."), std::string::npos) << texte;
  EXPECT_EQ(texte.find('\0'), std::string::npos);
  // Counted in bytes: the 40 marks alone take 80 in UTF-8.
  EXPECT_LT(texte.size(), 300u);
}

// ---- Date and start hour ------------------------------------------------------------------------

TEST_F(Reglages, ShiftedDates) {
  struct Cas {
    platform::LocalDateTime aujourdhui;
    int decalage;
    int annee, mois, jour;
  };
  // Today, the offset, then the day expected. From 30 January 2026, 30 days run through the 31st
  // and the 28 days of February to 1 March; in 2024 the same count stops on 29 February. 2100 is
  // not a leap year, being divisible by 100 but not by 400, while 2048 is.
  const Cas cas[] = {
      {{2026, 1, 30}, 1, 2026, 1, 31},   {{2026, 1, 30}, 2, 2026, 2, 1},    {{2026, 1, 30}, 30, 2026, 3, 1},
      {{2024, 1, 30}, 30, 2024, 2, 29},  {{2026, 2, 28}, 1, 2026, 3, 1},    {{2024, 2, 28}, 1, 2024, 2, 29},
      {{2026, 3, 5}, -10, 2026, 2, 23},  {{2024, 3, 5}, -10, 2024, 2, 24},  {{2026, 3, 31}, -1, 2026, 3, 30},
      {{2026, 1, 3}, -5, 2025, 12, 29},  {{2026, 12, 31}, 1, 2027, 1, 1},   {{2026, 2, 25}, 5, 2026, 3, 2},
      {{2024, 2, 25}, 5, 2024, 3, 1},    {{2100, 2, 28}, 1, 2100, 3, 1},    {{2048, 2, 28}, 1, 2048, 2, 29},
      {{2026, 1, 31}, 30, 2026, 3, 2},
  };
  for (const Cas& k : cas) {
    const auto d = utilities::DateDecalee(k.aujourdhui, k.decalage);
    EXPECT_EQ(std::make_tuple(d.year, d.month, d.day), std::make_tuple(k.annee, k.mois, k.jour))
        << k.aujourdhui.year << "-" << k.aujourdhui.month << "-" << k.aujourdhui.day << " + " << k.decalage;
  }
  // The day always has two digits and the year is left out.
  EXPECT_EQ(utilities::FormatJourMois({2026, 2, 3}), "mardi 03 février");
  EXPECT_EQ(utilities::FormatJourMois({2025, 12, 29}), "lundi 29 décembre");
}

TEST_F(Reglages, DateScreenStepsWithinItsRangeAndValidates) {
  auto& u = state::util();
  montrer<utilities::datefich>(utilities::dateFich, [&](utilities::datefich& d) {
    EXPECT_EQ(d.Text2.text(), "mardi 03 février");
    EXPECT_EQ(d.Text1.text(), "mardi 03 février");  // offset 0: today
    EXPECT_EQ(d.TextHeureDebut.text(), "07:00");
    EXPECT_EQ(u.HeureDebutSuivi, "07:00");  // stored at once
    // Five presses more than needed: the offset stops at 30, and 3 February plus 30 days is 5
    // March.
    for (int i = 0; i < 35; ++i) EXPECT_TRUE(mouseUp(d.Image2, platform::kLeftButton, 0, 0, 0));
    EXPECT_EQ(d.ListDefCodeArret.text(), "30");
    EXPECT_EQ(d.Text1.text(), "jeudi 05 mars");
    // Forty steps lead from 30 down to -10, and the other five change nothing. The right button
    // steps just as the left one does.
    for (int i = 0; i < 45; ++i) EXPECT_TRUE(mouseUp(d.Image1, platform::kRightButton, 0, 0, 0));
    EXPECT_EQ(d.ListDefCodeArret.text(), "-10");
    EXPECT_EQ(d.Text1.text(), "samedi 24 janvier");
    // The hour box takes digits, ":" and Backspace only.
    d.TextHeureDebut.setText("");
    d.TextHeureDebut.setSelStart(0);
    // The two letters are dropped, which leaves "7:00", one character short of a valid hour.
    EXPECT_TRUE(platform::op::typeText(d.TextHeureDebut, "7h:0a0"));
    EXPECT_EQ(d.TextHeureDebut.text(), "7:00");
    driver->answerMsgBox(platform::kAnswerOk);
    EXPECT_TRUE(click(d.Command1));  // four characters: refused, the screen stays
    EXPECT_TRUE(d.loaded());
    // The offset is already in the state although the hour was refused.
    EXPECT_EQ(u.DecalJourMaileva, -10);
    d.TextHeureDebut.setText("06:45");
    driver->answerMsgBox(platform::kAnswerOk);
    EXPECT_TRUE(click(d.Command1));
  });
  const auto& b = driver->messageBoxes();
  // One message for the refused hour, then one for the changed offset.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].text, "T598");
  EXPECT_EQ(b[0].title, "Heure de Début");
  EXPECT_EQ(b[0].style, platform::kOkOnly | platform::kCritical);
  EXPECT_EQ(b[1].text, "T599");  // the offset changed
  EXPECT_EQ(b[1].title, "T592");
  EXPECT_EQ(u.HeureDebutSuivi, "06:45");
  EXPECT_EQ(u.DecalJourMaileva, -10);

  // Unchanged: closes without a message; the stored offset shows at load.
  montrer<utilities::datefich>(utilities::dateFich, [&](utilities::datefich& d) {
    EXPECT_EQ(d.ListDefCodeArret.text(), "-10");
    EXPECT_EQ(d.TextHeureDebut.text(), "06:45");
    EXPECT_TRUE(click(d.Command1));
  });
  EXPECT_EQ(driver->messageBoxes().size(), 2u);
}

TEST_F(Reglages, StartHourMustBeAnHourOfTheDay) {
  for (const char* h : {"00:00", "23:59", "07:30"}) EXPECT_TRUE(utilities::HeureValide(h)) << h;
  // A valid hour has exactly five characters, two digits on each side of a colon, and lies between
  // 00:00 and 23:59. The cases break this by length, by range, by a missing colon, by a letter and
  // by a blank at either end.
  for (const char* h : {"7:00", "24:00", "25:99", "12:60", "07000", "07:0a", " 7:00", "07:00 ", ""})
    EXPECT_FALSE(utilities::HeureValide(h)) << h;
}

TEST_F(Reglages, LeapDayOptionCountsTheTwentyNinthOfFebruary) {
  // The clock is set before the screen opens, as the offset is counted from its day. From 27
  // February 2024 the 29th is still ahead.
  clock->setNow({2024, 2, 27, 10, 0, 0, 0});
  auto& u = state::util();
  u.OptionJourBissextil = "2";
  u.DecalJourMaileva = 5;
  montrer<utilities::datefich>(utilities::dateFich, [&](utilities::datefich& d) {
    // The stored 5 shows as 6 because 29 February falls within the span; 27 February plus 6 days
    // is 4 March.
    EXPECT_EQ(d.ListDefCodeArret.text(), "6");
    EXPECT_EQ(d.Text1.text(), "lundi 04 mars");
    EXPECT_EQ(u.JourBissextilAjoute, 1);
    EXPECT_TRUE(click(d.Command1));
  });
  // The added day stays out of the stored offset, so closing the screen counts as no change and
  // raises no message.
  EXPECT_EQ(u.DecalJourMaileva, 5);
  EXPECT_TRUE(driver->messageBoxes().empty());
  // Off (any value but "2"): the plain date.
  u.OptionJourBissextil = "1";
  montrer<utilities::datefich>(utilities::dateFich, [&](utilities::datefich& d) {
    // Here 29 February is a day like the others: 27 February plus 5 is 3 March.
    EXPECT_EQ(d.ListDefCodeArret.text(), "5");
    EXPECT_EQ(d.Text1.text(), "dimanche 03 mars");
    EXPECT_TRUE(click(d.Command1));
  });
}

// ---- Counting mode ---------------------------------------------------------------------------------

TEST_F(Reglages, CountingModeWord) {
  struct Cas {
    int mot;
    bool lecture, appeles, tous, plus0, plus1, plus2;
    int valide;
  };
  // The cases fit a word made of two parts. The low part is 0 for the reading feeder, 1 for the
  // called feeders too and 2 for all of them; 4, 8 and 16 stand for plus 0, plus 1 and plus 2. So
  // 18 = 2 + 16 and 9 = 1 + 8. When both 1 and 2 are set, as in 3, all feeders win; when no plus
  // is set, or all three as in 28, plus 0 is chosen.
  const Cas cas[] = {
      {0, true, false, false, true, false, false, 4},   {18, false, false, true, false, false, true, 18},
      {3, false, false, true, true, false, false, 6},    {9, false, true, false, false, true, false, 9},
      {28, true, false, false, true, false, false, 4},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.mot);
    state::util().ModeComptageTotal = k.mot;
    montrer<utilities::Comptage_total>(utilities::comptageTotal, [&](utilities::Comptage_total& c) {
      EXPECT_EQ(c.Optionuniquementmargeurlecture.value(), k.lecture);
      EXPECT_EQ(c.OptionMargeurLectureMargeurappeles.value(), k.appeles);
      EXPECT_EQ(c.OptionTouslesMargeurs.value(), k.tous);
      EXPECT_EQ(c.OptionPlus0.value(), k.plus0);
      EXPECT_EQ(c.OptionPlus1.value(), k.plus1);
      EXPECT_EQ(c.Optionplus2.value(), k.plus2);
      EXPECT_TRUE(click(c.Command1));
    });
    // Command1 stores a word rebuilt from the buttons, not the one it was given: 3 comes back as 2
    // + 4 = 6, and both 0 and 28 come back as 4.
    EXPECT_EQ(state::util().ModeComptageTotal, k.valide);
  }
  // All feeders and plus 2 chosen on screen.
  state::util().ModeComptageTotal = 0;
  montrer<utilities::Comptage_total>(utilities::comptageTotal, [](utilities::Comptage_total& c) {
    EXPECT_EQ(c.caption(), "T500");
    EXPECT_TRUE(click(c.OptionTouslesMargeurs));
    EXPECT_TRUE(click(c.Optionplus2));
    EXPECT_TRUE(click(c.Command1));
  });
  // 2 for all feeders and 16 for plus 2; the earlier choices of both groups must have been cleared
  // for the sum to be 18.
  EXPECT_EQ(state::util().ModeComptageTotal, 18);
}

}  // namespace
}  // namespace utiltest
