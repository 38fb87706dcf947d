#pragma once
// Position tokens of the code descriptions: three characters each ("C1 ",
// "X12", "EM1", "LS2"), joined into one description text in which position k
// is characters 3k - 2 to 3k. Texts are UTF-8; positions count characters.
#include <string>
#include <string_view>

namespace codes {

// Letters and a running number, blanks up to three characters: "C7 ", "C12".
std::string Jeton(std::string_view lettres, int n);
// A token read from a default file: upper case, then cut or completed with
// blanks to exactly three characters, so that the positions after it stay in
// place ("c1" gives "C1 ", "c123" gives "C12", "x" gives "X  ").
std::string NormaliserJeton(std::string_view item);
// Characters of a UTF-8 text.
int NbCaracteres(std::string_view texte);
// Up to n characters from character `debut` (1-based), as Mid$ takes them.
std::string Caracteres(std::string_view texte, int debut, int n);
// Position k (1-based) of a description text; shorter or empty past its end.
inline std::string Position(std::string_view texte, int k) { return Caracteres(texte, 3 * k - 2, 3); }
// Number of positions of a description text (its characters in threes).
inline int NbPositions(std::string_view texte) { return NbCaracteres(texte) / 3; }

// The client-character rule: the client characters taken (CUtilise, 1 to
// `longueur`) are exactly 1 to m for some m >= 1.
bool CaracteresClientsContinus(int longueur);

}  // namespace codes
