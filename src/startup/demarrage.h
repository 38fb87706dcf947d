#pragma once
#include <functional>
#include <string>

namespace startup {

class DebutProg;

// The program's entry: prepares the shared state, fills the UI text table and
// shows the start screen without waiting for it. `avantEcran` runs between
// the preparation and the showing.
void DemarrerProgramme(const std::function<void()>& avantEcran = nullptr);
// CheminAppli: the program's directory, without a trailing backslash.
void DefinirCheminAppli();
// Everything the entry does before it shows the start screen.
void PreparerProgramme();
// A reading that another part of the program adds to the start-up, run by
// PreparerProgramme after the configuration files; the program installs
// them before it starts. A second one under the same name replaces the first.
void DefinirLectureDemarrage(const std::string& nom, std::function<void()> lecture);
// Fills the UI text table from the language file chosen by Langue.
void ChargerTextesIHM();
// Name of the language file of a language index.
std::string FichierLangue(int langue);
// The start screen, created on first use.
DebutProg& debutProg();
// Drops the start screen (tests start each case afresh).
void oublierEcrans();

}  // namespace startup
