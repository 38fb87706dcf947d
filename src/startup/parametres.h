#pragma once
// The program's settings: one INI file of ours, overridable on the command
// line. They hold what nothing in the program sets: the drive map, the
// program directory, trace level, screen size, help viewer, folder names,
// the tariff access word and the host commands of external programs.
#include <map>
#include <string>
#include <vector>

namespace startup {

class Parametres {
 public:
  // Reads a settings file (host path); drive folders given relative to it
  // are taken from its folder. A missing file gives an empty set.
  static Parametres lire(const std::string& fichierHote);
  // "Section.Cle=valeur" or "Section.Cle" = value; later values win.
  void definir(const std::string& section, const std::string& cle, const std::string& valeur);
  std::string valeur(const std::string& section, const std::string& cle, const std::string& defaut = "") const;
  // Every key of a section, as written (for the drive and program maps).
  std::vector<std::pair<std::string, std::string>> section(const std::string& section) const;
  const std::string& dossierBase() const { return base_; }
  void setDossierBase(const std::string& d) { base_ = d; }

 private:
  // Upper-cased section → upper-cased key → (key as written, value).
  std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> v_;
  std::string base_ = ".";
};

// Puts the settings in place: drive map, program map, shared state.
void AppliquerParametres(const Parametres& p);
// The machine configuration and the job file's inputs: every key of
// [Machine] names a variable of the machine configuration as the state
// does ("TabOptionsMachine(51)=True", "TypeMarg(1)=2"); [Applications] holds
// NbMaxAppli and AccesListeAppli. A key that names nothing, or a value of the
// wrong kind, is left out with a line on the error output.
void AppliquerMachine(const Parametres& p);

}  // namespace startup
