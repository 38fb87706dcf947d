#pragma once
// The job list: every job of the job-choice screen's list, number and
// identifier, in a grid whose layout follows the screen size; a click on a
// row chooses that job, and the list prints.
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/printer.h"

namespace jobs {

class ListApp : public platform::Form {
 public:
  ListApp();

  platform::Grid& Grid1 = add<platform::Grid>("Grid1");
  platform::CommandButton& IdentApplValider = add<platform::CommandButton>("IdentApplValider");
  platform::CommandButton& Com_Imp = add<platform::CommandButton>("Com_Imp");
  platform::CommandButton& IdentApplAide = add<platform::CommandButton>("IdentApplAide");

 private:
  void Form_Load();
  void Disposer();
  void Grid1_Click();
  void Com_Imp_Click();
};

ListApp& listApp();

// Job lines per printed page.
constexpr int kLignesParPage = 72;
// Draws the printed job list of ListeAppli and IdentAppli.
void DessinerListeAppli(platform::Printer& imprimante);

}  // namespace jobs
