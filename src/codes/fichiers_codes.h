#pragma once
// The default code description files of the system-data folder, read only:
// CBINS.DAT (C5/C6 insertion code), CBINS_C4.DAT (C4 insertion code),
// TABLES_R.DAT (code read on the tables), BC_VERIFICATION.DAT (verification
// code, verso and recto) and RECO_BAC.DAT (tray-recognition code).
//
// A read past the end of a file is skipped and leaves its destination as it
// was. Counts are checked against what they fill: a count that is not a
// number or is negative counts as 0; a count larger than the slot keeps the
// tokens that fit and reads the others to drop them; a file that ends before
// its count gives the tokens present, none repeated, and the count becomes
// their number. A debug line names the file in each of these cases.
#include <string>
#include <vector>

namespace codes {

// Tokens a default description keeps at most.
constexpr int kMaxJetonsInsertion = 55;  // CBINS.DAT, CBINS_C4.DAT, TABLES_R.DAT
constexpr int kMaxJetonsRecoBac = 32;
constexpr int kMaxJetonsVerification = 15;  // verso and recto each

// CheminAppli \ RepDonneesSysteme \ name.
std::string CheminFichierCode(const std::string& nom);

// CBINS.DAT. The whole file (the C5/C6 editor): the name into NomCodeEnv
// (trimmed), the options item into OptionsLus and OptionsCBIns, the count
// into NbCarDescCB, the tokens joined into `description`. The head only (the
// C5/C6 reading screen): the name, the second line into Ligne2Code, the
// options. False when the file is absent.
bool LireCBINS(bool complet, std::string* description = nullptr);

// CBINS_C4.DAT: items 1 (dropped), 2 into Ligne2Code, 3 into OptionsLus and
// OptionsCBInsC4; with machine option 38 five more items, dropped; then, for
// the whole file, the count into NbCarDescCB and the tokens.
bool LireCBINSC4(bool complet, std::string* description = nullptr);

// TABLES_R.DAT: line 1 into NomCodeTables (trimmed only by the whole
// reading), line 2 into Ligne2Code, the options into OptionsCodeTables, the
// count (into NbCarDescCB for the whole reading), the tokens. Either way
// OptionsCodeTables becomes "0" when it is empty, also when the file is
// absent.
bool LireTablesR(bool complet, std::string* description = nullptr);

// BC_VERIFICATION.DAT: the verso count, its tokens, the recto count, its
// tokens. Counts that were not read stay absent (-1).
struct Verification {
  int nombreVerso = -1;
  std::vector<std::string> verso;
  int nombreRecto = -1;
  std::vector<std::string> recto;
};
bool LireBCVerification(Verification& v);

// RECO_BAC.DAT: the count (0 when absent or empty) and tokens 1 to the count
// into DescRecoBacDefaut.
int LireRecoBac();

// The option word as the C5/C6 code takes it: the number the text begins
// with, rounded to a whole number (0 when it begins with none); false when
// that number does not fit a 16-bit word.
bool ValeurOptionsCBIns(const std::string& texte, int& valeur);
// The integer value of the tables code's option word (0 when it is not a
// number that fits a 16-bit word).
int ValeurOptionsTables(const std::string& texte);

}  // namespace codes
