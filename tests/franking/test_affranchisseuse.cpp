// The franking screen: the codes decoded at the opening and stored by a
// confirmed Valider, the sections each machine shows, the question.
#include <gtest/gtest.h>

#include "fixture.h"
#include "franking/affranchisseuse.h"
#include "support/nom_cas.h"

namespace {

using franking::Affranchisseuse;

// Fixture for the tests below. The constructor loads the captions and a machine with a C5/C6
// section, a test then adjusts the shared state, and ouvrirAffr opens the screen with a callback
// playing the operator. Checks on controls sit inside the callback; checks on what was stored
// mostly follow it, once Valider or Annuler has run.
class Affr : public franktest::Ecran {
 protected:
  Affr() {
    auto& t = state::sys().TexteIHM;
    // The first number is a caption index. Index 262 (LETTRE) is unrelated to the franking code
    // 262, which means not connected in CodeAffr and CodeAffrC4.
    const std::pair<int, const char*> textes[] = {
        {261, "Tarif"},      {262, "LETTRE"},  {265, "ECOPLI"},  {266, "ECOPLI NOMBRE"}, {267, "AUCUN"},
        {557, "LETTRE VERTE"}, {558, "VERTE NOMBRE"}, {559, "SUIVIE"}, {560, "SERVICE"}, {694, "P11"},
        {695, "P12"},        {708, "P13"},     {709, "P14"}};
    for (auto [n, texte] : textes) t[static_cast<std::size_t>(n)] = texte;
    auto& m = state::machine();
    // Type 4 shows the C5/C6 section. Tests that need it gone set 8, or 0 in one question case,
    // before opening.
    m.TypeMachine = 4;
    state::marges().ModifAppli = 1;
  }
  // Call it before ouvrirAffr, because the layout is checked as soon as the screen is up. Mode 1
  // leaves the C5/C6 section usable beside the C4 one; mode 2 forces C5/C6 to not connected.
  static void avecC4(int modeC4 = 1) {
    auto& m = state::machine();
    m.PresenceC4 = 1;
    m.TypeC4 = 8;
    m.ModeC4 = modeC4;
  }
  void ouvrirAffr(const std::function<void(Affranchisseuse&)>& operateur) {
    ouvrir<Affranchisseuse>(franking::affranchisseuse(), operateur);
  }
  // The option selected in the tariff group, 0 when none.
  static int optionChoisie(const Affranchisseuse& f) {
    // The options are numbered from 1, which leaves 0 free to mean that no tariff is selected, as
    // with code 262.
    for (int i = 1; i <= 12; ++i)
      if (f.OptionAffr[static_cast<std::size_t>(i)]->value()) return i;
    return 0;
  }
  state::Affranchissement& a() { return state::affr(); }
};

// One row: the code in the job before the opening, then what the screen must show for it. The
// option and the tariff number are separate because they part after 3: option 4 is tariff 6,
// option 5 is tariff 7, option 12 is tariff 14.
struct Decodage {
  float code;
  int option, numTarif;
  float codeValide;  // what a confirmed Valider stores
};

// PrintToStringParamName turns this output into the test name, which may hold just letters, digits
// and underscores. The cast to long drops the decimals that to_string would write for a float.
void PrintTo(const Decodage& d, std::ostream* os) {
  *os << testsupport::NomCas({"Code" + std::to_string(static_cast<long>(d.code))});
}

class Decodages : public Affr, public ::testing::WithParamInterface<Decodage> {};

TEST_P(Decodages, OpeningAndConfirmedValider) {
  const Decodage& d = GetParam();
  a().CodeAffr = d.code;
  // The answer has to be in place before Valider is clicked, since the question is asked during
  // that click.
  repondre(true);
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(optionChoisie(f), d.option);
    EXPECT_EQ(a().NumTarif, d.numTarif);
    // Tariff number 0 stands for not connected: Non is selected and the tariff labels are hidden.
    // Any other number reverses both.
    EXPECT_EQ(f.NonConnect.value(), d.numTarif == 0);
    EXPECT_EQ(f.txtTarif[1]->visible(), d.numTarif != 0);
    EXPECT_EQ(a().BlocageOptionAffr, 0);
    clic(f.DefDevValider);
    EXPECT_FALSE(f.isShown());
  });
  EXPECT_EQ(a().CodeAffr, d.codeValide);
  EXPECT_EQ(a().CodeAffrC4, 262);  // no C4 franking on this machine
}

