// Variables named and set by text.
#include <gtest/gtest.h>

#include "platform/affectation.h"

namespace {

using platform::affecter;

struct Champ {
  int a = 0;
  std::string b;
  // Each field is offered under the name that an assignment must use, so a field left out here
  // could not be reached by text.
  void visiter(platform::Variables& v) {
    v("a", a);
    v("b", b);
  }
};

// One member for each kind of target, with array sizes that fix the index limits quoted in the
// refusals: liste runs from 0 to 7, and table from 0 to 1 and 0 to 2.
struct Etat {
  int entier = 0;
  long long32 = 0;
  float simple = 0;
  double dbl = 0;
  std::string texte;
  unsigned char octet = 0;
  bool drapeau = false;
  // Starts with a value, so that setting it to an empty text is seen to clear it.
  std::optional<int> variant = 3;
  std::array<int, 8> liste{};
  std::array<std::array<int, 3>, 2> table{};
  Champ rec;
  std::array<Champ, 2> recs{};
  platform::Octets<6> bloc{};
  void visiter(platform::Variables& v) {
    v("entier", entier);
    v("long32", long32);
    v("simple", simple);
    v("dbl", dbl);
    v("texte", texte);
    v("octet", octet);
    v("drapeau", drapeau);
    v("variant", variant);
    v("liste", liste);
    v("table", table);
    v("rec", rec);
    v("recs", recs);
    v("bloc", bloc);
  }
};

class Affectation : public ::testing::Test {
 protected:
  Etat e;
  // The visitor reaches the fixture's own e through this, so every call of poser acts on the same
  // object and earlier writes remain.
  platform::VisiteVariables visite = [this](platform::Variables& v) { e.visiter(v); };
  // Gives the error text alone; an empty string means that the assignment was accepted.
  std::string poser(const std::string& nom, const std::string& valeur, bool ecrire = true) {
    return affecter(visite, nom, valeur, ecrire).erreur;
  }
};

TEST_F(Affectation, EveryKindOfVariable) {
  // Values sit at the edges of their types where there is one, such as -32768 and 255. The text
  // with an equals sign and a comma checks that a value is taken whole.
  for (const auto& [nom, valeur] : std::vector<std::pair<std::string, std::string>>{
           {"entier", "-32768"}, {"long32", "2147483647"}, {"simple", "0.1"}, {"dbl", "-2.5e3"},
           {"texte", "Lot = 3, é"}, {"octet", "255"}, {"drapeau", "true"}, {"variant", ""},
           {"liste(7)", "12"}, {"table(1,2)", "-4"}, {"rec.b", "x"}, {"recs(1).a", "9"},
           {"bloc.2", "-2"}, {"texte", "Lot = 3, é"}}) {
    EXPECT_EQ(poser(nom, valeur), "") << nom;
  }
  EXPECT_EQ(e.entier, -32768);
  EXPECT_EQ(e.long32, 2147483647);
  EXPECT_EQ(e.simple, 0.1f);
  EXPECT_EQ(e.dbl, -2500);
  EXPECT_EQ(e.texte, "Lot = 3, é");
  EXPECT_EQ(e.octet, 255);
  EXPECT_TRUE(e.drapeau);
  EXPECT_FALSE(e.variant.has_value());
  EXPECT_EQ(e.liste[7], 12);
  EXPECT_EQ(e.table[1][2], -4);
  EXPECT_EQ(e.rec.b, "x");
  EXPECT_EQ(e.recs[1].a, 9);
  // bloc.2 writes a 16-bit integer at byte 2, low byte first: -2 is 0xFFFE, so byte 2 gets FE and
  // byte 3 gets FF.
  EXPECT_EQ(e.bloc[2], 0xFE);
  EXPECT_EQ(e.bloc[3], 0xFF);
  // Without an offset, the block takes two hexadecimal digits for each of its 6 bytes, so exactly
  // 12.
  EXPECT_EQ(poser("bloc", "00112233445F"), "");
  EXPECT_EQ(e.bloc[5], 0x5F);
  EXPECT_EQ(poser("variant", "7"), "");
  EXPECT_EQ(e.variant, 7);
}

TEST_F(Affectation, BadNamesAndValuesAreRefusedAndChangeNothing) {
  struct Cas {
    const char *nom, *valeur, *message;
  };
  // Many cases lie just past a limit: 32768 for 16 bits, liste(8) for eight elements. bloc.5 is
  // refused because a 16-bit value needs two bytes and the block ends at byte 5, which leaves
  // offsets 0 to 4.
  for (const Cas& c : {
           Cas{"inconnue", "1", "variable inconnue : inconnue"},
           Cas{"entier", "32768", "entier : entier 16 bits attendu (-32768 à 32767) : 32768"},
           Cas{"entier", "1.5", "entier 16 bits attendu"},
           Cas{"entier", "", "entier 16 bits attendu"},
           Cas{"long32", "2147483648", "entier 32 bits attendu"},
           Cas{"octet", "-1", "octet attendu"},
           Cas{"simple", "1e39", "nombre simple précision attendu"},
           Cas{"simple", "abc", "nombre simple précision attendu"},
           Cas{"dbl", "1,5", "nombre double précision attendu"},
           Cas{"drapeau", "oui", "True ou False attendu"},
           Cas{"variant", "70000", "variant vide ou entier 16 bits attendu"},
           Cas{"liste(8)", "1", "liste(8) : indice hors limites (0 à 7)"},
           Cas{"liste(-1)", "1", "indice hors limites"},
           Cas{"liste", "1", "liste attend un indice"},
           Cas{"liste(1,1)", "1", "liste attend un indice"},
           Cas{"table(1)", "1", "attend deux indices"},
           Cas{"table(0,3)", "1", "second indice hors limites (0 à 2)"},
           Cas{"entier(0)", "1", "n'est pas un tableau"},
           Cas{"liste(x)", "1", "indice qui n'est pas un nombre entier"},
           Cas{"liste(1", "1", "parenthèse non fermée"},
           Cas{"rec", "1", "nommez un champ"},
           Cas{"rec.c", "1", "pas de champ c"},
           Cas{"recs(2).a", "1", "indice hors limites (0 à 1)"},
           Cas{"bloc.5", "1", "décalage hors limites (0 à 4)"},
           Cas{"bloc.1", "40000", "entier 16 bits attendu"},
           Cas{"bloc.x", "1", "bloc.DECALAGE attendu"},
           Cas{"bloc", "0011", "12 chiffres hexadécimaux attendus"},
           Cas{"bloc", "00112233445G", "chiffre hexadécimal attendu"},
           Cas{"", "1", "nom mal formé"},
       }) {
    // Copied afresh for each case, so that a change is pinned on the very assignment that made it.
    const Etat avant = e;
    const std::string m = poser(c.nom, c.valeur);
    // Only a fragment has to match, so most cases give just the part of the message that matters.
    EXPECT_NE(m.find(c.message), std::string::npos) << c.nom << "=" << c.valeur << " : " << m;
    EXPECT_EQ(e.entier, avant.entier);
    EXPECT_EQ(e.liste, avant.liste);
    EXPECT_EQ(e.bloc.octets, avant.bloc.octets);
  }
}

TEST_F(Affectation, CheckingAloneWritesNothing) {
  // With ecrire false the name and value are still checked, and the element keeps its 0.
  EXPECT_EQ(poser("liste(2)", "5", false), "");
  EXPECT_EQ(e.liste[2], 0);
  // The last argument makes the name match whatever its case; without it, as below, LISTE is
  // refused.
  EXPECT_EQ(affecter(visite, "LISTE(2)", "5", true, true).erreur, "");
  EXPECT_EQ(e.liste[2], 5);
  EXPECT_NE(poser("LISTE(2)", "5"), "");
}

}  // namespace
