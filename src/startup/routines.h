#pragma once
// Small routines that screens all over the program call.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/control.h"
#include "platform/ini.h"

namespace startup {

// Appends a line to the day's journal (kind other than 0 and 2) or debug
// file (kinds 0 and 2); false when the line could not be written. Folders are
// never created.
bool EcrireJournal(const std::string& texte, int genre);
// Centres a form on the screen, loading it first.
void CentrerForm(platform::Form& form);
// Ends the program started under that window title, if any.
void FermerProcessusFenetre(const std::string& classe, const std::string& titre);
// A file's presence as the program tests it: a listing of its exact path
// whose first name, upper-cased, is `nomMajuscules`.
bool FichierPresent(const std::string& chemin, const std::string& nomMajuscules);
// Waits, letting the event loop run; yields at least once.
void Attente(double secondes);
std::string LireINI(const std::string& fichier, const std::string& section, const std::string& cle);
// The same look-up in a profile read once (LireProfil).
std::string LireINI(const platform::ini::ProfileText& profil, const std::string& section, const std::string& cle);

// A file of the outside world far larger than anything its kind could hold
// is refused as if it were missing, unread (a debug line names it): no such
// file keeps a screen from showing. The bytes of `fichier`, or nothing when
// it holds more than `tailleMax` bytes; raises RuntimeError when it cannot be
// read.
std::optional<std::string> LireFichierBorne(const std::string& fichier, std::uintmax_t tailleMax);
// A profile file read once for every look-up of one opening: a file that
// cannot be read holds no key; nothing when it is refused as too large.
std::optional<platform::ini::ProfileText> LireProfil(const std::string& fichier, std::uintmax_t tailleMax);
// The most CONFIGURATION_BRUSHLESS.INI could hold: some forty short keys.
inline constexpr std::uintmax_t kTailleMaxBrushless = std::uintmax_t{1} << 20;
bool EcrireINI(const std::string& fichier, const std::string& section, const std::string& cle,
               const std::string& valeur);
// Two-colour background gradient, as bands of one colour.
void PeindreDegrade(platform::Form& form, platform::Color couleur1, platform::Color couleur2, int direction,
                    int diagonale, long rangees, long largeur, int pas);
// The gradient every screen paints while it loads.
void PeindreFondStandard(platform::Form& form);

}  // namespace startup