// Several codes share one option: 32 and 128 both open on option 4 and are stored as 128, 64 and
// 256 both become 256, and 0 becomes 4. Codes outside the list, such as 3 and 5, fall back to 262.
// Each stored result decodes to itself, so opening and confirming again changes nothing.
INSTANTIATE_TEST_SUITE_P(Codes, Decodages,
                         ::testing::Values(Decodage{0, 1, 1, 4}, Decodage{4, 1, 1, 4}, Decodage{8, 2, 2, 8},
                                           Decodage{16, 3, 3, 16}, Decodage{32, 4, 6, 128}, Decodage{64, 5, 7, 256},
                                           Decodage{128, 4, 6, 128}, Decodage{256, 5, 7, 256},
                                           Decodage{32768, 12, 14, 32768}, Decodage{262, 0, 0, 262},
                                           Decodage{3, 0, 0, 262}, Decodage{5, 0, 0, 262}),
                         ::testing::PrintToStringParamName());

TEST_F(Affr, C4CodesDecodedAndStored) {
  avecC4();
  // The C4 section has its own table: 32 stays 32 here, while the C5/C6 side turns it into 128.
  // Here 64, 128 and 0 all become 4, and the unknown 1000 becomes 262.
  const std::pair<int, int> cas[] = {{64, 4}, {128, 4}, {0, 4}, {8, 8}, {16, 16}, {32, 32}, {262, 262}, {1000, 262}};
  for (auto [code, stocke] : cas) {
    a().CodeAffrC4 = code;
    // Keeps the C5/C6 part on the same valid code in each pass, so that the C4 code is the one
    // thing that varies.
    a().CodeAffr = 4;
    repondre(true);
    ouvrirAffr([&](Affranchisseuse& f) {
      EXPECT_TRUE(f.connexionaffrC4.visible());
      // All the pairs run in one test, so the code is added to the failure message to tell which
      // pair broke.
      EXPECT_EQ(f.NonAffrC4.value(), stocke == 262) << code;
      EXPECT_EQ(f.lettreC4.value(), stocke == 4) << code;
      EXPECT_EQ(f.txttarifC4[1]->visible(), stocke != 262) << code;
      clic(f.DefDevValider);
    });
    EXPECT_EQ(a().CodeAffrC4, stocke) << code;
  }
}

TEST_F(Affr, TariffOptionsAndConnection) {
  a().CodeAffr = 8;
  ouvrirAffr([&](Affranchisseuse& f) {
    // Non clears the option and the tariff number at once, without waiting for Valider.
    clic(f.NonConnect);
    EXPECT_EQ(optionChoisie(f), 0);
    EXPECT_EQ(a().NumTarif, 0);
    EXPECT_FALSE(f.txtTarif[1]->visible());
    // Oui goes back to the first type.
    clic(f.OuiConnect);
    // The job holds code 8, which is option 2, yet Oui selects option 1: the earlier choice is not
    // remembered.
    EXPECT_EQ(optionChoisie(f), 1);
    EXPECT_EQ(a().NumTarif, 1);
    clic(*f.OptionAffr[3]);
    EXPECT_EQ(a().NumTarif, 3);
    clic(*f.OptionAffr[4]);
    EXPECT_EQ(a().NumTarif, 6);
    clic(f.DefDevAnnuler);
  });
  EXPECT_EQ(state::dlg().Annulation, 1);
  // The clicks moved NumTarif but not CodeAffr, which Valider alone writes in this sequence. After
  // Annuler the job still holds 8.
  EXPECT_EQ(a().CodeAffr, 8);
}

// Changes both tariffs and the envelope weight, then answers No. The form must stay up and all
// three stored values must be the old ones, so nothing may be written before the answer is known.
TEST_F(Affr, DeclinedQuestionStoresNothing) {
  avecC4();
  a().CodeAffr = 4;
  a().CodeAffrC4 = 4;
  a().PdsEnveloppeVC4 = 20;
  repondre(false);
  ouvrirAffr([&](Affranchisseuse& f) {
    clic(*f.OptionAffr[2]);
    clic(f.ecoplic4);
    f.PoidsEnvC4.setText("25");
    clic(f.DefDevValider);
    EXPECT_TRUE(f.isShown());
  });
  EXPECT_EQ(a().CodeAffr, 4);
  EXPECT_EQ(a().CodeAffrC4, 4);
  EXPECT_EQ(a().PdsEnveloppeVC4, 20);
}

