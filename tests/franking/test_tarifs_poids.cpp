// The franking screen's tariff tables and rates, and its empty-envelope
// weights with their defaults.
#include <gtest/gtest.h>

#include "fixture.h"
#include "franking/affranchisseuse.h"
#include "franking/commun.h"
#include "franking/poids.h"
#include "state/priorites.h"
#include "support/lectures.h"
#include "support/locale_fr.h"

namespace {

using franking::Affranchisseuse;
using franking::FormaterPrix;

// Fixture for the tariffs of an existing job. Index 0 of each table is a filler, as rows count
// from 1. Only C5/C6 type 3 and C4 types 1 and 3 are filled, so a test that wants another type
// offered must give it a rate.
class Tarifs : public franktest::Ecran {
 protected:
  Tarifs() {
    auto& t = state::sys().TexteIHM;
    t[287] = "Jusqu'à";
    t[288] = "De";
    t[289] = "à";
    state::machine().TypeMachine = 4;
    state::marges().ModifAppli = 1;
    auto& a = state::affr();
    a.CodeAffr = 4;
    a.UniteTarif = " € ";
    a.UniteTarifC4 = "EUR";
    // Type 3: limits 20, 100, 250, 500; rates 1.16 to 5.
    a.PoidsTarifPli[3] = {0, 20, 100, 250, 500, 1000};
    a.PrixTarifPli[3] = {0, 1.16f, 2.5f, 4, 6.3f, 9};
    a.PoidsTarifC4[1] = {0, 50, 100, 250, 300, 0};
    a.PrixTarifC4[1] = {0, 2, 3, 4, 5, 6};
    a.PoidsTarifC4[3] = {0, 100, 250, 500, 0, 0};
    a.PrixTarifC4[3] = {0, 1, 2, 3, 4, 5};
  }
  void ouvrirAffr(const std::function<void(Affranchisseuse&)>& operateur) {
    ouvrir<Affranchisseuse>(franking::affranchisseuse(), operateur);
  }
  // Label and rate are joined so that one comparison checks that both belong to the same row.
  static std::string ligne(const Affranchisseuse& f, std::size_t r) {
    return f.txtTarif[r]->caption() + " | " + f.Tarif[r]->caption();
  }
  static std::string ligneC4(const Affranchisseuse& f, std::size_t r) {
    return f.txttarifC4[r]->caption() + " | " + f.tarifC4[r]->caption();
  }
  // A type is offered when its first rate is not 0, so a rate of 1 in row 1 is enough and the
  // other rows may stay empty.
  static void offrir(std::initializer_list<int> types) {
    for (int t : types) state::affr().PrixTarifPli[static_cast<std::size_t>(t)][1] = 1;
  }
  static bool offerte(const Affranchisseuse& f, int option) { return f.OptionAffr[static_cast<std::size_t>(option)]->visible(); }
};

// The same on a French desktop, whose locale writes numbers with a comma:
// prices with a point, weights with the program's own separator.
TEST(PrixTexte, TwoDecimalsAtLeastThenTheUnit) {
  testsupport::SousLesDeuxLocales([] {
    // Two decimals are a minimum, not a rounding: 1.5 becomes 1.50, but 1.234 keeps its third.
    const std::pair<float, std::string> cas[] = {{1.16f, " 1.16 €"}, {1.5f, " 1.50 €"}, {2, " 2.00 €"},
                                                 {0.5f, " 0.50 €"},  {0, " 0.00 €"},    {1.234f, " 1.234 €"},
                                                 {12.5f, " 12.50 €"}, {10, " 10.00 €"}};
    // The unit is given with two spaces on each side, and the result has a single one before the
    // sign and none behind it. An empty unit, just below, still leaves that one space at the end.
    for (const auto& [prix, texte] : cas) EXPECT_EQ(FormaterPrix(prix, "  €  "), texte) << prix;
    EXPECT_EQ(FormaterPrix(1.5f, ""), " 1.50 ");
    state::sys().SeparateurDecimal = ",";
    EXPECT_EQ(franking::TexteRegional(4.5), "4,5");
    // The float 6.2f is slightly below 6.2 once widened to a double. Seven significant digits
    // round that away and give 6,2.
    EXPECT_EQ(franking::TexteRegional(6.2f, 7), "6,2");
    double v = 0;
    EXPECT_TRUE(franking::LireRegional("6,2", v));
    EXPECT_EQ(v, 6.2);
  });
}

TEST_F(Tarifs, RowsOfTheBulkTypeInFrenchAndInEnglish) {
  ouvrirAffr([&](Affranchisseuse& f) {
    clic(*f.OptionAffr[3]);
    // A row begins one gram above the previous limit: with limits 20 and 100 the second row reads
    // 21 to 100.
    EXPECT_EQ(ligne(f, 1), "Jusqu'à 20 g |  1.16 €");
    EXPECT_EQ(ligne(f, 2), "De 21 à 100 g |  2.50 €");
    EXPECT_EQ(ligne(f, 3), "De 101 à 250 g |  4.00 €");
    // In French the last two rows are supplements per kilogram and go back to the weight ranges of
    // rows 2 and 3, so limits 20, 100 and 250 give 21 to 100 and 101 to 250.
    EXPECT_EQ(ligne(f, 4), "+/kg 21à100 g |  6.30 €");
    EXPECT_EQ(ligne(f, 5), "+/kg 101à250 g |  9.00 €");
    EXPECT_TRUE(f.Tarif[5]->visible());
    clic(f.DefDevAnnuler);
  });
  state::sys().Langue = 1;
  ouvrirAffr([&](Affranchisseuse& f) {
    clic(*f.OptionAffr[3]);
    // With Langue 1 row 4 is an ordinary range, 251 to 500, at the same rate of 6.30, and row 5 is
    // hidden.
    EXPECT_EQ(ligne(f, 4), "De 251 à 500 g |  6.30 €");
    EXPECT_TRUE(f.Tarif[4]->visible());
    EXPECT_FALSE(f.Tarif[5]->visible());
    EXPECT_FALSE(f.txtTarif[5]->visible());
    clic(f.DefDevAnnuler);
  });
}

TEST_F(Tarifs, C4Rows) {
  auto& m = state::machine();
  m.PresenceC4 = 1;
  m.TypeC4 = 4096;
  m.ModeC4 = 1;
  state::affr().CodeAffrC4 = 4;
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(ligneC4(f, 1), "Jusqu'à50 g |  2.00 EUR");
    EXPECT_EQ(ligneC4(f, 4), "De251à300 g |  5.00 EUR");
    // The fifth limit is 0 in the table, and the row is expected to run from 301 to 350. The
    // spacing differs from the C5/C6 rows and is part of the text compared.
    EXPECT_EQ(ligneC4(f, 5), "De301à 350 g |  6.00 EUR");
    clic(f.EcopliNbreC4);
    EXPECT_EQ(ligneC4(f, 4), "+/kg 101à250 g |  4.00 EUR");
    EXPECT_EQ(ligneC4(f, 5), "+/kg 251à500 g |  5.00 EUR");
    clic(f.ecoplic4);
    // The fixture has no values for the type behind ecoplic4, so the label shrinks to "0", while
    // all five rates stay visible.
    EXPECT_EQ(f.txttarifC4[5]->caption(), "0");
    for (std::size_t r = 1; r <= 5; ++r) EXPECT_TRUE(f.tarifC4[r]->visible());
    clic(f.NonAffrC4);
    EXPECT_FALSE(f.lettreC4.value() || f.ecoplic4.value() || f.EcopliNbreC4.value());
    EXPECT_FALSE(f.tarifC4[1]->visible());
    clic(f.DefDevAnnuler);
  });
}

