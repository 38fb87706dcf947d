#pragma once
// Shared state owned by the start-up: the UI text table, the language, the
// program's folders, the configuration values, the help settings and the
// screen size. Plain data; a test resets it with resetAll().
#include <array>
#include <map>
#include <string>

#include "platform/variables.h"

namespace state {

constexpr int kNbTextesIHM = 781;  // entries 0 to 780

struct Systeme {
  std::array<std::string, kNbTextesIHM> TexteIHM{};
  int Langue = 0;
  std::string CheminAppli;
  std::string RepDonnees;
  std::string RepDonneesSysteme;
  std::string RepImages;

  // Configuration values (configur.dat and configu2.dat).
  int OptionsConfig = 0;
  int PortComLu = 0;
  int PortCom = 0;
  int ConfigLigne33 = 0;
  int Config2Ligne2 = 0;
  int Config2Ligne3 = 0;
  int Config2Ligne5 = 0;
  int Config2Ligne9 = 0;
  int Config2Ligne10 = 0;
  int Config2Ligne11 = 0;
  int OptionMixteTI = 0;
  int CodeConfigSsGrp = 0;
  int OptionContMarg = 0;
  int ModuleOptionPresent = 0;
  int OptionMarquageArret = 0;
  // Bits 1, 2 and 4 of the option word, kept apart as the start-up does.
  int OptionConfigBit1 = 0;
  int OptionConfigBit2 = 0;
  int OptionConfigBit4 = 0;

  // Trace level: 16 turns on the journal and debug lines.
  int NiveauTrace = 0;
  // The decimal separator of the system settings (numbers written into
  // messages as the runtime's conversion to text writes them).
  std::string SeparateurDecimal = ",";
  // Screen width and height in pixels; 0 when not set.
  int LargeurEcran = 0;
  int HauteurEcran = 0;

  // Help: "1" = external viewer; the viewer's command; its lockout.
  std::string ModeAide;
  std::string CheminAide;
  double TempoAide = 0;
  // Help documents by name (DocAideClavier, DocAideMotPasse, ...).
  std::map<std::string, std::string> DocsAide;
  // The command that opens the program's help file for the F1 key.
  std::string VisionneuseF1;
  // The program's own directory (where it is installed), as a Windows path.
  std::string RepertoireProgramme;

  // The tariff update's access word.
  std::string MotAccesTarifs = "QUILBERON";

  // The rest of configur.dat: lines kept and written back as read, and the
  // values other screens use.
  std::string ConfigLigne2, ConfigLigne3, ConfigLigne4, ConfigLigne5, ConfigLigne7;
  std::string NomFichParamCartes;  // line 8
  std::string NomFichAppli;        // line 9
  std::string ConfigLigne10;
  double ConfigLigne11 = 0;  // single precision
  std::string ConfigLigne12;
  int NbDocTSEjectSyst = 0;  // line 13
  std::string ConfigLigne14;
  int ConfigLigne15 = 0;
  std::string ConfigLigne16, ConfigLigne17, ConfigLigne18, ConfigLigne19;
  std::string ConfigLigne21, ConfigLigne22, ConfigLigne23, ConfigLigne24;
  int LangueConfigur = 0;  // line 25 as read
  std::string ConfigLigne26, ConfigLigne27, ConfigLigne28, ConfigLigne29, ConfigLigne30;
  std::string ConfigLigne31, ConfigLigne32, ConfigLigne34, ConfigLigne35;
  // The rest of configu2.dat.
  int Config2Ligne8 = 0;
  int Config2Ligne13 = 0;
  int Config2Ligne14 = 0;
  int OptionAlimM1M2SurTS = 0;  // line 15
  int ModeInitiales = 0;        // line 16: 1 = the initials keypad checks the initials
  int OptionTaquage = 0;        // line 17
  int VitesseCom = 0;           // line 18
  // The language as the language screen found it when it loaded.
  int LangueChargee = 0;

  // The operator: initials of the known operators (entries 0 to 19 are
  // searched), the current operator, and what the initials keypad hands back.
  std::array<std::string, 21> TabInitiales{};
  std::string Operateur;
  int SaisieCodeOperateur = 0;  // 1 = the keypad asks for the operator's code
  std::string SaisieClavier;
  int AnnulClavier = 0;
  std::string CodeOperateur;

  // Names every variable to a visitor (snapshot, state from the command line).
  void visiter(platform::Variables& v);
};

Systeme& sys();

// UI text n, or "" outside the table.
const std::string& TexteIHM(int n);

}  // namespace state
