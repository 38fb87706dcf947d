#pragma once
// CONFIGURATION_BRUSHLESS.INI in the program's directory: whether the
// folding unit has brushless drives ([PARAM] Validation) and, per fold family
// and number of documents, the output mask the pocket unit receives as the
// document count of a test run.
#include <string>

namespace pockets {

std::string CheminBrushless();
// The file is there (its name found without regard to case).
bool BrushlessPresent();
// The mask of a document-count code (0 to 9; any other code gives 2).
int MasqueDocs(int code);
// ValidationBrushless and MasqueDocsPoche(1 to 30) when the file is there;
// false when it is not. A key absent, empty or not a 16-bit number leaves
// ValidationBrushless as it was and gives the mask of code 0.
bool LireConfigurationBrushless();
// Only [PARAM] Validation, when the file is there (the start-up's reading).
bool LireValidationBrushless();

}  // namespace pockets
