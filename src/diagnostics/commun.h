#pragma once
// What the machine tests share: their debug lines, their pauses, and the
// configuration arrays read by a number that may lie outside them.
#include <array>
#include <cstddef>
#include <string>

namespace diagnostics {

// A debug line, written only when NiveauTrace is 16.
void Trace(const std::string& texte);
// Waits while the event loop runs (button clicks, received bytes).
void Pause(double secondes);
// The text shown when a port cannot be opened or written to.
inline constexpr const char* kPortNonOuvert = "Port de communication non ouvert.";

// Element i of an array, 0 when i lies outside it.
template <class T, std::size_t N>
T Element(const std::array<T, N>& a, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= N) return T{};
  return a[static_cast<std::size_t>(i)];
}

}  // namespace diagnostics
