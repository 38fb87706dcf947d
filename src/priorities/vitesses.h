#pragma once
// The forced speeds of the brushless feeders, as the table-limits screen
// reads them from CONFIGURATION_BRUSHLESS.INI.
#include <functional>
#include <string>

namespace priorities {

// The speeds of the folds 1/3, Z and 1/2, read through `lire` (section,
// key): the key VitesseForcee of each fold's section, or when it is missing
// or empty the fold's key of the section VitesseForcee.
struct VitessesForcees {
  int tiers = 0, z = 0, demi = 0;
};
VitessesForcees LireVitessesForcees(
    const std::function<std::string(const std::string& section, const std::string& cle)>& lire);

// One value as the file gives it: a whole number within the range of an
// integer; an empty or non-numeric value counts as 0.
int EntierINI(const std::string& valeur);

}  // namespace priorities
