/*
 * Shows a modal message box whose buttons, captions, picture and size depend on a numeric kind,
 * and passes the answer back through shared dialogue state. DemanderBoite stores the kind and text
 * in state::dlg(); the load handler reads them, sets the captions for the language and lets
 * Disposer arrange the controls. The button clicked overwrites TypeBoite with its answer and
 * unloads the box, so that field is the request before the modal call and the result after it. The
 * layout code changes only what differs from the constructor's state, so it counts on a freshly
 * built form.
 */
#include "dialogs/boitedial.h"

#include "dialogs/boitedial2.h"
#include "startup/cadre.h"
#include "dialogs/clavier.h"
#include "startup/ecran_frais.h"
#include "dialogs/finboite.h"
#include "startup/routines.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace dialogs {

using namespace startup;

namespace {

const std::string& ui(int n) { return state::TexteIHM(n); }

EcranFrais<BoiteDial>& instance() {
  static EcranFrais<BoiteDial> e;
  return e;
}

constexpr const char* kInterrogation = "interrogation.28360.gif";
constexpr const char* kAttention = "ANI_Warning.gif";

}  // namespace

BoiteDial::BoiteDial() : Form("BoiteDial") {
  setClientSize(8340, 5355);
  setCaption("  ");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setBackColor(0x00FFE3A4);

  // This caption is a placeholder: Form_Load replaces it with TexteBoite.
  Label1.move(1200, 120, 6960, 3975);
  Label1.setCaption("Jour de Décalage");
  Label1.setAlignment(platform::kAlignCenter);
  Label1.setTransparent(true);
  Label1.setFont(platform::makeFont("Roboto Condensed", 15.75, true));

  Label2.move(3000, 2160, 3165, 450);
  Label2.setVisible(false);
  Label2.setBorderStyle(1);
  Label2.setAlignment(platform::kAlignCenter);
  Label2.setForeColor(0x00FF0000);
  Label2.setBackColor(platform::syscolor::kWindowBackground);
  Label2.setFont(platform::makeFont("MS Sans Serif", 13.5, false));

  // The buttons carry their pictures from the start; the load changes only
  // their captions and places.
  NbrMaxTSValider.move(480, 4335, 2295, 720);
  NbrMaxTSValider.setCaption("Valider");
  NbrMaxTSValider.setPicture(ImageBouton("valider.gif"));
  CancelEntry.move(3000, 4320, 2295, 720);
  CancelEntry.setCaption("&Annuler");
  CancelEntry.setPicture(ImageBouton("annuler.gif"));
  NonBouton.move(5520, 4320, 2295, 720);
  NonBouton.setCaption("&Non");
  NonBouton.setPicture(ImageBouton("non.gif"));
  NonBouton.setVisible(false);
  const platform::Font boutons = platform::makeFont("MS Sans Serif", 12, true);
  for (platform::CommandButton* b : {&NbrMaxTSValider, &CancelEntry, &NonBouton}) b->setFont(boutons);

  RabatEnveloppe.move(2640, 2760, 4410, 1065);
  RabatEnveloppe.setCaption("Rabat Enveloppe");
  RabatEnveloppe.setFont(boutons);
  NonCollee.move(135, 360, 1995, 540);
  NonCollee.setCaption("Non Collée");
  NonCollee.setFont(boutons);
  OuiCollee.move(2760, 360, 1515, 540);
  OuiCollee.setCaption("Collée");
  OuiCollee.setFont(boutons);

  // The panel stays hidden until JouerPanneauGIF runs, so a kind without a picture shows no empty
  // frame.
  PreparerPanneauGIF(PanneauGIF, 0, 1080);

  // The timer starts stopped; kind 55 alone starts it, and only when it has a blinking text.
  TimerClignot.setTimerEnabled(false);
  TimerClignot.setInterval(600);

  onLoad = [this] { Form_Load(); };
  NbrMaxTSValider.onClick = [this] { NbrMaxTSValider_Click(); };
  CancelEntry.onClick = [this] { CancelEntry_Click(); };
  NonBouton.onClick = [this] { NonBouton_Click(); };
  TimerClignot.onTimer = [this] { TimerClignot_Timer(); };
}

