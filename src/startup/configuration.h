#pragma once
// The two configuration files of the program directory: configur.dat
// (35 lines of mixed types) and configu2.dat (18 integer lines), one value a
// line. A text line is taken whole, as it stands, so a rewrite gives it back
// unchanged; a number line is written with a blank before a non-negative
// value and one after it.
#include <string>

namespace startup {

inline constexpr int kLignesConfigur = 35;
inline constexpr int kLignesConfigu2 = 18;

std::string FichierConfigur();  // CheminAppli\configur.dat
std::string FichierConfigu2();  // CheminAppli\configu2.dat

// Reads the file's lines into the shared configuration values, in order; the
// lines past the end of a short file keep their values. Line 20 of
// configur.dat is the card link's port: it sets PortComLu and PortCom alike.
// False when the file cannot be opened.
bool LireConfigur();
bool LireConfigu2();
// Rewrites the whole file from the shared values (line 20 from PortCom,
// line 25 from Langue), through a temporary file. False when it fails; the
// old file is then left as it was.
bool EcrireConfigur();
bool EcrireConfigu2();

// The start-up's reading of both files.
void LireFichiersConfiguration();

}  // namespace startup
