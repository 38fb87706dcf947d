#pragma once
// A screen opened on its own: prepared as at start-up, shown modally, and the
// program ends when it closes, after printing what it leaves behind.
#include <cstdio>
#include <functional>
#include <string>

#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "startup/routines.h"

namespace app {

template <class F>
void seul(F& (*ecran)(), const std::function<void()>& avant = nullptr,
          const std::function<std::string()>& resultat = nullptr) {
  startup::PreparerProgramme();
  if (avant) avant();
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
