#pragma once
// The utilities screen: the statistics, editor and maintenance programs, the
// two password changes, the backups and restores of the system data and the
// jobs and the counter backup, one large button each; their layout follows
// the screen size and the machine's user rights hide some of them. A
// 6-second timer enables every button again and puts the pointer back.
#include <array>

#include "platform/control.h"

namespace utilities {

class UtilF : public platform::Form {
 public:
  UtilF();

  platform::CommandButton& StatB = bouton("StatB");
  platform::CommandButton& EditB = bouton("EditB");
  platform::CommandButton& MainB = bouton("MainB");
  platform::CommandButton& MPassDefAppl = bouton("MPassDefAppl");
  platform::CommandButton& MotdePasseB = bouton("MotdePasseB");
  platform::CommandButton& Cmd_Gestion_Utilisateur = bouton("Cmd_Gestion_Utilisateur");
  platform::CommandButton& MenuPrinB = bouton("MenuPrinB");
  platform::CommandButton& Sauvegardes_Donnees_systeme = bouton("Sauvegardes_Donnees_systeme");
  platform::CommandButton& Restauration_Donnees_systeme = bouton("Restauration_Donnees_systeme");
  platform::CommandButton& Sauvegardes_Applications = bouton("Sauvegardes_Applications");
  platform::CommandButton& Restauration_Applications = bouton("Restauration_Applications");
  platform::CommandButton& Sauvegardes_Compteurs = bouton("Sauvegardes_Compteurs");
  platform::CommandButton& B_ParamFSuivi = bouton("B_ParamFSuivi");
  platform::Timer& Timer1 = add<platform::Timer>("Timer1");
  // The progress marks: 0 to 8 system data, 9 to 17 jobs, 18 to 29 counters.
  std::array<platform::Label*, 30> Evolu{};

  // The five backup and restore buttons.
  std::array<platform::CommandButton*, 5> boutonsTransfert() const;
  // The twelve buttons a transfer disables and enables again.
  std::array<platform::CommandButton*, 12> boutonsVerrouilles() const;

 private:
  platform::CommandButton& bouton(const char* nom) { return add<platform::CommandButton>(nom); }
  void Form_Load();
  void Disposer();
  void AppliquerDroits();
  void Timer1_Timer();
  // Launches (the click guard, the wait pointer) and the password changes.
  void EditB_Click();
  void MainB_Click();
  void StatB_Click();
  void CurseurAttente();
  void ChangerMotPasse(int emplacement);
};

// The screen, loaded afresh for each showing.
UtilF& utilF();

}  // namespace utilities
