/*
 * Registers the diagnostic screens, each with a closure that turns what the showing left in the
 * shared state into one line of name=value pairs. None needs a step before opening, hence the
 * nullptr given to seul.
 */
#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "diagnostics/ftest_nv_double.h"
#include "diagnostics/station.h"
#include "diagnostics/testcb_enveloppe.h"
#include "state/diagnostics.h"
#include "state/dialogue.h"
#include "state/marges.h"

namespace app {

void ecransDiagnostics(TableEcrans& t) {
  t["FTest_NV_Double"] = [] {
    seul(diagnostics::fTestNVDouble, nullptr, [] {
      const auto& d = state::dlg();
      return "FinDialogue=" + std::to_string(d.FinDialogue) + " ValideDialogue=" + std::to_string(d.ValideDialogue) +
             " Annulation=" + std::to_string(d.Annulation);
    });
  };
  t["TestCb_Enveloppe"] = [] {
    seul(diagnostics::testCbEnveloppe, nullptr, [] {
      // The values come from three separate state blocks, and nummarg is printed as it stands,
      // without a range check, because it indexes nothing here.
      return "nummarg=" + std::to_string(state::marges().nummarg) +
             " AnnulTestLecture=" + std::to_string(state::diagnostics().AnnulTestLecture) +
             " FinDialogue=" + std::to_string(state::dlg().FinDialogue);
    });
  };
  t["StationF"] = [] {
    seul(diagnostics::stationF, nullptr,
         [] { return "FinCapteurs=" + std::to_string(state::diagnostics().FinCapteurs); });
  };
}

}  // namespace app
