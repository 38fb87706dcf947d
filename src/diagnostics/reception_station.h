#pragma once
// What the station sends, taken byte by byte: a frame is STX, characters,
// and CR; ETX and further STX inside it are skipped, and every other
// character is a message of its own, acted on at once. Bytes outside a frame
// are dropped. A pass of reception starts when bytes are there and lasts at
// most 0.3 s: a frame whose CR has not come by then is cut, and what follows
// is dropped until the next STX.
//
// The handler never waits: the rest of a frame is taken when it arrives,
// judged against the deadline of the pass on the clock's time of arrival.
#include <cstdint>
#include <functional>
#include <string_view>

namespace diagnostics {

class ReceptionStation {
 public:
  static constexpr char kSTX = 2;
  static constexpr char kETX = 3;
  static constexpr char kCR = 13;
  static constexpr std::int64_t kPasseMs = 300;

  using Action = std::function<void(char)>;
  explicit ReceptionStation(Action action) : action_(std::move(action)) {}

  // Bytes taken from the port at `maintenantMs` (steady clock).
  void recevoir(std::string_view octets, std::int64_t maintenantMs);
  // A frame is open and its pass not over at `maintenantMs`.
  bool dansTrame(std::int64_t maintenantMs) const { return dansTrame_ && maintenantMs <= echeance_; }

 private:
  Action action_;
  bool passe_ = false;     // a pass is under way
  bool dansTrame_ = false;  // an STX has opened a frame in this pass
  std::int64_t echeance_ = 0;
};

}  // namespace diagnostics
