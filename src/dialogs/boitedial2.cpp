/*
 * Shows a taller modal message box that can add several framed or coloured lines to the main text.
 * The load handler copies the text from state::dlg() and passes the kind to Disposer, which picks
 * captions, moves controls, fills the optional lines and decides on blinking and a picture. As
 * with the smaller box, a button puts its answer in TypeBoite and unloads the form. Until then
 * TypeBoite still holds the kind, which the blink timer relies on. Many moves are relative to the
 * constructor's layout, so each request needs a fresh form.
 */
#include "dialogs/boitedial2.h"

#include "dialogs/boitedial.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace dialogs {

using namespace startup;

namespace {

const std::string& ui(int n) { return state::TexteIHM(n); }

EcranFrais<BoiteDial2>& instance() {
  static EcranFrais<BoiteDial2> e;
  return e;
}

constexpr const char* kExclamation = "Excla2.gif";
constexpr const char* kAttention = "ANI_Warning.gif";
constexpr platform::Color kRouge = 0x000000FF;
constexpr platform::Color kBleu = 0x00FF0000;

// Gives a line its place, frame and colours but leaves it hidden; Disposer or LignesFacultatives
// shows it once it has a text to carry.
void ligneEncadree(platform::Label& l, double gauche, double haut, double largeur, double hauteur,
                   platform::Color texte, platform::Color fond) {
  l.move(gauche, haut, largeur, hauteur);
  l.setVisible(false);
  l.setBorderStyle(1);
  l.setAlignment(platform::kAlignCenter);
  l.setForeColor(texte);
  l.setBackColor(fond);
}

}  // namespace

BoiteDial2::BoiteDial2() : Form("BoiteDial2") {
  setClientSize(8715, 8325);
  setCaption("  ");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);

  // The member initialisers have already added the controls when this body runs, so one pass
  // reaches every label and button.
  for (platform::Control* c : allControls())
    if (c->kind() == platform::Kind::Label || c->kind() == platform::Kind::CommandButton) c->setFont(platform::makeFont("MS Sans Serif", 12, true));

  Label1.move(0, 0, 8385, 5535);
  Label1.setAlignment(platform::kAlignCenter);
  Label1.setTransparent(true);

  Label2.move(2400, 250, 5550, 285);
  Label2.setVisible(false);
  Label2.setForeColor(kRouge);
  Label2.setTransparent(true);

  // The lower lines are stacked so that they can all show at once: Label_alliage spans 4320 to
  // 4725, Label4 5040 to 6045 and Label_Fichier_entrant 6120 to 7245, with the buttons from 7425.
  // Keep these gaps when changing a height.
  ligneEncadree(Label3, 5340, 570, 3255, 360, kBleu, 0x00C0FFFF);
  ligneEncadree(Label4, 840, 5040, 7005, 1005, kBleu, 0x00C0E0FF);
  ligneEncadree(Label_alliage, 2040, 4320, 4575, 405, kRouge, platform::syscolor::kWindowBackground);
  ligneEncadree(Label_Fichier_entrant, 840, 6120, 7005, 1125, kRouge, 0x0080FFFF);

  NbrMaxTSValider.move(600, 7425, 2295, 720);
  NbrMaxTSValider.setCaption("Valider");
  CancelEntry.move(5760, 7455, 2295, 720);
  CancelEntry.setCaption("&Annuler");
  NonBouton.move(5760, 7440, 1995, 720);
  NonBouton.setCaption("&Non");
  NonBouton.setVisible(false);

  PreparerPanneauGIF(PanneauGIF, 120, 2170);

  TimerClignot.setTimerEnabled(false);
  TimerClignot.setInterval(600);

  onLoad = [this] { Form_Load(); };
  NbrMaxTSValider.onClick = [this] { NbrMaxTSValider_Click(); };
  CancelEntry.onClick = [this] { CancelEntry_Click(); };
  NonBouton.onClick = [this] { NonBouton_Click(); };
  TimerClignot.onTimer = [this] { TimerClignot_Timer(); };
}

