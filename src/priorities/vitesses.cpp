/*
 * Reads three forced speeds through a lookup the caller supplies, with a second place to look for
 * each, and turns the text found into a bounded integer.
 */
#include "priorities/vitesses.h"

#include "platform/basic.h"

namespace priorities {

int EntierINI(const std::string& valeur) {
  const std::string t = platform::Trim(valeur);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i == t.size()) return 0;
  long v = 0;
  for (std::size_t j = i; j < t.size(); ++j) {
    if (t[j] < '0' || t[j] > '9') return 0;
    v = v * 10 + (t[j] - '0');
    // Tested after each digit, so v stays at or below 327689 and a long number cannot overflow.
    // 32768 itself must pass here, because "-32768" is valid.
    if (v > 32768) return 0;
  }
  if (t[0] == '-') v = -v;
  return v > 32767 ? 0 : static_cast<int>(v);
}

VitessesForcees LireVitessesForcees(
    const std::function<std::string(const std::string& section, const std::string& cle)>& lire) {
  auto vitesse = [&lire](const std::string& pli) {
    std::string v = lire(pli, "VitesseForcee");
    if (platform::Trim(v).empty()) v = lire("VitesseForcee", pli);
    return EntierINI(v);
  };
  VitessesForcees f;
  f.tiers = vitesse("1/3");
  f.z = vitesse("Z");
  f.demi = vitesse("1/2");
  return f;
}

}  // namespace priorities
