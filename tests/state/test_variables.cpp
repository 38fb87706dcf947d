/*
 * Walks the shared state with platform::Variables visitors to check the names it gives out and
 * that writes through it reach the real variables. Noms gathers names without touching a value,
 * while Ecrire writes through the pointers it is handed. The state is global to the process, so
 * each test resets it before the visit.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/variables.h"
#include "state/dialogue.h"
#include "state/motspasse.h"
#include "state/reset.h"
#include "state/systeme.h"

namespace {

// Collects every name, with its type and dimensions.
struct Noms : platform::Variables {
  // A multiset keeps repeated names, so a name given twice counts 2 and fails the test; a set
  // would hide it.
  std::multiset<std::string> noms;
  std::string dernier;
  std::size_t lignes = 0, colonnes = 0;
  void variable(std::string_view nom, platform::TypeVar, void*, std::size_t l, std::size_t c) override {
    noms.emplace(nom);
    dernier = nom;
    lignes = l;
    colonnes = c;
  }
  void octets(std::string_view nom, unsigned char*, std::size_t) override { noms.emplace(nom); }
  // The nested visit is not run, so the record's own name is collected but not those of its
  // fields.
  void enregistrement(std::string_view nom, const std::function<void(Variables&)>&) override { noms.emplace(nom); }
  void enregistrements(std::string_view nom, std::size_t, const std::function<void(std::size_t, Variables&)>&) override {
    noms.emplace(nom);
  }
};

TEST(SharedState, EveryVariableHasOneNameAndSecretsHaveNone) {
  state::resetAll();
  state::sys().MotAccesTarifs = "SECRET";
  state::mdp().MotPasseUtil = "SECRET";
  Noms n;
  state::visiterEtat(n);
  for (const auto& nom : n.noms) EXPECT_EQ(n.noms.count(nom), 1u) << nom;
  for (const char* secret : {"MotAccesTarifs", "MotPasseUtil", "MotPasseAppl", "MotPasse3", "MotPasseSaisi",
                             "CodeOperateur"})
    EXPECT_EQ(n.noms.count(secret), 0u) << secret;
  // Two names that must be there: if nothing were visited, the zero counts above would hold just
  // as well.
  EXPECT_EQ(n.noms.count("TexteIHM"), 1u);
  EXPECT_EQ(n.noms.count("TypeBoite"), 1u);
}

// A write through the visitor lands in the variable it names, and the reset
// puts it back.
struct Ecrire : platform::Variables {
  void variable(std::string_view nom, platform::TypeVar type, void* p, std::size_t l, std::size_t) override {
    // The type is compared before the cast, since the void pointer carries none.
    if (nom == "TypeBoite" && type == platform::TypeVar::Entier) *static_cast<int*>(p) = 7;
    // The pointer is to the first of l strings, so l - 1 is the last, read back below as
    // TexteIHM(780).
    if (nom == "TexteIHM" && type == platform::TypeVar::Texte) static_cast<std::string*>(p)[l - 1] = "fin";
  }
  void octets(std::string_view, unsigned char*, std::size_t) override {}
  void enregistrement(std::string_view, const std::function<void(Variables&)>&) override {}
  void enregistrements(std::string_view, std::size_t, const std::function<void(std::size_t, Variables&)>&) override {}
};

TEST(SharedState, VisitorWritesTheNamedVariableAndResetClearsIt) {
  state::resetAll();
  Ecrire e;
  state::visiterEtat(e);
  EXPECT_EQ(state::dlg().TypeBoite, 7);
  EXPECT_EQ(state::TexteIHM(780), "fin");
  state::resetAll();
  EXPECT_EQ(state::dlg().TypeBoite, 0);
  EXPECT_EQ(state::TexteIHM(780), "");
}

}  // namespace