// In C4 mode 2 the opening itself replaces code 16 by 262, before any click.
TEST_F(Affr, C4LineForcesTheC5C6MachineOff) {
  avecC4(2);
  a().CodeAffr = 16;
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(a().CodeAffr, 262);
    EXPECT_TRUE(f.NonConnect.value());
    EXPECT_EQ(a().NumTarif, 0);
    // Puts a valid code back behind the open screen, to show that Oui forces 262 again rather than
    // relying on what the opening did.
    a().CodeAffr = 8;
    clic(f.OuiConnect);
    EXPECT_EQ(a().CodeAffr, 262);
    EXPECT_EQ(a().NumTarif, 0);
    EXPECT_EQ(optionChoisie(f), 0);
    clic(f.DefDevAnnuler);
  });
}

TEST_F(Affr, C4SectionAloneTakesThePlaceOfTheC5C6One) {
  avecC4();
  // Type 8 has no C5/C6 section. With C4 equipment present, its code is set to 262 at the opening
  // and the C4 controls move up into the free space.
  state::machine().TypeMachine = 8;
  a().CodeAffr = 4;
  a().CodeAffrC4 = 8;
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(a().CodeAffr, 262);
    EXPECT_FALSE(f.Frame1.visible());
    EXPECT_FALSE(f.Frame2.visible());
    EXPECT_FALSE(f.txtTarif[1]->visible());
    EXPECT_TRUE(f.connexionaffrC4.visible());
    // The whole C4 block moves by the same 3960: its first row goes from 4905 to 945 and its fifth
    // label from 7455 to 3495.
    EXPECT_EQ(f.connexionaffrC4.top(), 4905 - 3960);
    EXPECT_EQ(f.tarifC4[5]->top(), 7455 - 3960);
    EXPECT_EQ(f.scaleHeight(), 4830);
    EXPECT_TRUE(f.ecoplic4.value());
    clic(f.DefDevAnnuler);
  });
}

TEST_F(Affr, BothSectionsEnlargeTheScreen) {
  avecC4();
  ouvrirAffr([&](Affranchisseuse& f) {
    EXPECT_EQ(f.height(), 9300);
    EXPECT_EQ(f.DefDevAide.top(), 8000);
    EXPECT_TRUE(f.PoidsEnvC4.visible());
    // With both sections shown, the C4 block keeps its unshifted position of 4905, and the form
    // grows to make room for it.
    EXPECT_EQ(f.connexionaffrC4.top(), 4905);
    clic(f.DefDevAnnuler);
  });
}

// The question: which parts, in which language.
struct Question {
  // The first three fields decide which parts the question has. The language is 0 French, 1
  // English, 2 German or 3 Italian, and must stay in that range because PrintTo uses it as an
  // array index.
  int typeMachine, presenceC4, modeC4, langue;
  float codeAffr;
  int codeAffrC4;
  std::string texte;
};

void PrintTo(const Question& q, std::ostream* os) {
  // The name joins all six inputs, since several cases differ by a single one and GoogleTest
  // requires distinct names.
  const char* langues[] = {"French", "English", "German", "Italian"};
  *os << testsupport::NomCas({"Machine" + std::to_string(q.typeMachine), q.presenceC4 ? "C4Present" : "NoC4",
                              "C4Mode" + std::to_string(q.modeC4), langues[q.langue],
                              "Code" + std::to_string(static_cast<long>(q.codeAffr)),
                              "C4Code" + std::to_string(q.codeAffrC4)});
}

class Questions : public Affr, public ::testing::WithParamInterface<Question> {};

const std::string nl = "\r\n";
// Returns a run of n spaces, so that the padding around each title can be read as a number. n must
// not be negative: the cast would turn it into a huge length.
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST_P(Questions, Text) {
  const Question& q = GetParam();
  auto& m = state::machine();
  m.TypeMachine = q.typeMachine;
  m.PresenceC4 = q.presenceC4;
  m.TypeC4 = 16;
  m.ModeC4 = q.modeC4;
  state::sys().Langue = q.langue;
  a().CodeAffr = q.codeAffr;
  a().CodeAffrC4 = q.codeAffrC4;
  repondre(true);
  ouvrirAffr([&](Affranchisseuse& f) { clic(f.DefDevValider); });
  // The text is compared whole, so spaces and line breaks count as much as the words.
  EXPECT_EQ(question, q.texte);
  EXPECT_EQ(genreQuestion, 120);
}

