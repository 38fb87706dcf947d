#pragma once
// What the sources of the pocket screen share (not for use outside them): the
// UI texts, the pocket state, the debug lines, the numbers of the boxes and the
// bytes of the command 9 frames.
#include <string>

#include "platform/basic.h"
#include "platform/control.h"
#include "startup/routines.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets::detail {

inline const std::string& T(int n) { return state::TexteIHM(n); }
inline state::Poches& P() { return state::poches(); }
inline bool trace() { return state::sys().NiveauTrace == 16; }
inline void debug(const std::string& texte) {
  if (trace()) startup::EcrireJournal(texte, 0);
}

// A number shown in a box, read back as the runtime's Val does.
inline double valeur(const platform::TextBox& b) { return platform::Val(b.text()); }

inline constexpr int kR = 'R';
inline constexpr int kI = 'I';
// The filler byte of the older pocket unit's command 9 frames.
inline constexpr int kF = 0;

}  // namespace pockets::detail