TEST_F(Tarifs, TypesOfferedByTheirFirstRate) {
  // Type 7 without type 6: none of 6 to 10.
  offrir({7, 8});
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_TRUE(offerte(f, 4));
    EXPECT_FALSE(offerte(f, 5));
    EXPECT_FALSE(offerte(f, 6));
    EXPECT_EQ(f.scaleWidth(), 12345);
    clic(f.DefDevAnnuler);
  });
  state::affr().PrixTarifPli[7][1] = 0;
  offrir({6, 8, 13});
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(f.OptionAffr[4]->caption(), "");  // UI text 557, empty here
    // The options run two below the types: type 8 appears as option 6 and type 13 as option 11.
    // Type 7, whose rate was put back to 0, leaves option 5 hidden.
    EXPECT_FALSE(offerte(f, 5));
    EXPECT_TRUE(offerte(f, 6));
    EXPECT_TRUE(offerte(f, 11));
    EXPECT_FALSE(offerte(f, 9));
    EXPECT_FALSE(offerte(f, 10));
    EXPECT_FALSE(offerte(f, 12));
    // Offering type 13 widens the screen and moves the rates to the right; the first opening,
    // without it, had the smaller width.
    EXPECT_EQ(f.width(), 16000);
    EXPECT_EQ(f.Frame1.width(), 10600);
    EXPECT_EQ(f.Tarif[1]->left(), 14680);
    clic(f.DefDevAnnuler);
  });
}

