#include "diagnostics/reception_station.h"

namespace diagnostics {

void ReceptionStation::recevoir(std::string_view octets, std::int64_t maintenantMs) {
  // A frame left open past its pass's deadline was cut there.
  if (dansTrame_ && maintenantMs > echeance_) passe_ = dansTrame_ = false;
  for (const char c : octets) {
    if (!passe_) {
      passe_ = true;
      dansTrame_ = false;
      echeance_ = maintenantMs + kPasseMs;
    }
    if (!dansTrame_) {
      if (c == kSTX) dansTrame_ = true;
      continue;
    }
    if (c == kCR) {
      passe_ = dansTrame_ = false;
      continue;
    }
    if (c == kSTX || c == kETX) continue;
    action_(c);
  }
  // Nothing more to read: a pass that has not opened a frame ends at once.
  if (!dansTrame_) passe_ = false;
}

}  // namespace diagnostics
