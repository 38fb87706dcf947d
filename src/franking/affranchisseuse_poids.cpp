// The franking screen's empty-envelope weights: the defaults of
// DEF_ENVELOP.INI for a new job, the boxes, their steps and their checks.
#include "franking/affranchisseuse.h"
#include "franking/commun.h"
#include "franking/poids.h"
#include "platform/basic.h"
#include "platform/runtime.h"
#include "state/affranchissement.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/priorites.h"

namespace franking {

// Tells whether the C5/C6 weight can be entered: no deviation of either kind, a C5/C6 franking
// model, and a line that is not C4.
bool Affranchisseuse::SaisieC5C6() {
  const auto& m = state::machine();
  return m.NbDeviations == 0 && m.DevSimple == 0 && ModeleAffrC5C6() && !LigneC4();
}

void Affranchisseuse::PoidsParDefaut() {
  auto& a = state::affr();
  LireDefautsEnveloppe();
  // When ModifAppli is not 0 the weights already held are kept, and the defaults are only read.
  if (state::marges().ModifAppli != 0) return;
  const int typeDoc = state::priorites().TypeDocTables[2];
  // The bounds are exclusive, so with document type 0 a default of 10 is refused and 9.9 is taken.
  // A refused default, or another document type, leaves the previous weight in place.
  if (typeDoc == 0 && a.PdsDefautC56 > 2 && a.PdsDefautC56 < 10) a.PdsEnveloppeV = a.PdsDefautC56;
  if (typeDoc == 1 && a.PdsDefautC5 > 2 && a.PdsDefautC5 < 15) a.PdsEnveloppeV = a.PdsDefautC5;
  if (LigneC4() && a.PdsDefautC4 > 2 && a.PdsDefautC4 < 30) a.PdsEnveloppeVC4 = a.PdsDefautC4;
}

void Affranchisseuse::RemplirPoids() {
  const auto& a = state::affr();
  if (C4Disponible()) PoidsEnvC4.setText(TexteRegional(a.PdsEnveloppeVC4, 7));
  if (!SaisieC5C6()) return;
  // Disposer leaves these controls hidden, so they appear only when the weight can be entered.
  for (platform::Control* c : {static_cast<platform::Control*>(&PoidsEnvVide), static_cast<platform::Control*>(&TxtPoidsEnveloppe),
                               static_cast<platform::Control*>(&Label1), static_cast<platform::Control*>(&Image2),
                               static_cast<platform::Control*>(&Image1)})
    c->setVisible(true);
  PoidsEnvVide.setText(TexteRegional(a.PdsEnveloppeV, 7));
}

bool Affranchisseuse::ControlerPoids(platform::TextBox& boite, double limite, const std::string& message,
                                     double& valeur) {
  // The order counts: ArrondirBoitePoids fills valeur, and only then is it compared. The limit is
  // inclusive, so with 12 a weight of 12 passes and 12.1 brings up the message.
  if (ArrondirBoitePoids(boite, valeur) && valeur <= limite) return true;
  platform::MsgBox(message, platform::kOkOnly, "");
  return false;
}

}  // namespace franking
