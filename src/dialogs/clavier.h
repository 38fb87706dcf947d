#pragma once
// The operator keypad: the operator's initials (up to three characters,
// checked against TabInitiales when ModeInitiales is 1) or, when
// SaisieCodeOperateur is 1, the operator's personal code (two characters,
// masked, compared with the code stored in the operator's code file).
#include <array>
#include <string>

#include "platform/control.h"

namespace dialogs {

class Clavier : public platform::Form {
 public:
  static constexpr int kNbTouches = 38;
  static const char* const kTouches[kNbTouches];
  // Column of each key in the layout (keys stand 900 twips apart).
  static int Colonne(int index);

  Clavier();

  platform::TextBox& Affichage = add<platform::TextBox>("Affichage");
  std::array<platform::CommandButton*, kNbTouches> lettre{};
  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>("NbrMaxTSValider");
  platform::CommandButton& NbrMaxTSAnnuler = add<platform::CommandButton>("NbrMaxTSAnnuler");
  platform::CommandButton& CancelEntry = add<platform::CommandButton>("CancelEntry");
  platform::CommandButton& NbrMaxTSAide = add<platform::CommandButton>("NbrMaxTSAide");

 private:
  bool ModeCode() const;
  void Form_Load();
  void Affichage_KeyPress(int& touche);
  void lettre_Click(int index);
  void CancelEntry_Click();
  void NbrMaxTSValider_Click();
  void NbrMaxTSAnnuler_Click();
  void Refuser(const std::string& texte);
};

// The operator's code file: CheminAppli\RepDonneesSysteme\<Operateur>.DAT;
// "" when the initials cannot name a file of that folder (a path separator,
// a drive or "..").
std::string FichierCodeOperateur(const std::string& operateur);

Clavier& clavier();
void oublierClavier();

}  // namespace dialogs