TEST_F(Tarifs, NarrowedOnMidSizeScreens) {
  offrir({14});
  // Height counts as well as width: 1280x800 is narrowed and 1280x1024 is not. At 15500 the rates
  // move left by 170, from 14680 to 14510. Type 14 is offered first because the narrowing applies
  // to the wide layout.
  const std::tuple<int, int, double> ecrans[] = {{1024, 768, 15500}, {1280, 1024, 16000}, {1280, 800, 15500}, {800, 600, 16000}};
  for (auto [l, h, largeur] : ecrans) {
    state::sys().LargeurEcran = l;
    state::sys().HauteurEcran = h;
    ouvrirAffr([&](Affranchisseuse& f) {
      EXPECT_EQ(f.width(), largeur) << l << "x" << h;
      EXPECT_EQ(f.Tarif[2]->left(), largeur == 15500 ? 14510 : 14680);
      clic(f.DefDevAnnuler);
    });
  }
}

class Poids : public Tarifs {
 protected:
  Poids() {
    state::sys().RepDonneesSysteme = "SD";
    state::marges().ModifAppli = 0;
  }
  void defauts(const std::string& contenu) { writeC("IHM/SD/def_envelop.ini", contenu); }
};

TEST_F(Poids, DefaultsOfANewJob) {
  struct Cas {
    std::string fichier;
    int modifAppli, typeDoc;
    float attendu;
  };
  // The weight is set to 7 before each opening, so an expected 7 means that the file's value was
  // not taken: 10 and 2 are refused for C56, abc is no number, and an existing job ignores the
  // file. With a comma, 4,5 is read only up to the comma and gives 4. Document type 1 uses the C5
  // key, and type 2 does not.
  const Cas cas[] = {
      {"[ENVEL]\r\nC56=4.5\r\n", 0, 0, 4.5f}, {"[ENVEL]\r\nC56=10\r\n", 0, 0, 7},  {"[ENVEL]\r\nC56=2\r\n", 0, 0, 7},
      {"[ENVEL]\r\nC5=14.9\r\n", 0, 1, 14.9f}, {"[ENVEL]\r\nC5=14.9\r\n", 0, 2, 7}, {"[ENVEL]\r\nC56=4,5\r\n", 0, 0, 4},
      {"[ENVEL]\r\nC56=abc\r\n", 0, 0, 7},    {"[ENVEL]\r\nC56=4.5\r\n", 1, 0, 7}, {"", 0, 0, 7}};
  for (const Cas& c : cas) {
    // An empty text stands for no file, so the one left by the previous row has to go. The loop
    // variable c hides the fixture's member of the same name, hence this->c.
    if (c.fichier.empty())
      std::filesystem::remove(this->c.path() / "IHM/SD/def_envelop.ini");
    else
      defauts(c.fichier);
    state::marges().ModifAppli = c.modifAppli;
    state::priorites().TypeDocTables[2] = c.typeDoc;
    state::affr().PdsEnveloppeV = 7;
    ouvrirAffr([&](Affranchisseuse& f) {
      EXPECT_TRUE(f.PoidsEnvVide.visible());
      // Checked while the screen is still open, since the default goes into the job on opening and
      // not at Valider.
      EXPECT_EQ(state::affr().PdsEnveloppeV, c.attendu) << c.fichier;
      clic(f.DefDevAnnuler);
    });
  }
}

