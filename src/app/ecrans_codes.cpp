/*
 * Registers the code screens by name, each as a closure that runs only when ouvrirEcran picks it.
 * The closure hands seul the screen, sometimes a step to do before it, and a function that
 * describes the result. That last function runs once the showing has ended and reads the shared
 * state, not the form, so it does not depend on the screen still being loaded.
 */
#include <algorithm>

#include "app/ecran_seul.h"
#include "app/ecrans.h"
#include "codes/deviation.h"
#include "codes/insertion.h"
#include "codes/lecture.h"
#include "codes/postes_lecture.h"
#include "codes/reco_bac.h"
#include "codes/tables.h"
#include "codes/valeurs.h"
#include "codes/verification.h"
#include "state/codes.h"
#include "state/dialogue.h"
#include "state/marges.h"

namespace app {

namespace {
// The slot as it stands: its length and its positions up to that length.
std::string Slot(int s) {
  const auto& c = state::codes();
  const auto i = static_cast<std::size_t>(s);
  std::string out = "LongDescCB(" + std::to_string(s) + ")=" + std::to_string(c.LongDescCB[i]) + " DescCB(" +
                    std::to_string(s) + ")=";
  // Positions count from 1 and stop at 55 whatever the stored length: a length of 60 is printed as
  // 60 but followed by 55 positions, and a length of 0 by none.
  for (int k = 1; k <= std::min(c.LongDescCB[i], 55); ++k) out += c.DescCB[i][static_cast<std::size_t>(k)];
  return out;
}
std::string Nombre(const char* nom, int v) { return std::string(nom) + "=" + std::to_string(v); }
}  // namespace

void ecransCodes(TableEcrans& t) {
  // The insertion and tables editors: the opener keeps the backup first.
  t["DefCodeIns"] = [] {
    // The backup is taken after the start-up preparation but before the command line's state is
    // applied, so it holds the slot as the start-up left it.
    seul(codes::defCodeIns, [] { codes::defCodeIns().MemoriserDescCB(); }, [] { return Slot(8); });
  };
  t["DefCodeInsC4"] = [] {
    seul(codes::defCodeInsC4, [] { codes::defCodeInsC4().MemoriserDescCB(); }, [] { return Slot(9); });
  };
  t["DefCodeTAB"] = [] {
    seul(codes::defCodeTAB, [] { codes::defCodeTAB().MemoriserDescCB(); }, [] { return Slot(8); });
  };
  t["Def_Deuxieme_Code"] = [] {
    seul(codes::def_Deuxieme_Code, nullptr, [] {
      // Feeders 1 to 7 use slots 10 to 16 here, so feeder 3 prints slot 12. The clamp keeps the
      // index in range when no feeder is chosen: a nummarg of 0 prints slot 10.
      const int n = std::clamp(state::marges().nummarg, 1, 7);
      return Slot(n + 9);
    });
  };
  t["DefCode_Reco_BAC"] = [] {
    // Same clamp, but the feeder number is the slot itself, 1 to 7.
    seul(codes::defCode_Reco_BAC, nullptr, [] { return Slot(std::clamp(state::marges().nummarg, 1, 7)); });
  };
  t["Lect_TABLES"] = [] {
    seul(codes::lect_TABLES, nullptr, [] { return Nombre("LectureCodeTables", state::codes().LectureCodeTables); });
  };
  t["LectEnveloppeC4"] = [] {
    seul(codes::lectEnveloppeC4, nullptr, [] { return Nombre("LectureCodeEnvC4", state::codes().LectureCodeEnvC4); });
  };
  t["LectEnveloppeC5C6"] = [] {
    seul(codes::lectEnveloppeC5C6, nullptr, [] { return Nombre("LectureCodeEnv", state::codes().LectureCodeEnv); });
  };
  t["DefCodeArret"] = [] {
    seul(codes::defCodeArret, nullptr, [] { return Nombre("CodeArret", state::codes().CodeArret); });
  };
  t["DefCodeMarq"] = [] {
    seul(codes::defCodeMarq, nullptr, [] { return Nombre("CodeMarquage", state::codes().CodeMarquage); });
  };
  t["RTEjection"] = [] {
    seul(codes::rTEjection, nullptr, [] { return Nombre("CodeEjectionRT", state::codes().CodeEjectionRT); });
  };
  t["Sens_deviation_Code"] = [] {
    seul(codes::sens_deviation_Code, nullptr, [] { return Nombre("ReponseChoix", state::dlg().ReponseChoix); });
  };
  t["PostePrincipalEnLecture"] = [] {
    seul(codes::postePrincipalEnLecture, nullptr, [] {
      std::string out = "MarcheLectureMarg=";
      // One value per feeder, joined without separators in the order 1 to 7.
      for (int n = 1; n <= 7; ++n) out += std::to_string(state::codes().MarcheLectureMarg[static_cast<std::size_t>(n)]);
      return out;
    });
  };
}

}  // namespace app
