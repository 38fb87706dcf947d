// Large inputs from the fuzzer's small ones: the input repeated up to a
// given size, so that the readers meet files far longer than the longest
// input of fuzz/targets (and that any work more than linear in the input
// shows as a timeout).
#pragma once

#include <string>
#include <string_view>

inline std::string Repete(std::string_view motif, std::size_t taille) {
  std::string out;
  if (motif.empty()) return std::string(taille, '\0');
  out.reserve(taille);
  while (out.size() < taille) out.append(motif.substr(0, taille - out.size()));
  return out;
}