// Resets the caption lines before Disposer, which must come last because it shows again the ones
// its kind uses. Label_alliage and Label_Fichier_entrant are not reset here: they rely on the
// constructor having hidden them.
void BoiteDial2::Form_Load() {
  NbrMaxTSValider.setPicture(ImageBouton("valider.gif"));
  CancelEntry.setPicture(ImageBouton("annuler.gif"));
  PeindreFondStandard(*this);
  Label1.setCaption(state::dlg().TexteBoite);
  Label2.setCaption("");
  Label2.setVisible(false);
  Label3.setCaption("");
  Label3.setVisible(false);
  Label4.setVisible(false);
  Disposer(state::dlg().TypeBoite);
}

// The extra text, the red line and the incoming-file line, each shown only
// when it has a text.
void BoiteDial2::LignesFacultatives() {
  const auto& d = state::dlg();
  if (!d.TexteClignotant.empty()) {
    Label4.setCaption(d.TexteClignotant);
    Label4.setVisible(true);
  }
  if (!d.TexteAlliage.empty()) {
    Label_alliage.setCaption(d.TexteAlliage);
    Label_alliage.setVisible(true);
  }
  if (!d.TexteFichierEntrant.empty()) {
    Label_Fichier_entrant.setCaption(d.TexteFichierEntrant);
    Label_Fichier_entrant.setVisible(true);
  }
}

// Arranges the box for one kind. Each case states its differences from the constructor's layout,
// while the timer and the picture are only noted in the switch and started after it. A kind that
// is not listed gets one centred button with text 88.
void BoiteDial2::Disposer(int genre) {
  const auto& d = state::dlg();
  auto& V = NbrMaxTSValider;
  auto& C = CancelEntry;
  auto& N = NonBouton;
  // Reading the width once up front is enough, because the cases that resize the form change only
  // its height.
  const double W = width();
  const char* image = nullptr;
  bool clignote = false;
  auto centrerValider = [&] { V.setLeft(W / 2 - V.width() / 2); };
  // Shows the framed line whatever its text, unlike the optional lines, which stay hidden when
  // empty.
  auto encadre = [&] {
    Label3.setCaption(d.TexteEncadre);
    Label3.setVisible(true);
  };

  switch (genre) {
    case 5:
      V.setCaption(ui(10));
      C.setCaption(ui(18));
      break;
    case 7:
    case 666:
      // Kind 7 takes text 18 and kind 666 text 88, but either way the button is NbrMaxTSValider
      // and answers 1.
      V.setCaption(ui(genre == 7 ? 18 : 88));
      C.setVisible(false);
      centrerValider();
      image = kAttention;
      break;
    case 8:
    case 9:
      // These kinds leave Valider at its design left of 600; kind 8 gives it no caption.
      V.setCaption(genre == 8 ? std::string() : ui(10));
      C.setVisible(false);
      break;
    case 10:
    case 15:
      V.setCaption(ui(genre == 10 ? 88 : 10));
      C.setCaption(ui(genre == 10 ? 89 : 18));
      V.setLeft(600);
      C.setLeft(3800);
      break;
    case 11:
      V.setCaption(ui(88));
      C.setCaption(ui(89));
      N.setCaption(ui(18));
      N.setVisible(true);
      V.setLeft(400);
      C.setLeft(2260);
      N.setLeft(4100);
      break;
    case 12:
      V.setCaption(ui(10));
      C.setCaption(ui(18));
      // The picture goes above the text in this kind: the panel, placed 1170 high by the
      // constructor, starts at 100, and the text is pushed down to 1500 to leave it room. The form
      // is shortened to 6600, so the buttons must move up to 5150 to stay inside it.
      Label1.setHeight(4000);
      Label1.setTop(1500);
      setHeight(6600);
      V.setTop(5150);
      C.setTop(5150);
      PanneauGIF.setTop(100);
      PanneauGIF.setLeft(W / 2 - PanneauGIF.width() / 2);
      image = kExclamation;
      break;
    case 55: {
      V.setCaption(ui(10));
      C.setCaption(ui(18));
      const unsigned zone = d.ZoneAcheminement;
      // ZoneAcheminement is tested bit by bit, and the later test overwrites the earlier one. A
      // value of 2 gives the DOM text, 4 or 6 the TOM text, and 1 or 0, with neither bit set, the
      // FRANCE text.
      if (zone & 2) Label2.setCaption("Acheminement pour les DOM (Départements d'Outre Mer).");
      if (zone & 4) Label2.setCaption("Acheminement pour les TOM (Territoires d'Outre Mer).");
      if (!(zone & 2) && !(zone & 4)) Label2.setCaption("Acheminement pour la FRANCE.");
      Label2.setVisible(true);
      encadre();
      LignesFacultatives();
      clignote = true;
      image = kExclamation;
      break;
    }
    case 555:
      V.setCaption(ui(10));
      C.setCaption(ui(18));
      // The form is cut to 4500, so everything below the framed line moves up. Label4 then spans
      // 2200 to 3205, just above the buttons at 3400.
      setHeight(4500);
      Label2.setCaption("A l'aide d'un fichier Etiquettes (ZULM).");
      Label2.setVisible(true);
      encadre();
      Label4.setTop(2200);
      if (!d.TexteClignotant.empty()) {
        Label4.setCaption(d.TexteClignotant);
        Label4.setVisible(true);
      }
      V.setTop(3400);
      C.setTop(3400);
      PanneauGIF.setTop(1500);
      image = kExclamation;
      break;
    case 556:
      V.setCaption(ui(10));
      C.setCaption(ui(18));
      setHeight(7000);
      // Label3 moves from 570 to 870. When there is an extra text, Label4 ends up at 2200 + 1800 =
      // 4000 and reaches 5005, which clears the buttons at 5500.
      Label3.setTop(Label3.top() + 300);
      encadre();
      Label4.setTop(2200);
      if (!d.TexteClignotant.empty()) {
        Label4.setCaption(d.TexteClignotant);
        Label4.setVisible(true);
        Label4.setTop(Label4.top() + 1800);
      }
      V.setTop(5500);
      C.setTop(5500);
      clignote = true;
      break;
    case 56:
      V.setCaption(ui(10));
      C.setCaption(ui(18));
      // The main text is moved down by 1500 and shortened by 2000, so it runs from 1500 to 5035
      // and stops just above Label4 at 5040. The framed line follows it down to 2070.
      Label1.setHeight(Label1.height() - 2000);
      Label1.setTop(Label1.top() + 1500);
      Label3.setTop(Label3.top() + 1500);
      encadre();
      if (!d.TexteClignotant.empty()) {
        Label4.setCaption(d.TexteClignotant);
        Label4.setVisible(true);
      }
      clignote = true;
      image = kExclamation;
      break;
    case 5555:
      V.setCaption(ui(10));
      C.setCaption(ui(18));
      Label3.setTop(Label3.top() + 1500);
      encadre();
      Label4.setTop(Label4.top() - 500);
      LignesFacultatives();
      clignote = true;
      image = kExclamation;
      break;
    default:
      V.setCaption(ui(88));
      C.setVisible(false);
      centrerValider();
      break;
  }

  if (clignote) TimerClignot.setTimerEnabled(true);
  if (image) {
    JouerPanneauGIF(PanneauGIF, image);
  }
}

