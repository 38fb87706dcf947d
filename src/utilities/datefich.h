#pragma once
// The tracking file's date and start hour: a day offset from today, stepped
// between -10 and 30 with the minus and plus pictures, the date it gives, and
// the start hour typed as HH:MM. Valider stores both and closes.
#include "platform/clock.h"
#include "platform/control.h"

namespace utilities {

class datefich : public platform::Form {
 public:
  datefich();

  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::TextBox& Text2 = add<platform::TextBox>("Text2");
  platform::Label& Label2 = add<platform::Label>("Label2");
  platform::TextBox& Text1 = add<platform::TextBox>("Text1");
  platform::Label& TextDefCodeArret = add<platform::Label>("TextDefCodeArret");
  platform::Image& Image1 = add<platform::Image>("Image1");
  platform::TextBox& ListDefCodeArret = add<platform::TextBox>("ListDefCodeArret");
  platform::Image& Image2 = add<platform::Image>("Image2");
  platform::Label& Label3 = add<platform::Label>("Label3");
  platform::TextBox& TextHeureDebut = add<platform::TextBox>("TextHeureDebut");
  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");

 private:
  void Form_Load();
  void Image1_MouseUp();
  void Image2_MouseUp();
  void Command1_Click();
  int DecalageAffiche() const;
};

datefich& dateFich();

// The date `decalage` days from `aujourdhui` by the screen's own steps (a
// month's length by the calendar), leaving the month and day it passes
// through in the shared work values.
platform::LocalDateTime DateDecalee(const platform::LocalDateTime& aujourdhui, int decalage);
// "dddd dd mmmm" in French: "mardi 03 février".
std::string FormatJourMois(const platform::LocalDateTime& d);
// An hour as HH:MM, from 00:00 to 23:59.
bool HeureValide(const std::string& texte);

}  // namespace utilities