const std::string sel = "Vous avez sélectionné le type de tarif  : ";
const std::string pasConnecte = "Attention vous avez choisi de ne pas connecter";

// The codes pick the captions: 8 gives ECOPLI and 16 gives ECOPLI NOMBRE, while 262 gives the
// warning, or AUCUN in Italian. The title padding changes with the parts shown and with the
// connection, so it can't be shared between cases. A part that is not asked about leaves no trace:
// the last two rows hold C5/C6 code 4, yet LETTRE does not appear.
INSTANTIATE_TEST_SUITE_P(
    Parties, Questions,
    ::testing::Values(
        // Both parts, French: types set, then both not connected.
        Question{4, 1, 1, 0, 8, 16,
                 b(8) + "AFFRANCHISSEUSE NORMALE :" + b(9) + nl + nl + sel + nl + nl + "ECOPLI" + nl + nl + nl + nl +
                     b(11) + "AFFRANCHISSEUSE C4 :" + b(10) + nl + nl + sel + nl + nl + "ECOPLI NOMBRE"},
        Question{4, 1, 1, 0, 262, 262,
                 b(9) + "AFFRANCHISSEUSE NORMALE :" + b(8) + nl + nl + pasConnecte + nl +
                     " l'affranchisseuse à la machine." + nl + nl + nl + nl + b(12) + "AFFRANCHISSEUSE C4 :" + b(10) +
                     nl + nl + pasConnecte + nl + " l'affranchisseuse à la machine C4." + nl},
        // Both parts, English.
        Question{4, 1, 1, 1, 4, 262,
                 "C5C6 Franking : " + nl + nl + "You selected the type rate : " + nl + nl + "LETTRE" + nl + nl + nl +
                     "C4 Franking : " + nl + nl + "Attention you chose not to connect " + nl +
                     " the franking to the C4 machine."},
        // The C5/C6 part alone, in French, Italian and English.
        Question{4, 0, 0, 0, 16, 262,
                 b(11) + "AFFRANCHISSEUSE NORMALE :" + b(12) + nl + nl + sel + nl + nl + "ECOPLI NOMBRE" + nl + nl + nl +
                     nl},
        Question{4, 0, 0, 3, 16, 262, "Tarif ECOPLI NOMBRE ?" + nl + nl + nl},
        Question{4, 0, 0, 3, 262, 262, "AUCUN" + nl + nl + nl},
        Question{4, 0, 0, 1, 262, 262,
                 "C5C6 Franking : " + nl + nl + "Attention you chose not to connect " + nl +
                     " the franking to the machine." + nl + nl + nl},
        Question{4, 0, 0, 0, 262, 262,
                 b(12) + "AFFRANCHISSEUSE NORMALE :" + b(13) + nl + nl + pasConnecte + nl +
                     " l'affranchisseuse à la machine." + nl + nl + nl + nl},
        // The C4 part alone: a C4 line, or no machine model.
        Question{4, 1, 2, 0, 4, 8, b(8) + "AFFRANCHISSEUSE C4 :" + b(8) + nl + nl + sel + nl + nl + "ECOPLI"},
        Question{0, 1, 1, 0, 4, 262,
                 b(8) + "AFFRANCHISSEUSE C4 :" + b(10) + nl + nl + pasConnecte + nl + " l'affranchisseuse à la machine C4." +
                     nl}),
    ::testing::PrintToStringParamName());

// With neither section there is no question to answer, so no reply is prepared and Valider stores
// directly.
TEST_F(Affr, NothingToAskStoresAtOnce) {
  auto& m = state::machine();
  m.TypeMachine = 8;  // no C5/C6 franking, no C4 equipment
  a().CodeAffr = 16;
  a().CodeAffrC4 = 8;
  ouvrirAffr([&](Affranchisseuse& f) { clic(f.DefDevValider); });
  // The C5/C6 code is left at 16 here, unlike on the same machine with C4 equipment, where the
  // opening sets it to 262. The C4 code does change, from 8 to 262.
  EXPECT_EQ(a().CodeAffr, 16);
  EXPECT_EQ(a().CodeAffrC4, 262);
}

}  // namespace