TEST_F(Poids, TheC4DefaultOnlyOnAC4Line) {
  defauts("[ENVEL]\r\nC4=25.5\r\n");
  auto& m = state::machine();
  m.PresenceC4 = 1;
  m.TypeC4 = 8;
  for (int mode : {1, 2}) {
    m.ModeC4 = mode;
    // Set again for each mode, because the second opening replaces it with the file's 25.5.
    state::affr().PdsEnveloppeVC4 = 30;
    ouvrirAffr([&](Affranchisseuse& f) {
      EXPECT_EQ(f.PoidsEnvC4.text(), mode == 2 ? "25,5" : "30");
      EXPECT_EQ(f.PoidsEnvVide.visible(), mode == 1);
      clic(f.DefDevAnnuler);
    });
  }
}

TEST_F(Poids, TypingStepsAndChecks) {
  state::affr().PdsEnveloppeV = 2;
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(f.PoidsEnvVide.text(), "2");
    relacher(f.Image2);
    EXPECT_EQ(f.PoidsEnvVide.text(), "1,9");
    relacher(f.Image2);
    EXPECT_EQ(f.PoidsEnvVide.text(), "1,9");
    f.PoidsEnvVide.setText("");
    EXPECT_EQ(f.PoidsEnvVide.text(), "0");
    f.PoidsEnvVide.setText("");
    f.PoidsEnvVide.setSelStart(1);
    // Emptying the box left a 0 with the caret behind it. The letters are dropped and the point
    // becomes the comma of the settings, which gives "01,5".
    platform::op::typeText(f.PoidsEnvVide, "a1.5x");
    EXPECT_EQ(f.PoidsEnvVide.text(), "01,5");
    // The arrow goes up to 12 here, one more than on the deviation screen, where it stops at 11.
    f.PoidsEnvVide.setText("11,9");
    relacher(f.Image1);
    EXPECT_EQ(f.PoidsEnvVide.text(), "12");
    relacher(f.Image1);
    EXPECT_EQ(f.PoidsEnvVide.text(), "12");
    // Above 12, and texts that are no number, are refused with the message.
    for (const char* refuse : {"12,1", ",", "1,,2"}) {
      f.PoidsEnvVide.setText(refuse);
      driver->answerMsgBox(platform::kAnswerOk);
      clic(f.DefDevValider);
      ASSERT_TRUE(f.isShown()) << refuse;
      EXPECT_EQ(driver->messageBoxes().back().text,
                "\r\n\r\nPoids Enveloppe incorrect." + std::string(35, ' ') + "\r\n\r\nEnvelope Weight wrong\r\n\r\n");
    }
    EXPECT_EQ(f.PoidsEnvVide.text(), "1,,2");
    f.PoidsEnvVide.setText("1,25");
    repondre(true);
    clic(f.DefDevValider);
  });
  EXPECT_EQ(state::affr().PdsEnveloppeV, 1.2f);
}

