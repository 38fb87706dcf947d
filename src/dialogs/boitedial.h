#pragma once
// The message box: the caller puts a kind in TypeBoite and a text in
// TexteBoite (and for kinds 55 and 56 TexteClignotant), centres the box, shows
// it modally and reads the answer back from TypeBoite: 1 Valider, 0 Annuler,
// 99 Non, 11 Valider with the second choice (or none) of the box's group.
#include <string>

#include "gifview/ani_gif.h"
#include "platform/control.h"

namespace dialogs {

class BoiteDial : public platform::Form {
 public:
  BoiteDial();

  platform::Label& Label1 = add<platform::Label>("Label1");
  platform::Label& Label2 = add<platform::Label>("Label2");
  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>("NbrMaxTSValider");
  platform::CommandButton& CancelEntry = add<platform::CommandButton>("CancelEntry");
  platform::CommandButton& NonBouton = add<platform::CommandButton>("NonBouton");
  platform::Frame& RabatEnveloppe = add<platform::Frame>("RabatEnveloppe");
  platform::OptionButton& NonCollee = add<platform::OptionButton>(&RabatEnveloppe, "NonCollee");
  platform::OptionButton& OuiCollee = add<platform::OptionButton>(&RabatEnveloppe, "OuiCollee");
  gifview::ucAniGIF& PanneauGIF = add<gifview::ucAniGIF>("PanneauGIF");
  platform::Timer& TimerClignot = add<platform::Timer>("TimerClignot");

  // Background colours of the blinking line.
  static constexpr platform::Color kJaune = 0x80FFFF;
  static constexpr platform::Color kVert = 0x80FF80;

 private:
  void Form_Load();
  void Disposer(int genre);
  void Elargir(bool aussiEnHauteur);
  void NbrMaxTSValider_Click();
  void CancelEntry_Click();
  void NonBouton_Click();
  void TimerClignot_Timer();
};

// The boxes' animated picture: at its design place, hidden, and sized to its
// picture without stretching (the stored Stretch 8).
void PreparerPanneauGIF(gifview::ucAniGIF& panneau, double gauche, double haut);
// Starts reading a picture of the "animes" folder and shows it playing.
void JouerPanneauGIF(gifview::ucAniGIF& panneau, const std::string& image);

// The box, loaded afresh for each request.
BoiteDial& boiteDial();

// The usual request: kind and text, centred, shown modally; gives the answer.
int DemanderBoite(int genre, const std::string& texte);

// Drops the boxes, keypads and screens of this folder that are held (tests
// start each case afresh).
void oublierBoiteDial();

}  // namespace dialogs