// Runs before any kind-specific work. The option frame is hidden and the captions are translated
// first, because Disposer may show the frame again (kinds 15 and 56) or replace those captions
// (kind 56). Calling Disposer earlier would lose both.
void BoiteDial::Form_Load() {
  const auto& d = state::dlg();
  Label1.setCaption(d.TexteBoite);
  PeindreFondStandard(*this);
  RabatEnveloppe.setVisible(false);
  // Value 0 keeps the French captions set by the constructor; a value not listed here gets the
  // English ones.
  switch (state::sys().Langue) {
    case 0: break;
    case 3:
      RabatEnveloppe.setCaption("Busta");
      NonCollee.setCaption("No incollata");
      OuiCollee.setCaption("Incollata");
      break;
    case 5:
      RabatEnveloppe.setCaption("Sobre");
      NonCollee.setCaption("No pegado");
      OuiCollee.setCaption("Pegado");
      break;
    default:
      RabatEnveloppe.setCaption("Envelope");
      NonCollee.setCaption("Not Stuck");
      OuiCollee.setCaption("Stuck");
      break;
  }
  Disposer(d.TypeBoite);
}

// Widens the box for long texts and, on request, makes it 3000 taller. The text grows from 6960 to
// 10460 wide; with the extra height, Valider goes from top 4335 to 7335 and Annuler from 4320 to
// 7320. NonBouton keeps its top, as the kind that asks for the height (540) does not show it. The
// label and height steps are relative, so a second call on the same form would add them again.
void BoiteDial::Elargir(bool aussiEnHauteur) {
  Label1.setWidth(Label1.width() + 3500);
  setWidth(12100);
  if (aussiEnHauteur) {
    Label1.setHeight(Label1.height() + 3000);
    NbrMaxTSValider.setTop(NbrMaxTSValider.top() + 3000);
    CancelEntry.setTop(CancelEntry.top() + 3000);
    setHeight(height() + 3000);
  }
  // Form_Load has already painted the background at the former size, so it is cleared and painted
  // again to cover the enlarged form.
  cls();
  PeindreFondStandard(*this);
}

// Turns a kind into captions, visible buttons, a placement and an optional picture. The switch
// only records the placement and the picture name; positions are worked out after it, once the
// final width is known. A kind that sets no placement gets Valider on the left and CancelEntry on
// the right, and one that sets no picture shows none.
void BoiteDial::Disposer(int genre) {
  enum class Place { Cotes, Centre, CentreMoins50, TroisEnLigne };
  Place place = Place::Cotes;
  const char* image = nullptr;
  auto& V = NbrMaxTSValider;
  auto& C = CancelEntry;
  auto& N = NonBouton;
  auto ouiNon = [&] {
    V.setCaption(ui(88));
    C.setCaption(ui(89));
  };
  auto validerAnnuler = [&] {
    V.setCaption(ui(10));
    C.setCaption(ui(18));
  };
  // Adds the third button, and with it the three-in-a-row placement and the question picture. It
  // carries text 18, which validerAnnuler puts on CancelEntry, but here a click on it answers 99
  // and not 0.
  auto troisiemeBouton = [&] {
    N.setCaption(ui(18));
    N.setVisible(true);
    place = Place::TroisEnLigne;
    image = kInterrogation;
  };

  switch (genre) {
    case 5:
      break;
    case 6:
    // Valider keeps the caption from the constructor here, whereas 666 and 6666 take theirs from
    // the interface texts.
    case 66:
      C.setVisible(false);
      place = Place::Centre;
      break;
    case 666:
    case 6666:
      V.setCaption(ui(10));
      C.setVisible(false);
      place = Place::Centre;
      break;
    case 7:
      // The single button carries text 18 but is still NbrMaxTSValider, so clicking it answers 1.
      V.setCaption(ui(18));
      C.setVisible(false);
      place = Place::CentreMoins50;
      break;
    case 8:
      V.setCaption("");
      C.setVisible(false);
      place = Place::Centre;
      break;
    case 9:
    case 90:
      V.setCaption(ui(10));
      C.setVisible(false);
      if (genre == 90) Elargir(false);
      place = Place::CentreMoins50;
      image = kAttention;
      break;
    case 10:
    case 12:
      ouiNon();
      image = kInterrogation;
      break;
    case 11:
    case 1111:
      ouiNon();
      if (genre == 1111) Elargir(false);
      troisiemeBouton();
      break;
    case 111:
      // The weight choice comes back through the usual answers: 1 for ">35g", 0 for "<35g" and 99
      // for the third button.
      V.setCaption(">35g");
      C.setCaption("<35g");
      troisiemeBouton();
      break;
    case 120:
      ouiNon();
      image = kAttention;
      break;
    case 15:
      validerAnnuler();
      RabatEnveloppe.setVisible(true);
      // A choice is preselected, so validating without touching the options answers 1.
      NonCollee.setValue(true);
      image = kInterrogation;
      break;
    case 54:
    case 540:
      validerAnnuler();
      Elargir(genre == 540);
      image = kInterrogation;
      break;
    case 55: {
      validerAnnuler();
      const std::string& clignotant = state::dlg().TexteClignotant;
      // Without a blinking text the line stays hidden and the timer stopped.
      if (!clignotant.empty()) {
        Label2.setCaption(clignotant);
        Label2.setVisible(true);
        TimerClignot.setTimerEnabled(true);
      }
      image = kAttention;
      break;
    }
    case 56: {
      validerAnnuler();
      RabatEnveloppe.setCaption("Rejet des plis dont le poids est");
      NonCollee.setCaption("> 35g");
      OuiCollee.setCaption("< 35g");
      RabatEnveloppe.setVisible(true);
      const std::string& choix = state::dlg().TexteClignotant;
      // TexteClignotant is not displayed for this kind; it carries the choice to show. "0" selects
      // the first option, so Valider answers 1, and "1" selects the second, so Valider answers 11.
      // Any other value selects neither here.
      if (choix == "0") NonCollee.setValue(true);
      else if (choix == "1") OuiCollee.setValue(true);
      // The frame is disabled because the options only display the caller's choice.
      RabatEnveloppe.setEnabled(false);
      image = kAttention;
      break;
    }
    default:
      V.setCaption(ui(10));
      C.setVisible(false);
      place = Place::Centre;
      break;
  }

  // The width must be read after the switch, since Elargir may have changed it. For kind 540 it is
  // 12100, so CancelEntry goes to 12100 - 650 - 2295 = 9155. For kind 1111 the lefts are 400,
  // 4902.5 and 9355.
  const double W = width();
  switch (place) {
    case Place::Cotes:
      V.setLeft(600);
      C.setLeft(W - 650 - C.width());
      break;
    case Place::Centre:
      V.setLeft(W / 2 - V.width() / 2);
      break;
    case Place::CentreMoins50:
      V.setLeft(W / 2 - V.width() / 2 - 50);
      break;
    case Place::TroisEnLigne:
      V.setLeft(400);
      C.setLeft(W / 2 - C.width() / 2);
      N.setLeft(W - 450 - N.width());
      break;
  }

  if (image) {
    JouerPanneauGIF(PanneauGIF, image);
  }
}

