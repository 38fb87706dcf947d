#pragma once
// The large message box: the request of the message box, with a routing
// line, a framed line, an extra text, a red line and an incoming-file line.
// Answers 1 (Valider), 0 (Annuler) and 99 (Non) in TypeBoite.
#include "gifview/ani_gif.h"
#include "platform/control.h"

namespace dialogs {

class BoiteDial2 : public platform::Form {
 public:
  BoiteDial2();

  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::Label& Label2 = add<platform::Label>("Label2");
  platform::Label& Label3 = add<platform::Label>("Label3");
  platform::Label& Label4 = add<platform::Label>("Label4");
  platform::Label& Label_alliage = add<platform::Label>("Label_alliage");
  platform::Label& Label_Fichier_entrant = add<platform::Label>("Label_Fichier_entrant");
  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>("NbrMaxTSValider");
  platform::CommandButton& CancelEntry = add<platform::CommandButton>("CancelEntry");
  platform::CommandButton& NonBouton = add<platform::CommandButton>("NonBouton");
  gifview::ucAniGIF& PanneauGIF = add<gifview::ucAniGIF>("PanneauGIF");
  platform::Timer& TimerClignot = add<platform::Timer>("TimerClignot");

  static constexpr platform::Color kJaune = 0x80FFFF;
  static constexpr platform::Color kVert = 0x80FF80;

 private:
  void Form_Load();
  void Disposer(int genre);
  void LignesFacultatives();
  void NbrMaxTSValider_Click();
  void CancelEntry_Click();
  void NonBouton_Click();
  void TimerClignot_Timer();
};

BoiteDial2& boiteDial2();
void oublierBoiteDial2();

}  // namespace dialogs
