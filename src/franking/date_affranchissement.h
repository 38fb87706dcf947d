#pragma once
// The franking date: a shift in days from today, stepped between -10 and 30,
// shown as the deposit date it gives, and confirmed at Valider.
#include <string>

#include "platform/clock.h"
#include "platform/control.h"

namespace franking {

class date_AFFRANCHISSEMENT : public platform::Form {
 public:
  date_AFFRANCHISSEMENT();

  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::Label& Text2 = add<platform::Label>("Text2");
  platform::Label& Label2 = add<platform::Label>("Label2");
  platform::Label& Text1 = add<platform::Label>("Text1");
  platform::Label& TextDefCodeArret = add<platform::Label>("TextDefCodeArret");
  platform::Image& Image1 = add<platform::Image>("Image1");
  platform::TextBox& ListDefCodeArret = add<platform::TextBox>("ListDefCodeArret");
  platform::Image& Image2 = add<platform::Image>("Image2");
  platform::CommandButton& Cmd_Valider = add<platform::CommandButton>("Cmd_Valider");
  platform::CommandButton& Cmd_Annuler = add<platform::CommandButton>("Cmd_Annuler");

 private:
  void Form_Load();
  int Decalage() const;
  void Valider_Click();
};

date_AFFRANCHISSEMENT& dateAffranchissement();

// The date arithmetic of the screen, on the date `aujourdhui`: forward for a
// positive shift, backward for a negative one; each leaves its month and days
// in MoisDecal, jourDecal and jourDecalCal.
platform::LocalDateTime CalculAvant(const platform::LocalDateTime& aujourdhui, int decalage);
platform::LocalDateTime CalculArriere(const platform::LocalDateTime& aujourdhui, int decalage);
// "dddd dd mmmm" in French: "mardi 03 février".
std::string FormaterDate(const platform::LocalDateTime& date);

}  // namespace franking