void BoiteDial2::NbrMaxTSValider_Click() {
  auto& d = state::dlg();
  d.TypeBoite = 1;
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  d.BoiteFermee = 1;
  unload();
}

// Answers 0 and sets BoiteFermee, but leaves FinDialogue and ValideDialogue as they were, unlike
// the other two buttons.
void BoiteDial2::CancelEntry_Click() {
  auto& d = state::dlg();
  d.TypeBoite = 0;
  d.BoiteFermee = 1;
  unload();
}

void BoiteDial2::NonBouton_Click() {
  auto& d = state::dlg();
  d.TypeBoite = 99;
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  unload();
}

// Blinks one line at a time. A visible incoming-file line takes precedence and the framed line
// then keeps its colour; otherwise the framed line blinks for the kinds listed below.
void BoiteDial2::TimerClignot_Timer() {
  auto basculer = [](platform::Label& l) { l.setBackColor(l.backColor() == kJaune ? kVert : kJaune); };
  if (Label_Fichier_entrant.visible()) {
    basculer(Label_Fichier_entrant);
    return;
  }
  // TypeBoite can be read as the kind here because only the buttons of this box replace it with an
  // answer, just before unloading.
  const int genre = state::dlg().TypeBoite;
  if (Label3.visible() && (genre == 55 || genre == 5555 || genre == 556)) basculer(Label3);
}

BoiteDial2& boiteDial2() { return instance().get(); }
void oublierBoiteDial2() { instance().oublier(); }

}  // namespace dialogs
