#pragma once
// Which table's documents lie on top when the upper and lower tables' sets
// come together, with two document pictures that show the order chosen.
#include "platform/control.h"

namespace priorities {

class DefPrioTables : public platform::Form {
 public:
  DefPrioTables();

  platform::TabPage& TabControlPage = add<platform::TabPage>("TabControlPage");
  platform::Frame& Frame1 = add<platform::Frame>(&TabControlPage, "Frame1");
  platform::OptionButton& TSdessusTI = add<platform::OptionButton>(&Frame1, "TSdessusTI");
  platform::OptionButton& TSdessousTI = add<platform::OptionButton>(&Frame1, "TSdessousTI");
  platform::PictureBox& Picture1 = add<platform::PictureBox>(&TabControlPage, "Picture1");
  platform::PictureBox& Picture2 = add<platform::PictureBox>(&TabControlPage, "Picture2");
  platform::PictureBox& DocTS = add<platform::PictureBox>(&TabControlPage, "DocTS");
  platform::PictureBox& DocTI = add<platform::PictureBox>(&TabControlPage, "DocTI");
  platform::CommandButton& DefPrioValider = add<platform::CommandButton>(&TabControlPage, "DefPrioValider");
  platform::CommandButton& DefPrioAnnuler = add<platform::CommandButton>(&TabControlPage, "DefPrioAnnuler");
  platform::CommandButton& DefPrioAide = add<platform::CommandButton>(&TabControlPage, "DefPrioAide");
  platform::Timer& Timer1 = add<platform::Timer>("Timer1");

  // How the feeders in use place the tables: only the lower table fed from
  // both pairs (element 5 of the priorities), or an upper table with M5/M6
  // alone below it (the lower table cannot go on top), or any other case.
  enum class Configuration { Normale, TableInferieureSeule, Refusee };
  static Configuration configuration();

 private:
  void Form_Load();
  void Valider_Click();
  void Reinitialiser(bool dessous);
  void Timer1_Timer();
  int& elementUtilise() const;
};

DefPrioTables& defPrioTables();

}  // namespace priorities
