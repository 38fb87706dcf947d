#pragma once
// The detailed production sheet: one grid row per trace file of the trace
// folder (date, start and end hours, initials, program, product, good pieces,
// rejected pieces, re-runs), built once as the screen loads; its menu prints
// the sheet or closes the screen.
#include "platform/control.h"
#include "platform/printer.h"

namespace utilities {

class FicheDescriptifDetaille : public platform::Form {
 public:
  FicheDescriptifDetaille();

  platform::Grid& GrilleMachine = add<platform::Grid>("GrilleMachine");
  platform::Menu& Bimpression = add<platform::Menu>("Bimpression");
  platform::Menu& BQuitter = add<platform::Menu>("BQuitter");

 private:
  void Form_Load();
  void Bimpression_Click();
};

FicheDescriptifDetaille& ficheDescriptifDetaille();

// Rows of the printed sheet per page.
constexpr int kRangeesParPage = 51;
// Draws the printed sheet of the grid's rows 1 to the last (every row).
void DessinerFiche(platform::Printer& imprimante, const platform::Grid& grille);

}  // namespace utilities