void BoiteDial::NbrMaxTSValider_Click() {
  auto& d = state::dlg();
  // The frame's visibility is tested first, so the options count only for the kinds that show
  // them; for the others the answer is 1 whatever the options hold.
  d.TypeBoite = (RabatEnveloppe.visible() && !NonCollee.value()) ? 11 : 1;
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  d.BoiteFermee = 1;
  unload();
}

void BoiteDial::CancelEntry_Click() {
  auto& d = state::dlg();
  d.TypeBoite = 0;
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  d.BoiteFermee = 1;
  unload();
}

void BoiteDial::NonBouton_Click() {
  auto& d = state::dlg();
  d.TypeBoite = 99;
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  unload();
}

// Swaps the background between yellow and green. Any colour other than kJaune becomes kJaune, so
// the first tick turns the initial window colour yellow and the next one turns it green.
void BoiteDial::TimerClignot_Timer() {
  if (!Label2.visible()) return;
  Label2.setBackColor(Label2.backColor() == kJaune ? kVert : kJaune);
}

void PreparerPanneauGIF(gifview::ucAniGIF& panneau, double gauche, double haut) {
  panneau.move(gauche, haut, 1305, 1170);
  panneau.setVisible(false);
  panneau.letStretch(0);
  panneau.letAutoSize(true);
}

// The panel is made visible last, once the picture has been requested and the play action given.
// The image argument is a bare file name, to which the application folder and the "animes"
// subfolder are prefixed.
void JouerPanneauGIF(gifview::ucAniGIF& panneau, const std::string& image) {
  panneau.LoadAnimatedGIF_Remote(state::sys().CheminAppli + "\\JPG_GIF_PNG\\animes\\" + image);
  panneau.letAction(1);
  panneau.setVisible(true);
}

BoiteDial& boiteDial() { return instance().get(); }

// The kind and text must be in the shared state before the box loads, because Form_Load reads
// both. The return value is read after the modal call, when a button has replaced the kind with
// its answer. A caller using kind 55 or 56 sets TexteClignotant beforehand, as it is not touched
// here.
int DemanderBoite(int genre, const std::string& texte) {
  auto& d = state::dlg();
  d.TypeBoite = genre;
  d.TexteBoite = texte;
  BoiteDial& boite = boiteDial();
  CentrerForm(boite);
  boite.showModal();
  return d.TypeBoite;
}

void oublierBoiteDial() { instance().oublier(); }

}  // namespace dialogs
