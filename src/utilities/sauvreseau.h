#pragma once
// The backup folder picker: a drive list and a folder list; Valider answers
// the folder open in the folder list, Annuler (or a drive error) answers "".
#include "platform/control.h"

namespace utilities {

class SauvReseau : public platform::Form {
 public:
  SauvReseau();

  platform::DriveListBox& Drive1 = add<platform::DriveListBox>("Drive1");
  platform::DirListBox& Dir1 = add<platform::DirListBox>("Dir1");
  platform::CommandButton& Command1 = add<platform::CommandButton>("Command1");
  platform::CommandButton& annulerB = add<platform::CommandButton>("annulerB");

 private:
  void Form_Load();
  void Drive1_Change();
  void Command1_Click();
  void ErreurLecteur();
};

SauvReseau& sauvReseau();

// The folder request of the transfers: mode 1 backup, 2 restore. Gives the
// folder chosen, trimmed and ending with "\" (also kept in
// CheminSauvegarde), or "" when none was chosen.
std::string DemanderDossier(int mode);

}  // namespace utilities
