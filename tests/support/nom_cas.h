#pragma once
// The names of the cases of parametrised tests, in words. A case's type
// names itself with PrintTo (so that a failure shows the same words) from
// parts joined by NomCas, and its suite takes
// ::testing::PrintToStringParamName() as its name generator.
#include <initializer_list>
#include <string>

namespace testsupport {

// The parts joined by underscores, each made fit for a test name: letters
// and digits kept, each run of other characters one underscore, none at
// either end; a part left empty is left out.
std::string NomCas(std::initializer_list<std::string> parties);

}  // namespace testsupport
