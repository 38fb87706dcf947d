#pragma once
// A variable named by text and set from text, over the variables a visitor
// names (the shared state set from the command line or from the settings).
//
// Names: "Nom", an element "Nom(I)" or "Nom(I,J)" (indexes from 0), a field of
// a record "Enreg.Champ" or "Enreg(I).Champ"; for a block of bytes, "Bloc" is
// the whole block in hexadecimal and "Bloc.OFFSET" the 16-bit integer at that
// byte offset (little-endian).
//
// Values by type: an integer in decimal within its type's range (16 bits for
// `int`, 32 for `long`, 0 to 255 for a byte); a single or a double in decimal
// with a point; a text as it stands; a boolean True or False; a variant empty
// ("") or a 16-bit integer.
#include <functional>
#include <string>
#include <string_view>

#include "platform/variables.h"

namespace platform {

using VisiteVariables = std::function<void(Variables&)>;

struct Affectation {
  // "" when the name and the value are good; otherwise what is wrong.
  std::string erreur;
};

// Sets the variable; with `ecrire` false only checks the name and the value.
// `sansCasse`: names compared without regard to case.
Affectation affecter(const VisiteVariables& visiter, std::string_view nom, std::string_view valeur, bool ecrire = true,
                     bool sansCasse = false);

// The range of an integer type (Entier, Long, Octet, VariantEntier); false
// for another type.
bool bornesEntier(TypeVar type, long long& min, long long& max);
// Stores an integer already checked against its type's range.
void ecrireEntier(TypeVar type, void* p, long long v);
// Name of a type, for messages ("entier 16 bits", "texte", ...).
const char* nomType(TypeVar type);

}  // namespace platform