TEST_F(Poids, C4WeightClimbsTo50ButValiderStopsAt40) {
  auto& m = state::machine();
  m.PresenceC4 = 1;
  m.TypeC4 = 8;
  m.ModeC4 = 1;
  state::affr().PdsEnveloppeVC4 = 40;
  ouvrirAffr([&](Affranchisseuse& f) {
    // The guard looks at the value before the step, so 49,95 may still pass 50 and become 50,05;
    // the next release is then refused.
    f.PoidsEnvC4.setText("49,95");
    relacher(f.Image3);
    EXPECT_EQ(f.PoidsEnvC4.text(), "50,05");
    relacher(f.Image3);
    EXPECT_EQ(f.PoidsEnvC4.text(), "50,05");
    // Valider rounds before it compares: 40,04 becomes 40 and passes, while 40,06 below becomes
    // 40,1 and is refused.
    f.PoidsEnvC4.setText("40,04");
    repondre(true);
    clic(f.DefDevValider);
  });
  EXPECT_EQ(state::affr().PdsEnveloppeVC4, 40);
  ouvrirAffr([&](Affranchisseuse& f) {
    for (auto [tape, arrondi] : {std::pair{"40,06", "40,1"}, std::pair{"40,15", "40,2"}}) {
      f.PoidsEnvC4.setText(tape);
      driver->answerMsgBox(platform::kAnswerOk);
      clic(f.DefDevValider);
      EXPECT_TRUE(f.isShown());
      // After a refusal the box shows the rounded weight and no longer the text typed.
      EXPECT_EQ(f.PoidsEnvC4.text(), arrondi);
    }
    // An exact half goes to the even digit: 40,05 is 40.
    f.PoidsEnvC4.setText("40,05");
    repondre(true);
    clic(f.DefDevValider);
    EXPECT_FALSE(f.isShown());
  });
  EXPECT_EQ(state::affr().PdsEnveloppeVC4, 40);
}

// The box shows 5 and takes part as usual, but in C4 line mode Valider stores 0 for the C5/C6
// weight.
TEST_F(Poids, C4LineModeStoresNoC5C6Weight) {
  // A C5/C6 model whose C4 equipment runs in C4 line mode but cannot frank.
  auto& m = state::machine();
  m.PresenceC4 = 1;
  m.ModeC4 = 2;
  state::affr().PdsEnveloppeV = 5;
  repondre(true);
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(f.PoidsEnvVide.text(), "5");
    clic(f.DefDevValider);
  });
  EXPECT_EQ(state::affr().PdsEnveloppeV, 0);
}

// DEF_ENVELOP.INI is read once for its three keys, however long it is (its
// keys at the end); one of 50 MB, far beyond anything it could hold, is
// refused unread, and the weights are those of a missing file.
TEST_F(Tarifs, EnvelopeWeightsAreReadOnceAndAHugeFileIsRefused) {
  // Comment lines fill more than 60000 bytes before the section, so a read that stopped early
  // would miss all three keys.
  std::string texte;
  while (texte.size() < 60000) texte += "; poids des enveloppes vides, en grammes\r\n";
  texte += "[ENVEL]\r\nC56=4\r\nC5=6\r\nC4=12\r\n";
  const auto ini = writeC("IHM/DEF_ENVELOP.INI", texte);
  auto& a = state::affr();
  for (const bool enorme : {false, true}) {
    // Enlarging the file to 50 MB leaves its beginning, and so the keys, in place: size alone can
    // be the reason for refusing it.
    if (enorme) std::filesystem::resize_file(ini, std::uintmax_t{50} << 20);
    // The counter is made after the file has been written or enlarged, and just before the call it
    // measures. An octets count equal to the text's size proves a single complete read.
    testsupport::CompteLectures lu("DEF_ENVELOP.INI");
    franking::LireDefautsEnveloppe();
    EXPECT_EQ(lu.fichiers, enorme ? 0 : 1);
    EXPECT_EQ(lu.octets, enorme ? 0u : texte.size());
    // The second turn starts with 6 and 12 still set by the first, so the zeros show that a
    // refused file also clears the earlier defaults.
    EXPECT_EQ(a.PdsDefautC5, enorme ? 0.f : 6.f);
    EXPECT_EQ(a.PdsDefautC4, enorme ? 0.f : 12.f);
  }
}

}  // namespace
