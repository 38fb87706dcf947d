#pragma once
// The password keypads: MotPasse asks for a password and hands the typed word
// back; NvMotPasse takes a new password for one of the three slots and
// rewrites the password file. Both show an AZERTY letter keyboard beside a
// masked box that also takes the physical keyboard.
#include <array>
#include <string>

#include "platform/control.h"

namespace dialogs {

class ClavierLettres : public platform::Form {
 public:
  static constexpr int kLongueurMax = 20;
  static const char* const kLettres[26];

  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::TextBox& Text1 = add<platform::TextBox>("Text1");
  std::array<platform::CommandButton*, 26> lettre{};
  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>("NbrMaxTSValider");
  platform::CommandButton& NbrMaxTSAnnuler = add<platform::CommandButton>("NbrMaxTSAnnuler");
  platform::CommandButton& NbrMaxTSAide = add<platform::CommandButton>("NbrMaxTSAide");

 protected:
  // Columns from `gauche`, rows at `haut1`, `haut2`, `haut3` (designed places).
  ClavierLettres(const std::string& nom, double gauche, double haut1, double haut2, double haut3);
  // The load's key layout: each key grows by 100 twips and moves right by
  // 80 twips per column.
  void DisposerTouches();

 private:
  void lettre_Click(int index);
  void Text1_Change();
};

class MotPasse : public ClavierLettres {
 public:
  MotPasse();

 private:
  void Form_Load();
  void Valider_Click();
  void Annuler_Click();
};

class NvMotPasse : public ClavierLettres {
 public:
  NvMotPasse();

 private:
  void Form_Load();
  void Valider_Click();
};

// The keypads, loaded afresh each time they are shown.
MotPasse& motPasse();
NvMotPasse& nvMotPasse();
void oublierClaviers();

}  // namespace dialogs
