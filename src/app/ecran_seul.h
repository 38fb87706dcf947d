#pragma once
// A screen opened on its own: prepared as at start-up, its opener's duties
// done, the state asked for on the command line set, shown modally; the
// program ends when that showing ends (the screen unloaded or only hidden),
// after printing what it leaves behind.
#include <cstdio>
#include <functional>
#include <string>

#include "app/etat_demande.h"
#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "startup/routines.h"

namespace app {

template <class F>
void seul(F& (*ecran)(), const std::function<void()>& avant = nullptr,
          const std::function<std::string()>& resultat = nullptr) {
  startup::PreparerProgramme();
  if (avant) avant();
  appliquerEtatDemande();
  F& f = ecran();
  startup::CentrerForm(f);
  f.showModal();
  if (resultat) {
    std::printf("%s\n", resultat().c_str());
    std::fflush(stdout);
  }
  platform::rt().requestQuit(0);
}

}  // namespace app
